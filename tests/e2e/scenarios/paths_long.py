# Paths longer than 260 characters: an executable that deep reads its own configuration (never
# one planted where a cut path would point), jar and library folders that deep are searched and
# reach the JVM as they are spelt, and a folder that cannot be searched is named in the debug log.
from run import winpath
from standin import Record, record_to, runtime

JVM = "java/bin/client/jvm.dll"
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


def lap(*lines):
    def build(ctx):
        body = ["velto.main.class=com.example.App", "velto.jvm.path=" + ctx.win(JVM)]
        body += [l(ctx) if callable(l) else l for l in lines]
        return "\n".join(body) + "\n"
    return build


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


def options(ctx):
    r = Record(ctx)
    r.expect_destroyed()
    return [o.decode("latin-1") for o in r.options()]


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
