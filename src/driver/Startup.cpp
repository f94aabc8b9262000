#include "driver/Startup.h"

#include "base/Guards.h"
#include "driver/JVMLauncher.h"
#include "driver/LocalRuntime.h"
#include "platform/Process.h"
#include "settings/Properties.h"

Properties* createProperties(int argc, Char** argv) {
    return guardPlain([&] {
        // Lives until the process ends: the launch works on a copy, the JVM may outlive both.
        Properties* properties = new Properties();
        properties->setFullPathAndNameOfExe(moduleFileName());
        properties->setCallerDir(currentDirectory());
        // Relative paths of the configuration resolve against the home; a failed change is no error.
        // A bare drive such as "C:" names that drive's current directory, not its root.
        Text home = properties->getSelfHomePath();
        if (home.size() == 2 && home[1] == TXT(':')) home += TXT('\\');
        // Started in its own folder (as Explorer starts it), it is there already.
        if (home != properties->getCallerDir()) changeDirectory(home);
        const std::uint32_t count = argc > 0 ? static_cast<std::uint32_t>(argc - 1) : 0;
        properties->setCommandLineArgumentCount(count);
        for (std::uint32_t i = 1; i <= count; ++i) properties->setCommandLineArgument(argv[i], i - 1);
        refreshLocalRuntime(*properties);
        properties->load();
        return properties;
    });
}

void runLauncher(Properties& properties) {
    guardPlain([&] {
        JVMLauncher launcher(properties);
        launcher.launch();
    });
}

int runApplication(int argc, Char** argv) {
    if constexpr (edition::kSuppressesSystemErrorDialogs) suppressSystemErrorDialogs();
    return guardPlain([&] {
        Properties* loaded = createProperties(argc, argv);
        Properties copy(*loaded);
        runLauncher(copy);
        return 0;
    });
}
