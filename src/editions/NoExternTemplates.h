// Included ahead of every C++ source. The C++ library declares its std::basic_string
// instantiations extern, so any use links the library's whole instantiation object (about 35 KB
// for wide strings alone). Switching the declarations off instantiates only the members the
// launcher uses.
#pragma once

#include <bits/c++config.h>
#undef _GLIBCXX_EXTERN_TEMPLATE
#define _GLIBCXX_EXTERN_TEMPLATE 0
