#!/usr/bin/env python3
"""Checks a built executable's PE header, imports and resources as a user's tools would see them.

Usage: check_pe.py --editions build/editions.json --edition NAME
       check_pe.py --exe launcher-tool.exe --machine x86 --subsystem console --windows 5.1 --text wide

Everything expected comes from the row of the edition list: machine, subsystem and its version,
text width (a narrow row imports no wide calls) and resource script (the legacy one carries a
manifest without an execution level, every other one asInvoker). A program outside the list
(the companion tool) gives those fields itself and carries no resources of its own.
"""
import argparse
import json
import re
import struct
import subprocess
import sys

# Wide calls made by the compiler's own run-time support, not by the launcher: the thread-model
# code behind exceptions creates an unnamed semaphore (no text passes through it).
RUNTIME_WIDE = {"CreateSemaphoreW"}

# Calls that Windows XP lacks, which an executable declaring 5.1 or 4.0 must not import (the
# compilers' posix thread model brings in the first one).
AFTER_XP = {"GetTickCount64", "InitializeCriticalSectionEx", "FlsAlloc", "FlsFree", "FlsGetValue",
            "FlsSetValue", "InitOnceExecuteOnce", "InitializeSRWLock", "AcquireSRWLockExclusive",
            "InitializeConditionVariable", "SleepConditionVariableCS", "GetSystemTimePreciseAsFileTime",
            "CreateSymbolicLinkW", "GetFileInformationByHandleEx", "GetErrorMode", "SetDllDirectoryW"}

# What the full editions' manifest declares besides the execution level, because the JVM in the
# process takes its process-wide settings from it: the Windows versions from Vista to 10/11, DPI
# awareness, common controls 6 and long paths.
MANIFEST_ELEMENTS = [
    rb'<supportedOS Id="\{e2011457-1546-43c5-a5fe-008deee3d3f0\}"/>',
    rb'<supportedOS Id="\{35138b9a-5d96-4fbd-8e2d-a2440225f93a\}"/>',
    rb'<supportedOS Id="\{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38\}"/>',
    rb'<supportedOS Id="\{1f676c76-80e1-4239-95bb-83d0f6d0da78\}"/>',
    rb'<supportedOS Id="\{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a\}"/>',
    rb'<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>',
    rb'<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, PerMonitor</dpiAwareness>',
    rb'<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>',
    rb'name="Microsoft\.Windows\.Common-Controls" version="6\.0\.0\.0"',
]

SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "advapi32.dll", "shell32.dll", "msvcrt.dll"}


def resource_types(data):
    """The type IDs of the resource directory and the bytes of the manifest (type 24, id 1)."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    nsec = struct.unpack_from("<H", data, pe + 6)[0]
    opt = pe + 24
    # The data directories follow a longer optional header in a PE32+ image.
    directories = opt + (112 if struct.unpack_from("<H", data, opt)[0] == 0x20B else 96)
    rsrc_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
    sections = []
    sec = opt + struct.unpack_from("<H", data, pe + 20)[0]
    for i in range(nsec):
        vsize, va, rawsize, rawptr = struct.unpack_from("<IIII", data, sec + 40 * i + 8)
        sections.append((va, max(vsize, rawsize), rawptr))

    def off(rva):
        for va, size, raw in sections:
            if va <= rva < va + size:
                return rva - va + raw
        raise ValueError("rva %x outside every section" % rva)

    base = off(rsrc_rva)

    def entries(dir_off):
        names, ids = struct.unpack_from("<HH", data, dir_off + 12)
        for i in range(names + ids):
            name, value = struct.unpack_from("<II", data, dir_off + 16 + 8 * i)
            yield name, value

    types, manifest = {}, None
    for tid, tval in entries(base):
        types[tid] = 0
        for nid, nval in entries(base + (tval & 0x7FFFFFFF)):
            types[tid] += 1
            for _lid, lval in entries(base + (nval & 0x7FFFFFFF)):
                rva, size = struct.unpack_from("<II", data, base + lval)
                if tid == 24 and nid == 1:
                    manifest = data[off(rva):off(rva) + size]
    return types, manifest


# The wide forms of the system's calls: a Win32 name ending in W where an A form is its pair, and
# the C run time's wide calls (_wfsopen, _wgetcwd, wcslen, fputws, ...).
WIDE_WIN32 = re.compile(r"[a-z0-9]W$")
WIDE_CRT = re.compile(r"^(_w(?!rite$|ait$)|_?wcs|_?wmem|isw|tow|fputw|fgetw|_?[a-z]*wprintf|_?[a-z]*wscanf)")


def imports(dump):
    """(dll, function) for every imported name."""
    out, dll = [], None
    for line in dump.splitlines():
        m = re.match(r"\s*DLL Name: (\S+)", line)
        if m:
            dll = m.group(1).lower()
            continue
        m = re.match(r"\s+[0-9a-f]+\s+\d+\s+(\S+)$", line)
        if m and dll:
            out.append((dll, m.group(1)))
    return out


MACHINES = {
    "x86": ("i686-w64-mingw32-objdump", "(PE32)", "pei-i386"),
    "x64": ("x86_64-w64-mingw32-objdump", "(PE32+)", "pei-x86-64"),
}
SUBSYSTEMS = {"gui": r"Subsystem\s+00000002\s+\(Windows GUI\)", "console": r"Subsystem\s+00000003\s+\(Windows CUI\)"}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--editions")
    ap.add_argument("--edition")
    ap.add_argument("--exe")
    ap.add_argument("--machine", choices=sorted(MACHINES))
    ap.add_argument("--subsystem", choices=sorted(SUBSYSTEMS))
    ap.add_argument("--windows")
    ap.add_argument("--text", choices=["wide", "narrow"])
    ap.add_argument("--max-size", type=int, default=200 * 1024)
    a = ap.parse_args()
    if a.edition:
        row = next(e for e in json.load(open(a.editions))["editions"] if e["name"] == a.edition)
        a.exe = row["exe"]
    else:
        if not (a.exe and a.machine and a.subsystem and a.windows and a.text):
            ap.error("give --editions and --edition, or --exe with --machine, --subsystem, --windows and --text")
        row = {"name": None, "rc": None, "machine": a.machine, "subsystem": a.subsystem,
               "windows": a.windows, "text": a.text}
    failures = []
    objdump, pe_kind, file_format = MACHINES[row["machine"]]
    dump = subprocess.run([objdump, "-p", a.exe], capture_output=True, text=True, check=True).stdout
    if pe_kind not in dump or not re.search(r"file format %s\b" % re.escape(file_format), dump):
        failures.append("not a %s %s image" % (pe_kind, file_format))
    if not re.search(SUBSYSTEMS[row["subsystem"]], dump):
        failures.append("not a Windows %s executable" % row["subsystem"])
    major, minor = row["windows"].split(".")
    if not re.search(r"MajorSubsystemVersion\s+%s\n" % major, dump) or \
       not re.search(r"MinorSubsystemVersion\s+%s\n" % minor, dump):
        failures.append("subsystem version is not %s" % row["windows"])
    dlls = {d.lower() for d in re.findall(r"DLL Name: (\S+)", dump)}
    if not dlls or not dlls <= SYSTEM_DLLS:
        failures.append("imports from non-system DLLs: %s" % sorted(dlls - SYSTEM_DLLS))
    late = sorted(f for _d, f in imports(dump) if f in AFTER_XP)
    if late:
        failures.append("imports calls Windows XP lacks: %s" % ", ".join(late))
    if row["text"] == "narrow":
        names = imports(dump)
        if not names:
            failures.append("no imported names found")
        wide = sorted("%s!%s" % (d, f) for d, f in names
                      if f not in RUNTIME_WIDE and
                      (WIDE_WIN32.search(f) or (d == "msvcrt.dll" and WIDE_CRT.search(f))))
        if wide:
            failures.append("imports wide forms: %s" % ", ".join(wide))
    data = open(a.exe, "rb").read()
    if len(data) > a.max_size:
        failures.append("%d bytes, more than %d" % (len(data), a.max_size))
    if row["rc"] is not None:
        failures += resource_failures(data, row)
    for f in failures:
        print("FAIL " + f)
    print("%s: %d bytes, imports %s" % (a.exe, len(data), ", ".join(sorted(dlls))))
    print("%d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
    return 1 if failures else 0


def resource_failures(data, row):
    """What the icon group, manifest and version information of a row's executable lack."""
    failures = []
    manifest_level = "none" if row["rc"] == "legacy-launcher" else "asInvoker"
    types, manifest = resource_types(data)
    if types.get(14) != 1:
        failures.append("expected one icon group, found %s" % types.get(14))
    if 3 not in types:
        failures.append("no icon image")
    if 16 not in types:
        failures.append("no version information")
    if manifest is None:
        failures.append("no application manifest")
    else:
        level = re.search(rb'requestedExecutionLevel\s+level="([^"]+)"', manifest)
        if manifest_level == "none":
            if level:
                failures.append("manifest requests an execution level")
        else:
            if not level or level.group(1).decode() != manifest_level:
                failures.append("manifest does not request %s" % manifest_level)
            for element in MANIFEST_ELEMENTS:
                if not re.search(element, re.sub(rb"\s+", b" ", manifest)):
                    failures.append("manifest lacks %s" % element.decode())
    version_block = data.find("ProductName".encode("utf-16-le"))
    if version_block < 0 or data.find("FileDescription".encode("utf-16-le")) < 0:
        failures.append("version information lacks product name or file description")
    if data.find(("%s.exe" % row["name"]).encode("utf-16-le") + b"\0\0") < 0:
        failures.append("version information does not name %s.exe" % row["name"])
    return failures


if __name__ == "__main__":
    sys.exit(main())
