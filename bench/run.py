#!/usr/bin/env python3
"""Start-up bench: how long each launcher takes from the creation of its process to the moment the
stand-in jvm.dll's JNI_CreateJavaVM is entered, next to a floor program that only loads the same
stand-in and calls it. Figures come from the stand-in (bench/stand-in/BenchJvm.cpp).

Each round runs every scenario row once, in a shuffled order, each run back to back with one run of
the floor, one of a second floor that also imports the launcher's system DLLs and one of a third that
carries the row's application manifest (the four taking turns in first place), so that the ratio of
the medians is taken side by side. The machine is shared and noisy: compare ratios of one run, not
absolute figures of two runs.

The rows come from the edition list (BUILD_DIR/editions.json): each executable runs next to the
floors and the stand-in of its own machine type, found in that machine's build folder.

Usage: run.py --build BUILD_DIR [--prefix PREFIX] [--rounds N] [--growth-rounds N] [--warmup N] [--only TEXT]
           [--markdown FILE]
       run.py --build BUILD_DIR --machine-folders    (prints each machine's build folder, for make bench)
"""
import argparse
import json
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


def loader(machine):
    """The Wine loader for a program of `machine`: `wine` hands a 64-bit program to a process of its
    own that is no child of the caller, so 64-bit programs start with the 64-bit loader itself."""
    if machine == "x64" and os.path.exists("/usr/lib/wine/wine64"):
        return ["/usr/lib/wine/wine64"]
    return ["wine"]


def thousands(n):
    return format(n, ",").replace(",", " ")


class Edition:
    """One row of the edition list, with the bench's tools of its machine type."""

    def __init__(self, row, machine_folder):
        self.name = row["name"]
        self.machine = row["machine"]
        self.vocabulary = row["vocabulary"]
        self.subsystem = row["subsystem"]
        self.path = row["exe"]
        self.exe = os.path.basename(self.path)
        tools = os.path.join(machine_folder, "bench")
        self.floor_exe = os.path.join(tools, "floor.exe")
        self.imports_exe = os.path.join(tools, "floor-imports.exe")
        self.manifest_exe = os.path.join(tools, "floor-%s.exe" % row["rc"])
        self.stand_in = os.path.join(tools, "jvm.dll")

    @property
    def bench_programs(self):
        """The bench's programs this row runs with."""
        return [self.floor_exe, self.imports_exe, self.manifest_exe, self.stand_in]


class Row:
    """One scenario for one executable: where it lives, what the stand-in must have been handed for
    the figure to count, and what the scenario needs around it."""

    def __init__(self, scenario, label, edition, app_dir, check, fixture=None, parent_env=None, size=None):
        self.scenario = scenario
        self.label = label
        self.edition = edition
        self.exe = edition.exe
        self.app_dir = app_dir
        self.check = check          # record -> None when fine, else the reason it does not count
        self.fixture = fixture      # the registry contents the row needs ("javasoft", "sources"), or None
        # Variables that Wine sets itself for a process started from Unix (the program folders, the
        # profile): the row and its floors are started by cmd.exe with these set instead.
        self.parent_env = parent_env
        self.size = size            # "small" or "large" for the two rows of a growth figure
        self.samples = []           # milliseconds
        self.floor = []             # milliseconds, the floor run next to each sample
        self.imports = []           # milliseconds, the floor with the launcher's system DLLs, likewise
        self.manifest = []          # milliseconds, the floor with the row's application manifest, likewise
        self.by_round = {}          # round -> sample, to take differences between rows of one round
        self.status = None          # None while measuring; else the reason the row shows n/a

    @property
    def app_exe(self):
        return os.path.join(self.app_dir, "App.exe")


# The registry trees the scenarios write; each fixture starts by removing all of them from the view
# it writes. (SOFTWARE\\Wow6432Node\\JavaSoft is the 32-bit view's SOFTWARE\\JavaSoft: a 64-bit
# import that removed it would remove what the 32-bit import has just written.)
FIXTURE_KEYS = ("SOFTWARE\\JavaSoft", "SOFTWARE\\Eclipse Adoptium",
                "SOFTWARE\\AdoptOpenJDK", "SOFTWARE\\Microsoft\\JDK", "SOFTWARE\\Semeru",
                "SOFTWARE\\Azul Systems", "SOFTWARE\\BellSoft")

# Ten installs across the sources read after the JavaSoft install keys: (where, key or folder,
# value name, home, machine, release version or None, development kit). "where" is a registry view
# (32, 64) or "user" for HKEY_CURRENT_USER, "env" for JAVA_HOME, "folder" for a variable's folder.
# The newest of each machine type lies in a folder (TODAY_CHOSEN) and carries the marker; the x86
# rows must pass over the newer x64 one.
TODAY_INSTALLS = (
    (32, "SOFTWARE\\JavaSoft\\JDK\\21.0.5", "JavaHome", "oracle-jdk-21", "x86", "21.0.5", True),
    (64, "SOFTWARE\\JavaSoft\\JRE\\17.0.12", "JavaHome", "oracle-jre-17", "x64", "17.0.12", False),
    (64, "SOFTWARE\\Eclipse Adoptium\\JDK\\17.0.10.7\\hotspot\\MSI", "Path", "temurin-17", "x64", "17.0.10+7", True),
    ("user", "SOFTWARE\\Eclipse Adoptium\\JRE\\21.0.2.13\\hotspot\\MSI", "Path", "temurin-jre-21", "x86", "21.0.2+13", False),
    (32, "SOFTWARE\\Azul Systems\\Zulu\\zulu-17", "InstallationPath", "zulu-17", "x86", "17.0.11", True),
    (64, "SOFTWARE\\BellSoft\\Liberica\\jdk-11", "InstallationPath", "liberica-11", "x64", "11.0.23", True),
    ("env", "JAVA_HOME", None, "zip-jdk", "x86", None, True),
    ("folder", "ProgramW6432\\Eclipse Adoptium", None, "jdk-25.0.1.8-hotspot", "x64", "25.0.1", True),
    ("folder", "ProgramFiles(x86)\\Java", None, "jdk-25", "x86", "25", True),
    ("folder", "USERPROFILE\\.jdks", None, "corretto-21.0.5", "x64", "21.0.5", True),
)
# The homes a row must choose: the newest of each machine type.
TODAY_CHOSEN = ("jdk-25.0.1.8-hotspot", "jdk-25")
# Where the folder variables point, below a scenario's own folder.
FOLDER_VARIABLES = {"ProgramW6432": "pf64", "ProgramFiles": "pf64", "ProgramFiles(x86)": "pf86",
                    "LOCALAPPDATA": "local", "USERPROFILE": "profile"}
# The install folders' vendor names, for the growth row's extra installs.
VENDOR_FOLDERS = ("Java", "Eclipse Adoptium", "Microsoft", "Zulu", "BellSoft", "Amazon Corretto", "Semeru")


class Bench:
    def __init__(self, args):
        self.build = os.path.abspath(args.build)
        self.prefix = os.path.abspath(args.prefix or os.path.join(self.build, "bench-prefix"))
        self.work = os.path.join(self.build, "bench-work")
        self.record = os.path.join(self.work, "record.txt")
        listing = read_editions(self.build)
        self.editions = [Edition(row, listing["machines"][row["machine"]]) for row in listing["editions"]]
        self.machines = sorted({e.machine for e in self.editions})
        self.tools = {e.machine: e for e in self.editions}   # any row of a machine names its tools
        self.env = dict(os.environ)
        self.env.pop("DISPLAY", None)
        self.env.update({
            "WINEPREFIX": self.prefix,
            "WINEARCH": "win64",
            "WINEDEBUG": "-all",
            "BENCH_RECORD": winpath(self.record),
            "BENCH_USER_AREA": winpath(os.path.join(self.work, "user-area")),
        })
        self.rows = []
        self.fixtures = {}
        self.fixture = None         # the fixture in the registry now

    def needed_files(self):
        paths = []
        for e in self.editions:
            paths += [e.path] + e.bench_programs
        return sorted(set(paths))

    # ------------------------------------------------------------------ prefix and registry
    def prefix_script(self, action):
        subprocess.run(["sh", os.path.join(ROOT, "scripts", "wine-prefix.sh"), action, self.prefix, "win64"],
                       check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)

    def reg_import(self, text, name, view):
        """Imports .reg text into one registry view (32 or 64) of the win64 prefix, with the reg.exe of
        that view's own bitness: Wine's 32-bit reg.exe removes a [-key] of a /reg:64 import from the
        32-bit view."""
        path = os.path.join(self.work, name)
        write(path, b"\xff\xfe" + ("Windows Registry Editor Version 5.00\r\n\r\n" + text).encode("utf-16-le"))
        subprocess.run(loader("x64" if view == 64 else "x86") + ["reg", "import", winpath(path), "/reg:%d" % view],
                       env=self.env, check=True,
                       timeout=RUN_TIMEOUT, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)

    @staticmethod
    def clear_text(roots):
        return "".join("[-%s\\%s]\r\n" % (root, key) for root in roots for key in FIXTURE_KEYS) + "\r\n"

    @staticmethod
    def key_text(root, key, values):
        lines = ["[%s\\%s]" % (root, key)]
        lines += ['"%s"="%s"' % (name, value.replace("\\", "\\\\")) for name, value in values]
        return "\r\n".join(lines) + "\r\n\r\n"

    def apply_fixture(self, name):
        """Writes a fixture's keys: {view: .reg text}; each text clears the scenarios' trees first."""
        if self.fixture == name:
            return
        for view, text in sorted(self.fixtures.get(name, {}).items()):
            self.reg_import(text, "%s-%d.reg" % (name or "clear", view), view)
        self.fixture = name

    def clear_registry(self):
        self.fixture = "clear"
        self.reg_import(self.clear_text(("HKEY_LOCAL_MACHINE",)), "clear-32.reg", 32)
        self.reg_import(self.clear_text(("HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER")), "clear-64.reg", 64)

    # ------------------------------------------------------------------ fixtures
    def stand_in_at(self, rel, machine):
        """The stand-in jvm.dll of `machine`, copied to a place below the work folder."""
        path = os.path.join(self.work, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        shutil.copyfile(self.tools[machine].stand_in, path)
        return path

    def app(self, edition, name, lines, files=()):
        app_dir = os.path.join(self.work, edition.name, name)
        os.makedirs(app_dir, exist_ok=True)
        shutil.copyfile(edition.path, os.path.join(app_dir, "App.exe"))
        write(os.path.join(app_dir, "App.lap"), lap(lines))
        for rel in files:
            write(os.path.join(app_dir, rel), b"")
        return app_dir

    def registry_installs(self, machine):
        """200 registered installs of mixed kinds for one machine's registry view: runtimes and
        development kits, with a client VM, a server VM, both or none, under bin\\ or jre\\bin\\.
        Only the newest one's client VM is the stand-in of that machine; every other jvm.dll is an
        empty file that cannot be loaded, so choosing any other install fails the row. A 32-bit
        process sees SOFTWARE\\JavaSoft and its Wow6432Node twin as the same keys; a 64-bit one reads
        the 64-bit view's installs and, through the twin keys, the 32-bit view's."""
        root = os.path.join(self.work, "installs-" + machine)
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
            keys.append((kind, version, home))
        newest = os.path.join(root, "jre-newest")
        self.stand_in_at(os.path.join(newest, "bin", "client", "jvm.dll"), machine)
        write(os.path.join(newest, "bin", "server", "jvm.dll"), b"")
        keys.insert(57, (kinds[0], "1.8.0_400", newest))
        assert len(keys) == 200
        return "".join(self.key_text("HKEY_LOCAL_MACHINE", "SOFTWARE\\JavaSoft\\%s\\%s" % (kind, version),
                                     [("JavaHome", winpath(home))]) for kind, version, home in keys)

    def java_home(self, home, machine, version, jdk, expected=False):
        """A Java home as Java 9 and later lay it out: bin\\server\\jvm.dll (the stand-in of
        `machine`), a release file when `version` is given, bin\\javac.exe for a development kit."""
        dll = self.stand_in_at(os.path.join(home, "bin", "server", "jvm.dll"), machine)
        if version is not None:
            write(os.path.join(home, "release"), 'IMPLEMENTOR="Bench"\r\nJAVA_VERSION="%s"\r\n' % version)
        if jdk:
            write(os.path.join(home, "bin", "javac.exe"), b"")
        if expected:
            write(os.path.join(os.path.dirname(dll), "bench-expected"), b"")

    def today_installs(self, name, extra_folder_installs):
        """The installs of scenario 6 below work/<name>: the ten of TODAY_INSTALLS, and
        `extra_folder_installs` older ones spread over the install folders. Gives the registry
        texts per view and the variables for the row's parent process."""
        base = os.path.join(self.work, name)
        folders = {var: os.path.join(base, sub) for var, sub in FOLDER_VARIABLES.items()}
        for folder in folders.values():
            os.makedirs(folder, exist_ok=True)
        texts = {32: "", 64: ""}
        parent_env = {var: winpath(folder) for var, folder in folders.items()}
        for where, key, value, home_name, machine, version, jdk in TODAY_INSTALLS:
            if where == "folder":
                variable, below = key.split("\\", 1)
                home = os.path.join(folders[variable], below, home_name)
            else:
                home = os.path.join(base, "homes", home_name)
            self.java_home(home, machine, version, jdk, expected=home_name in TODAY_CHOSEN)
            if where == "env":
                parent_env[key] = winpath(home)
            elif where == "user":
                texts[64] += self.key_text("HKEY_CURRENT_USER", key, [(value, winpath(home))])
            elif where != "folder":
                texts[where] += self.key_text("HKEY_LOCAL_MACHINE", key, [(value, winpath(home))])
        places = [(folders[var], "Programs\\" + vendor if var == "LOCALAPPDATA" else vendor)
                  for var in ("ProgramW6432", "ProgramFiles(x86)", "LOCALAPPDATA") for vendor in VENDOR_FOLDERS]
        places.append((folders["USERPROFILE"], ".jdks"))
        for i in range(extra_folder_installs):
            folder, below = places[i % len(places)]
            version = "%d.0.%d" % (8 + i % 14, i) if i % 5 else None
            self.java_home(os.path.join(folder, below, "jdk-extra-%03d" % i), ("x86", "x64")[i % 2], version, i % 3 != 0)
        return texts, parent_env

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
        self.floor_jvm = {m: winpath(self.stand_in_at(os.path.join("jre-" + m, "bin", "client", "jvm.dll"), m))
                          for m in self.machines}
        javasoft = {32: "", 64: ""}
        for machine, view in (("x86", 32), ("x64", 64)):
            if machine in self.machines:
                javasoft[view] = self.registry_installs(machine)
        today10, env10 = self.today_installs("today-10", 0)
        _, env100 = self.today_installs("today-100", 90)
        clear = {32: self.clear_text(("HKEY_LOCAL_MACHINE",)),
                 64: self.clear_text(("HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER"))}
        self.fixtures = {"javasoft": {v: clear[v] + javasoft[v] for v in clear},
                         "sources": {v: clear[v] + today10[v] for v in clear}}
        main = "velto.main.class=com.example.bench.Main"

        def reached(record):
            return None

        def chose_marked(record):
            if record.get("expected") != 1:
                return "JNI_CreateJavaVM of another install than the newest of this machine type"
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

        for edition in self.editions:
            jvm = self.floor_jvm[edition.machine]
            legacy = edition.vocabulary == "legacy"

            def add(scenario, label, name, lines, check, files=(), **kw):
                self.rows.append(Row(scenario, label, edition, self.app(edition, name, lines, files), check, **kw))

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

            # The console rows run the two start-up scenarios only: the rest is the same code.
            if edition.subsystem != "gui":
                continue

            add("3", "registry, 200 installs", "s3-registry", [main], reached, fixture="javasoft")

            for total, groups, folders in ((1000, 2, 5), (10000, 10, 10)):
                name = "s4-%d" % total
                app_dir = os.path.join(self.work, edition.name, name)
                os.makedirs(app_dir, exist_ok=True)
                leaves = self.jar_tree(app_dir, groups, folders, 100)
                if not legacy:
                    lines = [main, "velto.jvm.path=" + jvm, "velto.classpath.jars.dir.recursive=lib"]
                    label = "%s jars, recursive tree" % thousands(total)
                else:
                    # The legacy edition has no recursive key: one entry per folder of the same tree.
                    lines = [main, "velto.jvm.path=" + jvm] + [
                        "velto.classpath.jars.dir=" + leaf.replace("/", "\\") for leaf in leaves]
                    label = "%s jars, %d folders" % (thousands(total), len(leaves))
                add("4", label, name, lines, class_path(total), size="small" if total == 1000 else "large")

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
                add("5", "%s entries" % thousands(total), "s5-%d" % total,
                    lines, options_at_least(options), size="small" if total == 1000 else "large")

            # Today's Java: no JavaSoft install key, the installs in the newer keys, JAVA_HOME and the
            # install folders. The legacy edition reads none of these sources.
            if legacy:
                continue
            add("6", "today's Java, 10 installs", "s6-today-10", [main], chose_marked,
                fixture="sources", parent_env=env10, size="small")
            add("6", "today's Java, 100 installs (93 in folders)", "s6-today-100", [main], chose_marked,
                fixture="sources", parent_env=env100, size="large")

        if only:
            self.rows = [r for r in self.rows if only in "%s %s %s" % (r.scenario, r.label, r.exe)]

    # ------------------------------------------------------------------ running
    def command(self, machine, argv, parent_env):
        """The command line of one run: the program itself, or cmd.exe that sets `parent_env` and
        starts it (the time counts from the program's own creation either way)."""
        if not parent_env:
            return loader(machine) + argv
        sets = "&& ".join("set %s=%s" % kv for kv in sorted(parent_env.items()))
        return loader(machine) + ["cmd", "/c", "%s&& %s" % (sets, " ".join(argv))]

    # What cmd.exe prints when Wine could not create the child process at all (now and then Wine
    # fails to map a new process's shared user data); such a run is started again.
    NOT_STARTED = b"Application could not be started"
    START_ATTEMPTS = 3

    def run_once(self, machine, argv, cwd, parent_env=None, relay=False, not_started_status=None):
        """One process; gives (record dict or None, exit status, stderr text). A run that says Wine
        could not start it, or that ends with `not_started_status` and no record, is started again."""
        env = self.env
        if relay:
            env = dict(env, WINEDEBUG="-all,+relay")
        for _ in range(self.START_ATTEMPTS):
            if os.path.exists(self.record):
                os.remove(self.record)
            try:
                proc = subprocess.run(self.command(machine, argv, parent_env), cwd=cwd, env=env,
                                      stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                      timeout=RUN_TIMEOUT)
                code, err = proc.returncode, proc.stderr.decode("latin-1")
            except subprocess.TimeoutExpired:
                return None, "time-out", ""
            if os.path.exists(self.record):
                break
            if self.NOT_STARTED not in proc.stdout and code != not_started_status:
                break
        record = None
        if os.path.exists(self.record):
            with open(self.record, encoding="latin-1") as f:
                lines = f.read().splitlines()
            if lines:
                record = {k: int(v) for k, v in (kv.split("=") for kv in lines[-1].split())}
        return record, code, err

    def floor_once(self, row, exe):
        """A floor of the row's machine type, started the way the row is."""
        machine = row.edition.machine
        # The floor itself ends with 2, 3 or 4, never 1: status 1 is Wine's 64-bit loader giving up
        # on a start it could not make (silently, under WINEDEBUG=-all).
        record, code, err = self.run_once(machine, [winpath(exe), self.floor_jvm[machine]], self.work, row.parent_env,
                                          not_started_status=1)
        if record is None:
            raise SystemExit("bench: %s did not reach the stand-in (exit %s): %s" % (exe, code, err[-500:]))
        return record["elapsed100ns"] / TICKS_PER_MS

    def row_once(self, row):
        for extra in ("launcher-debug.log",):
            path = os.path.join(row.app_dir, extra)
            if os.path.exists(path):
                os.remove(path)
        record, code, err = self.run_once(row.edition.machine, [winpath(row.app_exe)], row.app_dir, row.parent_env)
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
        _, _, err = self.run_once(row.edition.machine, [winpath(row.app_exe)], row.app_dir, row.parent_env, relay=True)
        for line in err.splitlines():
            box = BOX_RE.search(line)
            if box:
                return "ended with status %s without calling JNI_CreateJavaVM, box: %s" % (code, box.group(1)[:160])
        return "ended with status %s without calling JNI_CreateJavaVM, no message box" % code

    GROWTH_SCENARIOS = ("1", "4", "5", "6")

    def growth_row(self, row):
        """Whether a row runs the growth rounds: the rows of a growth figure, and scenario 1 of an
        executable that has one (its base)."""
        if row.size is not None:
            return True
        return row.scenario == "1" and any(r.edition is row.edition and r.size for r in self.rows)

    def measure(self, rounds, warmup, growth_rounds):
        """Every row for `rounds` rounds; the rows of the growth figures and their base (scenario 1)
        for `growth_rounds` rounds in all: their differences are a few milliseconds in a noise of ten.
        The rows of one registry fixture run together within a round, the fixtures taking turns."""
        rng = random.Random(20261231)
        total = warmup + max(rounds, growth_rounds)
        growth = {id(row) for row in self.rows if self.growth_row(row)}
        names = sorted({row.fixture for row in self.rows if row.fixture})
        for r in range(total):
            order = list(self.rows)
            rng.shuffle(order)
            turn = names[r % len(names):] + names[:r % len(names)] if names else []
            order.sort(key=lambda row: turn.index(row.fixture) if row.fixture else -1)
            for row in order:
                if row.status is not None:
                    continue
                if r >= warmup + rounds and id(row) not in growth:
                    continue
                if row.fixture:
                    self.apply_fixture(row.fixture)
                # The row and the three floors back to back, each in every place of the four in turn.
                runs = [lambda: self.row_once(row), lambda: self.floor_once(row, row.edition.floor_exe),
                        lambda: self.floor_once(row, row.edition.imports_exe),
                        lambda: self.floor_once(row, row.edition.manifest_exe)]
                shift = r % len(runs)
                got = [None] * len(runs)
                for i in range(len(runs)):
                    k = (i + shift) % len(runs)
                    got[k] = runs[k]()
                    if k == 0 and got[0] is None:
                        break
                if got[0] is not None and r >= warmup:
                    row.samples.append(got[0])
                    row.floor.append(got[1])
                    row.imports.append(got[2])
                    row.manifest.append(got[3])
                    row.by_round[r] = got[0]
            sys.stderr.write("\rbench: round %d of %d" % (r + 1, total))
            sys.stderr.flush()
        sys.stderr.write("\n")

    # ------------------------------------------------------------------ report
    GROWTH_UNITS = {"4": ("1 000", "10 000", "jars", "<= 11"), "5": ("1 000", "10 000", "entries", "<= 11"),
                    "6": ("10", "100", "installs", "none set")}

    def report(self, markdown_path, rounds, growth_rounds):
        def ms(x):
            return "%.2f" % x

        header = ["Scenario", "Executable", "Runs", "Median ms", "Min ms", "Max ms",
                  "Floor median ms", "Floor min ms", "Floor max ms", "Ratio",
                  "Floor+manifest median ms", "Ratio to floor+manifest",
                  "Floor+DLLs median ms", "Ratio to floor+DLLs"]
        table = []
        for row in self.rows:
            name = "%s %s" % (row.scenario, row.label)
            if row.status is not None or not row.samples:
                table.append([name, row.exe, "", "n/a", "", "", "", "", "", "", "", "", "", row.status or "no samples"])
                continue
            med, fmed = statistics.median(row.samples), statistics.median(row.floor)
            imed, mmed = statistics.median(row.imports), statistics.median(row.manifest)
            table.append([name, row.exe, str(len(row.samples)), ms(med), ms(min(row.samples)), ms(max(row.samples)),
                          ms(fmed), ms(min(row.floor)), ms(max(row.floor)), "%.3f" % (med / fmed),
                          ms(mmed), "%.3f" % (med / mmed), ms(imed), "%.3f" % (med / imed)])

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
        for edition in self.editions:
            mine = [r for r in self.rows if r.edition is edition]
            base = [r for r in mine if r.scenario == "1"]
            for scenario, (small_n, large_n, unit, target) in sorted(self.GROWTH_UNITS.items()):
                small = [r for r in mine if r.scenario == scenario and r.size == "small"]
                large = [r for r in mine if r.scenario == scenario and r.size == "large"]
                if not small or not large:
                    continue
                sizes = "%s / %s %s" % (small_n, large_n, unit)
                d1 = differences(small[0], base[0]) if base else []
                d10 = differences(large[0], base[0]) if base else []
                if not d1 or not d10:
                    growth.append([scenario, edition.exe, sizes, "n/a", "n/a", "n/a", "", target])
                    continue
                o1, o10 = statistics.median(d1), statistics.median(d10)
                if o1 <= 0:
                    growth.append([scenario, edition.exe, sizes, ms(o1), ms(o10),
                                   "n/a (no overhead at %s %s)" % (small_n, unit), "", target])
                    continue
                low, high = spread(d1, d10)
                growth.append([scenario, edition.exe, sizes, ms(o1), ms(o10), "%.2f" % (o10 / o1),
                               "%.1f to %s" % (low, "%.1f" % high if high != float("inf") else "inf"), target])

        sizes = []
        shipped = [e.path for e in self.editions] + [tool_path(self.build)]
        tools = sorted({p for e in self.editions for p in e.bench_programs})
        for path in shipped + tools:
            shown = os.path.relpath(path, os.path.dirname(self.build) if path in shipped[-1:] else self.build)
            if not os.path.exists(path):
                sizes.append([shown, "n/a", "", "not built"])
                continue
            size = os.path.getsize(path)
            limit = ("yes" if size <= SIZE_LIMIT else "NO") if path in shipped else "(bench tool)"
            sizes.append([shown, str(size), "%.1f" % (size / 1024.0), limit])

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

        growth_head = ["Scenario", "Executable", "Sizes", "Overhead, smaller ms", "Overhead, larger ms",
                       "Factor", "Factor, 90 % of resamples", "Factor target"]
        size_head = ["File", "Bytes", "KB", "At most 200 KB"]
        print()
        print("Time from process creation to JNI_CreateJavaVM, %d rounds, %d for the growth rows and their "
              "scenario 1 (ratio targets: <= 1.05 for scenarios 1 and 2 of the GUI rows, <= 1.5 for "
              "scenario 6 with 10 installs):" % (rounds, growth_rounds))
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


def read_editions(build):
    path = os.path.join(build, "editions.json")
    if not os.path.exists(path):
        raise SystemExit("bench: %s is missing; configure the build first (make bench)" % path)
    with open(path) as f:
        return json.load(f)


def tool_path(build):
    """The companion tool as shipped (dist/), else as the main tree built it."""
    shipped = os.path.join(ROOT, "dist", "launcher-tool.exe")
    return shipped if os.path.exists(shipped) else os.path.join(build, "src", "tools", "launcher-tool.exe")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True)
    parser.add_argument("--prefix")
    parser.add_argument("--rounds", type=int, default=int(os.environ.get("BENCH_ROUNDS", "21")))
    parser.add_argument("--growth-rounds", type=int, default=None,
                        help="rounds of the growth rows and their scenario 1 (default: five times --rounds)")
    parser.add_argument("--warmup", type=int, default=2)
    parser.add_argument("--only", help="run only rows whose scenario, label or executable contains this text")
    parser.add_argument("--markdown", help="also write the tables as Markdown to this file")
    parser.add_argument("--machine-folders", action="store_true",
                        help="print the build folder of each machine of the edition list and stop")
    args = parser.parse_args()

    if args.machine_folders:
        print("\n".join(sorted(set(read_editions(os.path.abspath(args.build))["machines"].values()))))
        return
    bench = Bench(args)
    for path in bench.needed_files():
        if not os.path.exists(path):
            raise SystemExit("bench: %s is missing; build it first (make bench)" % path)
    started = time.time()
    bench.prefix_script("start")
    try:
        bench.setup(args.only)
        growth_rounds = args.growth_rounds if args.growth_rounds is not None else 5 * args.rounds
        bench.measure(args.rounds, args.warmup, growth_rounds)
        bench.clear_registry()
    finally:
        bench.prefix_script("stop")
    bench.report(args.markdown, args.rounds, max(args.rounds, growth_rounds))
    print("\n(%.0f s)" % (time.time() - started))


if __name__ == "__main__":
    main()
