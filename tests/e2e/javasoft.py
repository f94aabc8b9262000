"""Rows for the JVM choice: Java install keys under HKLM\\SOFTWARE\\JavaSoft (written with
regedit, the whole tree replaced per row and removed after it), Java homes in the scratch folder,
a configuration that passes FOUND_JAVA_HOME on as a JVM option, and the checks of what the launch
loaded. Used by the scenario files whose names begin with "registry" (they run one at a time)."""
import re

from run import wine_arch

JRE = r"SOFTWARE\JavaSoft\Java Runtime Environment"
JDK = r"SOFTWARE\JavaSoft\Java Development Kit"
WOW_JRE = r"SOFTWARE\Wow6432Node\JavaSoft\Java Runtime Environment"

RESET = ("Windows Registry Editor Version 5.00\r\n\r\n"
         "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft]\r\n\r\n"
         "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\JavaSoft]\r\n\r\n")

BOX = "Error in Java launcher. "

# How the messages name machine types, the other machine of each, and the executable of the same
# subsystem built for the other machine.
MACHINE = {"x86": "32-bit x86", "x64": "64-bit x64"}
OTHER = {"x86": "x64", "x64": "x86"}
EXE = {("x86", "gui"): "launcher64.exe", ("x64", "gui"): "launcher.exe",
       ("x86", "console"): "launcher64c.exe", ("x64", "console"): "launcherc.exe"}


def reg_string(text):
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


def registry(ctx, entries):
    """Replaces the JavaSoft trees with `entries`: (key, version, value), where value is a scratch
    folder (its Windows path becomes JavaHome), ("raw", text) for a literal JavaHome (or a callable
    of the context giving it), or None for
    a version subkey without one."""
    text = RESET
    for key, version, value in entries:
        text += "[HKEY_LOCAL_MACHINE\\%s\\%s]\r\n" % (key, version)
        if isinstance(value, tuple):
            raw = value[1](ctx) if callable(value[1]) else value[1]
            text += '"JavaHome"=%s\r\n' % reg_string(raw)
        elif value is not None:
            text += '"JavaHome"=%s\r\n' % reg_string(ctx.win(value))
        text += "\r\n"
    ctx.regedit(text)


def clear_registry(ctx):
    ctx.regedit(RESET)
    if wine_arch() == "win64":
        # reg import cannot delete; the 64-bit view's tree goes with reg delete.
        ctx.reg("delete", "HKLM\\SOFTWARE\\JavaSoft", "/f", "/reg:64")


def vms(ctx, home, dirs, standin):
    """Places a jvm.dll in home/<dir>/ for each of `dirs` (bin/client, jre/bin/server, ...): the
    stand-in when the launch is to load it, else an empty file (the choice only looks for it)."""
    ctx.mkdir(home)
    for d in dirs:
        rel = "%s/%s/jvm.dll" % (home, d)
        if standin:
            ctx.install("jvm.dll", rel)
        else:
            ctx.write(rel, b"")


def lap(*lines):
    """A configuration with a main class, the debug log and FOUND_JAVA_HOME passed on as the
    option -Dfound=...; `lines` (texts, or callables of the context) follow."""
    def build(ctx):
        out = ["velto.main.class=demo.Main",
               "velto.debug.file=" + ctx.win("debug.txt"),
               "-Dfound=${FOUND_JAVA_HOME}"]
        out += [l(ctx) if callable(l) else l for l in lines]
        return "\n".join(out) + "\n"
    return build


def unescape(recorded):
    """The stand-in's record escapes "\\" as "\\\\" and other bytes as \\xHH or \\uXXXX."""
    return re.sub(r"\\(\\|x[0-9a-fA-F]{2}|u[0-9a-fA-F]{4})",
                  lambda m: "\\" if m.group(1) == "\\" else chr(int(m.group(1)[1:], 16)), recorded)


def install_rows(ctx, installs, standin):
    """`installs`: (home, [vm dirs], [(key, version), ...]) or raw registry entries (key, version, value)."""
    entries = []
    for item in installs:
        if isinstance(item[1], list):
            home, dirs, keys = item
            vms(ctx, home, dirs, standin)
            entries += [(k, v, home) for k, v in keys]
        else:
            entries.append(item)
    registry(ctx, entries)


def failing(name, installs, lines=(), box=None, box_full=None, box_legacy=None, editions=("full", "legacy")):
    """A row whose choice fails: the box text (or a callable of the context), exit status 1."""
    row = {"name": name, "editions": editions, "lap": lap(*lines),
           "setup": lambda ctx: install_rows(ctx, installs, standin=False),
           "teardown": clear_registry, "expect": {"exit": 1}}
    if box is not None:
        row["expect"]["box"] = box
    if box_full is not None:
        row["expect_full"] = {"box": box_full}
    if box_legacy is not None:
        row["expect_legacy"] = {"box": box_legacy}
    return row


def chosen(name, installs, lines=(), jvm=None, home=None, home_legacy=None, key=None,
           editions=("full", "legacy"), **row):
    """A row whose launch loads `jvm` (a scratch path) with FOUND_JAVA_HOME giving `home` (a
    scratch path, "" for the empty text; `home_legacy` where the legacy edition differs) and, when
    `key` is given, that comparable version in the debug log's "The chosen JVM: " line."""

    def setup(ctx):
        install_rows(ctx, installs, standin=True)
        ctx.env["STANDIN_RECORD"] = ctx.win("record.txt")

    def check(ctx, result):
        record = ctx.read("record.txt").decode("utf-8").splitlines() if ctx.exists("record.txt") else []
        modules = [unescape(l[len("jvm module "):]) for l in record if l.startswith("jvm module ")]
        want = ctx.win(jvm)
        # The full edition stores a configured jvm.dll path lowercased.
        assert len(modules) == 1 and modules[0].lower() == want.lower(), "loaded %r, expected %r" % (modules, want)
        expected_home = home_legacy if ctx.edition == "legacy" and home_legacy is not None else home
        want_found = "-Dfound=" + (ctx.win(expected_home) if expected_home else "")
        options = [unescape(l.split(" ", 3)[3]) for l in record if l.startswith("jvm option ")]
        assert want_found in options, "options %r, expected %r among them" % (options, want_found)
        log = ctx.read("debug.txt").decode("latin-1").splitlines() if ctx.exists("debug.txt") else []
        lines_ = [l for l in log if l.startswith("The chosen JVM: ")]
        assert len(lines_) == 1, "debug log %r" % log
        assert ("m_jvmPath=%s," % modules[0]).lower() in lines_[0].lower(), "chosen %r" % lines_[0]
        if key is not None:
            assert (",m_comparableVersion=%s," % key) in lines_[0], "chosen %r, expected key %s" % (lines_[0], key)

    return dict({"name": name, "editions": editions, "lap": lap(*lines), "setup": setup,
                 "teardown": clear_registry, "expect": {"exit": 0, "box": None}, "check": check}, **row)
