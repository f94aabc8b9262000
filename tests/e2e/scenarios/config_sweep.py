# Bad configuration files: whatever the file holds, the launcher ends cleanly, with exit status 0
# and no box, or with status 1 and exactly one box; never with a crash or a hang (the runner stops
# every run after 60 s). Where the outcome does not depend on the JVM that may be found later, the
# box is checked exactly.
import os
import random
import subprocess

from run import START_ATTEMPTS, WINE_NOT_STARTED, reports, wine_env

RESOLVE = "Error in Java launcher. Error resolving property variables."


def clean_end(ctx, result):
    assert result.exit in (0, 1), "exit status %d: a crash?" % result.exit
    want = 1 if result.exit == 1 else 0
    assert len(reports(ctx, result)) == want, "exit status %d with reports %r" % (result.exit, reports(ctx, result))


def random_bytes(seed, size):
    rng = random.Random(seed)
    return bytes(rng.getrandbits(8) for _ in range(size))


def random_lines(seed, count):
    """Lines built from the pieces the reader and the passes care about."""
    rng = random.Random(seed)
    pieces = ["velto.", "main.class", "main.argument", "debug.file", "=", "==", "^", " ^", "#", "${", "}",
              "${env.PATH}", "${FOUND_JAVA_HOME}", "${SELF_HOME}", "-D", "-X", " ", "\t", "\r", "\x00",
              "\x1a", "\xe9", "a", "\\", "velto.memory.max.total.percent=", "velto.java.bundle=", "Velto"]
    lines = []
    for _ in range(count):
        lines.append("".join(rng.choice(pieces) for _ in range(rng.randint(0, 12))))
    return "\n".join(lines).encode("latin-1")


def start_lock(ctx):
    """Another process opens the configuration file without sharing it and keeps it open."""
    for _ in range(START_ATTEMPTS):
        p = subprocess.Popen(["wine", ctx.fake("filelock.exe"), ctx.win("app/App.lap")], stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=wine_env())
        ctx.locker = p
        line = p.stdout.readline()
        if not line.startswith(WINE_NOT_STARTED):
            break
        p.wait()
    assert line.strip() == b"locked", "the helper could not lock the file (%r)" % line


def stop_lock(ctx):
    p = getattr(ctx, "locker", None)
    if p is None:
        return
    p.stdin.close()
    try:
        p.wait(timeout=30)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()


def sparse_lap(ctx):
    """An 8 GB configuration file that takes no room: one line, then zeros."""
    with open(ctx.path("app/App.lap"), "wb") as f:
        f.write(b"velto.main.class=a\n")
        f.truncate(8 << 30)


def fifo_lap(ctx):
    os.mkfifo(ctx.path("app/App.lap"))


def device_lap(ctx):
    """An endless device under the configuration file's name."""
    os.symlink("/dev/zero", ctx.path("app/App.lap"))


def could_not_open(ctx):
    return "Error in Java launcher. Could not open file " + ctx.win("app/App.lap")


TEN_MB = 10 * 1024 * 1024

JVM = "java/bin/client/jvm.dll"
NOT_A_DLL = "Error in Java launcher. The JVM library is not a Windows DLL, cannot load "


def jvm_lap(ctx):
    return "velto.main.class=a.B\nvelto.jvm.path=%s\n" % ctx.win(JVM)


def broken_jvm(make):
    """jvm.dll holding `make(stand_in_bytes)`: garbage, or the stand-in cut short."""
    def setup(ctx):
        with open(ctx.fake("jvm.dll"), "rb") as f:
            ctx.write(JVM, make(f.read()))
    return setup

SCENARIOS = [
    dict(name="random bytes", lap=random_bytes(1, 256 * 1024), check=clean_end),
    dict(name="random bytes without 0x1A", lap=random_bytes(2, 256 * 1024).replace(b"\x1a", b"\x1b"),
         check=clean_end),
    dict(name="random lines of syntax pieces", lap=random_lines(3, 5000), check=clean_end),
    dict(name="NUL bytes", lap=b"\x00" * 4096 + b"\nvelto.main.class=a\x00b\n-Dx=\x00\n\x00=\x00\n", check=clean_end),
    dict(name="a single 10 MB line", lap=b"a" * TEN_MB, check=clean_end),
    dict(name="a single 10 MB line of options and references",
         lap=b"-Dx=" + b"${SELF_HOME}" * (TEN_MB // 12), check=clean_end),
    dict(name="a 10 MB line of openers fails on the first", lap=b"${" * (TEN_MB // 2),
         expect=dict(exit=1, box=RESOLVE)),
    dict(name="a million short lines", lap=b"x=1\n" * 1000000, check=clean_end),
    dict(name="a million option lines", lap=b"-Da=b\n" * 1000000, check=clean_end),
    dict(name="a million continued lines", lap=b"ab ^\n" * 1000000, check=clean_end),
    dict(name="a million carriage returns", lap=b"\r" * 1000000, check=clean_end),
    dict(name="a line of only ^", lap=b"^\n", check=clean_end),
    dict(name="only ^ without a line end", lap=b"^", check=clean_end),
    dict(name="a final continuation", lap=b"velto.splash=s.png^\n", check=clean_end),
    dict(name="an unterminated reference", lap=b"velto.main.class=${SELF_HOME\n",
         expect=dict(exit=1, box=RESOLVE)),
    dict(name="an unterminated reference after a closed one", lap=b"-Dx=${SELF_HOME}${\n",
         expect=dict(exit=1, box=RESOLVE)),
    dict(name="the configuration path is a folder", dirs=["app/App.lap"],
         expect=dict(exit=1, box_startswith="Error in Java launcher. Could not open file ")),
    # ---- broken jvm.dll files
    dict(name="jvm.dll of random bytes", lap=jvm_lap, setup=broken_jvm(lambda own: random_bytes(4, 64 * 1024)),
         expect=dict(exit=1, box=lambda ctx: NOT_A_DLL + ctx.win(JVM).lower())),
    dict(name="jvm.dll of a DOS header alone", lap=jvm_lap, setup=broken_jvm(lambda own: own[:64]),
         expect=dict(exit=1, box=lambda ctx: NOT_A_DLL + ctx.win(JVM).lower())),
] + [
    dict(name="jvm.dll cut after %d bytes" % size, lap=jvm_lap, setup=broken_jvm(lambda own, size=size: own[:size]),
         check=clean_end)
    for size in (200, 400, 1024, 4096, 20000, 100000)
] + [
    dict(name="the file is locked by another process", lap=b"velto.main.class=a\n",
         setup=start_lock, teardown=stop_lock,
         expect=dict(exit=1, box=could_not_open)),
    dict(name="a sparse 8 GB file is refused by its size", setup=sparse_lap,
         expect=dict(exit=1, box=lambda ctx: "Error in Java launcher. The configuration file is larger than 16 MB: "
                     + ctx.win("app/App.lap"))),
    dict(name="a named pipe is no file", setup=fifo_lap, expect=dict(exit=1, box=could_not_open)),
    dict(name="an endless device is no file", setup=device_lap, expect=dict(exit=1, box=could_not_open)),
]
