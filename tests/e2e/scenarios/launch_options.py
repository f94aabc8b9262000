# The JVM's options as the stand-in jvm.dll receives them, byte for byte: the configuration's
# options and the process-id option first, then "-Xmx", "-Xms", then an added class path, then an
# added library path; configured class-path and library-path options are extended instead. The
# legacy edition places its heap options differently and has its own rows elsewhere.
from standin import Record, record_to, runtime

JVM = "java/bin/client/jvm.dll"
JARS = {"app/lib/a.jar": "", "app/lib/b.jar": "", "app/lib/notes.txt": ""}
CLASS_PATH = b"-Djava.class.path=;lib\\a.jar;lib\\b.jar"


def lap(*lines):
    def build(ctx):
        return "\n".join(("velto.main.class=com.example.App", "velto.jvm.path=" + ctx.win(JVM)) + lines) + "\n"
    return build


def stand_in(ctx):
    runtime(ctx)
    record_to(ctx)


def options_are(expected):
    """`expected` lists the options; "PID" stands for "-Dprocess.id=" and the launcher's id."""
    def check(ctx, result):
        r = Record(ctx)
        r.expect_destroyed()
        pid = b"-Dprocess.id=" + r.value("jvm pid ").encode()
        want = [pid if o == "PID" else o for o in expected]
        got = r.options()
        if got != want:
            raise AssertionError("options %r, expected %r" % (got, want))
        head = r.value("jvm create ")
        # The GUI programs of the full edition add their print hook last.
        hooks = r.vfprintf_options()
        if hooks not in ([], [(len(want), True)]):
            raise AssertionError("print hook options %r" % hooks)
        if "version=0x00010002" not in head or "ignoreUnrecognized=0" not in head or \
                "options=%d " % (len(want) + len(hooks)) not in head:
            raise AssertionError(head)
    return check


def row(name, lines, expected, files=None, env=None):
    return dict(name=name, editions=("full",), lap=lap(*lines), files=files or {}, env=env, setup=stand_in,
                expect=dict(exit=0, box=None), check=options_are(expected))


HEAP = ("velto.memory.max.lower.limit=65536", "velto.memory.init.lower.limit=32768")

SCENARIOS = [
    # Launcher entries are applied before the file's own option lines, so the process id comes first.
    row("the order: configuration and process id, -Xmx, -Xms, class path, library path",
        ("-Dfirst=1", "-Dsecond=2") + HEAP + ("velto.sysprop.process.id=true", "velto.classpath.jars.dir=lib",
                                              "velto.library.path.dir=native"),
        ["PID", b"-Dfirst=1", b"-Dsecond=2", b"-Xmx65536k", b"-Xms32768k", CLASS_PATH, b"-Djava.library.path=;native"],
        files=JARS),
    row("no folders and no -D entries: no class-path or library-path option at all",
        HEAP + ("velto.sysprop.process.id=yes",), ["PID", b"-Xmx65536k", b"-Xms32768k"]),
    row("jar folders and no class-path entry: the class path comes last without a library path",
        ("-Dfirst=1", "velto.classpath.jars.dir=lib"), [b"-Dfirst=1", CLASS_PATH], files=JARS),
    row("a configured class path without jar folders is passed unchanged, nothing added",
        ("-Djava.class.path=app.jar",), [b"-Djava.class.path=app.jar"]),
    row("a configured class path is extended with the jar list",
        ("-Djava.class.path=app.jar", "-Dafter=1", "velto.classpath.jars.dir=lib"),
        [b"-Djava.class.path=app.jar;lib\\a.jar;lib\\b.jar", b"-Dafter=1"], files=JARS),
    row("every option with the class-path prefix is extended, a longer name too",
        ("-Djava.class.path.extra=1", "velto.classpath.jars.dir=lib"),
        [b"-Djava.class.path.extra=1;lib\\a.jar;lib\\b.jar"], files=JARS),
    row("-Djava.library.path alone takes the folder list without an equals sign",
        ("-Djava.library.path", "velto.library.path.dir=C:\\dir"), [b"-Djava.library.path;C:\\dir"]),
    row("a configured library path is extended, the class path still added before it",
        ("-Djava.library.path=native", "velto.classpath.jars.dir=lib", "velto.library.path.dir=more"),
        [b"-Djava.library.path=native;more", CLASS_PATH], files=JARS),
    # Characters the code page lacks: launch_text.py.
    row("characters of the ANSI code page reach the JVM in its bytes",
        ("-Dname=${env.STANDIN_TEXT}",), [b"-Dname=\xe9\x80"], env={"STANDIN_TEXT": "\u00e9\u20ac"}),
]
