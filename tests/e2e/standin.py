"""Scenario helpers for the stand-in Java runtime (tests/fakes/jvm, crt, splash).

    from standin import runtime, record_to, Record

    setup=lambda ctx: (runtime(ctx), record_to(ctx))
    check=lambda ctx, result: Record(ctx).expect_destroyed()

The stand-in jvm.dll and splashscreen.dll append one line per event to the file named by
STANDIN_RECORD ("jvm <event> ..." and "splash <event> ..."). Narrow texts are written with
printable ASCII as is, "\\" doubled and other bytes as \\xNN; UTF-16 texts with other code units
as \\uXXXX. STANDIN_JVM chooses the stand-in's behaviour (see tests/fakes/jvm/StandinJvm.cpp).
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
        """The JVM's options, as bytes, in order."""
        return [unescape_bytes(l.split(" ", 3)[3]) for l in self.starting("jvm option ")]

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
        for bad in ("jvm trap ", "jvm wrong-thread ", "jvm after-destroy ", "jvm AttachCurrentThread args=null during-destroy"):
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
