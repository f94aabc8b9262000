#!/usr/bin/env python3
"""`launcher-tool check` end to end under Wine: a table of broken configuration files beside a copy
of the launcher (each finding with its line and severity, the exit status, the same findings in
the text and the JSON), and the shipped example, which is clean.

Usage: check.py --tool launcher-tool.exe --launcher launcher.exe --example dist/example/Example.exe
"""
import argparse
import json
import os
import re
import shutil
import sys
import tempfile
import traceback

from brand import ensure_prefix, wine, wine_env, winpath

# Each case: a name, the App.lap text (CR LF line ends), the extra tool arguments, the expected
# exit status and the findings as "line severity kind[ -> suggestion]".
CASES = [
    ("misspelt and unknown keys",
     "# App.lap\nvelto.main.clas=a.B\nVelto.Main.Class=a.B\nvelto.colour=red\nmyapp.own=1\n", [], 1,
     ["2 error unknown-key -> velto.main.class", "3 error unknown-key -> velto.main.class", "4 error unknown-key"]),
    ("keywords out of their vocabulary",
     "velto.java.bundle=jdk\nvelto.bin.jvm.dir=prefer-server\nvelto.java.bundle=Prefer_SDK\n", [], 1,
     ["1 error keyword -> sdk", "2 error keyword -> prefer_server"]),
    ("booleans that read as false are warnings",
     "velto.trap.console.ctrl=1\nvelto.error.show.detail=on\nvelto.memory.check.limits=yes\n", [], 0,
     ["1 warning boolean", "2 warning boolean"]),
    ("files and folders that do not exist",
     "velto.jvm.path=rt\\bin\\client\\jvm.dll\nvelto.java.home.path=${SELF_HOME}\\jre\n"
     "velto.classpath.jars.dir=lib\nvelto.library.path.dir.recursive=native\n"
     "velto.working.dir=work\nvelto.splash=splash.png\n", [], 1,
     ["1 error missing-path", "2 error missing-path", "3 error missing-path", "4 error missing-path",
      "5 error missing-path", "6 error missing-path"]),
    ("variables", "velto.main.argument=${SELF_HOM}\nvelto.main.argument=${nobody}\n"
                  "-Dp=${FOUND_JAVA_HOME}\\lib\nvelto.java.home.path=${FOUND_JAVA_HOME}\n", [], 0,
     ["1 warning unknown-variable -> SELF_HOME", "2 warning unknown-variable", "3 note late", "4 warning late-choice"]),
    ("a reference without its end", "velto.main.class=a.B\n-Dp=${SELF_HOME\n", [], 1,
     ["2 error unclosed-reference"]),
    ("continued lines count as lines", "-Da=1^\n\n-Db=2\nvelto.mian.class=a.B\n", [], 1,
     ["4 error unknown-key -> velto.main.class"]),
    ("keys the legacy edition lacks", "velto.main.class=a.B\nvelto.splash=${SELF_HOME}\\App.exe\n", ["--legacy"], 1,
     ["2 error legacy-key"]),
]


def summary(findings):
    out = []
    for f in findings:
        s = "%d %s %s" % (f["line"], f["severity"], f["kind"])
        if "suggestion" in f:
            s += " -> " + f["suggestion"]
        out.append(s)
    return out


def check_case(tool, launcher, text, args, status, expected):
    folder = tempfile.mkdtemp(prefix="tool-check-")
    try:
        exe = os.path.join(folder, "App.exe")
        shutil.copyfile(launcher, exe)
        with open(os.path.join(folder, "App.lap"), "wb") as f:
            f.write(text.replace("\n", "\r\n").encode("latin-1"))
        js = wine(tool, ["check", winpath(exe), "--json"] + args, folder)
        assert js.exit == status, "exit %d, expected %d: %r" % (js.exit, status, js)
        report = json.loads(js.out)
        assert report["command"] == "check" and report["ok"] == (status == 0), report
        assert report["applies"] == winpath(os.path.join(folder, "App.lap")), report["applies"]
        ascii = all(ord(c) < 0x80 for c in text)
        want = "ANSI code page" if "--legacy" in args or not ascii else "ASCII"
        assert report["encoding"] == want, report["encoding"]
        got = summary(report["findings"])
        assert got == expected, "findings\n       %s\n     expected\n       %s" % (got, expected)

        # The text for people: the same findings, one a line with its line number.
        tx = wine(tool, ["check", winpath(exe)] + args, folder)
        assert tx.exit == status and tx.err == "", tx
        lines = tx.out.splitlines()
        assert re.match(r"^.*App\.exe: \d+ errors?, \d+ warnings?$", lines[0]), lines[0]
        found = [l for l in lines if re.match(r"^  (line \d+: )?(error|warning|note): ", l)]
        assert len(found) == len(expected), lines
        for line, f in zip(found, report["findings"]):
            prefix = "  line %d: " % f["line"] if f["line"] else "  "
            assert line == prefix + f["severity"] + ": " + f["message"], (line, f)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def check_example(tool, example):
    for target in (example, os.path.splitext(example)[0] + ".lap"):
        r = wine(tool, ["check", winpath(target), "--json"], os.path.dirname(example))
        assert r.exit == 0, r
        report = json.loads(r.out)
        assert report["ok"] and report["findings"] == [], report
        assert report["applies"] == winpath(os.path.splitext(example)[0] + ".lap"), report


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tool", required=True)
    ap.add_argument("--launcher", required=True)
    ap.add_argument("--example", required=True)
    a = ap.parse_args()
    os.environ["WINEPREFIX"] = wine_env()["WINEPREFIX"]
    ensure_prefix()
    tool = os.path.abspath(a.tool)
    checks = [(name, lambda c=c: check_case(tool, a.launcher, c[1], c[2], c[3], c[4])) for c in CASES
              for name in [c[0]]]
    checks.append(("the shipped example is clean", lambda: check_example(tool, os.path.abspath(a.example))))
    passed = failed = 0
    for name, run in checks:
        try:
            run()
            passed += 1
            print("ok   %s" % name)
        except AssertionError as e:
            failed += 1
            print("FAIL %s\n     %s" % (name, e))
        except Exception:
            failed += 1
            print("FAIL %s\n%s" % (name, traceback.format_exc()))
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed or passed == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
