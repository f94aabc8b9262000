# The launch against the stand-in jvm.dll: a normal run, main's arguments, every failure of the
# JVM calls with its message and exit status 1, the JVM library that does not load, the working
# directory and the debug log. The stand-in records what it is handed (tests/e2e/standin.py).
from standin import Record, record_to, runtime

JVM = "java/bin/client/jvm.dll"
PREFIX = "Error in Java launcher. "


def lap(*lines, jvm=JVM):
    """A configuration naming the stand-in jvm.dll by path and the main class com.example.App."""
    def build(ctx):
        return "\n".join(("velto.main.class=com.example.App", "velto.jvm.path=" + ctx.win(jvm)) + lines) + "\n"
    return build


def stand_in(mode=None, **kw):
    def setup(ctx):
        runtime(ctx, **kw)
        record_to(ctx, mode)
    return setup


def check_record(fn):
    def check(ctx, result):
        fn(Record(ctx), ctx, result)
    return check


def ensure(condition, what):
    if not condition:
        raise AssertionError(what)


def windows_record(path):
    """A Windows path as the stand-in records it ("\\" doubled)."""
    return path.replace("\\", "\\\\")


def looked_up_with_slashes(r, ctx, result):
    normal_run(r, ctx, result)
    ensure(r.starting("jvm FindClass ") == ["jvm FindClass com/example/App thread=main",
                                            "jvm FindClass java/lang/String thread=main"], r)


def class_in_modified_utf8(r, ctx, result):
    r.expect_destroyed()
    # FindClass takes modified UTF-8: U+00E4 (the file's byte e4, read in code page 1252 by the
    # legacy edition) is c3 a4, never the code page's byte e4.
    name = "com/ex\\xc3\\xa4mple/App"
    ensure(r.starting("jvm FindClass ") == ["jvm FindClass %s thread=main" % name,
                                            "jvm FindClass java/lang/String thread=main"], r)
    ensure(r.has("jvm CallStaticVoidMethod %s main thread=main" % name), r)


def ansi_option(r, ctx, result):
    normal_run(r, ctx, result)
    ensure(r.options()[0] == b"-Dname=\xe9", r.options())


def rejected_option(r, ctx, result):
    ensure(r.options()[0] == b"-Xbogus", r)


def nothing_recorded(r, ctx, result):
    ensure(r.lines == [], r)


def starts_in(rel):
    def check(r, ctx, result):
        normal_run(r, ctx, result)
        ensure(r.value("jvm cwd ") == windows_record(ctx.win(rel)), r)
    return check


def normal_run(r, ctx, result):
    r.expect_destroyed()
    assert r.has("jvm FindClass com/example/App thread=main"), r
    assert r.has("jvm GetStaticMethodID com/example/App main ([Ljava/lang/String;)V thread=main"), r
    assert r.has("jvm CallStaticVoidMethod com/example/App main thread=main"), r


def args_are(full, legacy=None):
    def check(r, ctx, result):
        normal_run(r, ctx, result)
        want = full if ctx.edition == "full" or legacy is None else legacy
        assert r.main_args() == want, "main got %r, expected %r" % (r.main_args(), want)
    return check_record(check)


def failure(mode, message, described=None, words=None):
    """A stand-in behaviour, the message it ends in, the Java exception printed before it and its
    toString(), which the full edition shows below the message."""
    def check(r, ctx, result):
        r.expect_not_destroyed()
        printed = r.starting("jvm ExceptionDescribe ")
        if described is None:
            assert not printed, "an exception was printed: %r" % printed
        else:
            assert len(printed) == 1 and printed[0].startswith("jvm ExceptionDescribe " + described), r
            assert ("Exception in thread \"main\" " + described) in result.stderr, result.stderr
            # Printed before the message was raised, that is before the box.
            assert r.index("jvm ExceptionDescribe ") == len(r.lines) - 1, r
    full = PREFIX + message + ("\n" + words if words else "")
    return dict(name="JVM failure: " + mode, lap=lap(), args=["one"], setup=stand_in(mode),
                expect=dict(exit=1, box=PREFIX + message), expect_full=dict(box=full), check=check_record(check))


def lowered(rel):
    """The JVM path as the settings store it: lowercased."""
    return lambda ctx: ctx.win(rel).lower()


def fake_bytes(ctx, name):
    with open(ctx.fake(name), "rb") as f:
        return f.read()


def broken_jvm(make):
    """A jvm.dll whose bytes `make(ctx)` gives."""
    def setup(ctx):
        record_to(ctx)
        ctx.write(JVM, make(ctx))
    return setup


# The three kinds of broken jvm.dll: no library at all, and a library Windows will not load
# (cut after its headers). A library for another machine: launch_runtime.py and registry_machines.py.
BROKEN_JVMS = [
    ("a text file", lambda ctx: "this is not a library\n", "The JVM library is not a Windows DLL, cannot load "),
    ("an empty file", lambda ctx: b"", "The JVM library is not a Windows DLL, cannot load "),
    ("a DLL cut after its headers", lambda ctx: fake_bytes(ctx, "jvm.dll")[:1024], "Cannot load the JVM library (Windows error 193) "),
]


def debug_log(r, ctx, result):
    normal_run(r, ctx, result)
    lines = ctx.read("app/debug.log").split(b"\r\n")
    assert len(lines) == 3 and lines[2] == b"", "two lines with CR LF expected: %r" % lines
    assert lines[0].startswith(b"The chosen JVM: m_jvmPath="), lines[0]
    assert lines[1].startswith(b"The properties chosen: m_fullPathAndNameOfExe="), lines[1]
    # Taken before the library path option joins and before the class turns into slash form.
    assert b"-Djava.library.path" not in lines[1], lines[1]
    assert b",m_mainClass=com.example.App," in lines[1], lines[1]
    assert r.options()[-1] == b"-Djava.library.path=;C:\\native", r.options()


SCENARIOS = [
    # ---- a normal run
    dict(name="normal return: status 0, DestroyJavaVM last, no box",
         lap=lap(), setup=stand_in(), expect=dict(exit=0, box=None), check=args_are([])),
    # The legacy edition passes empty arguments too, the configured empty one included.
    dict(name="main gets exactly the non-empty arguments, configured ones after the command line's",
         lap=lap("velto.main.argument=configured", "velto.main.argument="),
         args=["a", "", "two words", 'q"uote', "back\\slash"],
         setup=stand_in(), expect=dict(exit=0, box=None),
         check=args_are(["a", "two words", 'q"uote', "back\\slash", "configured"],
                        ["a", "", "two words", 'q"uote', "back\\slash", "configured", ""])),
    dict(name="non-ASCII arguments reach main unchanged",
         editions=("full",), lap=lap("velto.main.argument=\xe9t\xe9"), args=["\u65e5\u672c\u8a9e", "\u00e9\u20ac\U0001F600"],
         setup=stand_in(), expect=dict(exit=0, box=None),
         check=args_are(["\u65e5\u672c\u8a9e", "\u00e9\u20ac\U0001F600", "\u00e9t\u00e9"])),
    # Legacy: the run time's arguments and the file's bytes are in the ANSI code page (1252 under
    # Wine here), read as such for NewStringUTF; what the code page lacks arrives as "?".
    dict(name="non-ASCII arguments in the ANSI code page reach main as the characters typed",
         editions=("legacy",), lap=lap("velto.main.argument=\xe9t\xe9 \x80"), args=["\u00e9\u20ac", "\u65e5x"],
         setup=stand_in(), expect=dict(exit=0, box=None),
         check=args_are(None, ["\u00e9\u20ac", "?x", "\u00e9t\u00e9 \u20ac"])),
    dict(name="main class with dots is looked up with slashes",
         lap=lap(), setup=stand_in(), expect=dict(exit=0),
         check=check_record(looked_up_with_slashes)),
    dict(name="a non-ASCII main class is looked up in modified UTF-8",
         lap=lambda ctx: "velto.main.class=com.ex\xe4mple.App\nvelto.jvm.path=%s\n" % ctx.win(JVM),
         setup=stand_in(), expect=dict(exit=0, box=None), check=check_record(class_in_modified_utf8)),
    dict(name="non-ASCII option text reaches the JVM in the ANSI code page",
         editions=("full",), lap=lap("-Dname=\xe9"), setup=stand_in(), expect=dict(exit=0),
         check=check_record(ansi_option)),

    # ---- failures of the JVM calls
    failure("create=fail", "Cannot create Java VM."),
    failure("create=pending", "Error occurred while creating Java VM.", "java.lang.ExceptionInInitializerError",
            "java.lang.ExceptionInInitializerError: during start-up"),
    failure("class=missing", "Error occurred while attempting to find Java class com/example/App",
            "java.lang.NoClassDefFoundError", "java.lang.NoClassDefFoundError: com/example/App"),
    failure("class=null", "Cannot find main Java class com/example/App"),
    failure("main=missing", "Error occurred while getting main method in Java class com/example/App",
            "java.lang.NoSuchMethodError", "java.lang.NoSuchMethodError: main"),
    failure("main=null", "Cannot find main method in Java class."),
    failure("array=null", "Error creating new object array to hold command line arguments."),
    failure("args=throws", "Error occurred while setting command line arguments for the Java class com/example/App",
            "java.lang.OutOfMemoryError", "java.lang.OutOfMemoryError: Java heap space"),
    failure("main=throws", "Error occured while calling main method in Java class com/example/App",
            "java.lang.RuntimeException", "java.lang.RuntimeException: thrown by main"),
    dict(name="an option the JVM rejects: Cannot create Java VM.",
         lap=lap("-Xbogus"), setup=stand_in("create=fail"), expect=dict(exit=1, box=PREFIX + "Cannot create Java VM."),
         check=check_record(rejected_option)),
    dict(name="the Java application ends the process itself: no shutdown steps",
         lap=lap(), setup=stand_in("main=exit:7"), expect=dict(exit=7, box=None),
         check=check_record(lambda r, ctx, result: r.expect_not_destroyed())),
    # The caller's pipes are the program's standard output and error: what main writes arrives
    # there as it was written, and the status of its System.exit comes through.
    dict(name="main's output reaches the caller's pipes, its System.exit status the caller",
         lap=lap(), setup=stand_in("main=print:out\\x20line,main=printerr:err\\x20line,main=exit:42"),
         expect=dict(exit=42, box=None, stdout="out line\n"),
         expect_legacy=dict(stdout=lambda ctx: ctx.win("app/App.lap") + "out line\n"),
         check=lambda ctx, result: ensure("err line\n" in result.stderr, result.stderr)),
    dict(name="main's output reaches the caller's pipe, a normal return ends with status 0",
         lap=lap(), setup=stand_in("main=print:hello"), expect=dict(exit=0, box=None, stdout="hello\n"),
         expect_legacy=dict(stdout=lambda ctx: ctx.win("app/App.lap") + "hello\n"),
         check=check_record(lambda r, ctx, result: r.expect_destroyed())),

    # ---- the JVM library does not load
] + [
    dict(name="jvm.dll that is %s: the message says so and names the path" % what,
         lap=lap(), setup=broken_jvm(make),
         expect=dict(exit=1, box=lambda ctx, message=message: PREFIX + message + lowered(JVM)(ctx)),
         check=check_record(nothing_recorded))
    for what, make, message in BROKEN_JVMS
] + [
    dict(name="jvm.dll without JNI_CreateJavaVM",
         lap=lap(), setup=lambda ctx: (record_to(ctx), ctx.install("splashscreen.dll", JVM)),
         expect=dict(exit=1, box=lambda ctx: PREFIX + "The JVM library has no JNI_CreateJavaVM entry point " +
                                             lowered(JVM)(ctx))),
    dict(name="jvm.dll whose C run time is missing",
         lap=lap(), setup=stand_in(jvm="jvm-crt.dll"),
         expect=dict(exit=1, box=lambda ctx: PREFIX + "Cannot load the JVM library (Windows error 126) " +
                                             lowered(JVM)(ctx))),

    # ---- working directory
    # The legacy edition has no working-directory key: the JVM starts in the launcher's home.
    dict(name="relative working directory is taken from the launcher's home",
         lap=lap("velto.working.dir=work"), dirs=["app/work"], setup=stand_in(),
         expect=dict(exit=0),
         check=lambda ctx, result: check_record(starts_in("app/work" if ctx.edition == "full" else "app"))(ctx, result)),
    dict(name="missing working directory stops the launch before the JVM",
         lap=lap("velto.working.dir=missing"), setup=stand_in(),
         expect_full=dict(exit=1, box=PREFIX + "Could not change directory to missing"),
         expect_legacy=dict(exit=0, box=None),
         check=lambda ctx, result: check_record(nothing_recorded if ctx.edition == "full" else starts_in("app"))(
             ctx, result)),
    dict(name="without a working directory the JVM starts in the launcher's home",
         lap=lap(), setup=stand_in(), expect=dict(exit=0),
         check=check_record(starts_in("app"))),

    # ---- debug log
    dict(name="debug log: the chosen JVM and the settings, two lines",
         lap=lap("velto.debug.file=debug.log", "velto.library.path.dir=C:\\native"), setup=stand_in(),
         expect=dict(exit=0), check=check_record(debug_log)),
]
