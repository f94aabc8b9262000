# Today's Java installs, each laid out as its installer does: the keys (HKLM in the view of the
# install's bitness, or HKCU), the Java home with its release file and VMs, and JAVA_HOME. The
# JavaSoft install keys hold nothing, so the full editions go on to the further sources; each row
# registers a 64-bit and a 32-bit install and each launcher loads the one of its own machine, or,
# with only the other machine's, names it below "No acceptable JVMs were found.". The legacy
# edition reads none of these sources.
#
# The install folders: Wine sets the folder variables (ProgramFiles, LOCALAPPDATA, USERPROFILE) at
# the start of a program started from Unix, whatever the caller's environment holds, but hands a
# Windows parent's values on; those rows start the launcher through cmd.exe with every folder
# variable pointed at the scenario's own folders, and without a debug log.
from javasoft import EXE, MACHINE, OTHER, BOX, JDK, JRE, clear_registry, lap, reg_string, registry
from run import wine_arch
from standin import record_to

NO_JVMS = BOX + "No acceptable JVMs were found."
VIEW = {"x86": 32, "x64": 64}
ROOTS = [r"SOFTWARE\JavaSoft", r"SOFTWARE\Eclipse Adoptium", r"SOFTWARE\AdoptOpenJDK", r"SOFTWARE\Microsoft\JDK",
         r"SOFTWARE\Semeru", r"SOFTWARE\Azul Systems", r"SOFTWARE\BellSoft"]


def lay_out(ctx, home, machine, layout, version):
    """A Java home: "modern" (9 and later: bin/server only), "jdk8" (jre/bin/{client,server},
    bin/javac.exe) or "jre8" (bin/{client,server}); a release file when `version` is given."""
    vms = {"modern": ["bin/server"], "jdk8": ["jre/bin/client", "jre/bin/server"],
           "jre8": ["bin/client", "bin/server"], "jre": ["bin/server"]}[layout]
    for d in vms:
        ctx.install("jvm.dll", "%s/%s/jvm.dll" % (home, d), machine=machine)
    if layout in ("modern", "jdk8"):
        ctx.write(home + "/bin/javac.exe", b"")
    if version is not None:
        ctx.write(home + "/release", 'IMPLEMENTOR="x"\r\nJAVA_VERSION="%s"\r\nOS_NAME="Windows"\r\n' % version)


def vm_of(layout):
    return {"modern": "bin/server", "jdk8": "jre/bin/client", "jre8": "bin/client", "jre": "bin/server"}[layout]


def reg_text(ctx, root, keys, home):
    text = "Windows Registry Editor Version 5.00\r\n\r\n"
    for key, value in keys:
        text += "[%s\\%s]\r\n\"%s\"=%s\r\n\r\n" % (root, key, value, reg_string(ctx.win(home)))
    return text


def write_keys(ctx, keys, home, machine, hkcu):
    if not keys:
        return
    if hkcu:
        ctx.regedit(reg_text(ctx, "HKEY_CURRENT_USER", keys, home))
    elif wine_arch() == "win64":
        ctx.regedit(reg_text(ctx, "HKEY_LOCAL_MACHINE", keys, home), view=VIEW[machine])
    else:
        ctx.regedit(reg_text(ctx, "HKEY_LOCAL_MACHINE", keys, home))


def clear_all(ctx):
    """Removes the JavaSoft and vendor trees from HKCU and both views of HKLM: regedit (32-bit)
    deletes in the 32-bit view, the 64-bit regedit in the 64-bit one."""
    text = "Windows Registry Editor Version 5.00\r\n\r\n"
    for root in ROOTS:
        text += "[-HKEY_LOCAL_MACHINE\\%s]\r\n\r\n[-HKEY_CURRENT_USER\\%s]\r\n\r\n" % (root, root)
    ctx.regedit(text)
    if wine_arch() == "win64":
        ctx.regedit(text, view=64, delete=True)


def machines_of(ctx, both):
    """The machines a row installs: both in the win64 prefix; the 32-bit one alone in win32."""
    return ["x64", "x86"] if both and wine_arch() == "win64" else ["x86"] if both else [OTHER[ctx.machine]]


def make_setup(keys, layout, version, hkcu=False, java_home=False, both=True):
    def setup(ctx):
        clear_all(ctx)
        # One per-user key or one variable holds one install: the launcher's own machine's.
        machines = [ctx.machine] if both and (hkcu or java_home) else machines_of(ctx, both)
        for machine in machines:
            home = "java%s" % machine
            lay_out(ctx, home, machine, layout, version)
            write_keys(ctx, [(k % {"v": version or "0"}, v) for k, v in keys], home, machine, hkcu)
            if java_home:
                ctx.env["JAVA_HOME"] = ctx.win(home)
        record_to(ctx)
    return setup


def check_loaded(layout, kept=True):
    def check(ctx, result):
        record = ctx.read("record.txt").decode("latin-1")
        want = ("java%s\\%s\\jvm.dll" % (ctx.machine, vm_of(layout).replace("/", "\\"))).replace("\\", "\\\\")
        assert want in record, "%s not in %s" % (want, record)
        log = ctx.read("debug.txt").decode("latin-1").splitlines()
        assert not kept or any(l.startswith("Kept ") and "java%s" % ctx.machine in l for l in log), log
    return check


def other_box(layout, version, source):
    def box(ctx):
        other = OTHER[ctx.machine]
        shown = "Java " + version.replace("+", ".").replace("-", ".") if version else "no known version"
        vms = ["jre\\bin\\client", "jre\\bin\\server"] if layout == "jdk8" else [vm_of(layout).replace("/", "\\")]
        return NO_JVMS + "".join("\nPassed over %s\\%s\\jvm.dll (%s, %s, %s): this launcher is %s, use %s" % (
            ctx.win("java" + other), vm, source(ctx, other), shown, MACHINE[other], MACHINE[ctx.machine],
            EXE[ctx.machine, ctx.subsystem]) for vm in vms)
    return box


def hklm(key):
    def source(ctx, machine):
        view = (", %d-bit view" % VIEW[machine]) if wine_arch() == "win64" else ""
        return "HKLM\\" + key + view
    return source


def rows(name, keys, layout, version, source, **kw):
    """The row pair: both bitnesses installed (each launcher loads its own machine's), and only the
    other machine's (passed over, named in the message)."""
    common = dict(lap=lap(), teardown=clear_all)
    return [
        dict(name=name, editions=("full",), setup=make_setup(keys, layout, version, **kw),
             expect=dict(exit=0, box=None), check=check_loaded(layout), **common),
        dict(name=name + ", only the other machine's", editions=("full",),
             setup=make_setup(keys, layout, version, both=False, **kw),
             expect=dict(exit=1, box=other_box(layout, version, source)), **common),
    ]


def temurin(major, version, twin):
    keys = [(r"SOFTWARE\Eclipse Adoptium\JDK\%(v)s\hotspot\MSI", "Path")]
    if twin:
        keys.append((r"SOFTWARE\JavaSoft\JDK\%s" % major, "JavaHome"))
    src = (r"SOFTWARE\JavaSoft\JDK\%s" % major) if twin else r"SOFTWARE\Eclipse Adoptium\JDK\%s\hotspot\MSI" % version
    return rows("Temurin %s%s" % (version, " with the JavaSoft twin" if twin else ""), keys,
                "jdk8" if major == "8" else "modern", version, hklm(src))


SCENARIOS = []
SCENARIOS += rows("Oracle JDK 17: JavaSoft\\JDK\\17 and \\17.0.12",
                  [(r"SOFTWARE\JavaSoft\JDK\17", "JavaHome"), (r"SOFTWARE\JavaSoft\JDK\17.0.12", "JavaHome")],
                  "modern", "17.0.12", hklm(r"SOFTWARE\JavaSoft\JDK\17"))
for major, version in [("8", "1.8.0_402"), ("11", "11.0.22"), ("17", "17.0.10+7"), ("21", "21.0.2+13"),
                       ("25", "25+36")]:
    SCENARIOS += temurin(major, version, twin=False)
SCENARIOS += temurin("17", "17.0.10+7", twin=True)
SCENARIOS += temurin("21", "21.0.2+13", twin=True)
SCENARIOS += rows("a per-user Temurin in HKCU only", [(r"SOFTWARE\Eclipse Adoptium\JDK\%(v)s\hotspot\MSI", "Path")],
                  "modern", "21.0.2+13",
                  lambda ctx, m: r"HKCU\SOFTWARE\Eclipse Adoptium\JDK\21.0.2+13\hotspot\MSI", hkcu=True)
for version in ["11.0.22", "17.0.10", "21.0.2"]:
    SCENARIOS += rows("Microsoft %s" % version, [(r"SOFTWARE\Microsoft\JDK\%(v)s\hotspot\MSI", "Path")],
                      "modern", version, hklm(r"SOFTWARE\Microsoft\JDK\%s\hotspot\MSI" % version))
SCENARIOS += rows("Zulu", [(r"SOFTWARE\Azul Systems\Zulu\zulu-17", "InstallationPath")], "modern", "17.0.10",
                  hklm(r"SOFTWARE\Azul Systems\Zulu\zulu-17"))
SCENARIOS += rows("Liberica", [(r"SOFTWARE\BellSoft\Liberica\Liberica JDK 21", "InstallationPath")], "modern",
                  "21.0.2", hklm(r"SOFTWARE\BellSoft\Liberica\Liberica JDK 21"))
SCENARIOS += rows("Semeru", [(r"SOFTWARE\Semeru\JDK\%(v)s\openj9\MSI", "Path")], "modern", "17.0.10+7",
                  hklm(r"SOFTWARE\Semeru\JDK\17.0.10+7\openj9\MSI"))
SCENARIOS += rows("old AdoptOpenJDK keys (OpenJ9 JRE)", [(r"SOFTWARE\AdoptOpenJDK\JRE\%(v)s\openj9\MSI", "Path")],
                  "jre", "11.0.10+9", hklm(r"SOFTWARE\AdoptOpenJDK\JRE\11.0.10+9\openj9\MSI"))
SCENARIOS += rows("a ZIP install through JAVA_HOME", [], "modern", "21.0.2", lambda ctx, m: "JAVA_HOME",
                  java_home=True)
SCENARIOS += rows("a JAVA_HOME without a release file: no known version", [], "modern", None,
                  lambda ctx, m: "JAVA_HOME", java_home=True)
SCENARIOS += [dict(name="Corretto 8 under the JavaSoft install key, with its 1.8.0.212 subkey", editions=("full", "legacy"),
                   lap=lap(), teardown=clear_all, expect=dict(exit=0, box=None), check=check_loaded("jdk8", kept=False),
                   setup=make_setup([(JDK + r"\1.8.0_212", "JavaHome"), (JDK + r"\1.8.0.212", "JavaHome")],
                                    "jdk8", "1.8.0_212"))]


# ---- ranking across the sources (installs of the launcher's own machine)
def install(ctx, home, layout, version, keys, hkcu=False):
    lay_out(ctx, home, ctx.machine, layout, version)
    write_keys(ctx, keys, home, ctx.machine, hkcu)


def adoptium(version):
    return [(r"SOFTWARE\Eclipse Adoptium\JDK\%s\hotspot\MSI" % version, "Path")]


def microsoft(version):
    return [(r"SOFTWARE\Microsoft\JDK\%s\hotspot\MSI" % version, "Path")]


def ranked(name, installs, want, lines=(), editions=("full",), env_home=None):
    def setup(ctx):
        clear_all(ctx)
        for home, layout, version, keys in installs:
            if home.startswith("stale"):
                write_keys(ctx, keys, home, ctx.machine, False)
            elif keys == "javasoft":  # the four old JavaSoft keys
                lay_out(ctx, home, ctx.machine, layout, None)
                registry(ctx, [(JRE, version, home)])
            else:
                install(ctx, home, layout, version, keys)
        if env_home:
            ctx.env["JAVA_HOME"] = ctx.win(env_home)
        record_to(ctx)

    def check(ctx, result):
        record = ctx.read("record.txt").decode("latin-1")
        assert ("%s\\" % want) in record, "%s not loaded: %s" % (want, record)

    return dict(name=name, editions=editions, lap=lap(*lines), setup=setup, teardown=clear_all,
                expect=dict(exit=0, box=None), check=check)


def check_stale(ctx, result):
    log = ctx.read("debug.txt").decode("latin-1").splitlines()
    want = "Passed over %s (HKLM\\SOFTWARE\\Eclipse Adoptium\\JDK\\21.0.2+13\\hotspot\\MSI" % ctx.win("stale")
    assert any(l.startswith(want) and l.endswith("): no jvm.dll") for l in log), log


stale = ranked("a stale key (no jvm.dll left) is passed over; the next install is chosen",
               [("stale", "modern", "21.0.2+13", adoptium("21.0.2+13")), ("t17", "modern", "17.0.10+7", adoptium("17.0.10+7"))],
               "t17")
stale_check = stale["check"]
stale["check"] = lambda ctx, result: (stale_check(ctx, result), check_stale(ctx, result))

SCENARIOS += [
    ranked("the newest across sources: 17.0.10+7 (Microsoft) above 17.0.2+8 (Temurin)",
           [("t17", "modern", "17.0.2+8", adoptium("17.0.2+8")), ("ms17", "modern", "17.0.10+7", microsoft("17.0.10+7"))],
           "ms17"),
    ranked("the release file's version counts, not the key's name",
           [("t21", "modern", "21.0.2", adoptium("11.0.1")), ("ms17", "modern", "17.0.10", microsoft("17.0.10"))],
           "t21"),
    ranked("a versioned install ranks above JAVA_HOME of no known version",
           [("t11", "modern", "11.0.22", adoptium("11.0.22")), ("zip", "modern", None, [])], "t11", env_home="zip"),
    ranked("maximum 17 admits a release of 17, not 17.0.13",
           [("a", "modern", "17", adoptium("17")), ("b", "modern", "17.0.13", microsoft("17.0.13"))], "a",
           ["velto.max.java.version=17"]),
    ranked("maximum 17.99 admits every 17",
           [("a", "modern", "17", adoptium("17")), ("b", "modern", "17.0.13", microsoft("17.0.13"))], "b",
           ["velto.max.java.version=17.99"]),
    ranked("require_jre: a JRE key's home is chosen over a kit",
           [("kit", "modern", "21.0.2", adoptium("21.0.2")),
            ("rt", "jre", "17.0.10", [(r"SOFTWARE\Eclipse Adoptium\JRE\17.0.10\hotspot\MSI", "Path")])], "rt",
           ["velto.java.bundle=require_jre"]),
    stale,
    ranked("a JavaSoft install key that gives a JVM decides: the newer Temurin is not read",
           [("rt8", "jre8", "1.8.0_202", "javasoft"), ("t21", "modern", "21.0.2", adoptium("21.0.2"))], "rt8",
           editions=("full", "legacy")),
    dict(name="the legacy edition reads no vendor key", editions=("legacy",), lap=lap(), teardown=clear_all,
         setup=make_setup(adoptium("21.0.2"), "modern", "21.0.2"), expect=dict(exit=1, box=NO_JVMS)),
    dict(name="JAVA_HOME of no known version fails a minimum: the message says why", editions=("full",),
         lap=lap("velto.min.java.version=11"), teardown=clear_all,
         setup=make_setup([], "modern", None, java_home=True),
         expect=dict(exit=1, box=lambda ctx: NO_JVMS + "\nPassed over %s\\bin\\server\\jvm.dll (JAVA_HOME, no known "
                     "version, %s): no known version, and the minimum version is 11" % (ctx.win("java" + ctx.machine),
                                                                                    MACHINE[ctx.machine]))),
    dict(name="a relative JAVA_HOME is passed over", editions=("full",), lap=lap(), teardown=clear_all,
         setup=lambda ctx: (clear_all(ctx), ctx.env.update(JAVA_HOME="jdk")),
         expect=dict(exit=1, box=NO_JVMS + "\nPassed over JAVA_HOME (jdk): not a full path")),
]


# ---- the install folders (the launcher started by cmd.exe with the folder variables set)
def folder_variables(ctx):
    return {"ProgramW6432": ctx.win("pf64"), "ProgramFiles": ctx.win("pf64"), "ProgramFiles(x86)": ctx.win("pf86"),
            "LOCALAPPDATA": ctx.win("local"), "USERPROFILE": ctx.win("profile")}


def run_with_folders(ctx, args):
    return ctx.run(args, parent_variables=folder_variables(ctx))


def no_log_lap(ctx):
    return "velto.main.class=demo.Main\n"


def in_folders(name, own, other):
    """`own` (a home of the launcher's machine) and `other` (a newer one of the other machine),
    each a path below the scenario folder; the launcher loads its own machine's."""
    def setup(ctx):
        clear_all(ctx)
        lay_out(ctx, own, ctx.machine, "modern", "21.0.2")
        lay_out(ctx, other, OTHER[ctx.machine], "modern", "25.0.1")
        record_to(ctx)

    def check(ctx, result):
        record = ctx.read("record.txt").decode("latin-1")
        want = (ctx.win(own) + "\\bin\\server\\jvm.dll").replace("\\", "\\\\")
        assert want in record, "%s not loaded: %s" % (want, record)

    return dict(name=name, editions=("full",), lap=no_log_lap, setup=setup, teardown=clear_all, run=run_with_folders,
                expect=dict(exit=0, box=None), check=check)


SCENARIOS += [
    in_folders("install folders: %ProgramW6432% (Eclipse Adoptium) over a newer one of the other machine in "
               "%ProgramFiles(x86)% (Java)", "pf64/Eclipse Adoptium/jdk-21.0.2.13-hotspot", "pf86/Java/jdk-25"),
    in_folders("install folders: %LOCALAPPDATA%\\Programs (Microsoft) over a newer one of the other machine "
               "in .jdks", "local/Programs/Microsoft/jdk-21.0.2.13-hotspot", "profile/.jdks/corretto-25"),
    in_folders("install folders: %USERPROFILE%\\.jdks over a newer one of the other machine in "
               "%ProgramW6432% (Zulu)", "profile/.jdks/openjdk-21", "pf64/Zulu/zulu25"),
    dict(name="install folders: only the other machine's, named below the message", editions=("full",),
         lap=no_log_lap, teardown=clear_all, run=run_with_folders,
         setup=lambda ctx: (clear_all(ctx), lay_out(ctx, "pf64/Semeru/jdk-21", OTHER[ctx.machine], "modern", "21.0.2"),
                            record_to(ctx)),
         expect=dict(exit=1, box=lambda ctx: NO_JVMS + "\nPassed over %s\\bin\\server\\jvm.dll (%s, Java 21.0.2, %s): "
                     "this launcher is %s, use %s" % (ctx.win("pf64/Semeru/jdk-21"), ctx.win("pf64/Semeru"),
                                                      MACHINE[OTHER[ctx.machine]], MACHINE[ctx.machine],
                                                      EXE[ctx.machine, ctx.subsystem]))),
]
