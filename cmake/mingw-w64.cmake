# Cross-build for Windows with MinGW-w64; tests run under Wine. Included by the tool-chain file of
# each machine after it has set MINGW_TRIPLE (i686-w64-mingw32, x86_64-w64-mingw32),
# CMAKE_SYSTEM_PROCESSOR and MINGW_PACKAGE (the Debian package of its compilers).
set(CMAKE_SYSTEM_NAME Windows)

# The -posix compilers: GoogleTest needs std::mutex, which the win32 thread model lacks.
find_program(MINGW_CC  ${MINGW_TRIPLE}-gcc-posix)
find_program(MINGW_CXX ${MINGW_TRIPLE}-g++-posix)
find_program(MINGW_RC  ${MINGW_TRIPLE}-windres)
if(NOT MINGW_CC OR NOT MINGW_CXX OR NOT MINGW_RC)
  message(FATAL_ERROR "MinGW-w64 for ${CMAKE_SYSTEM_PROCESSOR} not found: run scripts/setup.sh as root (package ${MINGW_PACKAGE})")
endif()
set(CMAKE_C_COMPILER   ${MINGW_CC})
set(CMAKE_CXX_COMPILER ${MINGW_CXX})
set(CMAKE_RC_COMPILER  ${MINGW_RC})

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

find_program(WINE_EXECUTABLE wine)
if(NOT WINE_EXECUTABLE)
  message(FATAL_ERROR "wine not found: run scripts/setup.sh as root (packages wine, wine32:i386 and wine64)")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_EXECUTABLE})
