#!/usr/bin/env python3
"""End-to-end runner: copies a built launcher into scratch folders, runs it under Wine and checks
what a user would see. Scenarios are rows of data in tests/e2e/scenarios/*.py (see README.md).

Usage: run.py --editions BUILD/editions.json --edition NAME --scenarios FILE [--only NAME]

NAME is a row of the edition list (launcher, legacy-launcher, ...); the row gives the executable,
its machine, key vocabulary, text width and subsystem.
"""
import argparse
import fcntl
import importlib.util
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
RUN_TIMEOUT = 120  # generous: a loaded machine can stall Wine for a while


def winpath(path):
    """The Windows form of a Unix path as Wine's Z: drive shows it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def unescape_debugstr(s):
    """Undo Wine's debugstr escaping of a relay-trace string argument."""
    out, i = [], 0
    while i < len(s):
        c = s[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        n = s[i + 1]
        if n in "\\\"'":
            out.append(n)
            i += 2
        elif n in "nrt":
            out.append({"n": "\n", "r": "\r", "t": "\t"}[n])
            i += 2
        elif n == "x":
            out.append(chr(int(s[i + 2:i + 4], 16)))
            i += 4
        else:
            out.append(chr(int(s[i + 1:i + 5], 16)))
            i += 5
    return "".join(out)


BOX_RE = re.compile(
    r':Call user32\.MessageBox([AW])\(([0-9a-f]+),[0-9a-f]+ L?"((?:[^"\\]|\\.)*)"(\.\.\.)?,'
    r'[0-9a-f]+ L?"((?:[^"\\]|\\.)*)"(\.\.\.)?,([0-9a-f]+)\)')


class Box:
    def __init__(self, m):
        self.kind = m.group(1)               # "W" or "A"
        self.owner = int(m.group(2), 16)
        self.text = unescape_debugstr(m.group(3))
        self.text_cut = m.group(4) is not None  # the trace cuts long texts (about 290 bytes)
        self.caption = unescape_debugstr(m.group(5))
        self.caption_cut = m.group(6) is not None
        self.style = int(m.group(7), 16)

    def __repr__(self):
        return "MessageBox%s(text=%r%s, caption=%r, style=0x%x)" % (
            self.kind, self.text, "..." if self.text_cut else "", self.caption, self.style)


class Result:
    def __init__(self, code, stdout, stderr, boxes):
        self.exit = code
        self.stdout = stdout
        self.stderr = stderr
        self.boxes = boxes


class Context:
    """What a scenario's setup and check functions get: the scratch folder and helpers."""

    def __init__(self, row, machines, build, scratch, scenario):
        self.row = row
        # Scenarios choose and branch on the key vocabulary ("full" or "legacy").
        self.edition = row["vocabulary"]
        self.machine = row["machine"]
        self.subsystem = row["subsystem"]
        self.machines = machines
        self.build = build
        self.scratch = scratch
        self.scenario = scenario
        exe_dir = os.path.join(scratch, scenario.get("exe_dir", "app"))
        self.exe = os.path.join(exe_dir, scenario.get("exe_name", "App.exe"))
        self.exe_src = row["exe"]
        self.env = {}

    def spare_drive(self, letters):
        """A drive letter of the prefix for this row alone: the rows of the edition list run at
        the same time in one prefix, so a scenario that maps a drive takes one letter per row."""
        assert len(letters) > self.row["index"], "one letter per row of the edition list: %r" % letters
        return letters[self.row["index"]] + ":"

    # ---- paths
    def path(self, rel=""):
        return os.path.join(self.scratch, rel) if rel else self.scratch

    def win(self, rel=""):
        return winpath(self.path(rel))

    @property
    def exe_dir(self):
        return os.path.dirname(self.exe)

    @property
    def exe_win(self):
        return winpath(self.exe)

    # ---- files
    def write(self, rel, data):
        p = self.path(rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        if isinstance(data, str):
            data = data.encode("latin-1")
        with open(p, "wb") as f:
            f.write(data)
        return p

    def read(self, rel):
        with open(self.path(rel), "rb") as f:
            return f.read()

    def exists(self, rel):
        return os.path.exists(self.path(rel))

    def mkdir(self, rel):
        os.makedirs(self.path(rel), exist_ok=True)
        return self.path(rel)

    def fake(self, name, machine=None):
        """A built stand-in (jvm.dll, splashscreen.dll, jre.exe, ...) for `machine` (default: the
        executable's own), found below that machine's build folder."""
        build = self.machines[machine or self.machine]
        for base, _dirs, files in os.walk(os.path.join(build, "tests", "fakes")):
            if name in files:
                return os.path.join(base, name)
        raise FileNotFoundError("stand-in %s not built under %s/tests/fakes" % (name, build))

    def install(self, name, rel, machine=None):
        """Copies the stand-in `name` (of `machine`, default the executable's) to `rel` (a path in
        the scratch folder) and returns it."""
        dest = self.path(rel)
        os.makedirs(os.path.dirname(dest), exist_ok=True)
        shutil.copyfile(self.fake(name, machine), dest)
        return dest

    # ---- registry (only in scenario files whose names begin with "registry")
    def reg(self, *args):
        run_captured(["wine", "reg"] + list(args), None, wine_env())

    def regedit(self, text, view=None, delete=False):
        """Imports .reg text (written as UTF-16 with a byte-order mark, so any character works).
        Wine's regedit runs as a 32-bit program and so writes the 32-bit view of a 64-bit Windows;
        `view=64` writes the 64-bit view instead (only in a win64 prefix). reg import cannot delete
        keys: `delete=True` with view=64 runs the 64-bit regedit instead."""
        p = self.write("fixture.reg", b"\xff\xfe" + text.encode("utf-16-le"))
        if view is None:
            command = ["wine", "regedit", "/S", winpath(p)]
        else:
            assert wine_arch() == "win64", "a registry view exists only on 64-bit Windows"
            if delete:
                command = wine_command("x64") + ["regedit", "/S", winpath(p)]
            else:
                command = ["wine", "reg", "import", winpath(p), "/reg:%d" % view]
        run_captured(command, None, wine_env())

    def run(self, args=None, cwd=None, env=None, exe=None, machine=None, parent_variables=None):
        """Runs the launcher (or `exe`, a program of `machine`, default x86) under Wine and returns
        a Result. With `parent_variables` the program is started by cmd.exe, which sets them first:
        Wine sets the folder variables (ProgramFiles, LOCALAPPDATA, USERPROFILE, ...) itself for a
        program started from Unix, but hands a Windows parent's values on to its child."""
        loader = wine_command(self.machine if exe is None else machine or "x86")
        exe = exe or self.exe
        cwd = self.path(cwd) if cwd is not None else self.path("caller")
        os.makedirs(cwd, exist_ok=True)
        full_env = wine_env()
        full_env["WINEDEBUG"] = "-all,+relay"
        full_env.update(self.env)
        full_env.update(env or {})
        command = loader + [exe] + list(args or [])
        if parent_variables:
            assert not args, "a program started by cmd.exe takes no arguments here"
            # Wine hands cmd.exe its command line with every quote escaped: the path goes unquoted.
            assert " " not in winpath(exe), "a program started by cmd.exe needs a path without blanks"
            sets = "".join("set %s=%s&& " % kv for kv in sorted(parent_variables.items()))
            command = loader + ["cmd", "/c", sets + winpath(exe)]
        code, out, err = run_captured(command, cwd, full_env, traced="+relay" in full_env.get("WINEDEBUG", ""))
        err = err.decode("latin-1")
        boxes = [Box(m) for m in BOX_RE.finditer(err)]
        trace_free = "\n".join(l for l in err.split("\n")
                               if not re.match(r"^[0-9a-f]{4}:(Call |Ret |trace:relay|Starting thread)", l))
        return Result(code, out, trace_free, boxes)


def wine_env():
    env = dict(os.environ)
    env.setdefault("WINEPREFIX", os.path.join(ROOT, "build", "wineprefix"))
    env["WINEARCH"] = wine_arch()
    env.setdefault("WINEDEBUG", "-all")
    env.pop("DISPLAY", None)
    # The full editions read JAVA_HOME when the registry gives no Java: only a row sets it.
    env.pop("JAVA_HOME", None)
    env.setdefault("LANG", "C.UTF-8")
    return env


# Now and then Wine cannot create a process at all (it fails to map the new process's shared user
# data). Started through `wine`, it says so on standard output; the 64-bit loader ends with status 1
# and no output at all. Such a start is tried again.
WINE_NOT_STARTED = b"Application could not be started"
START_ATTEMPTS = 3


def not_started(code, out, err, traced):
    # A traced program that ran writes trace lines from its first instruction on.
    return WINE_NOT_STARTED in out or (traced and code != 0 and not out and not err)


def run_captured(command, cwd, env, timeout=RUN_TIMEOUT, traced=False):
    """Runs `command` and returns its exit status, standard output and standard error (bytes).
    The output goes to files, not pipes: a helper process that Wine starts on the way (the desktop
    process, a console host) inherits the handles and can outlive the program by minutes, and a
    pipe would stay open until it ends. A file lets the wait end with the program itself. `traced`:
    the program runs with Wine's relay trace on."""
    for _ in range(START_ATTEMPTS):
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            try:
                p = subprocess.run(command, cwd=cwd, env=env, stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                   timeout=timeout)
            except subprocess.TimeoutExpired:
                raise AssertionError("%s did not end within %d s" % (os.path.basename(command[-1]), timeout))
            out.seek(0)
            err.seek(0)
            result = p.returncode, out.read(), err.read()
        if not not_started(*result, traced):
            break
    return result


def wine_command(machine):
    """The Wine loader for a program of `machine`. `wine` hands a 64-bit program to a process of
    its own that is no child of the caller (signals sent to `wine` never reach it), so 64-bit
    programs are started with the 64-bit loader itself."""
    if machine == "x64" and os.path.exists("/usr/lib/wine/wine64"):
        return ["/usr/lib/wine/wine64"]
    return ["wine"]


def wine_arch():
    """The Windows of the test prefix: win64 (both machine types) unless the test asks for win32."""
    return os.environ.get("LAUNCHER_TEST_WINEARCH", "win64")


def ensure_prefix():
    env = wine_env()
    prefix = env["WINEPREFIX"]
    os.makedirs(os.path.dirname(prefix) or ".", exist_ok=True)
    with open(prefix + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        subprocess.run(["sh", os.path.join(ROOT, "scripts", "wine-prefix.sh"), "start", prefix, wine_arch()],
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=300, check=True)


# Wine's own lines on a program's standard error: debug channels (0048:err:winediag:...) and the
# loader's notices ("wine: Unhandled page fault ...").
WINE_LINE_RE = re.compile(r"^(?:[0-9a-f]{4}:(?:fixme|err|warn|trace):|wine: |Couldn't start debugger )")

DEFAULT_ERROR_TEXT = "Error in Java launcher."


def launcher_stderr(result):
    """The program's standard error as text (a console executable writes UTF-8 there), without
    Wine's own lines (the relay trace is already gone)."""
    text = result.stderr.encode("latin-1").decode("utf-8", "replace")
    return "\n".join(l for l in text.split("\n") if not WINE_LINE_RE.match(l))


def reports(ctx, result):
    """What the launcher reported to the user: the texts of its message boxes or, from a console
    executable, what its standard error holds (with line feeds as in a box)."""
    if ctx.subsystem != "console":
        return [b.text for b in result.boxes]
    err = launcher_stderr(result).replace("\r\n", "\n").rstrip("\n")
    return [err] if err else []


def console_report_at(err, want):
    """Where the report `want` (a box's text, line ends already CR LF) begins in `err`: at the
    start of a line, the last such place; -1 when it is not there."""
    i = err.rfind(want)
    while i > 0 and err[i - 1] != "\n":
        i = err.rfind(want, 0, i)
    return i


def check_console_report(ctx, expect, result):
    """A console executable writes to standard error what a GUI one shows in its box: the box's
    lines, each ended with CR LF, as the last text on standard error; what comes before it is the
    Java program's and the JVM's own output (a pending exception's stack trace). No box appears in
    any run. `box: None` means no report: no line of standard error begins with the default error
    text."""
    failures = []
    if result.boxes:
        failures.append("a console executable showed a message box: %r" % result.boxes)
    err = launcher_stderr(result)
    for key in ("box", "box_startswith"):
        if key not in expect:
            continue
        want = expect[key]
        want = want(ctx) if callable(want) else want
        if want is None:
            if any(l.startswith(DEFAULT_ERROR_TEXT) for l in err.split("\n")):
                failures.append("expected no report on standard error, got %r" % err)
            continue
        want = want.replace("\n", "\r\n")
        at = console_report_at(err, want)
        if key == "box":
            ok = at != -1 and err[at:] == want + "\r\n"
        else:
            ok = at != -1 and err.endswith("\r\n")
        if not ok:
            failures.append("standard error %r, expected it to end with the report %r" % (err[-2000:], want))
    return failures


def check_expectations(ctx, expect, result):
    """The common expectations of a scenario row; anything else goes in its `check` function."""
    failures = []
    if "exit" in expect and result.exit != expect["exit"]:
        failures.append("exit status %d, expected %d" % (result.exit, expect["exit"]))
    if ctx.subsystem == "console":
        failures += check_console_report(ctx, expect, result)
        expect = {k: v for k, v in expect.items() if k not in ("box", "box_startswith")}
    if "box" in expect:
        want = expect["box"]
        if want is None:
            if result.boxes:
                failures.append("expected no message box, got %r" % result.boxes)
        else:
            if len(result.boxes) != 1:
                failures.append("expected one message box, got %r" % result.boxes)
            else:
                b = result.boxes[0]
                want = want(ctx) if callable(want) else want
                ok = want.startswith(b.text) if b.text_cut else b.text == want
                if not ok:
                    failures.append("box text %r, expected %r" % (b.text, want))
                caption = expect.get("caption", ctx.exe_win)
                if not (caption.startswith(b.caption) if b.caption_cut else b.caption == caption):
                    failures.append("box caption %r, expected %r" % (b.caption, caption))
                if b.style != expect.get("style", 0x30):
                    failures.append("box style 0x%x, expected 0x%x" % (b.style, expect.get("style", 0x30)))
                if b.owner != 0:
                    failures.append("box has an owner window 0x%x" % b.owner)
                kind = "A" if ctx.row["text"] == "narrow" else "W"
                if b.kind != kind:
                    failures.append("box shown through MessageBox%s, expected MessageBox%s" % (b.kind, kind))
    if "box_startswith" in expect:
        want = expect["box_startswith"]
        want = want(ctx) if callable(want) else want
        if len(result.boxes) != 1 or not result.boxes[0].text.startswith(want):
            failures.append("box %r, expected one starting with %r" % (result.boxes, want))
    if "stdout" in expect:
        want = expect["stdout"]
        want = want(ctx) if callable(want) else want
        if isinstance(want, str):
            want = want.encode("latin-1")
        if result.stdout != want:
            failures.append("stdout %r, expected %r" % (result.stdout, want))
    for rel, want in expect.get("files", {}).items():
        want = want(ctx) if callable(want) else want
        if want is None:
            if ctx.exists(rel):
                failures.append("file %s exists, expected none" % rel)
            continue
        if isinstance(want, str):
            want = want.encode("latin-1")
        if not ctx.exists(rel):
            failures.append("file %s missing" % rel)
        elif ctx.read(rel) != want:
            failures.append("file %s holds %r, expected %r" % (rel, ctx.read(rel), want))
    return failures


def run_scenario(row, machines, build, sc):
    scratch = tempfile.mkdtemp(prefix="e2e-", dir="/tmp")
    try:
        ctx = Context(row, machines, build, scratch, sc)
        os.makedirs(ctx.exe_dir, exist_ok=True)
        shutil.copyfile(ctx.exe_src, ctx.exe)
        lap = sc.get("lap")
        if lap is not None:
            lap = lap(ctx) if callable(lap) else lap
            base = os.path.splitext(ctx.exe)[0] if ctx.exe.lower().endswith(".exe") else ctx.exe
            ctx.write(os.path.relpath(base + ".lap", scratch), lap)
        for rel, data in sc.get("files", {}).items():
            ctx.write(rel, data(ctx) if callable(data) else data)
        for rel in sc.get("dirs", []):
            ctx.mkdir(rel)
        if "setup" in sc:
            sc["setup"](ctx)
        args = sc.get("args", [])
        args = args(ctx) if callable(args) else args
        if "run" in sc:
            result = sc["run"](ctx, args)
        else:
            result = ctx.run(args, cwd=sc.get("cwd"), env=sc.get("env"))
        # Expectations that differ by key vocabulary, machine or subsystem are columns of the row:
        # expect_full / expect_legacy, then expect_x86 / expect_x64, then expect_gui / expect_console.
        expect = dict(sc.get("expect", {}))
        for column in (ctx.edition, ctx.machine, ctx.subsystem):
            expect.update(sc.get("expect_" + column, {}))
        failures = check_expectations(ctx, expect, result)
        if "check" in sc and not failures:
            try:
                sc["check"](ctx, result)
            except AssertionError as e:
                failures.append(str(e))
        return failures, result
    finally:
        if "teardown" in sc:
            try:
                sc["teardown"](ctx)
            except Exception:
                pass
        if not os.environ.get("E2E_KEEP"):
            shutil.rmtree(scratch, ignore_errors=True)


def load_scenarios(path):
    found = importlib.util.spec_from_file_location(os.path.splitext(os.path.basename(path))[0], path)
    module = importlib.util.module_from_spec(found)
    sys.path.insert(0, HERE)
    found.loader.exec_module(module)
    return module.SCENARIOS


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--editions", required=True, help="the edition list the build wrote")
    ap.add_argument("--edition", required=True, help="a row of that list")
    ap.add_argument("--scenarios", required=True)
    ap.add_argument("--only")
    a = ap.parse_args()
    listing = json.load(open(a.editions))
    index, row = next((i, e) for i, e in enumerate(listing["editions"]) if e["name"] == a.edition)
    row = dict(row, index=index)
    build = os.path.dirname(os.path.abspath(a.editions))

    # Scenario code reads the prefix from the environment too: make it whole.
    os.environ["WINEPREFIX"] = os.path.abspath(wine_env()["WINEPREFIX"])
    ensure_prefix()
    passed = failed = skipped = 0
    for sc in load_scenarios(a.scenarios):
        name = sc["name"]
        if a.only and a.only != name:
            continue
        # `editions` names key vocabularies or rows of the list; `machines`, `subsystems` and
        # `prefixes` (win64, win32: the Windows of the test prefix) narrow a scenario down further.
        wanted = sc.get("editions", ("full", "legacy"))
        if (row["vocabulary"] not in wanted and row["name"] not in wanted) or \
           row["machine"] not in sc.get("machines", ("x86", "x64")) or \
           wine_arch() not in sc.get("prefixes", ("win64", "win32")) or \
           row["subsystem"] not in sc.get("subsystems", ("gui", "console")):
            skipped += 1
            continue
        try:
            failures, result = run_scenario(row, listing["machines"], build, sc)
        except Exception:
            failures, result = [traceback.format_exc()], None
        if failures:
            failed += 1
            print("FAIL %s [%s]" % (name, a.edition))
            for f in failures:
                print("     " + f)
            if result is not None:
                print("     stdout: %r" % result.stdout[:2000])
                print("     stderr: %s" % result.stderr[-2000:])
        else:
            passed += 1
            print("ok   %s [%s]" % (name, a.edition))
    print("%d passed, %d failed, %d skipped" % (passed, failed, skipped))
    return 1 if failed or (passed == 0 and skipped == 0) else 0


if __name__ == "__main__":
    sys.exit(main())
