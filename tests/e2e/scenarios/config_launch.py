# Configuration entries as the launch sees them: the debug log's settings line shows the option
# order, where main arguments landed, and which JVM path and Java home were kept. The JVM path
# names a file that is not a DLL, so every run ends right after the log is written, with exit
# status 1 and the launch's box.
import re

FILES = {"rt/jvm.dll": "not a library", "java/bin/client/jvm.dll": "not a library"}


def lap_with(*lines):
    """The given lines first (so their line numbers are 1, 2, ...), then the JVM, the log and a
    main class (which the full edition requires before it goes on)."""
    def lap(ctx):
        body = "".join((l(ctx) if callable(l) else l) + "\n" for l in lines)
        return body + "velto.jvm.path=%s\nvelto.debug.file=debug.txt\nvelto.main.class=demo.Main\n" % ctx.win("rt/jvm.dll")
    return lap


def log_lines(ctx):
    lines = ctx.read("app/debug.txt").decode("latin-1").split("\r\n")
    assert len(lines) == 3 and lines[-1] == "", "two lines per run: %r" % lines
    assert lines[1].startswith("The properties chosen: "), lines[1]
    return lines[0], lines[1][len("The properties chosen: "):]


def items(text, label):
    """The values of the list items `label`[i] of the settings line, in index order."""
    found = re.findall(r",%s\[(\d+)\]=([^,]*)" % label, text)
    assert [int(i) for i, _ in found] == list(range(len(found))), found
    return [v for _, v in found]


def options_in_pass_order(ctx, result):
    _, text = log_lines(ctx)
    options = items(text, "m_javaSystemProperties")
    assert len(options) == 3, options
    assert re.fullmatch(r"-Dprocess\.id=\d+", options[0]), options
    assert options[1:] == ["-Xss512k", "-Dmode=test"], options


def arguments(full, legacy):
    def check(ctx, result):
        _, text = log_lines(ctx)
        want = full if ctx.edition == "full" else legacy
        want = want(ctx) if callable(want) else want
        got = items(text, "m_commandLineArguments")
        assert got == want, "arguments %r, expected %r" % (got, want)
    return check


def kept_paths(ctx, result):
    # The legacy edition keeps the last of each, found or not: the Java home with its backslash.
    home = ctx.win("java") + ("" if ctx.edition == "full" else "\\")
    jvm = ctx.win("rt/jvm.dll").lower()
    chosen, text = log_lines(ctx)
    assert chosen.startswith("The chosen JVM: m_jvmPath=%s," % jvm), chosen
    assert ",m_customJavaHomePath=%s," % home in text, text
    assert ",m_customJvmPath=%s," % jvm in text, text


def blanks(n):
    return [""] * n


SCENARIOS = [
    dict(name="options come in pass order: process id, plain option, option with a reference",
         env={"MODE": "test"}, files=FILES,
         lap=lap_with("velto.main.class=demo.Main", "-Dmode=${env.MODE}", "-Xss512k", "velto.sysprop.process.id=true"),
         expect=dict(exit=1), check=options_in_pass_order),
    dict(name="main arguments follow the command line in line order, whatever their pass",
         env={"CFG_ARG": "c"}, files=FILES, args=["a", "b"],
         lap=lap_with("# arguments", "", "velto.main.argument=${env.CFG_ARG}", "", "", "", "velto.main.argument=d"),
         expect=dict(exit=1),
         check=arguments(["a", "b"] + blanks(3) + ["c"] + blanks(3) + ["d"], ["a", "b", "d", "c"])),
    # No continuation lines in the legacy edition: the "^" stays and "two" is an entry of its own.
    dict(name="a continued main argument sits at its first line",
         files=FILES,
         lap=lap_with("velto.main.argument=one ^", "# between", "", "two"),
         expect=dict(exit=1), check=arguments([""] + ["onetwo"], ["one ^"])),
    # The full edition drops the Java home's trailing backslash and so finds it: the last one is
    # stored, as the first was.
    dict(name="a missing JVM path is ignored, a Java home with a trailing backslash stored without it",
         files=FILES,
         lap=lap_with(lambda ctx: "velto.java.home.path=" + ctx.win("java"),
                      lambda ctx: "velto.java.home.path=" + ctx.win("java") + "\\",
                      lambda ctx: "velto.jvm.path=" + ctx.win("rt/jvm.dll"),
                      lambda ctx: "velto.jvm.path=" + ctx.win("rt/missing.dll")),
         expect=dict(exit=1), check=kept_paths),
    dict(name="a late entry gets the chosen JVM's Java home",
         files=FILES,
         lap=lambda ctx: ("velto.main.argument=${FOUND_JAVA_HOME}\\lib\nvelto.java.home.path=%s\n"
                          "velto.debug.file=debug.txt\nvelto.main.class=demo.Main\n" % ctx.win("java")),
         expect=dict(exit=1),
         check=arguments(lambda ctx: ["", ctx.win("java") + "\\lib"], ["\\lib"])),
]
