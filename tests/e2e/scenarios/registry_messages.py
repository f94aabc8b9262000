"""A JVM choice that fails: the message of each way it can fail, from registered installs under
HKLM\\SOFTWARE\\JavaSoft, a configured jvm.dll or a configured Java home."""
from javasoft import BOX, JRE, JDK, WOW_JRE, failing

RT_BOTH = ("rt", ["bin/client", "bin/server"], [(JRE, "1.6.0_31")])
RT_CLIENT = ("rt", ["bin/client"], [(JRE, "1.6.0_31")])
DK_SERVER = ("dk", ["jre/bin/server"], [(JDK, "1.6.0_31")])
NO_JVMS = BOX + "No acceptable JVMs were found."


def home_line(rel):
    return lambda ctx: "velto.java.home.path=" + ctx.win(rel)


SCENARIOS = [
    failing("no registered install", [], box=NO_JVMS),
    failing("only installs without any jvm.dll", [("gone", [], [(JRE, "1.8.0_20")]), (JRE, "1.9", None)],
            box=NO_JVMS),
    failing("maximum 1.6 rejects 1.6.0_31", [RT_CLIENT], ["velto.max.java.version=1.6"], box=NO_JVMS),
    failing("minimum 1.7 rejects 1.6.0_31", [RT_CLIENT], ["velto.min.java.version=1.7"], box=NO_JVMS),
    failing("sdk and client leave nothing", [RT_CLIENT, DK_SERVER],
            ["velto.java.bundle=sdk", "velto.bin.jvm.dir=client"], box=NO_JVMS),
    failing("the Wow6432Node twin is not read by the legacy edition",
            [("twin", ["bin/client"], [(WOW_JRE, "1.6.0_31")])], editions=("legacy",), box=NO_JVMS),

    # Values outside the vocabulary are looked at only when an install has a jvm.dll.
    failing("bundle outside the vocabulary", [RT_BOTH], ["velto.java.bundle=jdk"],
            box=BOX + "Desired Java bundle settings are not correct."),
    failing("VM type outside the vocabulary", [RT_BOTH], ["velto.bin.jvm.dir=hotspot"],
            box=BOX + "Desired JVM settings are not correct."),
    failing("bundle outside the vocabulary, no jvm.dll in the install", [("empty", [], [(JRE, "1.6.0_31")])],
            ["velto.java.bundle=jdk"], box=NO_JVMS),
    failing("VM type outside the vocabulary, no install", [], ["velto.bin.jvm.dir=hotspot"], box=NO_JVMS),

    # A long value is read whole in both editions (no error); the home it names does not exist.
    failing("a JavaHome of 260 characters is read whole", [(JRE, "1.8", ("raw", "C:\\" + "j" * 257))], box=NO_JVMS),

    # A configured Java home is never left for the registry.
    failing("a Java home without the required client VM", [RT_BOTH, ("home", ["bin/server"], [])],
            [home_line("home"), "velto.bin.jvm.dir=client"],
            box=lambda ctx: BOX + "The client JVM could not be found for Java home: " + ctx.win("home")),
    failing("a Java home without the required server VM", [RT_BOTH, ("home", ["jre/bin/client"], [])],
            [home_line("home"), "velto.bin.jvm.dir=Server"],
            box=lambda ctx: BOX + "The server JVM could not be found for Java home: " + ctx.win("home")),
    failing("a Java home without any VM", [RT_BOTH, ("home", [], [])], [home_line("home")],
            box=lambda ctx: BOX + "A JVM could not be found for Java home: " + ctx.win("home")),
    failing("a Java home without any VM, prefer_server", [RT_BOTH, ("home", [], [])],
            [home_line("home"), "velto.bin.jvm.dir=prefer_server"],
            box=lambda ctx: BOX + "A JVM could not be found for Java home: " + ctx.win("home")),

    # The full edition does not store a configured path that does not exist; when the registry
    # offers nothing either, the message names each path it passed over and why.
    failing("a jvm.dll path and a Java home that do not exist, no registered install", [],
            [lambda ctx: "velto.jvm.path=" + ctx.win("Missing/jvm.dll"), home_line("NoHome")], editions=("full",),
            box=lambda ctx: NO_JVMS + "\nPassed over velto.jvm.path: no such file: " + ctx.win("Missing/jvm.dll") +
                            "\nPassed over velto.java.home.path: no such folder: " + ctx.win("NoHome")),

    # The legacy edition stores and chooses a configured jvm.dll path (lowercased) without looking
    # for it, so the registry is not read and the launch fails to load it.
    failing("a jvm.dll path that does not exist", [RT_CLIENT],
            [lambda ctx: "velto.jvm.path=" + ctx.win("Missing/jvm.dll")], editions=("legacy",),
            box=lambda ctx: BOX + "Cannot load the JVM library (Windows error 126) " +
                            ctx.win("Missing/jvm.dll").lower()),
]
