# The dummy window "VeltoDummy": with velto.memory.check.limits true it exists while the JVM is
# created and is gone when main starts. Without a display Wine creates no window at all, so these
# rows run under an Xvfb server of their own, in a Wine prefix of their own (Wine binds a prefix's
# desktop to the display of its first window), whose server is stopped again afterwards.
import os
import subprocess

from standin import Record, record_to, runtime

JVM = "java/bin/client/jvm.dll"
HERE = os.path.dirname(os.path.abspath(__file__))
PREFIX_SCRIPT = os.path.join(HERE, "..", "..", "..", "scripts", "wine-prefix.sh")


def lap(*lines):
    def build(ctx):
        return "\n".join(("velto.main.class=com.example.App", "velto.jvm.path=" + ctx.win(JVM)) + lines) + "\n"
    return build


def quiet(args, env, timeout=120):
    subprocess.run(args, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=timeout)


def with_display(ctx):
    runtime(ctx)
    record_to(ctx)
    read_end, write_end = os.pipe()
    ctx.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "640x480x24", "-nolisten", "tcp"],
                                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        display = f.readline().strip()
    if not display:
        raise AssertionError("Xvfb did not start")
    # One display prefix per row, so that rows running at the same time never share a server.
    prefix = os.path.join(os.path.abspath(ctx.build), "wineprefix-display-" + ctx.row["name"])
    env = dict(os.environ, WINEPREFIX=prefix, WINEARCH="win64", WINEDEBUG="-all")
    env.pop("DISPLAY", None)
    # Created once with the tests' settings, then served afresh on this display: the server's
    # first program binds the prefix's desktop to its display.
    if not os.path.exists(os.path.join(prefix, "system.reg")):
        quiet(["sh", PREFIX_SCRIPT, "start", prefix, "win64"], env, timeout=300)
    quiet(["wineserver", "-k"], env)
    quiet(["wineserver", "-w"], env)
    env["DISPLAY"] = ":" + display
    quiet(["wineserver", "-p"], env)
    quiet(["wineboot"], env)
    ctx.env.update(WINEPREFIX=prefix, DISPLAY=":" + display)


def stop_display(ctx):
    env = dict(os.environ, WINEPREFIX=ctx.env["WINEPREFIX"])
    env.pop("DISPLAY", None)
    quiet(["sh", PREFIX_SCRIPT, "stop", ctx.env["WINEPREFIX"]], env)
    ctx.xvfb.terminate()
    ctx.xvfb.wait(timeout=30)


def ensure(condition, what):
    if not condition:
        raise AssertionError(what)


def window_during_creation(ctx, result):
    r = Record(ctx)
    r.expect_destroyed()
    fields = dict(f.split("=") for f in r.value("jvm window-at-create 1 ").split())
    ensure(fields["class"].lower() == "edit", r)
    # WS_POPUP | WS_VISIBLE | WS_DISABLED (the system adds WS_CLIPSIBLINGS), WS_EX_TOOLWINDOW, no size.
    ensure(int(fields["style"], 16) & ~0x04000000 == 0x98000000, r)
    ensure(int(fields["exstyle"], 16) == 0x80, r)
    ensure(fields["size"] == "0x0", r)
    ensure(r.value("jvm window-at-main ") == "0", r)


def no_window(ctx, result):
    r = Record(ctx)
    r.expect_destroyed()
    ensure(r.value("jvm window-at-create ") == "0", r)
    ensure(r.value("jvm window-at-main ") == "0", r)


SCENARIOS = [
    dict(name="memory check limits: the dummy window exists while the JVM is created, not when main starts",
         editions=("full",), lap=lap("velto.memory.check.limits=true"), setup=with_display, teardown=stop_display,
         expect=dict(exit=0), check=window_during_creation),
    dict(name="without memory check limits there is no dummy window",
         editions=("full",), lap=lap(), setup=with_display, teardown=stop_display,
         expect=dict(exit=0), check=no_window),
]
