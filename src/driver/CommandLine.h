// The argument vector of a UTF-16 build, split from the command line's text. The narrow builds
// take the C run time's own vector instead.
#pragma once

// The text after the program name of a whole command line, found as the C run time finds the one
// it hands to wWinMain: a quoted name ends at its closing quote, a bare one at the first blank;
// the blanks after it are skipped.
const wchar_t* argumentsAfterProgramName(const wchar_t* commandLine);

// The vector for the start-up: `programPath` as element 0, then the arguments split from
// `arguments` (the text after the program name) by CommandLineToArgvW's rules for the arguments
// after the first; `argc` counts all of them. The vector and its strings stay allocated until the
// process ends. A text that cannot be split ends the process through the error path.
wchar_t** splitArguments(const wchar_t* arguments, wchar_t* programPath, int& argc);
