#include "jvm/JVMInfo.h"

Text JVMInfo::toComparableVersion(const Text& version) { return version; }
