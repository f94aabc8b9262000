# Local runtime refresh: jre.exe in the home folder runs, and is waited for, only when it is
# strictly newer than jvm_run\tstamp. The stand-in jre.exe appends "<command line> | <current
# directory>" to jre-runs.txt beside itself, after a pause, so a missing line also shows a launcher
# that did not wait. What happens after the refresh does not matter here; where it must go on as if
# nothing had happened, the run is compared with one without jre.exe.
import os

from run import reports

OLD = 1577934245      # 2020-01-02 03:04:05 UTC
NEW = OLD + 3600


def runtime(stamp=None, runtime_time=NEW, where="app"):
    """Places the stand-in as <where>/jre.exe and, unless stamp is None, <where>/jvm_run/tstamp."""
    def setup(ctx):
        exe = ctx.install("jre.exe", where + "/jre.exe")
        os.utime(exe, (runtime_time, runtime_time))
        if stamp is not None:
            p = ctx.write(where + "/jvm_run/tstamp", "")
            os.utime(p, (stamp, stamp))
    return setup


def echo(ctx, rel="app/jre.exe"):
    return ('"%s"\r\n' % ctx.win(rel)).encode("latin-1")


def runs(ctx, rel="app/jre-runs.txt"):
    if not ctx.exists(rel):
        return []
    return ctx.read(rel).decode("utf-8").splitlines()


def ran(times, rel="app/jre.exe", home="app"):
    def check(ctx, result):
        lines = runs(ctx, os.path.join(os.path.dirname(rel), "jre-runs.txt"))
        assert len(lines) == 1, "one run, after the launcher waited for it: %r" % lines
        assert lines[0] == '"%s" | %s' % (ctx.win(rel), ctx.win(home)), lines[0]
        if ctx.edition == "full":
            assert result.stdout.startswith(echo(ctx, rel)), result.stdout
        else:
            assert ctx.win(rel).encode("latin-1") not in result.stdout, result.stdout
        for _ in range(times - 1):
            ctx.run()
        lines = runs(ctx, os.path.join(os.path.dirname(rel), "jre-runs.txt"))
        assert len(lines) == times, "one run per start: %r" % lines
    return check


def not_run(ctx, result):
    assert runs(ctx) == [], runs(ctx)
    assert b"jre.exe" not in result.stdout, result.stdout
    assert b"CreateProcess failed" not in result.stdout, result.stdout


def goes_on_as_without(ctx, result):
    """The rest of the start-up behaves as it does when there is no jre.exe at all."""
    os.remove(ctx.path("app/jre.exe"))
    plain = ctx.run()
    assert result.exit == plain.exit, "exit %d, without jre.exe %d" % (result.exit, plain.exit)
    assert reports(ctx, result) == reports(ctx, plain), (reports(ctx, result), reports(ctx, plain))
    assert [b.caption for b in result.boxes] == [b.caption for b in plain.boxes], (result.boxes, plain.boxes)


def cannot_start(ctx, result):
    failed = b"CreateProcess failed (193).\r\n"
    want = echo(ctx) + failed if ctx.edition == "full" else failed
    assert result.stdout.startswith(want), result.stdout
    goes_on_as_without(ctx, result)


SCENARIOS = [
    dict(name="neither jre.exe nor a time stamp: nothing is run", check=not_run),
    dict(name="a time stamp without jre.exe: nothing is run",
         files={"app/jvm_run/tstamp": ""}, check=not_run),
    dict(name="only jre.exe: it runs at every start",
         setup=runtime(stamp=None), check=ran(times=2)),
    dict(name="jre.exe newer than the time stamp runs",
         setup=runtime(stamp=OLD, runtime_time=NEW), check=ran(times=1)),
    dict(name="equal times: nothing is run",
         setup=runtime(stamp=NEW, runtime_time=NEW), check=not_run),
    dict(name="a newer time stamp: nothing is run",
         setup=runtime(stamp=NEW, runtime_time=OLD), check=not_run),
    dict(name="an executable in a bin folder looks for jre.exe beside that folder",
         exe_dir="app/bin",
         setup=lambda ctx: (runtime()(ctx), runtime(where="app/bin")(ctx)),
         check=lambda ctx, result: check_bin(ctx, result)),
    dict(name="a jre.exe that cannot be started is reported on standard output, start-up goes on",
         files={"app/jre.exe": "not a program"}, check=cannot_start),
    dict(name="a home folder whose name no single byte can hold",
         editions=("full",), exe_dir="app-\u65e5\u672c",
         setup=runtime(stamp=OLD, where="app-\u65e5\u672c"),
         check=lambda ctx, result: check_wide_home(ctx, result)),
]


def check_bin(ctx, result):
    ran(times=1)(ctx, result)
    assert runs(ctx, "app/bin/jre-runs.txt") == [], "the jre.exe beside the executable ran"


def check_wide_home(ctx, result):
    home = "app-\u65e5\u672c"
    lines = runs(ctx, home + "/jre-runs.txt")
    assert lines == ['"%s\\jre.exe" | %s' % (ctx.win(home), ctx.win(home))], lines
    # Standard output holds one byte per character; the two above U+00FF are spelled \uXXXX.
    want = ('"%s\\app-\\u65E5\\u672C\\jre.exe"\r\n' % ctx.win()).encode("latin-1")
    assert result.stdout.startswith(want), result.stdout
