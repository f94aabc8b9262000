// The one export jvm-crt.dll imports; it returns a mark that the record shows.
extern "C" __declspec(dllexport) int standinCrtMark(void) { return 42; }
