# The console control trap. Under Wine only Ctrl+C reaches a process, and only one with a console:
# the stand-in's main either gets a console of its own and raises Ctrl+C itself (main=ctrl_c), or
# waits while the test sends SIGINT to the launcher running on a pseudo-terminal. A console
# executable gets SIGINT as Ctrl+C without a terminal too (as in a build job), but cannot get a
# console of its own there, so main=ctrl_c is for the GUI executables. Ctrl+Break, close, logoff
# and shutdown cannot be raised under Wine; the unit tests call the handler with those directly.
from standin import Record, record_to, run_in_terminal, run_interrupted, runtime

JVM = "java/bin/client/jvm.dll"


def lap(*lines):
    def build(ctx):
        return "\n".join(("velto.main.class=com.example.App", "velto.jvm.path=" + ctx.win(JVM)) + lines) + "\n"
    return build


def stand_in(mode, **env):
    def setup(ctx):
        runtime(ctx)
        record_to(ctx, mode, **env)
    return setup


def ensure(condition, what):
    if not condition:
        raise AssertionError(what)


def java_asked_to_exit(ctx, result):
    r = Record(ctx)
    r.expect_destroyed()
    ensure(r.starting("jvm initiateExit ") == ["jvm initiateExit 0 thread=attached"], r)
    # Looked up and called on the handler's own thread, which is attached and detached again.
    ensure(r.has("jvm FindClass com/example/App thread=attached"), r)
    ensure(r.has("jvm GetStaticMethodID com/example/App initiateExit (I)V thread=attached"), r)
    ensure(r.index("jvm DetachCurrentThread") > r.index("jvm initiateExit "), r)
    ensure(not r.has("jvm main-wait timed-out"), r)


def raised(ctx, handled=True):
    """The stand-in got a console and raised Ctrl+C; unhandled, the event may end the process
    before the stand-in could note that the raise succeeded."""
    r = Record(ctx)
    ensure(r.has("jvm main-ctrl-c console=1"), "no console for Ctrl+C:\n%r" % r)
    ensure(not r.has("jvm main-ctrl-c raised=0"), "Ctrl+C could not be raised:\n%r" % r)
    if handled:
        ensure(r.has("jvm main-ctrl-c raised=1"), r)
    return r


def trapped_by_ctrl_c(ctx, result):
    raised(ctx)
    java_asked_to_exit(ctx, result)


def default_handling(ctx, result):
    r = raised(ctx, handled=False)
    # The default handling ended the process while main was running.
    ensure(not r.has("jvm initiateExit "), r)
    ensure(not r.has("jvm main-return"), r)
    ensure(not r.has("jvm DestroyJavaVM"), r)


def ended_by_ctrl_c(ctx, result):
    """Ctrl+C without the trap ends the process while main waits, as for any console program."""
    r = Record(ctx)
    ensure(r.has("jvm main-waiting"), r)
    ensure(not r.has("jvm initiateExit "), r)
    ensure(not r.has("jvm main-wait timed-out"), r)
    ensure(not r.has("jvm main-return"), r)
    ensure(not r.has("jvm DestroyJavaVM"), r)


def handled_without_initiate_exit(ctx, result):
    raised(ctx)
    runs_on_without_initiate_exit(ctx, result)


def runs_on_without_initiate_exit(ctx, result):
    r = Record(ctx)
    r.expect_destroyed()
    ensure(not r.has("jvm initiateExit "), r)
    ensure(r.has("jvm ExceptionDescribe java.lang.NoSuchMethodError initiateExit thread=attached"), r)
    ensure("NoSuchMethodError: initiateExit" in result.stderr, result.stderr)
    # The process was not ended by the default handling: main ran until its own time-out.
    ensure(r.has("jvm main-wait timed-out"), r)


# main=ctrl_c needs a console that a console executable without a terminal cannot get under Wine.
GUI = ("gui",)

SCENARIOS = [
    dict(name="trap on: Ctrl+C calls initiateExit with 0, main returns, status 0",
         lap=lap("velto.trap.console.ctrl=yes"), setup=stand_in("main=ctrl_c"), subsystems=GUI,
         expect=dict(exit=0, box=None), check=trapped_by_ctrl_c),
    dict(name="trap off: Ctrl+C gets the default handling, which ends the process",
         lap=lap(), setup=stand_in("main=ctrl_c"), subsystems=GUI, expect=dict(box=None), check=default_handling),
    dict(name="trap value 1 is false: default handling",
         lap=lap("velto.trap.console.ctrl=1"), setup=stand_in("main=ctrl_c"), subsystems=GUI, expect=dict(box=None),
         check=default_handling),
    dict(name="trap on, no initiateExit: the lookup's exception is printed, the process runs on",
         lap=lap("velto.trap.console.ctrl=true"), setup=stand_in("main=ctrl_c,exit=missing", STANDIN_JVM_WAIT_MS="1500"),
         subsystems=GUI,
         expect=dict(exit=0, box=None), check=handled_without_initiate_exit),
    dict(name="trap on, a real Ctrl+C on the terminal calls initiateExit",
         lap=lap("velto.trap.console.ctrl=Y"), setup=stand_in("main=wait"), run=run_in_terminal,
         expect=dict(exit=0), check=java_asked_to_exit),
    dict(name="trap off, a real Ctrl+C on the terminal ends the process",
         lap=lap(), setup=stand_in("main=wait"), run=run_in_terminal, check=ended_by_ctrl_c),
    dict(name="trap on, Ctrl+C without a terminal (a build job) calls initiateExit",
         lap=lap("velto.trap.console.ctrl=true"), setup=stand_in("main=wait"), run=run_interrupted,
         subsystems=("console",), expect=dict(exit=0, box=None), check=java_asked_to_exit),
    dict(name="trap on, no initiateExit, Ctrl+C without a terminal: the exception is printed, the process runs on",
         lap=lap("velto.trap.console.ctrl=true"), setup=stand_in("main=wait,exit=missing", STANDIN_JVM_WAIT_MS="1500"),
         run=run_interrupted, subsystems=("console",), expect=dict(exit=0, box=None),
         check=runs_on_without_initiate_exit),
    dict(name="trap off, Ctrl+C without a terminal (a build job) ends the process",
         lap=lap(), setup=stand_in("main=wait"), run=run_interrupted, subsystems=("console",),
         expect=dict(box=None), check=ended_by_ctrl_c),
]
