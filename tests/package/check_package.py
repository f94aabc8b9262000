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

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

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


def ico_images(data):
    """The image bytes of an .ico file."""
    _reserved, _type, count = struct.unpack_from("<HHH", data, 0)
    out = []
    for i in range(count):
        size, offset = struct.unpack_from("<II", data, 6 + 16 * i + 8)
        out.append(data[offset:offset + size])
    return out


def check_branded(data, launcher, icon, version, failures, where):
    """The example's executable: the launcher with its own icon and version information, as
    launcher-tool brands it."""
    if data == launcher:
        failures.append("%s: not branded, identical to the launcher it was made from" % where)
    if not data.startswith(b"MZ"):
        failures.append("%s: not an executable" % where)
    for value in ("Example", version + ".0", "Example Company"):
        if (value + "\0").encode("utf-16-le") not in data:
            failures.append("%s: version information lacks %r" % (where, value))
    for image in ico_images(icon):
        if image not in data:
            failures.append("%s: lacks an image of example/Example.ico" % where)
            break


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
    tool = os.path.join(os.path.dirname(os.path.abspath(a.editions)), "src", "tools", "launcher-tool.exe")
    built["launcher-tool"] = open(tool, "rb").read()
    # The example ships the 64-bit launcher, branded.
    launcher = built["launcher64"]
    icon = open(os.path.join(ROOT, "example", "Example.ico"), "rb").read()
    top = "launcher-%s/" % a.version

    expected = {top + name + ".exe": content for name, content in built.items()}
    expected.update({
        top + "example/Example.exe": None,
        top + "docs/user-guide.md": None,
        top + "example/Example.lap": None,
        top + "example-src/com/example/hello/Hello.java": None,
        top + "example-src/Example.ico": icon,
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
        if top + "example/Example.exe" in names:
            check_branded(z.read(top + "example/Example.exe"), launcher, icon, a.version, failures, "zip Example.exe")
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
    for rel in ("Example.exe", "Example.lap"):
        if not os.path.isfile(os.path.join(shipped, rel)):
            failures.append("dist/example/%s missing" % rel)
    if os.path.isfile(os.path.join(shipped, "Example.exe")):
        check_branded(open(os.path.join(shipped, "Example.exe"), "rb").read(), launcher, icon, a.version, failures,
                      "dist/example/Example.exe")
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
