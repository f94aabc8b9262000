# The machine of a jvm.dll: a process loads only a library of its own machine, so the full editions
# read the machine of every candidate before choosing it. A configured JVM of the other machine
# ends the run with a message that names it and the executable to use; a registered one is passed
# over (debug-log line) so that a loadable one can win, and named below "No acceptable JVMs were
# found." when nothing is left. The legacy edition chooses without looking (the load then fails).
#
# Wine's regedit is a 32-bit program: the fixtures land in the 32-bit view of the win64 prefix,
# which a 32-bit launcher reads under both spellings of the key and a 64-bit one under
# SOFTWARE\Wow6432Node. Rows that need the 64-bit view run only in the win64 prefix.
from javasoft import EXE, MACHINE, OTHER, BOX, JDK, JRE, clear_registry, lap, reg_string, registry
from standin import record_to

JVM = "java/bin/client/jvm.dll"


def other(ctx):
    return OTHER[ctx.machine]


def explicit_box(path):
    def box(ctx):
        return (BOX + "The JVM is a %s library, which this %s launcher cannot load: %s\nUse %s for this Java, "
                "or choose a %s Java." % (MACHINE[other(ctx)], MACHINE[ctx.machine], path(ctx), EXE[ctx.machine, ctx.subsystem],
                                          MACHINE[ctx.machine]))
    return box


def passed_over(ctx, home, version):
    return "Passed over %s\\bin\\client\\jvm.dll (Java %s, %s): this launcher is %s, use %s" % (
        ctx.win(home), version, MACHINE[other(ctx)], MACHINE[ctx.machine], EXE[ctx.machine, ctx.subsystem])


def install(ctx, home, machine):
    ctx.install("jvm.dll", home + "/bin/client/jvm.dll", machine=machine)


def register_64(ctx, key, version, home):
    """Registers `home` as a 64-bit installer does: in the 64-bit view (win64 prefix only)."""
    ctx.regedit("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\%s\\%s]\r\n\"JavaHome\"=%s\r\n"
                % (key, version, reg_string(ctx.win(home))), view=64)


def only_other_machine(ctx):
    install(ctx, "rt64", other(ctx))
    registry(ctx, [(JRE, "17.0.2", "rt64")])


def mixed(ctx):
    install(ctx, "newer", other(ctx))
    install(ctx, "older", ctx.machine)
    registry(ctx, [(JRE, "17.0.9", "newer"), (JRE, "17.0.2", "older")])
    record_to(ctx)


def check_mixed(ctx, result):
    record = ctx.read("record.txt").decode("latin-1")
    assert "older\\\\bin\\\\client\\\\jvm.dll" in record, record
    log = ctx.read("debug.txt").decode("latin-1").splitlines()
    assert passed_over(ctx, "newer", "17.0.9") in log, log
    assert any(l.startswith("The chosen JVM: ") and "older" in l for l in log), log


def check_logged(home, version):
    def check(ctx, result):
        log = ctx.read("debug.txt").decode("latin-1").splitlines()
        assert passed_over(ctx, home, version) in log, log
    return check


def both_views(ctx):
    """A 64-bit runtime registered by a 64-bit installer (64-bit view) and a 32-bit one by a 32-bit
    installer (32-bit view), each with a jvm.dll of its own machine."""
    install(ctx, "rt64", "x64")
    install(ctx, "rt32", "x86")
    registry(ctx, [(JRE, "1.8.0_300", "rt32")])
    register_64(ctx, JRE, "17.0.2", "rt64")
    record_to(ctx)


def check_both_views(ctx, result):
    record = ctx.read("record.txt").decode("latin-1")
    want = "rt64" if ctx.machine == "x64" else "rt32"
    assert want + "\\\\bin\\\\client\\\\jvm.dll" in record, record


def key_before_twin(ctx):
    """A 64-bit install under the key of the 64-bit view and another of the same version under the
    Wow6432Node key, which is the 32-bit view."""
    install(ctx, "native", "x64")
    install(ctx, "twin", "x64")
    registry(ctx, [(JRE, "17.0.2", "twin")])
    register_64(ctx, JRE, "17.0.2", "native")
    record_to(ctx)


def check_key_first(ctx, result):
    record = ctx.read("record.txt").decode("latin-1")
    assert "native\\\\bin\\\\client\\\\jvm.dll" in record, record


def only_64bit_view(ctx):
    install(ctx, "rt64", "x64")
    clear_registry(ctx)
    register_64(ctx, JDK, "17.0.2", "rt64")


SCENARIOS = [
    dict(name="a configured jvm.dll of the other machine: the message names it and the executable to use",
         editions=("full",), lap=lap(lambda ctx: "velto.jvm.path=" + ctx.win(JVM)),
         setup=lambda ctx: install(ctx, "java", other(ctx)), teardown=clear_registry,
         expect=dict(exit=1, box=explicit_box(lambda ctx: ctx.win(JVM).lower()))),
    dict(name="a configured Java home of the other machine: the message names its jvm.dll",
         editions=("full",), lap=lap(lambda ctx: "velto.java.home.path=" + ctx.win("java")),
         setup=lambda ctx: install(ctx, "java", other(ctx)), teardown=clear_registry,
         expect=dict(exit=1, box=explicit_box(lambda ctx: ctx.win(JVM)))),
    dict(name="only installs of the other machine: passed over, named below the message and in the debug log",
         editions=("full",), lap=lap(), setup=only_other_machine, teardown=clear_registry,
         expect=dict(exit=1, box=lambda ctx: BOX + "No acceptable JVMs were found.\n" +
                     passed_over(ctx, "rt64", "17.0.2")),
         check=check_logged("rt64", "17.0.2")),
    dict(name="the legacy edition does not look: the other machine's install is chosen and fails to load",
         editions=("legacy",), lap=lap(), setup=only_other_machine, teardown=clear_registry,
         expect=dict(exit=1, box_startswith=BOX + "The Java runtime's bitness does not match")),
    dict(name="a loadable older install wins over a newer one of the other machine",
         editions=("full",), lap=lap(), setup=mixed, teardown=clear_registry,
         expect=dict(exit=0, box=None), check=check_mixed),
    dict(name="a 64-bit and a 32-bit runtime in their own views: each launcher loads its own machine's",
         editions=("full",), prefixes=("win64",), lap=lap(), setup=both_views, teardown=clear_registry,
         expect=dict(exit=0, box=None), check=check_both_views),
    dict(name="launcher64: of equal installs, the key's (64-bit view) wins over its Wow6432Node twin (32-bit view)",
         editions=("full",), machines=("x64",), prefixes=("win64",), lap=lap(), setup=key_before_twin,
         teardown=clear_registry, expect=dict(exit=0, box=None), check=check_key_first),
    dict(name="only a 64-bit install in the 64-bit view: the 32-bit launcher names it and its 64-bit twin",
         editions=("full",), machines=("x86",), prefixes=("win64",), lap=lap(), setup=only_64bit_view,
         teardown=clear_registry,
         expect=dict(exit=1, box=lambda ctx: BOX + "No acceptable JVMs were found.\nPassed over %s (Java 17.0.2, "
                     "registered for 64-bit programs): this launcher is 32-bit, use %s"
                     % (ctx.win("rt64"), EXE[ctx.machine, ctx.subsystem]))),
]
