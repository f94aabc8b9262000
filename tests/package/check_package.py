#!/usr/bin/env python3
"""Checks the release package as a user unpacks it, and dist/example as a user ships it.

Usage: check_package.py --zip dist/launcher-V.zip --version V --dist dist
       --editions build/editions.json [--jar]
"""
import argparse
import json
import os
import struct
import sys
import zipfile

# Class files compiled for Java 8 carry major version 52.
JAVA8_MAJOR = 52


def class_major(data):
    magic, _minor, major = struct.unpack(">IHH", data[:8])
    return major if magic == 0xCAFEBABE else None


def check_jar(data, failures, where):
    import io
    with zipfile.ZipFile(io.BytesIO(data)) as jar:
        names = jar.namelist()
        cls = "com/example/hello/Hello.class"
        if cls not in names:
            failures.append("%s: no %s" % (where, cls))
            return
        major = class_major(jar.read(cls))
        if major != JAVA8_MAJOR:
            failures.append("%s: %s has class version %s, not %d (Java 8)" % (where, cls, major, JAVA8_MAJOR))
        manifest = jar.read("META-INF/MANIFEST.MF").decode("utf-8", "replace")
        if "Main-Class: com.example.hello.Hello" not in manifest:
            failures.append("%s: manifest names no main class" % where)


def check_lap(data, failures, where):
    if b"\r\n" not in data or data.replace(b"\r\n", b"").find(b"\n") >= 0:
        failures.append("%s: line ends are not CR LF throughout" % where)
    if data.startswith(b"\xef\xbb\xbf"):
        failures.append("%s: starts with a byte-order mark, which would spoil its first line" % where)
    try:
        data.decode("ascii")
    except UnicodeDecodeError:
        failures.append("%s: not plain ASCII" % where)
    keys = [line.split(b"=", 1)[0].strip() for line in data.splitlines()
            if line.strip() and not line.strip().startswith(b"#")]
    for key in (b"velto.main.class", b"velto.classpath.jars.dir", b"velto.memory.max.available.percent",
                b"velto.main.argument", b"velto.debug.file"):
        if key not in keys:
            failures.append("%s: lacks %s" % (where, key.decode()))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--zip", required=True)
    ap.add_argument("--version", required=True)
    ap.add_argument("--dist", required=True)
    ap.add_argument("--editions", required=True, help="the edition list the build wrote")
    ap.add_argument("--jar", action="store_true", help="the build had a JDK: example.jar must be there")
    a = ap.parse_args()
    failures = []
    editions = json.load(open(a.editions))["editions"]
    built = {e["name"]: open(e["exe"], "rb").read() for e in editions}
    launcher = built["launcher"]
    top = "launcher-%s/" % a.version

    expected = {top + name + ".exe": content for name, content in built.items()}
    expected.update({
        top + "example/Example.exe": launcher,
        top + "docs/user-guide.md": None,
        top + "example/Example.lap": None,
        top + "example-src/com/example/hello/Hello.java": None,
    })
    if a.jar:
        expected[top + "example/lib/example.jar"] = None
    with zipfile.ZipFile(a.zip) as z:
        names = [n for n in z.namelist() if not n.endswith("/")]
        outside = [n for n in names if not n.startswith(top)]
        if outside:
            failures.append("entries outside %s: %s" % (top, outside))
        for name, content in expected.items():
            if name not in names:
                failures.append("missing " + name)
            elif content is not None and z.read(name) != content:
                failures.append("%s differs from the built executable" % name)
        extra = sorted(n for n in names if n.endswith(".exe") and n not in expected)
        if extra:
            failures.append("executables that the edition list does not name: %s" % extra)
        if top + "example/Example.lap" in names:
            check_lap(z.read(top + "example/Example.lap"), failures, "zip Example.lap")
        if a.jar and top + "example/lib/example.jar" in names:
            check_jar(z.read(top + "example/lib/example.jar"), failures, "zip example.jar")
        guide = z.read(top + "docs/user-guide.md").decode("utf-8") if top + "docs/user-guide.md" in names else ""
        for ref in [l.split("](", 1)[1].split(")", 1)[0] for l in guide.splitlines() if "![" in l and "](" in l]:
            if top + "docs/" + ref not in names:
                failures.append("the guide shows %s, which the zip lacks" % ref)

    for name, content in built.items():
        path = os.path.join(a.dist, name + ".exe")
        if not os.path.isfile(path) or open(path, "rb").read() != content:
            failures.append("dist/%s.exe missing or not the built executable" % name)

    shipped = os.path.join(a.dist, "example")
    for rel, content in (("Example.exe", launcher), ("Example.lap", None)):
        path = os.path.join(shipped, rel)
        if not os.path.isfile(path):
            failures.append("dist/example/%s missing" % rel)
        elif content is not None and open(path, "rb").read() != content:
            failures.append("dist/example/%s differs from launcher.exe" % rel)
    jar = os.path.join(shipped, "lib", "example.jar")
    if a.jar:
        if os.path.isfile(jar):
            check_jar(open(jar, "rb").read(), failures, "dist/example/lib/example.jar")
        else:
            failures.append("dist/example/lib/example.jar missing")

    for f in failures:
        print("FAIL " + f)
    print("%s: %d problem(s)" % (a.zip, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
