// Linked into the executables only. The C++ library reports misuse of its containers through
// std::__throw_* functions that live in one object together with the whole std::logic_error
// family and its string machinery (tens of kilobytes). The launcher treats every such failure
// alike, so these throw std::bad_alloc, which every guard reports with its own message.
#include <cstdlib>
#include <new>

namespace std {
[[noreturn]] void __throw_bad_alloc() { throw std::bad_alloc(); }
[[noreturn]] void __throw_bad_array_new_length() { throw std::bad_alloc(); }
[[noreturn]] void __throw_length_error(const char*) { throw std::bad_alloc(); }
[[noreturn]] void __throw_logic_error(const char*) { throw std::bad_alloc(); }
[[noreturn]] void __throw_out_of_range(const char*) { throw std::bad_alloc(); }
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) { throw std::bad_alloc(); }
[[noreturn]] void __throw_invalid_argument(const char*) { throw std::bad_alloc(); }
[[noreturn]] void __throw_bad_function_call() { throw std::bad_alloc(); }
}  // namespace std

// The library's verbose terminate handler pulls in the demangler; a launcher only needs to stop.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
