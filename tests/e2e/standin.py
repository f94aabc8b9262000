"""Scenario helpers for the stand-in Java runtime (tests/fakes/jvm, crt, splash).

    from standin import runtime, record_to, Record

    setup=lambda ctx: (runtime(ctx), record_to(ctx))
    check=lambda ctx, result: Record(ctx).expect_destroyed()

The stand-in jvm.dll and splashscreen.dll append one line per event to the file named by
STANDIN_RECORD ("jvm <event> ..." and "splash <event> ..."). Narrow texts are written with
printable ASCII as is, "\\" doubled and other bytes as \\xNN; UTF-16 texts with other code units
as \\uXXXX. STANDIN_JVM chooses the stand-in's behaviour (see tests/fakes/jvm/StandinJvm.cpp);
`escape_bytes` writes the texts it takes (TEXT in a word, STANDIN_JVM_PRINT).
"""
import re


def runtime(ctx, home="java", vm="client", jvm="jvm.dll", crt=False, splash=None):
    """Installs a stand-in Java home `home` (relative to the scratch folder) with `jvm` (a built
    stand-in: "jvm.dll" or "jvm-crt.dll") as bin/<vm>/jvm.dll. `crt` also puts standin_crt.dll in
    its bin folder; `splash` names a built splash stand-in to install as bin/splashscreen.dll.
    Returns the Windows path of the installed jvm.dll."""
    ctx.install(jvm, "%s/bin/%s/jvm.dll" % (home, vm))
    if crt:
        ctx.install("standin_crt.dll", "%s/bin/standin_crt.dll" % home)
    if splash:
        ctx.install(splash, "%s/bin/splashscreen.dll" % home)
    return ctx.win("%s/bin/%s/jvm.dll" % (home, vm))


def record_to(ctx, mode=None, **env):
    """Makes the stand-ins record into record.txt; `mode` goes to STANDIN_JVM, `env` as it is."""
    ctx.env["STANDIN_RECORD"] = ctx.win("record.txt")
    if mode:
        ctx.env["STANDIN_JVM"] = mode
    ctx.env.update(env)


def escape_bytes(data, also=b" ,"):
    """`data` (bytes) as the stand-ins write and read a narrow text: printable ASCII as is, "\\"
    doubled, other bytes, and those in `also` (by default the separators of STANDIN_JVM's
    words), as \\xNN."""
    out = []
    for b in data:
        if b == 0x5C:
            out.append("\\\\")
        elif 0x20 <= b < 0x7F and b not in also:
            out.append(chr(b))
        else:
            out.append("\\x%02x" % b)
    return "".join(out)


def unescape_bytes(text):
    """A recorded narrow text as the bytes the stand-in was handed."""
    out, i = bytearray(), 0
    while i < len(text):
        if text.startswith("\\\\", i):
            out += b"\\"
            i += 2
        elif text.startswith("\\x", i):
            out.append(int(text[i + 2:i + 4], 16))
            i += 4
        else:
            out += text[i].encode("ascii")
            i += 1
    return bytes(out)


def unescape_units(text):
    """A recorded UTF-16 text as a Python string (surrogate pairs joined)."""
    units, i = [], 0
    while i < len(text):
        if text.startswith("\\\\", i):
            units.append(0x5C)
            i += 2
        elif text.startswith("\\u", i):
            units.append(int(text[i + 2:i + 6], 16))
            i += 6
        else:
            units.append(ord(text[i]))
            i += 1
    return b"".join(u.to_bytes(2, "little") for u in units).decode("utf-16-le", "surrogatepass")


class Record:
    """What the stand-ins recorded in one run."""

    def __init__(self, ctx, name="record.txt"):
        self.lines = ctx.read(name).decode("ascii").splitlines() if ctx.exists(name) else []

    def __repr__(self):
        return "\n".join("    " + l for l in self.lines)

    def starting(self, prefix):
        return [l for l in self.lines if l.startswith(prefix)]

    def index(self, prefix):
        for i, l in enumerate(self.lines):
            if l.startswith(prefix):
                return i
        return -1

    def has(self, prefix):
        return self.index(prefix) != -1

    def options(self):
        """The JVM's options, as bytes, in order, without the "vfprintf" print hook (see
        vfprintf_options)."""
        return [unescape_bytes(l.split(" ", 3)[3]) for l in self.starting("jvm option ")
                if l.split(" ", 3)[3] != "vfprintf"]

    def code_page(self):
        """The process's ANSI code page (GetACP) when the JVM was created."""
        return int(re.search(r" acp=(\d+)", self.value("jvm create ")).group(1))

    def vfprintf_options(self):
        """(index, extraInfo given) of each option whose string is exactly "vfprintf"."""
        extra = set(l.split(" ")[2] for l in self.starting("jvm option-extra "))
        return [(int(l.split(" ")[2]), l.split(" ")[2] in extra) for l in self.starting("jvm option ")
                if l.split(" ", 3)[3] == "vfprintf"]

    def printed(self):
        """How the JVM printed its own messages before failing: a dict with "via" ("hook" or
        "stderr"), "calls", "bytes" (as formatted) and "returned" (summed), or None."""
        if not self.has("jvm print via="):
            return None
        fields = dict(f.split("=", 1) for f in self.value("jvm print ").split(" "))
        return dict(fields, calls=int(fields["calls"]), bytes=int(fields["bytes"]), returned=int(fields["returned"]))

    def printed_lines(self):
        """The lines (bytes, without line feeds) the JVM printed one per call; not kept for
        create=fail:long."""
        return [unescape_bytes(l[len("jvm print-line "):]) for l in self.starting("jvm print-line ")]

    def set_properties(self):
        """(name, value) of each System.setProperty call, in order."""
        out = []
        for l in self.starting("jvm setProperty "):
            name, _, value = l[len("jvm setProperty "):].partition("=")
            out.append((unescape_units(name), unescape_units(value)))
        return out

    def to_strings(self):
        """What each toString() call on an object returned (None when it threw), in order."""
        out = []
        for l in self.lines:
            m = re.match(r'jvm CallObjectMethod[VA]? .* toString -> (?:"(.*)"|\(null\).*)$', l)
            if m:
                out.append(None if m.group(1) is None else unescape_units(m.group(1)))
        return out

    def loadbyname(self):
        """(name, found, the module's path or the Windows error number) of each load by name."""
        out = []
        for l in self.starting("jvm loadbyname "):
            name, status, detail = re.match(r"jvm loadbyname (.*?) (found|missing) (.*)$", l).groups()
            found = status == "found"
            out.append((unescape_units(name), found, unescape_units(detail) if found else int(detail)))
        return out

    def main_args(self):
        """main's arguments as strings, or None when main was not called."""
        if not self.has("jvm main-args "):
            return None
        out = []
        for l in self.starting("jvm main-arg "):
            m = re.match(r'jvm main-arg \d+ "(.*)"$', l)
            assert m, "main got a non-string argument: %s" % l
            out.append(unescape_units(m.group(1)))
        return out

    def value(self, prefix):
        """The rest of the first line starting with `prefix` (which should end with a blank)."""
        i = self.index(prefix)
        assert i != -1, "nothing recorded as %r:\n%r" % (prefix, self)
        return self.lines[i][len(prefix):]

    def expect_clean(self):
        for bad in ("jvm trap ", "jvm misuse ", "jvm wrong-thread ", "jvm after-destroy ", "jvm AttachCurrentThread args=null during-destroy"):
            assert not self.has(bad), "the stand-in recorded %r:\n%r" % (bad, self)

    def expect_destroyed(self):
        """main returned and DestroyJavaVM was the last call."""
        self.expect_clean()
        assert self.has("jvm main-return"), "main did not return:\n%r" % self
        assert self.lines and self.lines[-1] == "jvm DestroyJavaVM end", "DestroyJavaVM not last:\n%r" % self
        assert self.index("jvm DestroyJavaVM begin") > self.index("jvm main-return"), repr(self)

    def expect_not_destroyed(self):
        self.expect_clean()
        assert not self.has("jvm DestroyJavaVM"), "the JVM was destroyed after a failure:\n%r" % self


def run_in_terminal(ctx, args, interrupt_after="jvm main-waiting", timeout=60, terminal=True):
    """Runs the launcher on a pseudo-terminal (so that it has a console) and, once the record
    shows `interrupt_after`, sends SIGINT to the Wine process, which Wine delivers as Ctrl+C.
    Returns a run.Result; the terminal's output is its stdout (message boxes are not traced).
    With `terminal` false the launcher runs as in a build job instead, its output and error going
    to files (the Result's stdout and stderr), and gets the signal all the same."""
    import os
    import shlex
    import signal
    import subprocess
    import time
    import run

    env = run.wine_env()
    env.update(ctx.env)
    cwd = ctx.path("caller")
    os.makedirs(cwd, exist_ok=True)
    wine = run.wine_command(ctx.machine) + [ctx.exe] + list(args)
    command = "exec " + " ".join(shlex.quote(a) for a in wine)
    with open(ctx.path("terminal.txt"), "wb") as out, open(ctx.path("stderr.txt"), "wb") as err:
        if terminal:
            p = subprocess.Popen(["script", "-qec", command, "/dev/null"], stdin=subprocess.DEVNULL, stdout=out,
                                 stderr=subprocess.STDOUT, cwd=cwd, env=env)
        else:
            p = subprocess.Popen(wine, stdin=subprocess.DEVNULL, stdout=out, stderr=err, cwd=cwd, env=env)

        def wine_processes():
            if not terminal:
                return [p.pid]
            return [int(c) for c in subprocess.run(["pgrep", "-P", str(p.pid)], stdout=subprocess.PIPE,
                                                   timeout=10).stdout.split()]
        try:
            deadline = time.time() + timeout
            while p.poll() is None and not Record(ctx).has(interrupt_after):
                if time.time() > deadline:
                    raise AssertionError("the launcher never recorded %r" % interrupt_after)
                time.sleep(0.05)
            if p.poll() is None:
                for child in wine_processes():
                    os.kill(child, signal.SIGINT)
            p.wait(timeout=max(1, deadline - time.time()))
        except BaseException:
            if p.poll() is None:
                for child in wine_processes():
                    os.kill(child, signal.SIGKILL)
                p.kill()
            p.wait()
            raise
    output = ctx.read("terminal.txt")
    error = output if terminal else ctx.read("stderr.txt")
    return run.Result(p.returncode, output, error.decode("latin-1"), [])


def run_interrupted(ctx, args):
    """run_in_terminal without a terminal: Ctrl+C as a console program in a build job gets it."""
    return run_in_terminal(ctx, args, terminal=False)


def pe64_dll():
    """The bytes of a minimal 64-bit (x64) DLL: one code section, no imports, no exports; enough
    for the loader to recognise a 64-bit image."""
    import struct
    coff = struct.pack("<HHIIIHH", 0x8664, 1, 0, 0, 0, 0xF0, 0x2022)
    optional = struct.pack("<HBBIIIII", 0x20B, 14, 0, 0x200, 0, 0, 0, 0x1000)
    optional += struct.pack("<QII", 0x180000000, 0x1000, 0x200)
    optional += struct.pack("<HHHHHHI", 6, 0, 0, 0, 6, 0, 0)
    optional += struct.pack("<IIIHH", 0x2000, 0x200, 0, 2, 0x160)
    optional += struct.pack("<QQQQII", 0x100000, 0x1000, 0x100000, 0x1000, 0, 16)
    optional += b"\0" * (16 * 8)
    assert len(optional) == 0xF0
    section = struct.pack("<8sIIIIIIHHI", b".text", 0x200, 0x1000, 0x200, 0x200, 0, 0, 0, 0, 0x60000020)
    dos = b"MZ" + b"\0" * 0x3A + struct.pack("<I", 0x40)
    headers = dos + b"PE\0\0" + coff + optional + section
    return headers + b"\0" * (0x200 - len(headers)) + b"\xc3" * 0x200
