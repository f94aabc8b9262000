// launcher-tool: a console program for people and build scripts working with launcher copies.
#include <cstdlib>
#include <vector>

#include "tools/StandardStream.h"
#include "tools/Tool.h"

// The library's verbose terminate handler pulls in the demangler; the tool only needs to stop.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

int wmain(int argc, wchar_t** argv) {
    std::vector<Text> args(argv + 1, argv + argc);
    Tool::Output output;
    int status = Tool::run(args, output);
    StandardStream::out().write(output.out);
    StandardStream::err().write(output.err);
    return status;
}
