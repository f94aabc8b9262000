#include "config/ConfigurationKeys.h"

#include "config/PropertyFileEntry.h"
#include "settings/Properties.h"

using edition::Vocabulary;

namespace {

// Columns: name, apply step, place in the full vocabulary, place in the legacy one (0: absent).
constexpr ConfigurationKey kKeys[] = {
    {TXT("velto.jvm.path"), [](Properties& p, PropertyFileEntry&, const Text& v) { p.setCustomJvmPath(v); }, 1, 4},
    {TXT("velto.java.home.path"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setCustomJavaHomePath(v); }, 2, 5},
    {TXT("velto.java.bundle"), [](Properties& p, PropertyFileEntry&, const Text& v) { p.setJavaBundle(v); }, 3, 2},
    {TXT("velto.bin.jvm.dir"), [](Properties& p, PropertyFileEntry&, const Text& v) { p.setCustomBinJvmDir(v); }, 4, 3},
    {TXT("velto.min.java.version"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setMinJavaVersion(v); }, 5, 6},
    {TXT("velto.max.java.version"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setMaxJavaVersion(v); }, 6, 7},
    {TXT("velto.main.class"), [](Properties& p, PropertyFileEntry&, const Text& v) { p.setMainClass(v); }, 7, 1},
    {TXT("velto.main.argument"),
     [](Properties& p, PropertyFileEntry& e, const Text& v) {
         e.m_value = v;
         p.setMainArgument(e.m_value, e.m_lineNumber);
     },
     8, 12},
    {TXT("velto.working.dir"), [](Properties& p, PropertyFileEntry&, const Text& v) { p.setWorkingDir(v); }, 9, 0},
    {TXT("velto.splash"), [](Properties& p, PropertyFileEntry&, const Text& v) { p.setSplashFile(v); }, 10, 0},
    {TXT("velto.trap.console.ctrl"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setTrapConsoleCtrl(v); }, 11, 8},
    {TXT("velto.sysprop.process.id"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.addProcessIdProperty(v); }, 12, 13},
    {TXT("velto.debug.file"), [](Properties& p, PropertyFileEntry&, const Text& v) { p.setDebugFile(v); }, 13, 10},
    {TXT("velto.classpath.jars.dir"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.addJarsDirectory(v, false); }, 14, 9},
    {TXT("velto.classpath.jars.dir.recursive"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.addJarsDirectory(v, true); }, 15, 0},
    {TXT("velto.library.path.dir"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.addLibraryPathDirectory(v, false); }, 16, 11},
    {TXT("velto.library.path.dir.recursive"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.addLibraryPathDirectory(v, true); }, 17, 0},
    {TXT("velto.memory.check.limits"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setMemoryCheckLimits(v); }, 18, 0},
    {TXT("velto.memory.max.available.percent"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setMemoryMaxAvailablePercent(v); }, 19, 14},
    {TXT("velto.memory.max.total.percent"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setMemoryMaxTotalPercent(v); }, 20, 16},
    {TXT("velto.memory.max.upper.limit"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setMemoryMaxUpperLimit(v); }, 21, 0},
    {TXT("velto.memory.max.lower.limit"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setMemoryMaxLowerLimit(v); }, 22, 0},
    {TXT("velto.memory.init.available.percent"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setMemoryInitAvailablePercent(v); }, 23, 15},
    {TXT("velto.memory.init.total.percent"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setMemoryInitTotalPercent(v); }, 24, 17},
    {TXT("velto.memory.init.upper.limit"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setMemoryInitUpperLimit(v); }, 25, 0},
    {TXT("velto.memory.init.lower.limit"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setMemoryInitLowerLimit(v); }, 26, 0},
    {TXT("velto.error.default.text"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setErrorDefaultText(v); }, 27, 0},
    {TXT("velto.error.show.detail"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setErrorShowDetail(isTrue(v)); }, 28, 0},
};

constexpr unsigned kFullKeyCount = 28;
constexpr unsigned kLegacyKeyCount = 17;

// Each place from 1 to `count` held by exactly one key, and no place beyond.
constexpr bool placesAreExact(Vocabulary vocabulary, unsigned count) {
    for (unsigned place = 1; place <= count; ++place) {
        unsigned holders = 0;
        for (const ConfigurationKey& key : kKeys) holders += key.order(vocabulary) == place ? 1 : 0;
        if (holders != 1) return false;
    }
    for (const ConfigurationKey& key : kKeys) {
        if (key.order(vocabulary) > count) return false;
    }
    return true;
}
static_assert(sizeof kKeys / sizeof kKeys[0] == kFullKeyCount, "the full vocabulary has every key");
static_assert(placesAreExact(Vocabulary::Full, kFullKeyCount), "the full order names each key once");
static_assert(placesAreExact(Vocabulary::Legacy, kLegacyKeyCount), "the legacy vocabulary has 17 keys in one order");

}  // namespace

unsigned configurationKeyCount(Vocabulary vocabulary) {
    return vocabulary == Vocabulary::Legacy ? kLegacyKeyCount : kFullKeyCount;
}

const ConfigurationKey* configurationKeyAt(Vocabulary vocabulary, unsigned position) {
    for (const ConfigurationKey& key : kKeys) {
        if (position != 0 && key.order(vocabulary) == position) return &key;
    }
    return nullptr;
}

const ConfigurationKey* findConfigurationKey(const Text& name, Vocabulary vocabulary) {
    // Names are unique: the order of the search cannot change which key matches.
    for (const ConfigurationKey& key : kKeys) {
        if (key.order(vocabulary) != 0 && name == key.name) return &key;
    }
    return nullptr;
}
