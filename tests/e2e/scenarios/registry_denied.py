"""A registered version whose key denies reading: the full edition passes over it, the legacy
edition ends the run naming the key. A whole install key that denies reading is passed over
silently by both. The key's permissions are set with the regaccess helper
(reg.exe and regedit cannot) and given back before the registry is cleared."""
import os

from javasoft import BOX, JRE, JDK, chosen, clear_registry, lap

DENIED = JRE + r"\1.6.0_31"


def access(ctx, how, key):
    # The fixtures are in the 32-bit view, which the 32-bit helper sees under the key's own name.
    result = ctx.run([how, key], exe=os.path.abspath(ctx.fake("regaccess.exe", machine="x86")))
    assert result.exit == 0, "regaccess %s %s ended with %d" % (how, key, result.exit)


def with_denied_key(row, denied):
    """`row` with the registry key `denied` unreadable during its run (restored afterwards)."""
    choose = row["setup"]

    def setup(ctx):
        choose(ctx)
        access(ctx, "deny", denied)

    def teardown(ctx):
        access(ctx, "allow", denied)
        clear_registry(ctx)

    row.update(setup=setup, teardown=teardown)
    return row


def denied_row(name, installs, denied, box_legacy):
    """The full edition still chooses rt7's client VM; the legacy edition shows `box_legacy`."""
    row = with_denied_key(chosen(name, installs, jvm="rt7/bin/client/jvm.dll", home="rt7", editions=("full",)),
                          denied)
    check = row["check"]

    def check_full(ctx, result):
        if ctx.edition == "full":
            check(ctx, result)

    return dict(name=name, lap=lap(), setup=row["setup"], teardown=row["teardown"], check=check_full,
                expect_full=dict(exit=0, box=None), expect_legacy=dict(exit=1, box=BOX + box_legacy))


def denied_install_key(name, installs, denied, jvm, home):
    """Both editions pass over the install key `denied` and choose `jvm`."""
    return with_denied_key(chosen(name, installs, jvm=jvm, home=home), denied)


SCENARIOS = [
    denied_row("a runtime's version key that denies reading",
               [("rt6", ["bin/client"], [(JRE, "1.6.0_31")]), ("rt7", ["bin/client"], [(JRE, "1.7.0_51")])],
               DENIED, "Error opening registry key " + DENIED),
    denied_row("a kit's version key that denies reading, before the runtimes are read",
               [("dk", ["jre/bin/client"], [(JDK, "1.8.0_20")]), ("rt7", ["bin/client"], [(JRE, "1.7.0_51")])],
               JDK + r"\1.8.0_20", "Error opening registry key " + JDK + r"\1.8.0_20"),
    denied_install_key("the runtimes' key denies reading: the older kit is chosen",
                       [("rt7", ["bin/client"], [(JRE, "1.7.0_51")]), ("dk", ["jre/bin/client"], [(JDK, "1.6.0_31")])],
                       JRE, jvm="dk/jre/bin/client/jvm.dll", home="dk"),
    denied_install_key("the kits' key denies reading: the older runtime is chosen",
                       [("rt6", ["bin/client"], [(JRE, "1.6.0_31")]), ("dk", ["jre/bin/client"], [(JDK, "1.8.0_20")])],
                       JDK, jvm="rt6/bin/client/jvm.dll", home="rt6"),
]
