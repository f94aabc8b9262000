"""Which JVM the launch loads: registered installs under HKLM\\SOFTWARE\\JavaSoft ranked by version,
bundle and VM type within the bounds, or a configured jvm.dll or Java home. Each row checks the
jvm.dll the stand-in reports as loaded, the value FOUND_JAVA_HOME gives, and the debug log's
"The chosen JVM: " line."""
from javasoft import JRE, JDK, WOW_JRE, chosen, unescape

RT_BOTH = ("rt", ["bin/client", "bin/server"], [(JRE, "1.6.0_31")])
DK_BOTH = ("dk", ["jre/bin/client", "jre/bin/server"], [(JDK, "1.6.0_31")])
RT_CLIENT = ("rt", ["bin/client"], [(JRE, "1.6.0_31")])
DK_SERVER = ("dk", ["jre/bin/server"], [(JDK, "1.6.0_31")])

RT_C = dict(jvm="rt/bin/client/jvm.dll", home="rt")
RT_S = dict(jvm="rt/bin/server/jvm.dll", home="rt")
DK_C = dict(jvm="dk/jre/bin/client/jvm.dll", home="dk")
DK_S = dict(jvm="dk/jre/bin/server/jvm.dll", home="dk")


def home_line(rel):
    return lambda ctx: "velto.java.home.path=" + ctx.win(rel)


def kept_as_stored():
    """A JavaHome ending in a backslash: "\\bin\\" is appended to it as it is."""
    row = chosen("a JavaHome with a trailing backslash is kept as stored",
                 [("rt", ["bin/client"], []), (JRE, "1.6.0_31", ("raw", lambda ctx: ctx.win("rt") + "\\"))],
                 jvm="rt/bin/client/jvm.dll", home="rt")

    def check(ctx, result):
        record = ctx.read("record.txt").decode("utf-8").splitlines()
        options = [unescape(l.split(" ", 3)[3]) for l in record if l.startswith("jvm option ")]
        assert "-Dfound=%s\\" % ctx.win("rt") in options, options
        log = ctx.read("debug.txt").decode("latin-1")
        want = "m_javaHomePath=%s\\,m_version=1.6.0_31,m_jrePath=%s\\\\bin\\," % (ctx.win("rt"), ctx.win("rt"))
        assert want in log, "%r not in %r" % (want, log)

    row["check"] = check
    return row


SCENARIOS = [
    # ---- each setting value over a runtime and a kit of one version, both with both VMs
    chosen("no settings: the runtime's client VM", [RT_BOTH, DK_BOTH], key="001.006.000.031.B2.D2.", **RT_C),
    chosen("prefer_jre", [RT_BOTH, DK_BOTH], ["velto.java.bundle=prefer_jre"], key="001.006.000.031.B2.D2.", **RT_C),
    chosen("prefer_sdk", [RT_BOTH, DK_BOTH], ["velto.java.bundle=Prefer_SDK"], key="001.006.000.031.B2.D2.", **DK_C),
    chosen("jre: kits dropped", [RT_BOTH, DK_BOTH], ["velto.java.bundle=jre"], key="001.006.000.031.B3.D2.", **RT_C),
    chosen("require_sdk: runtimes dropped", [RT_BOTH, DK_BOTH], ["velto.java.bundle=require_sdk"],
           key="001.006.000.031.B3.D2.", **DK_C),
    chosen("prefer_client", [RT_BOTH, DK_BOTH], ["velto.bin.jvm.dir=prefer_client"],
           key="001.006.000.031.D2.B2.", **RT_C),
    chosen("prefer_server", [RT_BOTH, DK_BOTH], ["velto.bin.jvm.dir=prefer_server"],
           key="001.006.000.031.D2.B2.", **RT_S),
    chosen("client: server VMs dropped", [RT_BOTH, DK_BOTH], ["velto.bin.jvm.dir=client"],
           key="001.006.000.031.D3.B2.", **RT_C),
    chosen("server: client VMs dropped", [RT_BOTH, DK_BOTH], ["velto.bin.jvm.dir=SERVER"],
           key="001.006.000.031.D3.B2.", **RT_S),

    # ---- which rank comes first: a client-only runtime against a server-only kit
    chosen("rank order: prefer_sdk, bundle first", [RT_CLIENT, DK_SERVER], ["velto.java.bundle=prefer_sdk"],
           key="001.006.000.031.B2.D1.", **DK_S),
    chosen("rank order: prefer_jre with prefer_server, bundle first", [RT_CLIENT, DK_SERVER],
           ["velto.java.bundle=prefer_jre", "velto.bin.jvm.dir=prefer_server"], key="001.006.000.031.B2.D1.", **RT_C),
    chosen("rank order: prefer_server alone, VM type first", [RT_CLIENT, DK_SERVER],
           ["velto.bin.jvm.dir=prefer_server"], key="001.006.000.031.D2.B1.", **DK_S),
    chosen("rank order: jre with prefer_server, bundle first", [RT_CLIENT, DK_SERVER],
           ["velto.java.bundle=jre", "velto.bin.jvm.dir=prefer_server"], key="001.006.000.031.B3.D1.", **RT_C),
    chosen("rank order: prefer_sdk with client, VM type first", [RT_CLIENT, DK_SERVER],
           ["velto.java.bundle=prefer_sdk", "velto.bin.jvm.dir=client"], key="001.006.000.031.D3.B1.", **RT_C),

    # ---- versions and ties
    chosen("a newer kit beats an older runtime under prefer_jre",
           [RT_CLIENT, ("dk", ["jre/bin/client"], [(JDK, "1.7.0_51")])], ["velto.java.bundle=prefer_jre"],
           key="001.007.000.051.B1.D2.", jvm="dk/jre/bin/client/jvm.dll", home="dk"),
    chosen("maximum 1.6 rejects 1.6.0_31", [RT_CLIENT, ("rt5", ["bin/client"], [(JRE, "1.5.0_22")])],
           ["velto.max.java.version=1.6"], jvm="rt5/bin/client/jvm.dll", home="rt5"),
    chosen("two subkeys of one install: the newer version", [("rt", ["bin/client"], [(JRE, "1.6"), (JRE, "1.6.0_31")])],
           key="001.006.000.031.B2.D2.", **RT_C),
    # "1.6.0.31" and "1.6.0_31" have one comparable form; the registry lists "1.6.0.31" first.
    chosen("equal keys: the earliest candidate wins",
           [("second", ["bin/client", "bin/server"], [(JRE, "1.6.0_31")]),
            ("first", ["bin/client", "bin/server"], [(JRE, "1.6.0.31")])],
           jvm="first/bin/client/jvm.dll", home="first"),
    chosen("equal keys: the server clones come in reverse order",
           [("second", ["bin/client", "bin/server"], [(JRE, "1.6.0_31")]),
            ("first", ["bin/client", "bin/server"], [(JRE, "1.6.0.31")])],
           ["velto.bin.jvm.dir=prefer_server"], jvm="second/bin/server/jvm.dll", home="second"),
    # On 32-bit Windows a key named Wow6432Node is a key like any other; on 64-bit Windows the two
    # spellings are the two views (registry_machines.py has those rows).
    chosen("one install under its key and its Wow6432Node twin: the key's wins",
           [("native", ["bin/client"], [(JRE, "1.6.0_31")]), ("twin", ["bin/client"], [(WOW_JRE, "1.6.0_31")])],
           jvm="native/bin/client/jvm.dll", home="native", prefixes=("win32",)),
    chosen("the Wow6432Node twin is read by the full edition", [("twin", ["bin/client"], [(WOW_JRE, "1.6.0_31")])],
           editions=("full",), jvm="twin/bin/client/jvm.dll", home="twin", prefixes=("win32",)),

    kept_as_stored(),

    # ---- what discovery skips
    chosen("an install without any jvm.dll is dropped silently",
           [("gone", [], [(JRE, "1.8.0_20")]), RT_CLIENT, (JRE, "1.9", None)], **RT_C),
    chosen("a JavaHome of 260 characters is skipped", [RT_CLIENT, (JRE, "1.8", ("raw", "C:\\" + "j" * 257))],
           editions=("full",), **RT_C),

    # ---- explicit JVM path and Java home
    chosen("a jvm.dll path bypasses the registry, the Java home and every bound",
           [RT_BOTH, ("custom", ["bin/client"], [])],
           [lambda ctx: "velto.jvm.path=" + ctx.win("custom/bin/client/jvm.dll"), home_line("rt"),
            "velto.min.java.version=9", "velto.java.bundle=jdk", "velto.bin.jvm.dir=hotspot"],
           jvm="custom/bin/client/jvm.dll", home="", key=""),
    chosen("a Java home bypasses the registry and every bound", [RT_BOTH, ("kit", ["jre/bin/client", "jre/bin/server"], [])],
           [home_line("kit"), "velto.max.java.version=1.0", "velto.java.bundle=jdk"],
           jvm="kit/jre/bin/client/jvm.dll", home="kit/jre", home_legacy="", key=""),
    chosen("a Java home: bin before jre/bin", [("home", ["bin/server", "jre/bin/server"], [])], [home_line("home")],
           jvm="home/bin/server/jvm.dll", home="home", home_legacy=""),
    chosen("a Java home with prefer_server", [("home", ["bin/client", "bin/server"], [])],
           [home_line("home"), "velto.bin.jvm.dir=prefer_server"],
           jvm="home/bin/server/jvm.dll", home="home", home_legacy=""),
    chosen("a Java home with prefer_server and only a client VM", [("home", ["bin/client"], [])],
           [home_line("home"), "velto.bin.jvm.dir=prefer_server"],
           jvm="home/bin/client/jvm.dll", home="home", home_legacy=""),
    chosen("a Java home with a VM type outside the vocabulary", [("home", ["bin/client", "bin/server"], [])],
           [home_line("home"), "velto.bin.jvm.dir=hotspot"],
           jvm="home/bin/client/jvm.dll", home="home", home_legacy=""),
    chosen("a Java home with server", [("home", ["bin/client", "bin/server"], [])],
           [home_line("home"), "velto.bin.jvm.dir=server"],
           jvm="home/bin/server/jvm.dll", home="home", home_legacy=""),
    # The full edition ignores a jvm.dll path it cannot find and goes on to the registry.
    chosen("a jvm.dll path that does not exist is ignored", [RT_CLIENT],
           [lambda ctx: "velto.jvm.path=" + ctx.win("Missing/jvm.dll")], editions=("full",), **RT_C),
]
