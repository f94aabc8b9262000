# Class path, library path and heap options as the stand-in jvm.dll receives them, and paths
# longer than 260 characters. The folder search returns names sorted case-insensitively, which
# fixes the orders expected below.
import os
import re

from run import winpath
from standin import Record, record_to, runtime

JVM = "java/bin/client/jvm.dll"

# The folder of the worked example: two jars, and names that are no jars.
LIB = {"app/lib/a.jar": "", "app/lib/B.JAR": "", "app/lib/notes.txt": "", "app/lib/x.jar.bak": "",
       "app/lib/.jar": "", "app/lib/sub/d.jar": "", "app/lib/y.jar/e.jar": ""}


def lap(*lines):
    """The main class, the stand-in JVM by path, then `lines` (texts or callables of ctx)."""
    def build(ctx):
        body = ["velto.main.class=com.example.App", "velto.jvm.path=" + ctx.win(JVM)]
        body += [l(ctx) if callable(l) else l for l in lines]
        return "\n".join(body) + "\n"
    return build


def stand_in(extra=None):
    def setup(ctx):
        runtime(ctx)
        record_to(ctx)
        if extra:
            extra(ctx)
    return setup


def options(ctx):
    r = Record(ctx)
    r.expect_destroyed()
    return [o.decode("latin-1") for o in r.options()]


def options_are(full, legacy=None):
    """The JVM's options, exactly; texts may use {app} for the Windows path of the app folder."""
    def check(ctx, result):
        want = full if ctx.edition == "full" or legacy is None else legacy
        want = [w.format(app=ctx.win("app")) for w in want]
        got = options(ctx)
        assert got == want, "options %r, expected %r" % (got, want)
    return check


def links(ctx):
    """lib/sub/back -> .., lib/sub/self -> ., lib/other -> ../shared, lib/top -> .."""
    ctx.write("app/shared/s.jar", "")
    ctx.write("app/outside.jar", "")
    os.symlink("..", ctx.path("app/lib/sub/back"))
    os.symlink(".", ctx.path("app/lib/sub/self"))
    os.symlink("../shared", ctx.path("app/lib/other"))
    os.symlink("..", ctx.path("app/lib/top"))


def meminfo_kb(field):
    with open("/proc/meminfo") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise AssertionError("no %s in /proc/meminfo" % field)


def heap_share_of_total(percent):
    """-Xmx of `percent` % of the total memory; Wine's figure matches MemTotal within 4 KiB."""
    def check(ctx, result):
        got = options(ctx)
        assert len(got) == 1 and re.fullmatch(r"-Xmx\d+k", got[0]), got
        want = meminfo_kb("MemTotal") * percent / 100.0
        assert abs(int(got[0][4:-1]) - want) <= 4 * percent / 100.0 + 1, (got, want)
    return check


def capped_by_address_space(ctx, result):
    got = options(ctx)
    if ctx.machine == "x64":
        # Terabytes of free address space cap no heap a 32-bit size in KB can name.
        assert got == ["-Xmx2147483647k"], got
        return
    assert len(got) == 1 and re.fullmatch(r"-Xmx\d+k", got[0]), got
    kb = int(got[0][4:-1])
    # The largest free block of a 32-bit process under Wine is about 500 MB, less the 200 MB reserve.
    assert 50 * 1024 < kb < 2 * 1024 * 1024 - 204800, got


def legacy_heap_options(ctx, result):
    got = options(ctx)
    assert len(got) == 4, got
    assert [o[:4] for o in got] == ["-Xmx", "-Xmx", "-Xms", "-Xms"], got
    assert got[3] == "-Xms0k", got
    total = meminfo_kb("MemTotal")
    # Under Wine the 32-bit query caps at 2 GB - 1 for a program that is not large-address-aware.
    total = min(total, (2 ** 31 - 1) >> 10)
    assert abs(int(got[0][4:-1]) - total * 0.25) <= 2, (got, total)


# ---- paths longer than 260 characters: an executable that deep reads its own configuration (never
# one planted where a cut path would point), jar and library folders that deep are searched and
# reach the JVM as they are spelt, and a folder that cannot be searched is named in the debug log.
# Two folder names of 140 and 120 characters: the executable's path passes 260 characters inside
# the second one, so a path cut at 259 characters names a file in the first.
OUTER = "o" * 140
INNER = "d" * 120
DEEP_EXE_DIR = "app/%s/%s" % (OUTER, INNER)


def ensure(condition, what):
    if not condition:
        raise AssertionError(what)


def main_lap(ctx, main_class, log):
    return ("velto.main.class=%s\nvelto.jvm.path=%s\nvelto.debug.file=%s\n"
            % (main_class, ctx.win(JVM), ctx.win(log)))


def plant_cut_configurations(ctx):
    """Beside a deep executable, its own .lap; where the path cut at 259 characters points, two
    planted ones (the "-Custom" name is tried first)."""
    runtime(ctx)
    record_to(ctx)
    ensure(len(ctx.exe_win) > 260, ctx.exe_win)
    cut = ctx.exe_win[:259]
    ensure("\\" + INNER[:5] in cut and not cut.endswith(".exe"), cut)
    rel = cut[len(winpath(ctx.scratch)) + 1:].replace("\\", "/")
    for planted in (rel + "-Custom.lap", rel + ".lap"):
        ctx.write(planted, main_lap(ctx, "com.example.Planted", "planted.txt"))


def own_configuration_read(ctx, result):
    ensure(not ctx.exists("planted.txt"), "a planted configuration was read")
    log = ctx.read("debug.txt").decode("latin-1")
    ensure("m_fullPathAndNameOfExe=%s," % ctx.exe_win in log, log)
    ensure("m_selfHomePath=%s," % ctx.win(DEEP_EXE_DIR) in log, log)
    Record(ctx).expect_destroyed()


# A jar folder of exactly 300 characters, and below "walk" three levels that pass 260 characters.
def long_folder(ctx):
    base = len(ctx.win("lib")) + 1
    return "lib/" + "j" * 150 + "/" + "k" * (300 - base - 151)


LEVEL = "w" * 100
WALK = "lib/walk/%s/%s/%s" % (LEVEL, LEVEL, LEVEL)


def make_jars(ctx):
    runtime(ctx)
    record_to(ctx)
    ensure(len(ctx.win(long_folder(ctx))) == 300, ctx.win(long_folder(ctx)))
    ctx.write(long_folder(ctx) + "/a.jar", "")
    ctx.write(WALK + "/b.jar", "")


def class_path_is(*jars):
    def check(ctx, result):
        want = ["-Djava.class.path=" + "".join(";" + ctx.win(j(ctx) if callable(j) else j) for j in jars)]
        got = options(ctx)
        ensure(got == want, "options %r, expected %r" % (got, want))
    return check


def walked(ctx, result):
    got = options(ctx)
    folders = ["lib/walk", "lib/walk/" + LEVEL, "lib/walk/%s/%s" % (LEVEL, LEVEL), WALK]
    want = {"-Djava.class.path=;" + ctx.win(WALK + "/b.jar"),
            "-Djava.library.path=" + "".join(";" + ctx.win(f) for f in folders)}
    ensure(len(got) == 2 and set(got) == want, "options %r, expected %r" % (got, want))


def unsearched_logged(ctx, result):
    log = ctx.read("debug.txt").decode("latin-1").split("\r\n")
    ensure(log[0].startswith("Could not search the folder %s\\ (Windows error " % ctx.win("lib/missing")), log)
    ensure(log[1].startswith("The chosen JVM: "), log)


SCENARIOS = [
    # ---- jars
    dict(name="a jars folder: its jar files in search order, nothing else",
         lap=lap("velto.classpath.jars.dir=lib"), files=LIB, setup=stand_in(), expect=dict(exit=0, box=None),
         check=options_are(["-Djava.class.path=;lib\\a.jar;lib\\B.JAR"],
                           # The "*.jar" pattern also matches the file named ".jar".
                           ["-Djava.class.path=;lib\\.jar;lib\\a.jar;lib\\B.JAR"])),
    dict(name="a recursive jars folder: subfolder jars where the folder is met",
         editions=("full",), lap=lap("velto.classpath.jars.dir.recursive=lib"), files=LIB, setup=stand_in(),
         expect=dict(exit=0, box=None),
         check=options_are(["-Djava.class.path=;lib\\a.jar;lib\\B.JAR;lib\\sub\\d.jar;lib\\y.jar\\e.jar"])),
    dict(name="an absolute folder with a trailing backslash: no doubled backslash",
         lap=lap(lambda ctx: "velto.classpath.jars.dir=%s\\" % ctx.win("app/lib/sub")), files=LIB,
         setup=stand_in(), expect=dict(exit=0, box=None),
         check=options_are(["-Djava.class.path=;{app}\\lib\\sub\\d.jar"])),
    dict(name="two jars folders, in processing order; a missing one adds nothing",
         lap=lap("velto.classpath.jars.dir=lib\\y.jar", "velto.classpath.jars.dir=missing",
                 "velto.classpath.jars.dir=lib\\sub"), files=LIB, setup=stand_in(), expect=dict(exit=0, box=None),
         check=options_are(["-Djava.class.path=;lib\\y.jar\\e.jar;lib\\sub\\d.jar"])),
    dict(name="no jars found and no class-path option: no class-path option at all",
         lap=lap("velto.classpath.jars.dir=missing"), setup=stand_in(), expect=dict(exit=0, box=None),
         check=options_are([])),
    dict(name="an option beginning with -Djava.class.path receives the jars",
         lap=lap("-Djava.class.path.extra=1", "velto.classpath.jars.dir=lib\\sub"), files=LIB, setup=stand_in(),
         expect=dict(exit=0, box=None), check=options_are(["-Djava.class.path.extra=1;lib\\sub\\d.jar"])),
    dict(name="-djava.class.path (lower-case d) is another option; the jars get their own",
         lap=lap("-djava.class.path=x", "velto.classpath.jars.dir=lib\\sub"), files=LIB, setup=stand_in(),
         expect=dict(exit=0, box=None),
         check=options_are(["-djava.class.path=x", "-Djava.class.path=;lib\\sub\\d.jar"])),
    dict(name="folder links are followed, never back into the walk",
         editions=("full",), lap=lap("velto.classpath.jars.dir.recursive=lib"),
         files={"app/lib/a.jar": "", "app/lib/sub/b.jar": ""}, setup=stand_in(links),
         expect=dict(exit=0, box=None),
         check=options_are(["-Djava.class.path=;lib\\a.jar;lib\\other\\s.jar;lib\\sub\\b.jar;"
                            "lib\\top\\outside.jar;lib\\top\\shared\\s.jar"])),

    # ---- library folders
    dict(name="a library folder is passed even when it does not exist",
         lap=lap(lambda ctx: "velto.library.path.dir=" + ctx.win("app/native")), setup=stand_in(),
         expect=dict(exit=0, box=None), check=options_are(["-Djava.library.path=;{app}\\native"])),
    dict(name="a recursive library folder: itself, then its folders in pre-order",
         editions=("full",), lap=lap("velto.library.path.dir.recursive=native\\"),
         files={"app/native/x/z/a.dll": "", "app/native/y/b.dll": "", "app/native/c.dll": ""},
         setup=stand_in(), expect=dict(exit=0, box=None),
         check=options_are(["-Djava.library.path=;native\\;native\\x;native\\x\\z;native\\y"])),
    dict(name="a library-path option of the file receives the folders; class path and library path last",
         lap=lap("-Djava.library.path=C:\\first", "-Dother=1", "velto.library.path.dir=C:\\native",
                 "velto.classpath.jars.dir=lib\\sub"), files=LIB, setup=stand_in(),
         expect=dict(exit=0, box=None),
         check=options_are(["-Djava.library.path=C:\\first;C:\\native", "-Dother=1",
                            "-Djava.class.path=;lib\\sub\\d.jar"])),

    # ---- heap sizes and the process id
    dict(name="a lower limit alone gives -Xmx; heap options come before the class path",
         editions=("full",), lap=lap("-Dfirst=1", "velto.classpath.jars.dir=lib\\sub", "velto.memory.max.lower.limit=65536",
                                     "velto.memory.init.lower.limit=32768"),
         files=LIB, setup=stand_in(), expect=dict(exit=0, box=None),
         check=options_are(["-Dfirst=1", "-Xmx65536k", "-Xms32768k", "-Djava.class.path=;lib\\sub\\d.jar"])),
    dict(name="an initial size without a maximum gives no heap option",
         editions=("full",), lap=lap("velto.memory.init.total.percent=10"), setup=stand_in(),
         expect=dict(exit=0, box=None), check=options_are([])),
    dict(name="a negative upper limit gives the largest heap",
         editions=("full",), lap=lap("velto.memory.max.total.percent=50", "velto.memory.max.upper.limit=-1"),
         setup=stand_in(), expect=dict(exit=0, box=None), check=options_are(["-Xmx2147483647k"])),
    dict(name="a share of the total physical memory",
         editions=("full",), lap=lap("velto.memory.max.total.percent=25"), setup=stand_in(),
         expect=dict(exit=0, box=None), check=heap_share_of_total(25)),
    dict(name="the free address space caps the maximum when asked",
         editions=("full",), lap=lap("velto.memory.max.lower.limit=2147483647", "velto.memory.check.limits=true"),
         setup=stand_in(), expect=dict(exit=0, box=None), check=capped_by_address_space),
    dict(name="legacy heap keys append their options at once, also -Xms0k",
         editions=("legacy",),
         lap=lap("velto.memory.max.total.percent=25", "velto.memory.max.available.percent=10",
                 "velto.memory.init.available.percent=5", "velto.memory.init.available.percent=abc",
                 "velto.memory.max.lower.limit=65536"),
         setup=stand_in(), expect=dict(exit=0, box=None), check=legacy_heap_options),
    dict(name="the process-id option, once for each entry that reads true",
         lap=lap("-Da=1", "velto.sysprop.process.id=yes", "velto.sysprop.process.id=no", "-Db=2"),
         setup=stand_in(), expect=dict(exit=0, box=None),
         check=lambda ctx, result: check_process_id(ctx)),

    # ---- paths longer than 260 characters
    dict(name="a deep executable reads its own configuration, never one where a cut path points",
         exe_dir=DEEP_EXE_DIR, lap=lambda ctx: main_lap(ctx, "com.example.App", "debug.txt"),
         setup=plant_cut_configurations, expect=dict(exit=0, box=None), check=own_configuration_read),
    dict(name="a jar folder of 300 characters is searched and kept as it is spelt",
         lap=lap(lambda ctx: "velto.classpath.jars.dir=" + ctx.win(long_folder(ctx))), setup=make_jars,
         expect=dict(exit=0, box=None), check=class_path_is(lambda ctx: long_folder(ctx) + "/a.jar")),
    dict(name="the same folder given relative to the home folder",
         lap=lap(lambda ctx: "velto.classpath.jars.dir=" + long_folder(ctx)[len("lib/"):].replace("/", "\\")),
         exe_dir="lib", setup=make_jars, expect=dict(exit=0, box=None),
         check=lambda ctx, result: ensure(
             options(ctx) == ["-Djava.class.path=;" + long_folder(ctx)[len("lib/"):].replace("/", "\\") + "\\a.jar"],
             options(ctx))),
    dict(name="recursive jar and library folders are walked past 260 characters",
         editions=("full",),
         lap=lap(lambda ctx: "velto.classpath.jars.dir.recursive=" + ctx.win("lib/walk"),
                 lambda ctx: "velto.library.path.dir.recursive=" + ctx.win("lib/walk")),
         setup=make_jars, expect=dict(exit=0, box=None),
         check=walked),
    dict(name="a folder that cannot be searched is named in the debug log, even one set later",
         lap=lap(lambda ctx: "velto.classpath.jars.dir=" + ctx.win("lib/missing"),
                 lambda ctx: "velto.debug.file=" + ctx.win("debug.txt")),
         setup=lambda ctx: (runtime(ctx), record_to(ctx)), expect=dict(exit=0, box=None), check=unsearched_logged),
]


def check_process_id(ctx):
    got = options(ctx)
    # Launcher entries are processed before the file's options.
    assert len(got) == 3 and got[1:] == ["-Da=1", "-Db=2"], got
    assert re.fullmatch(r"-Dprocess\.id=[1-9]\d*", got[0]), got
