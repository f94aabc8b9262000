#!/bin/sh
# Compile and link launcher for the executables: runs the win32-thread-model compiler in place of
# the -posix one the tool chain names. The posix model links a thread library that imports
# functions Windows XP lacks (GetTickCount64); the tests keep the posix compilers, which
# GoogleTest needs for std::mutex.
tool=$1
shift
case "$tool" in
  *-posix) exec "${tool%-posix}-win32" "$@" ;;
  *) exec "$tool" "$@" ;;
esac
