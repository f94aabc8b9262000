# Failures that explain themselves: below the message, the full edition shows what the JVM printed
# when it could not be created (GUI programs; a console program leaves it on standard error) and
# the toString() of the Java exception behind a failure, its cause's too. The legacy edition shows
# the message alone. Also the configuration mistakes the full edition no longer passes over
# silently: no main class, a heap limit with a unit, an option line's own -Xmx.
from standin import Record, record_to, runtime

JVM = "java/bin/client/jvm.dll"
PREFIX = "Error in Java launcher. "
CREATE = PREFIX + "Cannot create Java VM."
FIND = PREFIX + "Error occurred while attempting to find Java class com/example/App"
MAIN = PREFIX + "Error occured while calling main method in Java class com/example/App"

JVM_WORDS = ("Error occurred during initialization of VM\n"
             "Could not reserve enough space for 3145728KB object heap\n")
NEWER_CLASS = ("java.lang.UnsupportedClassVersionError: com/example/App has been compiled by a more recent "
               "version of the Java Runtime (class file version 61.0), this version of the Java Runtime only "
               "recognizes class file versions up to 52.0")


def lap(*lines):
    """The stand-in jvm.dll by path, the main class com.example.App, then `lines`."""
    def build(ctx):
        return "\n".join(("velto.main.class=com.example.App", "velto.jvm.path=" + ctx.win(JVM)) + lines) + "\n"
    return build


def stand_in(mode=None, **env):
    def setup(ctx):
        runtime(ctx)
        record_to(ctx, mode, **env)
    return setup


def printed_via(ctx, result):
    """The JVM's words went through the hook in a GUI program of the full edition, else to its
    standard error, where a console user reads them."""
    r = Record(ctx)
    r.expect_not_destroyed()
    collects = ctx.edition == "full" and ctx.subsystem == "gui"
    assert r.vfprintf_options() == ([(len(r.options()), True)] if collects else []), r.vfprintf_options()
    assert r.printed()["via"] == ("hook" if collects else "stderr"), r.printed()
    if not collects:
        assert "Could not reserve enough space" in result.stderr, result.stderr


def described_once(ctx, result):
    """The exception is still printed, once, after its words were taken; nothing was called with an
    exception pending."""
    r = Record(ctx)
    r.expect_not_destroyed()
    assert len(r.starting("jvm ExceptionDescribe ")) == 1, r
    assert not r.starting("jvm pending-call "), r
    taken = r.to_strings()
    if ctx.edition == "full":
        assert taken and r.index("jvm CallObjectMethod") < r.index("jvm ExceptionDescribe "), r
    else:
        assert taken == [], taken


def heap_options(want_max, log=None):
    def check(ctx, result):
        r = Record(ctx)
        r.expect_destroyed()
        heap = [o for o in r.options() if o.startswith(b"-Xmx")]
        assert heap == want_max, r.options()
        if log is not None:
            assert log.encode() in ctx.read("app/debug.log"), ctx.read("app/debug.log")
    return check


def nothing_loaded(ctx, result):
    assert Record(ctx).lines == [], Record(ctx)


def looked_up_main(ctx, result):
    assert Record(ctx).has("jvm FindClass com/example/App thread=main"), Record(ctx)


SCENARIOS = [
    # ---- the JVM's own words
    dict(name="a JVM that cannot be created: its printed words below the message",
         lap=lap("-Xmx3g"), setup=stand_in("create=fail", STANDIN_JVM_PRINT=JVM_WORDS),
         expect=dict(exit=1, box=CREATE), expect_full=dict(box=CREATE + "\n" + JVM_WORDS.rstrip("\n")),
         expect_console=dict(box=CREATE), check=printed_via),
    # A megabyte of output: the box keeps the last lines after a marker (the box reader sees the
    # start; the unit tests read the whole text).
    dict(name="a JVM that prints without end: cut to its last lines",
         editions=("full",), subsystems=("gui",), lap=lap(), setup=stand_in("create=fail:long"),
         expect=dict(exit=1, box_startswith=CREATE + "\n...\nJVM output line ")),

    # ---- the Java exception's own words
    dict(name="a main class compiled for a newer Java: UnsupportedClassVersionError below the message",
         lap=lap(), setup=stand_in("class=throws", STANDIN_JVM_EXCEPTION=NEWER_CLASS),
         expect=dict(exit=1, box=FIND), expect_full=dict(box=FIND + "\n" + NEWER_CLASS), check=described_once),
    dict(name="a class of a missing jar: NoClassDefFoundError below the message",
         lap=lap(), setup=stand_in("main=throws", STANDIN_JVM_EXCEPTION="java.lang.NoClassDefFoundError: org/lib/Helper"),
         expect=dict(exit=1, box=MAIN), expect_full=dict(box=MAIN + "\njava.lang.NoClassDefFoundError: org/lib/Helper"),
         check=described_once),
    dict(name="main throws with a cause: both below the message",
         lap=lap(), setup=stand_in("main=throws", STANDIN_JVM_EXCEPTION="java.lang.IllegalStateException: no settings",
                                   STANDIN_JVM_CAUSE="java.io.FileNotFoundException: app.ini"),
         expect=dict(exit=1, box=MAIN),
         expect_full=dict(box=MAIN + "\njava.lang.IllegalStateException: no settings\n"
                                     "Caused by: java.io.FileNotFoundException: app.ini"),
         check=described_once),
    dict(name="an exception whose toString() throws: the message alone",
         lap=lap(), setup=stand_in("main=throws,tostring=throws"), expect=dict(exit=1, box=MAIN),
         check=described_once),
    dict(name="details switched off: the default text alone",
         editions=("full",), lap=lap("velto.error.show.detail=false", "velto.error.default.text=App failed."),
         setup=stand_in("main=throws"), expect=dict(exit=1, box="App failed.")),

    # ---- configuration mistakes
    dict(name="no main class: stopped before the JVM, naming the key and the file",
         editions=("full",), lap=lambda ctx: "velto.mainclass=com.example.App\nvelto.jvm.path=%s\n" % ctx.win(JVM),
         setup=stand_in(),
         expect=dict(exit=1, box=lambda ctx: PREFIX + "No main class: the configuration file has no "
                                                      "velto.main.class entry, or an empty one: " + ctx.win("app/App.lap")),
         check=nothing_loaded),
    # The legacy edition drops a byte-order mark too, so it no longer hides the key on the first line.
    dict(name="a main class after a byte-order mark: the legacy edition looks the class up",
         editions=("legacy",),
         lap=lambda ctx: b"\xef\xbb\xbfvelto.main.class=com.example.App\nvelto.jvm.path=" + ctx.win(JVM).encode() + b"\n",
         setup=stand_in(), expect=dict(exit=0), check=looked_up_main),
    dict(name="heap limits with units: 64m is 65536 KB",
         editions=("full",), lap=lap("velto.memory.max.total.percent=100", "velto.memory.max.upper.limit=64m"),
         setup=stand_in(), expect=dict(exit=0, box=None), check=heap_options([b"-Xmx65536k"])),
    dict(name="heap limits with units: 1GB and 65536kb",
         editions=("full",), lap=lap("velto.memory.max.total.percent=0", "velto.memory.max.lower.limit=1GB",
                                     "velto.memory.max.upper.limit=65536kb"),
         setup=stand_in(), expect=dict(exit=0, box=None), check=heap_options([b"-Xmx65536k"])),
    dict(name="an option line's own -Xmx stands: the computed one is left out and logged",
         editions=("full",), lap=lap("-Xmx100m", "velto.memory.max.total.percent=10", "velto.debug.file=debug.log"),
         setup=stand_in(), expect=dict(exit=0, box=None),
         check=heap_options([b"-Xmx100m"], log="The option line -Xmx100m stands; the computed -Xmx")),
    dict(name="a Java home written with a trailing backslash",
         lap=lambda ctx: "velto.main.class=com.example.App\nvelto.java.home.path=%s\\\n" % ctx.win("java"),
         setup=stand_in(), expect=dict(exit=0, box=None),
         check=lambda ctx, result: Record(ctx).expect_destroyed()),
]
