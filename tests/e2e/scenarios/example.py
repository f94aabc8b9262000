# The example application as users ship it: example/Example.lap beside a copy of the launcher
# named Example.exe, the jars in lib, and a runtime (the stand-in jvm.dll) in runtime\ that one
# added line names. What the JVM receives must be what the user guide says the example does.
import getpass
import os
import re

from run import ROOT, wine_env, winpath

EXAMPLE = os.path.join(ROOT, "example")
LOG_NAME = "Example-launcher.log"


def lap(ctx):
    with open(os.path.join(EXAMPLE, "Example.lap"), "rb") as f:
        shipped = f.read()
    return shipped + b"\nvelto.java.home.path=${SELF_HOME}\\runtime\n"


def jar_bytes(ctx):
    jar = os.path.join(ctx.build, "example", "example.jar")
    return open(jar, "rb").read() if os.path.isfile(jar) else b"PK\x05\x06" + bytes(18)


def setup(ctx):
    ctx.install("jvm.dll", "app/runtime/bin/client/jvm.dll")
    ctx.env["STANDIN_RECORD"] = ctx.win("record.txt")


def prefix_temp():
    # Wine gives every process the prefix's own TEMP, whatever the Unix environment says.
    return os.path.join(wine_env()["WINEPREFIX"], "drive_c", "users", getpass.getuser(), "Temp")


def unescape(text):
    """The stand-in writes "\\" for a backslash, \\xHH for other bytes and \\uXXXX for other units."""
    return re.sub(r"\\(\\|x[0-9A-Fa-f]{2}|u[0-9A-Fa-f]{4})",
                  lambda m: "\\" if m.group(1) == "\\" else chr(int(m.group(1)[1:], 16)), text)


def recorded(ctx, word):
    """The rest of each line the stand-in jvm.dll recorded for `word`."""
    text = ctx.read("record.txt").decode("latin-1")
    return [l[len("jvm " + word + " "):] for l in text.splitlines() if l.startswith("jvm " + word + " ")]


def check(ctx, result):
    edition = ctx.edition
    # The print hook aside, which the GUI programs of the full edition add.
    options = [o for o in (unescape(o.split(" ", 1)[1]) for o in recorded(ctx, "option")) if o != "vfprintf"]
    home = winpath(ctx.exe_dir)
    heap = [o for o in options if o.startswith("-Xmx")]
    assert len(heap) == 1, "one -Xmx option expected, got %r" % options
    kb = int(re.fullmatch(r"-Xmx(\d+)k", heap[0]).group(1))
    assert kb > 0, heap
    if edition == "full":
        # 25 % of the free memory, at most 1 GB; then the class path the launcher adds.
        assert kb <= 1048576, "the upper limit of Example.lap did not hold: %s" % heap[0]
        assert options == ["-Dexample.home=" + home, heap[0], "-Djava.class.path=;lib\\example.jar"], options
    else:
        # No upper limit in this edition; the heap option stands where its entry was applied.
        assert options == [heap[0], "-Dexample.home=" + home, "-Djava.class.path=;lib\\example.jar"], options
    assert any(l.startswith("com/example/hello/Hello ") for l in recorded(ctx, "FindClass")), \
        recorded(ctx, "FindClass")
    args = [unescape(a.split(" ", 1)[1])[1:-1] for a in recorded(ctx, "main-arg")]
    assert args == ["first", "second one", "--greeting=Hello from Example.lap"], args

    log = os.path.join(prefix_temp(), LOG_NAME)
    assert os.path.isfile(log), "no debug log at %s" % log
    with open(log, "rb") as f:
        lines = [l for l in f.read().split(b"\r\n") if home.encode("latin-1") in l]
    assert len(lines) == 2, "two lines of this run expected in %s, got %r" % (log, lines)
    assert lines[0].startswith(b"The chosen JVM: m_jvmPath=" + home.encode() + b"\\runtime\\bin\\client\\jvm.dll,"), lines[0]
    assert lines[1].startswith(b"The properties chosen: m_fullPathAndNameOfExe=" + home.encode() + b"\\Example.exe,"), lines[1]


SCENARIOS = [
    {
        "name": "example application as shipped",
        "exe_name": "Example.exe",
        "lap": lap,
        "files": {"app/lib/example.jar": jar_bytes},
        "setup": setup,
        "args": ["first", "second one"],
        "expect": {"exit": 0, "box": None},
        "check": check,
    },
]
