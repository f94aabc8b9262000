# What real runtimes need from the launch: jvm.dll's C run time found in the runtime's bin folder
# (and nowhere else), the DLL search the JVM keeps, the bitness message, and the splash screen through the runtime's own
# splashscreen.dll (skipped when an entry point is missing, and never looked for at the root of
# the current drive when the JVM has no Java home).
import os

from standin import Record, pe64_dll, record_to, runtime

PREFIX = "Error in Java launcher. "
JVM = "java/bin/client/jvm.dll"


def ensure(condition, what):
    if not condition:
        raise AssertionError(what)


def by_path(*lines):
    """The JVM named by its jvm.dll path."""
    def build(ctx):
        return "\n".join(("velto.main.class=com.example.App", "velto.jvm.path=" + ctx.win(JVM)) + lines) + "\n"
    return build


def by_home(*lines):
    """The JVM found below a configured Java home."""
    def build(ctx):
        return "\n".join(("velto.main.class=com.example.App", "velto.java.home.path=" + ctx.win("java")) + lines) + "\n"
    return build


def recorded(path):
    return path.replace("\\", "\\\\")


def crt_from_bin(ctx, result):
    r = Record(ctx)
    r.expect_destroyed()
    ensure(r.value("jvm crt 42 ").lower() == recorded(ctx.win("java/bin/standin_crt.dll")).lower(), r)


def splash_calls(ctx, result):
    r = Record(ctx)
    r.expect_destroyed()
    ensure(r.starting("splash ") == [
        "splash SplashInit module=" + recorded(ctx.win("java/bin/splashscreen.dll")),
        "splash SplashLoadFile images\\\\splash \\xe9.png",
        "splash SplashSetFileJarName images\\\\splash \\xe9.png (null)",
    ], r)
    ensure(r.index("splash SplashSetFileJarName") < r.index("jvm create "), r)


def no_splash(ctx, result):
    r = Record(ctx)
    r.expect_destroyed()
    ensure(not r.starting("splash "), r)


def marker_search(where):
    """After the launch, the stand-in JVM asks for marker.dll by bare name: found at `where` (a
    scratch path), or (None) not found at all."""
    def check(ctx, result):
        r = Record(ctx)
        r.expect_destroyed()
        loads = r.loadbyname()
        ensure(len(loads) == 1 and loads[0][0] == "marker.dll", r)
        if where is None:
            ensure(not loads[0][1] and loads[0][2] == 126, r)
            ensure(not r.has("marker loaded"), r)
        else:
            ensure(loads[0][1] and loads[0][2].lower() == ctx.win(where).lower(), r)
            ensure(r.has("marker loaded"), r)
    return check


def plant_marker(rel):
    def setup(ctx):
        runtime(ctx)
        # marker.dll has no built-in twin, but say so anyway: Wine would prefer one.
        record_to(ctx, "loadbyname=marker.dll", WINEDLLOVERRIDES="marker=n,b")
        ctx.install("marker.dll", rel)
    return setup


def drive_letter(ctx):
    return ctx.spare_drive("vwxyo")


def drive_link(ctx):
    return os.path.join(ctx.env.get("WINEPREFIX") or os.environ.get("WINEPREFIX") or "build/wineprefix",
                        "dosdevices", drive_letter(ctx))


def plant_at_drive_root(ctx):
    """The row's drive is the scratch folder's "drive"; the launch runs in its \\work, and its \\bin holds a
    splashscreen.dll that a launcher looking for "\\bin\\splashscreen.dll" would load."""
    runtime(ctx)
    record_to(ctx)
    ctx.mkdir("drive/work")
    ctx.install("splashscreen.dll", "drive/bin/splashscreen.dll")
    link = drive_link(ctx)
    if os.path.lexists(link):
        os.remove(link)
    os.symlink(ctx.path("drive"), link)


def remove_drive(ctx):
    link = drive_link(ctx)
    if os.path.islink(link):
        os.remove(link)


def ran_in_drive(ctx, result):
    r = Record(ctx)
    ensure(r.value("jvm cwd ").upper() == drive_letter(ctx).upper() + "\\\\WORK", r)
    no_splash(ctx, result)


SCENARIOS = [
    # ---- jvm.dll's own imports
    dict(name="jvm.dll's C run time is found in the runtime's bin folder",
         lap=by_path(), setup=lambda ctx: (runtime(ctx, jvm="jvm-crt.dll", crt=True), record_to(ctx)),
         expect=dict(exit=0, box=None), check=crt_from_bin),
    dict(name="the same for a JVM found below a Java home",
         lap=by_home(), setup=lambda ctx: (runtime(ctx, jvm="jvm-crt.dll", crt=True), record_to(ctx)),
         expect=dict(exit=0, box=None), check=crt_from_bin),
    dict(name="a C run time beside the launcher or in the current directory is not used",
         lap=by_path(),
         setup=lambda ctx: (runtime(ctx, jvm="jvm-crt.dll"), record_to(ctx),
                            ctx.install("standin_crt.dll", "app/standin_crt.dll"),
                            ctx.install("standin_crt.dll", "caller/standin_crt.dll")),
         expect=dict(exit=1, box=lambda ctx: PREFIX + "Cannot load the JVM library (Windows error 126) " +
                                             ctx.win(JVM).lower())),
    # The full editions read the machine before the load (registry_machines.py has their rows).
    dict(name="a 64-bit jvm.dll: the bitness message names the library's machine",
         editions=("legacy",), lap=by_path(), setup=lambda ctx: (record_to(ctx), ctx.write(JVM, pe64_dll())),
         expect=dict(exit=1, box=lambda ctx: PREFIX + "The Java runtime's bitness does not match this 32-bit "
                                             "launcher, cannot load " + ctx.win(JVM).lower() +
                                             " (a 64-bit x64 library)")),

    # ---- libraries the JVM loads by name once it runs: the runtime's bin folder takes the current
    # directory's place in the search; the executable's own folder stays in it.
    dict(name="a DLL in the working directory is not found by name after the load",
         editions=("full",), lap=by_path("velto.working.dir=work"), setup=plant_marker("app/work/marker.dll"),
         expect=dict(exit=0, box=None), check=marker_search(None)),
    dict(name="a DLL in the home folder, the current directory, is not found by name after the load",
         exe_dir="app/bin", lap=by_path(), setup=plant_marker("app/marker.dll"),
         expect=dict(exit=0, box=None), check=marker_search(None)),
    dict(name="a DLL in the runtime's bin folder is found by name",
         lap=by_path(), setup=plant_marker("java/bin/marker.dll"),
         expect=dict(exit=0, box=None), check=marker_search("java/bin/marker.dll")),
    dict(name="a DLL beside the executable is found by name",
         lap=by_path(), setup=plant_marker("app/marker.dll"),
         expect=dict(exit=0, box=None), check=marker_search("app/marker.dll")),

    # ---- splash screen
    # The legacy edition has no splash key: the library is there and never called.
    dict(name="splash: the three calls go to the runtime's splashscreen.dll before the JVM loads",
         lap=by_home("velto.splash=images\\splash \xe9.png"),
         setup=lambda ctx: (runtime(ctx, splash="splashscreen.dll"), record_to(ctx)),
         expect=dict(exit=0, box=None),
         check=lambda ctx, result: (splash_calls if ctx.edition == "full" else no_splash)(ctx, result)),
    dict(name="splash: a library without SplashSetFileJarName is not called at all",
         editions=("full",), lap=by_home("velto.splash=splash.png"),
         setup=lambda ctx: (runtime(ctx, splash="splashscreen-partial.dll"), record_to(ctx)),
         expect=dict(exit=0, box=None), check=no_splash),
    dict(name="splash: no library in the Java home is no error",
         editions=("full",), lap=by_home("velto.splash=splash.png"),
         setup=lambda ctx: (runtime(ctx), record_to(ctx)), expect=dict(exit=0, box=None), check=no_splash),
    dict(name="splash: a JVM without a Java home never loads \\bin\\splashscreen.dll of the current drive",
         editions=("full",), lap=lambda ctx: by_path("velto.splash=splash.png",
                                 "velto.working.dir=%s\\work" % drive_letter(ctx).upper())(ctx),
         setup=plant_at_drive_root, teardown=remove_drive, expect=dict(exit=0, box=None), check=ran_in_drive),
]
