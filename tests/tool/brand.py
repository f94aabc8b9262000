#!/usr/bin/env python3
"""`launcher-tool brand` end to end under Wine: brands copies of each given launcher, reads the
icon group, the icons and the version information back with a PE reader of its own, runs the
branded copy against the stand-in jvm.dll, and checks every refusal leaves the file as it was.

Usage: brand.py --tool launcher-tool.exe --build BUILD_DIR --exe launcher.exe [launcher64.exe ...]
"""
import argparse
import fcntl
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from run import run_captured  # noqa: E402
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
I386 = 0x14C


# ---------------------------------------------------------------- Wine

def winpath(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def wine_env(extra=None):
    env = dict(os.environ)
    env.setdefault("WINEPREFIX", os.path.join(ROOT, "build", "wineprefix"))
    env["WINEPREFIX"] = os.path.abspath(env["WINEPREFIX"])
    env["WINEARCH"] = "win64"
    env["WINEDEBUG"] = "-all"
    env.pop("DISPLAY", None)
    env.setdefault("LANG", "C.UTF-8")
    env.update(extra or {})
    return env


def ensure_prefix():
    prefix = wine_env()["WINEPREFIX"]
    os.makedirs(os.path.dirname(prefix), exist_ok=True)
    with open(prefix + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        subprocess.run(["sh", os.path.join(ROOT, "scripts", "wine-prefix.sh"), "start", prefix, "win64"],
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=300, check=True)


class Result:
    def __init__(self, p):
        self.exit = p.returncode
        self.stdout = p.stdout
        self.out = p.stdout.decode("utf-8")
        self.err = p.stderr.decode("utf-8", "replace")

    def __repr__(self):
        return "exit %d\n     stdout: %r\n     stderr: %r" % (self.exit, self.out[-1500:], self.err[-1500:])


def wine(program, args, cwd, env=None):
    # The e2e runner's start: output in files, not pipes, and a start Wine could not make tried again.
    code, out, err = run_captured(["wine", program] + list(args), cwd, wine_env(env))
    return Result(subprocess.CompletedProcess([program], code, out, err))


# ---------------------------------------------------------------- files

def dib(width, fill):
    """An icon image as a DIB: BITMAPINFOHEADER, 32-bit pixels, the AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * width, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + bytes([fill]) * (width * width * 4) + bytes(width * ((width + 31) // 32) * 4)


def png(width):
    return b"\x89PNG\r\n\x1a\n" + struct.pack(">I", width) + bytes(40)


def ico(widths):
    images = [png(w) if w >= 256 else dib(w, 0x10 + i) for i, w in enumerate(widths)]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for w, data in zip(widths, images):
        out += struct.pack("<BBBBHHII", w & 0xFF, w & 0xFF, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


class Pe:
    """The resources, machine and security directory of a PE32 or PE32+ file."""

    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        assert data[pe:pe + 4] == b"PE\0\0", "no PE signature"
        self.machine, nsec = struct.unpack_from("<HH", data, pe + 4)
        opt_size = struct.unpack_from("<H", data, pe + 20)[0]
        opt = pe + 24
        plus = struct.unpack_from("<H", data, opt)[0] == 0x20B
        self.dirs_at = opt + (112 if plus else 96)
        rsrc_rva = struct.unpack_from("<I", data, self.dirs_at + 2 * 8)[0]
        self.security = struct.unpack_from("<II", data, self.dirs_at + 4 * 8)
        self.sections = []
        for i in range(nsec):
            vsize, va, rawsize, rawptr = struct.unpack_from("<IIII", data, opt + opt_size + 40 * i + 8)
            self.sections.append((va, max(vsize, rawsize), rawptr))
        self.resources = {}  # (type, name, language) -> bytes
        if rsrc_rva:
            self._walk(self.offset(rsrc_rva))

    def offset(self, rva):
        for va, size, raw in self.sections:
            if va <= rva < va + size:
                return rva - va + raw
        raise AssertionError("rva %x outside every section" % rva)

    def _walk(self, base):
        def entries(d):
            named, ids = struct.unpack_from("<HH", self.data, base + d + 12)
            for i in range(named + ids):
                yield struct.unpack_from("<II", self.data, base + d + 16 + 8 * i)

        def name(n):
            if not n & 0x80000000:
                return n
            at = base + (n & 0x7FFFFFFF)
            length = struct.unpack_from("<H", self.data, at)[0]
            return self.data[at + 2:at + 2 + 2 * length].decode("utf-16-le")

        for tid, tdir in entries(0):
            for nid, ndir in entries(tdir & 0x7FFFFFFF):
                for lid, entry in entries(ndir & 0x7FFFFFFF):
                    rva, size = struct.unpack_from("<II", self.data, base + entry)
                    self.resources[(tid, name(nid), lid)] = self.data[self.offset(rva):self.offset(rva) + size]

    def of_type(self, t):
        return {(n, l): d for (tt, n, l), d in self.resources.items() if tt == t}

    def group(self):
        """(name, language, [(width, height, bits, size, id)]) of the only icon group."""
        groups = self.of_type(RT_GROUP_ICON)
        assert len(groups) == 1, "expected one icon group, found %r" % list(groups)
        (n, l), d = next(iter(groups.items()))
        reserved, kind, count = struct.unpack_from("<HHH", d, 0)
        assert (reserved, kind, len(d)) == (0, 1, 6 + 14 * count), "icon group header %r" % d[:6]
        rows = [struct.unpack_from("<BBBBHHIH", d, 6 + 14 * i) for i in range(count)]
        return n, l, [(r[0], r[1], r[5], r[6], r[7]) for r in rows]

    def version(self):
        """(language, fixed file version, fixed product version, {key: value}, translation bytes)."""
        (entries,) = [self.of_type(RT_VERSION)]
        assert len(entries) == 1, "expected one version resource, found %r" % list(entries)
        (_n, lang), d = next(iter(entries.items()))
        strings, translation = {}, None

        def node(at):
            length, vlen, vtype = struct.unpack_from("<HHH", d, at)
            end = at + length
            k = at + 6
            while d[k:k + 2] != b"\0\0":
                k += 2
            key = d[at + 6:k].decode("utf-16-le")
            v = (k + 2 + 3) & ~3
            vbytes = vlen * 2 if vtype == 1 else vlen
            value = d[v:v + vbytes]
            children, c = [], (v + vbytes + 3) & ~3
            while c < end:
                child = node(c)
                children.append(child)
                c = (c + child[3] + 3) & ~3
            return key, value, children, length

        key, fixed, children, length = node(0)
        assert key == "VS_VERSION_INFO" and length == len(d), (key, length, len(d))
        sig, _sv, fms, fls, pms, pls = struct.unpack_from("<IIIIII", fixed, 0)
        assert sig == 0xFEEF04BD, hex(sig)
        for k, _v, kids, _l in children:
            if k == "StringFileInfo":
                for table_key, _tv, items, _tl in kids:
                    assert table_key == "040904b0", table_key
                    for sk, sv, _sc, _sl in items:
                        strings[sk] = sv.decode("utf-16-le").rstrip("\0")
            elif k == "VarFileInfo":
                translation = kids[0][1]

        def dotted(ms, ls):
            return "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)

        return lang, dotted(fms, fls), dotted(pms, pls), strings, translation


def signed_copy(data):
    """The file with a (dummy) signature appended and named by the security data directory."""
    pe = Pe(data)
    out = bytearray(data) + bytes(16)
    struct.pack_into("<II", out, pe.dirs_at + 4 * 8, len(data), 16)
    return bytes(out)


# ---------------------------------------------------------------- checks

class Case:
    def __init__(self, exe, tool, build):
        self.exe_src, self.tool, self.build = exe, tool, build
        self.dir = tempfile.mkdtemp(prefix="brand-", dir="/tmp")
        self.exe = os.path.join(self.dir, "App.exe")
        shutil.copyfile(exe, self.exe)

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)
        return self.path(name)

    def read(self, name="App.exe"):
        with open(self.path(name), "rb") as f:
            return f.read()

    def brand(self, *args):
        return wine(self.tool, ["brand"] + list(args), cwd=self.dir)

    def leftovers(self):
        return sorted(f for f in os.listdir(self.dir) if f.lower().endswith(".tmp"))

    def close(self):
        if not os.environ.get("E2E_KEEP"):
            shutil.rmtree(self.dir, ignore_errors=True)


def ensure(condition, what):
    if not condition:
        raise AssertionError(what)


def stand_in(build):
    for base, _dirs, files in os.walk(os.path.join(build, "tests", "fakes")):
        if "jvm.dll" in files:
            return os.path.join(base, "jvm.dll")
    raise AssertionError("stand-in jvm.dll not built under %s/tests/fakes" % build)


def expect_branded(case, before, widths, strings, file_version, product_version):
    """The branded App.exe holds exactly the icon's images and the expected version information."""
    after = Pe(case.read())
    old_name, old_lang, _rows = before.group()
    name, lang, rows = after.group()
    ensure((name, lang) == (old_name, old_lang), "icon group %r/%x, was %r/%x" % (name, lang, old_name, old_lang))
    images = ico(widths)
    icons = after.of_type(RT_ICON)
    ensure(sorted(n for n, _l in icons) == sorted(r[4] for r in rows),
           "icon images %r, the group names %r" % (sorted(icons), [r[4] for r in rows]))
    ensure(len(rows) == len(widths), "%d images in the group, expected %d" % (len(rows), len(widths)))
    for i, (w, h, bits, size, rid) in enumerate(rows):
        width, _h, _c, _r, _p, _b, isize, ioffset = struct.unpack_from("<BBBBHHII", images, 6 + 16 * i)
        ensure((w, h, bits, size) == (width, width, 32, isize), "group row %d: %r" % (i, rows[i]))
        ensure(icons[(rid, lang)] == images[ioffset:ioffset + isize], "icon %d holds other bytes" % rid)
    vlang, fv, pv, got, translation = after.version()
    _bl, _bfv, _bpv, _bstrings, before_translation = before.version()
    ensure(vlang == 0x409, "version information in language %x" % vlang)
    ensure((fv, pv) == (file_version, product_version), "fixed versions %s / %s" % (fv, pv))
    ensure(got == strings, "version strings\n       %r\n     expected\n       %r" % (got, strings))
    ensure(translation == before_translation, "translation %r, was %r" % (translation, before_translation))
    ensure(after.of_type(RT_MANIFEST) == before.of_type(RT_MANIFEST), "the manifest changed")
    others = {k: v for k, v in after.resources.items() if k[0] not in (RT_ICON, RT_GROUP_ICON, RT_VERSION)}
    ensure(others == {k: v for k, v in before.resources.items() if k[0] not in (RT_ICON, RT_GROUP_ICON, RT_VERSION)},
           "other resources changed")
    ensure(case.leftovers() == [], "temporary files left: %r" % case.leftovers())


def built_strings(pe):
    return pe.version()[3]


def brand_and_rebrand(case):
    before = Pe(case.read())
    built = built_strings(before)
    ensure(built.get("ProductName") == "Java Application Launcher" and built.get("LauncherEdition"),
           "the build's launcher lacks its product name or marker: %r" % built)
    case.write("app.ico", ico([16, 24, 32, 48, 256]))
    r = case.brand("App.exe", "--icon", "app.ico", "--name", "Café ☕ App", "--version", "2.1",
                   "--company", "Example Ltd", "--copyright", "© 2024 Example Ltd", "--description", "Café tool")
    ensure(r.exit == 0 and r.err == "", "brand failed: %r" % r)
    want = dict(built)
    want.update({"ProductName": "Café ☕ App", "FileVersion": "2.1.0.0", "ProductVersion": "2.1.0.0",
                 "CompanyName": "Example Ltd", "LegalCopyright": "© 2024 Example Ltd",
                 "FileDescription": "Café tool", "OriginalFilename": "App.exe"})
    expect_branded(case, before, [16, 24, 32, 48, 256], want, "2.1.0.0", "2.1.0.0")
    # Piped output is UTF-8 text for people.
    ensure(r.out.startswith("App.exe: branded\n  icon images: 16x16 32-bit, 24x24 32-bit, 32x32 32-bit, "
                            "48x48 32-bit, 256x256 32-bit\n"), "stdout %r" % r.out)
    ensure("    ProductName: Café ☕ App\n".encode("utf-8") in r.stdout, "stdout %r" % r.stdout)

    # Branded again, with fewer images and only a new version: the other values stay.
    case.write("small.ico", ico([32]))
    r = case.brand("App.exe", "--icon", "small.ico", "--version", "3.0.1.65535", "--json")
    ensure(r.exit == 0 and r.err == "", "second brand failed: %r" % r)
    want.update({"FileVersion": "3.0.1.65535", "ProductVersion": "3.0.1.65535"})
    expect_branded(case, before, [32], want, "3.0.1.65535", "3.0.1.65535")
    found = json.loads(r.out)
    ensure(found["ok"] is True and found["command"] == "brand" and found["file"] == "App.exe", found)
    ensure(found["icon"] == ["32x32 32-bit"], found)
    ensure(found["fileVersion"] == "3.0.1.65535" and found["strings"] == want, found)


def branded_still_runs(case):
    # The stand-in of the launcher's own machine; the 64-bit one is built in the x64 sub-build.
    build = case.build if Pe(case.read()).machine == I386 else os.path.join(case.build, "x64")
    case.write("app.ico", ico([16, 32]))
    r = case.brand("App.exe", "--icon", "app.ico", "--name", "App")
    ensure(r.exit == 0, "brand failed: %r" % r)
    jvm = os.path.join(case.dir, "java", "bin", "client", "jvm.dll")
    os.makedirs(os.path.dirname(jvm))
    shutil.copyfile(stand_in(build), jvm)
    case.write("App.lap", ("velto.main.class=com.example.App\nvelto.jvm.path=%s\n" % winpath(jvm)).encode())
    run = wine(case.exe, ["one"], cwd=case.dir, env={"STANDIN_RECORD": winpath(case.path("record.txt"))})
    ensure(run.exit == 0, "the branded launcher failed: %r" % run)
    record = case.read("record.txt").decode("ascii").splitlines() if os.path.exists(case.path("record.txt")) else []
    ensure("jvm CallStaticVoidMethod com/example/App main thread=main" in record and "jvm main-return" in record
           and record[-1:] == ["jvm DestroyJavaVM end"], "the stand-in recorded %r" % record)


def refusals(case):
    original = case.read()
    good_icon = ico([16, 32])
    whole = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 16, 16, 0, 0, 1, 32, 2000, 22) + dib(16, 1)
    rows = [
        # (what, file to brand, its bytes, icon bytes, expected reason, which file the message names)
        ("not a launcher: no version information", "Tool.exe", open(case.tool, "rb").read(), good_icon,
         "not a launcher of this kind: its version information names neither the product "
         "\"Java Application Launcher\" nor a LauncherEdition", "exe"),
        ("not a launcher: not an executable", "Text.exe", b"MZ just text\r\n" * 20, good_icon,
         "not a Windows executable", "exe"),
        ("signed", "Signed.exe", signed_copy(original), good_icon,
         "it is signed, and branding would break the signature: brand the launcher first, then sign it", "exe"),
        ("icon truncated", "App.exe", original, good_icon[:len(good_icon) // 2],
         "image 2 of 2 lies outside the icon file", "icon"),
        ("icon image size past the end", "App.exe", original, whole,
         "image 1 of 1 lies outside the icon file (offset 22, 2000 bytes, file of %d bytes)" % len(whole), "icon"),
        ("icon with a wrong header", "App.exe", original, b"BM" + good_icon[2:],
         "not an icon file: its header is not that of a .ico", "icon"),
        ("cursor file as icon", "App.exe", original, good_icon[:2] + b"\x02\x00" + good_icon[4:],
         "not an icon file: its header is not that of a .ico", "icon"),
        ("icon with zero images", "App.exe", original, struct.pack("<HHH", 0, 1, 0),
         "the icon file holds no images", "icon"),
        ("icon header cut", "App.exe", original, good_icon[:5], "the icon file ends inside its header", "icon"),
    ]
    failures = []
    for what, name, data, icon, reason, named in rows:
        case.write(name, data)
        case.write("bad.ico", icon)
        for args in ([], ["--json"]):
            r = case.brand(name, "--icon", "bad.ico", *args)
            file = name if named == "exe" else "bad.ico"
            message = "launcher-tool brand: %s: %s" % (file, reason)
            problems = []
            if r.exit != 1:
                problems.append("exit %d" % r.exit)
            if not r.err.startswith(message) or r.err.count("\n") != 1:
                problems.append("stderr %r, expected %r" % (r.err, message))
            if args:
                try:
                    found = json.loads(r.out)
                    if found["ok"] is not False or found["error"]["file"] != file or \
                            not found["error"]["reason"].startswith(reason):
                        problems.append("JSON %r" % found)
                except ValueError:
                    problems.append("stdout is no JSON: %r" % r.out)
            elif r.out:
                problems.append("stdout %r" % r.out)
            if case.read(name) != data:
                problems.append("%s changed" % name)
            if case.leftovers():
                problems.append("temporary files left: %r" % case.leftovers())
            if problems:
                failures.append("%s%s: %s" % (what, " --json" if args else "", "; ".join(problems)))
    ensure(not failures, "\n     ".join(failures))


def usage_errors(case):
    case.write("app.ico", ico([16]))
    original = case.read()
    for args, message in [
        (["App.exe", "--icon", "app.ico", "--version", "1.2.3.4.5"],
         "launcher-tool brand: --version: \"1.2.3.4.5\" is not a version A.B.C.D"),
        (["App.exe", "--icon", "app.ico", "--version", "70000"],
         "launcher-tool brand: --version: \"70000\" is not a version A.B.C.D"),
        (["App.exe"], "launcher-tool brand: brand needs --icon FILE.ico"),
        (["App.exe", "--icon", "app.ico", "--nmae", "X"], "launcher-tool brand: unknown option --nmae"),
    ]:
        r = case.brand(*args)
        ensure(r.exit == 2 and r.err.startswith(message) and "Usage: launcher-tool brand EXE" in r.err
               and r.out == "", "%r: %r" % (args, r))
    ensure(case.read() == original, "a usage error changed App.exe")
    for args in ([], ["--help"]):
        r = wine(case.tool, args, cwd=case.dir)
        ensure(r.exit == 0 and r.out.startswith("Usage: launcher-tool COMMAND") and "  brand EXE --icon" in r.out,
               "%r: %r" % (args, r))


CHECKS = [("brand, read back, brand again", brand_and_rebrand),
          ("the branded launcher still runs", branded_still_runs),
          ("refusals leave the file as it was", refusals),
          ("usage errors", usage_errors)]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tool", required=True)
    ap.add_argument("--build", required=True)
    ap.add_argument("--exe", required=True, nargs="+")
    a = ap.parse_args()
    os.environ["WINEPREFIX"] = wine_env()["WINEPREFIX"]
    ensure_prefix()
    passed = failed = skipped = 0
    for exe in a.exe:
        label = os.path.basename(exe)
        for name, check in CHECKS:
            case = Case(exe, os.path.abspath(a.tool), os.path.abspath(a.build))
            try:
                note = check(case)
                if note:
                    skipped += 1
                    print("skip %s [%s]: %s" % (name, label, note))
                else:
                    passed += 1
                    print("ok   %s [%s]" % (name, label))
            except AssertionError as e:
                failed += 1
                print("FAIL %s [%s]\n     %s" % (name, label, e))
            except Exception:
                failed += 1
                print("FAIL %s [%s]\n%s" % (name, label, traceback.format_exc()))
            finally:
                case.close()
    print("%d passed, %d failed, %d skipped" % (passed, failed, skipped))
    return 1 if failed or passed == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
