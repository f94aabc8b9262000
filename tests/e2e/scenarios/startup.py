# Start-up: the home folder, the caller directory, the command line, the exit status. The launch
# is made to fail right after it has written the debug log (the JVM path names a file that is not
# a DLL), so the log shows what start-up stored.
import os


def lap(ctx):
    return ("velto.main.class=demo.Main\n"
            "velto.jvm.path=%s\n"
            "velto.debug.file=debug.txt\n" % ctx.win("rt/jvm.dll"))


FILES = {"rt/jvm.dll": "not a library"}


def settings_line(ctx, rel="app/debug.txt"):
    lines = ctx.read(rel).decode("latin-1").split("\r\n")
    assert lines[-1] == "", "the log ends with a line end: %r" % lines
    assert len(lines) == 3, "two lines per run: %r" % lines
    assert lines[0].startswith("The chosen JVM: m_jvmPath=" + ctx.win("rt/jvm.dll").lower() + ","), lines[0]
    assert lines[1].startswith("The properties chosen: "), lines[1]
    return lines[1][len("The properties chosen: "):]


def expect_items(*items):
    def check(ctx, result):
        text = settings_line(ctx)
        for item in items:
            item = item(ctx) if callable(item) else item
            assert item in text, "%r not in %r" % (item, text)
    return check


def home_and_caller(ctx, result):
    text = settings_line(ctx)
    assert text.startswith("m_fullPathAndNameOfExe=%s,m_selfHomePath=%s," % (ctx.exe_win, ctx.win("app"))), text
    assert (",m_callerDir=%s" % ctx.win("elsewhere/work")) in text, text
    assert "m_commandLineArguments" not in text, text


# A drive letter of the prefix mapped to the scratch folder's app folder, one per row of the
# edition list, so that the executable lies at the root of a drive.
def drive_letter(ctx):
    return ctx.spare_drive("qrstu")


def drive_link(ctx):
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")
    prefix = os.environ.get("WINEPREFIX") or os.path.join(root, "build", "wineprefix")
    return os.path.join(prefix, "dosdevices", drive_letter(ctx))


def map_drive(ctx):
    if os.path.lexists(drive_link(ctx)):
        os.remove(drive_link(ctx))
    os.symlink(ctx.path("app"), drive_link(ctx))


def unmap_drive(ctx):
    if os.path.lexists(drive_link(ctx)):
        os.remove(drive_link(ctx))


def run_from_drive(ctx, args):
    # Started from a folder of the same drive: "Q:" alone would name that folder.
    return ctx.run(args, cwd="app/work", exe=drive_letter(ctx).upper() + "\\App.exe")


def root_of_drive(ctx, result):
    drive = drive_letter(ctx).upper()
    if ctx.subsystem == "gui":
        assert result.boxes[0].caption == drive + "\\App.exe", result.boxes
    expect_items(",m_selfHomePath=%s," % drive, ",m_callerDir=%s\\work" % drive)(ctx, result)


SCENARIOS = [
    dict(name="executable in a bin folder: home is its parent, caller directory kept",
         exe_dir="app/bin", lap=lap, files=FILES, cwd="elsewhere/work",
         expect=dict(exit=1), check=home_and_caller),
    dict(name="relative paths of the configuration resolve against the home folder",
         exe_dir="app", lap=lap, files=FILES, cwd="caller",
         expect=dict(exit=1, files={"caller/debug.txt": None}),
         check=lambda ctx, r: settings_line(ctx)),
    dict(name="arguments: plain, quoted with blanks, empty, with a quote",
         lap=lap, files=FILES, args=["plain", "two words", "", 'd"q', "tr\\"],
         expect=dict(exit=1),
         check=expect_items(",m_commandLineArguments[0]=plain,m_commandLineArguments[1]=two words,"
                            "m_commandLineArguments[2]=,m_commandLineArguments[3]=d\"q,"
                            "m_commandLineArguments[4]=tr\\")),
    dict(name="the first argument follows the same quoting and backslash rules as the others",
         lap=lap, files=FILES, args=['a\\"b c', 'd"q', "x"],
         expect=dict(exit=1),
         check=expect_items(",m_commandLineArguments[0]=a\\\"b c,m_commandLineArguments[1]=d\"q,"
                            "m_commandLineArguments[2]=x")),
    dict(name="executable at the root of a drive: the root is current, the home is the bare drive",
         lap=lap, files=FILES, setup=map_drive, teardown=unmap_drive, run=run_from_drive,
         expect=dict(exit=1, box_startswith="Error in Java launcher. ", files={"app/work/debug.txt": None}),
         check=root_of_drive),
    dict(name="a failure after start-up ends with one warning box and exit status 1",
         lap=lap, files=FILES,
         expect=dict(exit=1, box_startswith="Error in Java launcher. ")),
]
