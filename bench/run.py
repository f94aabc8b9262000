#!/usr/bin/env python3
"""Start-up bench: how long each launcher takes from the creation of its process to the moment the
stand-in jvm.dll's JNI_CreateJavaVM is entered, next to a floor program that only loads the same
stand-in and calls it. Figures come from the stand-in (bench/stand-in/BenchJvm.cpp).

Each round runs every scenario row once, in a shuffled order, each run back to back with one run of
the floor and one of a second floor that also imports the launcher's system DLLs (the three taking
turns in first place), so that the ratio of the medians is taken side by side. The machine is shared
and noisy: compare ratios of one run, not absolute figures of two runs.

Usage: run.py --build BUILD_DIR [--prefix PREFIX] [--rounds N] [--growth-rounds N] [--warmup N] [--only TEXT]
           [--markdown FILE]
"""
import argparse
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
RUN_TIMEOUT = 120
SIZE_LIMIT = 200 * 1024
BOX_RE = re.compile(r':Call user32\.MessageBox[AW]\([0-9a-f]+,[0-9a-f]+ L?"((?:[^"\\]|\\.)*)"')
# 100 ns ticks of a FILETIME per millisecond.
TICKS_PER_MS = 10000.0


def winpath(path):
    """The Windows form of a Unix path as Wine's Z: drive shows it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode, **({} if mode == "wb" else {"encoding": "latin-1", "newline": ""})) as f:
        f.write(data)


def lap(lines):
    """A configuration file with CR LF line ends, as users write them."""
    return "".join(line + "\r\n" for line in lines)


class Row:
    """One scenario for one executable: where it lives, and what the stand-in must have been
    handed for the figure to count."""

    def __init__(self, scenario, label, edition, exe, app_dir, check):
        self.scenario = scenario
        self.label = label
        self.edition = edition
        self.exe = exe
        self.app_dir = app_dir
        self.check = check          # record -> None when fine, else the reason it does not count
        self.samples = []           # milliseconds
        self.floor = []             # milliseconds, the floor run next to each sample
        self.imports = []           # milliseconds, the floor with the launcher's system DLLs, likewise
        self.by_round = {}          # round -> sample, to take differences between rows of one round
        self.status = None          # None while measuring; else the reason the row shows n/a

    @property
    def app_exe(self):
        return os.path.join(self.app_dir, "App.exe")


class Bench:
    def __init__(self, args):
        self.build = os.path.abspath(args.build)
        self.prefix = os.path.abspath(args.prefix or os.path.join(self.build, "bench-prefix"))
        self.work = os.path.join(self.build, "bench-work")
        self.record = os.path.join(self.work, "record.txt")
        self.launchers = {
            "full": os.path.join(self.build, "launcher.exe"),
            "legacy": os.path.join(self.build, "legacy-launcher.exe"),
        }
        self.floor_exe = os.path.join(self.build, "bench", "floor.exe")
        self.imports_exe = os.path.join(self.build, "bench", "floor-imports.exe")
        self.stand_in = os.path.join(self.build, "bench", "jvm.dll")
        self.env = dict(os.environ)
        self.env.pop("DISPLAY", None)
        self.env.update({
            "WINEPREFIX": self.prefix,
            "WINEARCH": "win32",
            "WINEDEBUG": "-all",
            "BENCH_RECORD": winpath(self.record),
            "BENCH_USER_AREA": winpath(os.path.join(self.work, "user-area")),
        })
        self.rows = []

    # ------------------------------------------------------------------ prefix and registry
    def prefix_script(self, action):
        subprocess.run(["sh", os.path.join(ROOT, "scripts", "wine-prefix.sh"), action, self.prefix, "win32"],
                       check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)

    def regedit(self, text, name):
        path = os.path.join(self.work, name)
        write(path, text)
        subprocess.run(["wine", "regedit", "/S", path], env=self.env, check=True, timeout=RUN_TIMEOUT,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    CLEAR_REGISTRY = ("REGEDIT4\r\n\r\n"
                      "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft]\r\n"
                      "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\JavaSoft]\r\n"
                      "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Eclipse Adoptium]\r\n"
                      "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\JDK]\r\n"
                      "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Azul Systems]\r\n"
                      "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\BellSoft]\r\n"
                      "[-HKEY_CURRENT_USER\\SOFTWARE\\Eclipse Adoptium]\r\n\r\n")

    # ------------------------------------------------------------------ fixtures
    def stand_in_at(self, rel):
        """The one stand-in jvm.dll, copied to a place below the work folder."""
        path = os.path.join(self.work, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        shutil.copyfile(self.stand_in, path)
        return path

    def app(self, edition, name, lines, files=()):
        app_dir = os.path.join(self.work, edition, name)
        os.makedirs(app_dir, exist_ok=True)
        shutil.copyfile(self.launchers[edition], os.path.join(app_dir, "App.exe"))
        write(os.path.join(app_dir, "App.lap"), lap(lines))
        for rel in files:
            write(os.path.join(app_dir, rel), b"")
        return app_dir

    def registry_installs(self):
        """200 registered installs of mixed kinds: runtimes and development kits, in the plain keys and
        in the Wow6432Node twins, with a client VM, a server VM, both or none, under bin\\ or jre\\bin\\.
        Only the newest one's client VM is the stand-in; every other jvm.dll is an empty file that
        cannot be loaded, so choosing any other install fails the row."""
        root = os.path.join(self.work, "installs")
        keys = []
        kinds = ("Java Runtime Environment", "Java Development Kit")
        for i in range(199):
            kind = kinds[i % 2]
            version = "1.%d.0_%02d" % (4 + i % 5, i // 5)
            home = os.path.join(root, "%s-%03d" % ("jre" if i % 2 == 0 else "jdk", i))
            base = os.path.join(home, "bin") if i % 2 == 0 or i % 4 == 1 else os.path.join(home, "jre", "bin")
            vms = (("client",), ("server",), ("client", "server"), ())[i % 4 if i % 13 == 0 else i % 3]
            for vm in vms:
                write(os.path.join(base, vm, "jvm.dll"), b"")
            node = "SOFTWARE\\Wow6432Node\\JavaSoft" if i % 7 == 3 else "SOFTWARE\\JavaSoft"
            keys.append((node, kind, version, home))
        newest = os.path.join(root, "jre-newest")
        self.stand_in_at(os.path.join(newest, "bin", "client", "jvm.dll"))
        write(os.path.join(newest, "bin", "server", "jvm.dll"), b"")
        keys.insert(57, ("SOFTWARE\\JavaSoft", kinds[0], "1.8.0_400", newest))
        lines = [self.CLEAR_REGISTRY]
        for node, kind, version, home in keys:
            lines.append("[HKEY_LOCAL_MACHINE\\%s\\%s\\%s]\r\n\"JavaHome\"=\"%s\"\r\n\r\n" % (
                node, kind, version, winpath(home).replace("\\", "\\\\")))
        assert len(keys) == 200
        self.regedit("".join(lines), "installs.reg")

    def newer_installs(self):
        """Ten Java homes of today's layout (bin\\server only, a release file) across the further
        sources: JavaSoft\\JDK, the vendors' keys of HKLM and HKCU, and install folders of the bench
        prefix's own Program Files. Only the newest (21.0.2) holds the stand-in."""
        root = os.path.join(self.work, "newer")
        program_files = os.path.join(self.prefix, "drive_c", "Program Files")
        keys = [("HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\JDK\\11", "JavaHome", "11.0.22"),
                ("HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\JDK\\17", "JavaHome", "17.0.12"),
                ("HKEY_LOCAL_MACHINE\\SOFTWARE\\Eclipse Adoptium\\JDK\\17.0.10+7\\hotspot\\MSI", "Path", "17.0.10+7"),
                ("HKEY_LOCAL_MACHINE\\SOFTWARE\\Eclipse Adoptium\\JRE\\8.0.402\\hotspot\\MSI", "Path", "1.8.0_402"),
                ("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\JDK\\21.0.2\\hotspot\\MSI", "Path", "21.0.2"),
                ("HKEY_LOCAL_MACHINE\\SOFTWARE\\Azul Systems\\Zulu\\zulu-11", "InstallationPath", "11.0.21"),
                ("HKEY_LOCAL_MACHINE\\SOFTWARE\\BellSoft\\Liberica\\Liberica 17", "InstallationPath", "17.0.9"),
                ("HKEY_CURRENT_USER\\SOFTWARE\\Eclipse Adoptium\\JDK\\20.0.2+9\\hotspot\\MSI", "Path", "20.0.2")]
        lines = ["REGEDIT4\r\n\r\n"]
        for i, (key, value, version) in enumerate(keys):
            home = os.path.join(root, "home-%d" % i)
            if version == "21.0.2":
                self.stand_in_at(os.path.join(home, "bin", "server", "jvm.dll"))
            else:
                write(os.path.join(home, "bin", "server", "jvm.dll"), b"")
            write(os.path.join(home, "release"), 'JAVA_VERSION="%s"\r\n' % version)
            lines.append('[%s]\r\n"%s"="%s"\r\n\r\n' % (key, value, winpath(home).replace("\\", "\\\\")))
        for name, version in (("Amazon Corretto\\jdk17.0.10_7", "17.0.10"), ("Java\\jdk-19", "19.0.2")):
            shutil.rmtree(os.path.join(program_files, name.split("\\")[0]), ignore_errors=True)
            home = os.path.join(program_files, *name.split("\\"))
            write(os.path.join(home, "bin", "server", "jvm.dll"), b"")
            write(os.path.join(home, "release"), 'JAVA_VERSION="%s"\r\n' % version)
        self.regedit("".join(lines), "newer.reg")

    def jar_tree(self, app_dir, groups, folders, per_folder):
        """A recursive jars folder: lib/gA/sB/ with per_folder jars each, and a text file that is no jar."""
        leaves = []
        for a in range(groups):
            for b in range(folders):
                leaf = os.path.join("lib", "g%02d" % a, "s%02d" % b)
                leaves.append(leaf)
                os.makedirs(os.path.join(app_dir, leaf), exist_ok=True)
                for n in range(per_folder):
                    open(os.path.join(app_dir, leaf, "module-%02d-%02d-%03d.jar" % (a, b, n)), "wb").close()
                open(os.path.join(app_dir, leaf, "NOTICE.txt"), "wb").close()
        return leaves

    # ------------------------------------------------------------------ scenarios
    def setup(self, only):
        shutil.rmtree(self.work, ignore_errors=True)
        os.makedirs(os.path.join(self.work, "user-area"))
        jvm = winpath(self.stand_in_at(os.path.join("jre", "bin", "client", "jvm.dll")))
        self.floor_jvm = jvm
        self.registry_installs()
        self.newer_installs()
        main = "velto.main.class=com.example.bench.Main"

        def reached(record):
            return None

        def class_path(count):
            def check(record):
                got = record.get("classpath", 0)
                if got != count:
                    return "the class path held %d of %d jars" % (got, count)
                return None
            return check

        def options_at_least(count, jars=None):
            def check(record):
                got = record.get("options", 0)
                if got < count:
                    return "the JVM was handed %d options, at least %d expected" % (got, count)
                if jars is not None and record.get("classpath", 0) != jars:
                    return "the class path held %d of %d jars" % (record.get("classpath", 0), jars)
                return None
            return check

        for edition in ("full", "legacy"):
            exe = os.path.basename(self.launchers[edition])
            add = lambda scenario, label, name, lines, check, files=(): self.rows.append(
                Row(scenario, label, edition, exe, self.app(edition, name, lines, files), check))

            add("1", "minimal", "s1-minimal", [main, "velto.jvm.path=" + jvm], reached)

            typical = [
                "# A typical application",
                main,
                "velto.jvm.path=" + jvm,
                "velto.classpath.jars.dir=lib",
                "velto.memory.max.available.percent=50",
                "velto.memory.init.total.percent=10",
                "velto.debug.file=${SELF_HOME}\\launcher-debug.log",
                "velto.main.argument=--profile",
                "velto.main.argument=${env.BENCH_USER_AREA}\\profile.xml",
                "velto.main.argument=--quiet",
                "-Dapp.home=${SELF_HOME}",
                "-Dapp.data=${env.BENCH_USER_AREA}\\data",
                "-Dfile.encoding=UTF-8",
                "-Xss512k",
            ]
            jars = ["lib/%s-%d.%d.jar" % (n, i % 4, i) for i, n in
                    enumerate(["app", "core", "util", "net", "ui"] * 10)]
            add("2", "typical", "s2-typical", typical, options_at_least(5, jars=50), jars)

            add("3", "registry, 200 installs", "s3-registry", [main], reached)
            if edition == "full":
                # The 200 installs are all older than 9: the minimum leaves none, so the selection
                # reads the further sources too, and the row costs both.
                add("6", "further sources, 10 installs", "s6-newer", [main, "velto.min.java.version=9"], reached)

            for total, groups, folders in ((1000, 2, 5), (10000, 10, 10)):
                name = "s4-%d" % total
                app_dir = os.path.join(self.work, edition, name)
                os.makedirs(app_dir, exist_ok=True)
                leaves = self.jar_tree(app_dir, groups, folders, 100)
                if edition == "full":
                    lines = [main, "velto.jvm.path=" + jvm, "velto.classpath.jars.dir.recursive=lib"]
                    label = "%s jars, recursive tree" % format(total, ",").replace(",", " ")
                else:
                    # The legacy edition has no recursive key: one entry per folder of the same tree.
                    lines = [main, "velto.jvm.path=" + jvm] + [
                        "velto.classpath.jars.dir=" + leaf.replace("/", "\\") for leaf in leaves]
                    label = "%s jars, %d folders" % (format(total, ",").replace(",", " "), len(leaves))
                add("4", label, name, lines, class_path(total))

            for total in (1000, 10000):
                lines = [main, "velto.jvm.path=" + jvm]
                for i in range(total - len(lines)):
                    lines.append((
                        "-Dbench.p%d=${SELF_HOME}\\data\\%d",
                        "-Dbench.q%d=value-%d",
                        "velto.main.argument=arg%d-%d",
                        "app.setting%d=${env.BENCH_USER_AREA}\\%d",
                    )[i % 4] % (i, i))
                options = sum(1 for line in lines if line.startswith("-"))
                add("5", "%s entries" % format(total, ",").replace(",", " "), "s5-%d" % total,
                    lines, options_at_least(options))

        if only:
            self.rows = [r for r in self.rows if only in "%s %s %s" % (r.scenario, r.label, r.exe)]

    # ------------------------------------------------------------------ running
    def run_once(self, argv, cwd, relay=False):
        """One process; gives (record dict or None, exit status, stderr text)."""
        if os.path.exists(self.record):
            os.remove(self.record)
        env = self.env
        if relay:
            env = dict(env, WINEDEBUG="-all,+relay")
        try:
            proc = subprocess.run(["wine"] + argv, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=RUN_TIMEOUT)
            code, err = proc.returncode, proc.stderr.decode("latin-1")
        except subprocess.TimeoutExpired:
            return None, "time-out", ""
        record = None
        if os.path.exists(self.record):
            with open(self.record, encoding="latin-1") as f:
                lines = f.read().splitlines()
            if lines:
                record = {k: int(v) for k, v in (kv.split("=") for kv in lines[-1].split())}
        return record, code, err

    def floor_once(self, exe):
        record, code, err = self.run_once([exe, self.floor_jvm], self.work)
        if record is None:
            raise SystemExit("bench: %s did not reach the stand-in (exit %s): %s" % (exe, code, err[-500:]))
        return record["elapsed100ns"] / TICKS_PER_MS

    def row_once(self, row):
        for extra in ("launcher-debug.log",):
            path = os.path.join(row.app_dir, extra)
            if os.path.exists(path):
                os.remove(path)
        record, code, err = self.run_once([row.app_exe], row.app_dir)
        if record is None:
            row.status = self.diagnose(row, code)
            return None
        reason = row.check(record)
        if reason is not None:
            row.status = reason
            return None
        return record["elapsed100ns"] / TICKS_PER_MS

    def diagnose(self, row, code):
        """Why a row did not reach the stand-in: the message box, read from Wine's relay trace."""
        _, _, err = self.run_once([row.app_exe], row.app_dir, relay=True)
        for line in err.splitlines():
            box = BOX_RE.search(line)
            if box:
                return "ended with status %s without calling JNI_CreateJavaVM, box: %s" % (code, box.group(1)[:160])
        return "ended with status %s without calling JNI_CreateJavaVM, no message box" % code

    GROWTH_SCENARIOS = ("1", "4", "5")

    def measure(self, rounds, warmup, growth_rounds):
        """Every row for `rounds` rounds; the rows of the growth figures (scenarios 1, 4 and 5) for
        `growth_rounds` rounds in all: their differences are a few milliseconds in a noise of ten."""
        rng = random.Random(20261231)
        total = warmup + max(rounds, growth_rounds)
        for r in range(total):
            order = list(self.rows)
            rng.shuffle(order)
            for row in order:
                if row.status is not None:
                    continue
                if r >= warmup + rounds and row.scenario not in self.GROWTH_SCENARIOS:
                    continue
                # The row and the two floors back to back, each in every place of the three in turn.
                runs = [lambda: self.row_once(row), lambda: self.floor_once(self.floor_exe),
                        lambda: self.floor_once(self.imports_exe)]
                shift = r % 3
                got = [None] * 3
                for i in range(3):
                    k = (i + shift) % 3
                    got[k] = runs[k]()
                    if k == 0 and got[0] is None:
                        break
                if got[0] is not None and r >= warmup:
                    row.samples.append(got[0])
                    row.floor.append(got[1])
                    row.imports.append(got[2])
                    row.by_round[r] = got[0]
            sys.stderr.write("\rbench: round %d of %d" % (r + 1, total))
            sys.stderr.flush()
        sys.stderr.write("\n")

    # ------------------------------------------------------------------ report
    def report(self, markdown_path, rounds, growth_rounds):
        def ms(x):
            return "%.2f" % x

        header = ["Scenario", "Executable", "Runs", "Median ms", "Min ms", "Max ms",
                  "Floor median ms", "Floor min ms", "Floor max ms", "Ratio",
                  "Floor+DLLs median ms", "Ratio to floor+DLLs"]
        table = []
        for row in self.rows:
            name = "%s %s" % (row.scenario, row.label)
            if row.status is not None or not row.samples:
                table.append([name, row.exe, "", "n/a", "", "", "", "", "", "", "", row.status or "no samples"])
                continue
            med, fmed = statistics.median(row.samples), statistics.median(row.floor)
            imed = statistics.median(row.imports)
            table.append([name, row.exe, str(len(row.samples)), ms(med), ms(min(row.samples)), ms(max(row.samples)),
                          ms(fmed), ms(min(row.floor)), ms(max(row.floor)), "%.3f" % (med / fmed),
                          ms(imed), "%.3f" % (med / imed)])

        # Overhead of a row over scenario 1: the median of the differences between the two rows'
        # samples of the same round, which cancels the drift of a shared machine between rounds.
        def differences(row, base):
            if row.status is not None or base.status is not None:
                return []
            return [row.by_round[r] - base.by_round[r] for r in sorted(set(row.by_round) & set(base.by_round))]

        # How far the noise moves the factor: 90 % of the factors of rounds drawn again at random.
        def spread(d1, d10):
            rng = random.Random(7)
            factors = []
            for _ in range(1000):
                a = statistics.median(rng.choice(d1) for _ in d1)
                b = statistics.median(rng.choice(d10) for _ in d10)
                factors.append(b / a if a > 0 else float("inf"))
            factors.sort()
            return factors[50], factors[949]

        growth = []
        for edition in ("full", "legacy"):
            exe = os.path.basename(self.launchers[edition])
            mine = [r for r in self.rows if r.edition == edition]
            base = [r for r in mine if r.scenario == "1"]
            for scenario, unit in (("4", "jars"), ("5", "entries")):
                small = [r for r in mine if r.scenario == scenario and r.label.startswith("1 000 ")]
                large = [r for r in mine if r.scenario == scenario and r.label.startswith("10 000 ")]
                d1 = differences(small[0], base[0]) if base and small else []
                d10 = differences(large[0], base[0]) if base and large else []
                if not d1 or not d10:
                    growth.append([scenario, exe, "n/a", "n/a", "n/a", ""])
                    continue
                o1, o10 = statistics.median(d1), statistics.median(d10)
                if o1 <= 0:
                    growth.append([scenario, exe, ms(o1), ms(o10), "n/a (no overhead at 1 000 %s)" % unit, ""])
                    continue
                low, high = spread(d1, d10)
                growth.append([scenario, exe, ms(o1), ms(o10), "%.2f" % (o10 / o1),
                               "%.1f to %s" % (low, "%.1f" % high if high != float("inf") else "inf")])

        sizes = []
        for path in (self.launchers["full"], self.launchers["legacy"], self.floor_exe, self.imports_exe,
                     self.stand_in):
            size = os.path.getsize(path)
            limit = "yes" if size <= SIZE_LIMIT else "NO"
            sizes.append([os.path.relpath(path, self.build), str(size), "%.1f" % (size / 1024.0),
                          limit if "launcher" in os.path.basename(path) else "(bench tool)"])

        def text_table(head, rows):
            widths = [max(len(str(x)) for x in col) for col in zip(head, *rows)]
            out = ["  ".join(str(x).ljust(w) for x, w in zip(head, widths))]
            out.append("  ".join("-" * w for w in widths))
            out += ["  ".join(str(x).ljust(w) for x, w in zip(r, widths)) for r in rows]
            return "\n".join(out)

        def md_table(head, rows):
            out = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
            out += ["| " + " | ".join(str(x) for x in r) + " |" for r in rows]
            return "\n".join(out)

        growth_head = ["Scenario", "Executable", "Overhead at 1 000 ms", "Overhead at 10 000 ms",
                       "Factor (target <= 11)", "Factor, 90 % of resamples"]
        size_head = ["File", "Bytes", "KB", "At most 200 KB"]
        print()
        print("Time from process creation to JNI_CreateJavaVM, %d rounds, %d for scenarios 1, 4 and 5 "
              "(ratio target <= 1.05 for scenarios 1 and 2):" % (rounds, growth_rounds))
        print(text_table(header, table))
        print()
        print("Growth: overhead over scenario 1 of the same executable (median of the differences within a round):")
        print(text_table(growth_head, growth))
        print()
        print("Sizes:")
        print(text_table(size_head, sizes))
        if markdown_path:
            with open(markdown_path, "w") as f:
                f.write(md_table(header, table) + "\n\n" + md_table(growth_head, growth) + "\n\n" +
                        md_table(size_head, sizes) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True)
    parser.add_argument("--prefix")
    parser.add_argument("--rounds", type=int, default=int(os.environ.get("BENCH_ROUNDS", "21")))
    parser.add_argument("--growth-rounds", type=int, default=None,
                        help="rounds of scenarios 1, 4 and 5 (default: five times --rounds)")
    parser.add_argument("--warmup", type=int, default=2)
    parser.add_argument("--only", help="run only rows whose scenario, label or executable contains this text")
    parser.add_argument("--markdown", help="also write the tables as Markdown to this file")
    args = parser.parse_args()

    bench = Bench(args)
    for path in list(bench.launchers.values()) + [bench.floor_exe, bench.imports_exe, bench.stand_in]:
        if not os.path.exists(path):
            raise SystemExit("bench: %s is missing; build it first (make bench)" % path)
    started = time.time()
    bench.prefix_script("start")
    try:
        bench.setup(args.only)
        growth_rounds = args.growth_rounds if args.growth_rounds is not None else 5 * args.rounds
        bench.measure(args.rounds, args.warmup, growth_rounds)
        bench.regedit(Bench.CLEAR_REGISTRY, "clear.reg")
    finally:
        bench.prefix_script("stop")
    bench.report(args.markdown, args.rounds, max(args.rounds, growth_rounds))
    print("\n(%.0f s)" % (time.time() - started))


if __name__ == "__main__":
    main()
