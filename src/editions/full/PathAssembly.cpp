#include "settings/PathAssembly.h"

void appendJarFiles(Text&, const Text&, bool) {}
void appendLibraryDirectories(Text& value, const Text& directory, bool) { value += TXT(";") + directory; }
