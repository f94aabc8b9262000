# Texts the JVM reads in the ANSI code page: on a Western Windows (code page 1252, the test
# prefix's default under LANG=C.UTF-8) a class-path folder named in Cyrillic or Japanese reaches
# the JVM in its short form, a property the code page cannot carry is set through
# System.setProperty before the main class is looked up, and one the JVM reads at start-up is a
# message; under the UTF-8 code page the same texts reach the JVM as UTF-8 (the main class in
# modified UTF-8: launch.py). Non-ASCII texts come in through ${env.NAME}, whose
# values Wine hands over in UTF-16, so that the configuration file itself stays ASCII.
import fcntl
import os
import subprocess

import run
from standin import Record, record_to, runtime

JVM = "java/bin/client/jvm.dll"
CYRILLIC = "\u0411\u0438\u0431\u043b\u0438\u043e\u0442\u0435\u043a\u0430"  # Библиотека
JAPANESE = "\u65e5\u672c"  # 日本
# Mostly three-byte characters: more bytes than two per character.
UTF8_VALUE = (JAPANESE + "\u8a9e") * 4


def lap(*lines, main="com.example.App"):
    def build(ctx):
        return "\n".join(("velto.main.class=" + main, "velto.jvm.path=" + ctx.win(JVM),
                          "velto.debug.file=debug.txt") + lines) + "\n"
    return build


def utf8_code_page(ctx):
    """Makes the run's Windows use UTF-8 as its ANSI code page. Wine takes the code page from the
    Unix locale of each program it starts (the shared wineserver does not fix it); hi_IN has no
    code page of its own, so GetACP gives 65001. The locale is compiled once into the build
    folder, never into the system's locale archive."""
    folder = os.path.join(ctx.build, "locales")
    locale = os.path.join(folder, "hi_IN.UTF-8")
    os.makedirs(folder, exist_ok=True)
    with open(folder + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not os.path.isdir(locale):
            # localedef ends with status 1 for mere warnings; the folder tells whether it worked.
            subprocess.run(["localedef", "-i", "hi_IN", "-f", "UTF-8", locale], stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    assert os.path.isdir(locale), "localedef could not compile hi_IN.UTF-8"
    ctx.env.update(LOCPATH=folder, LC_ALL="hi_IN.UTF-8")


def stand_in(*more):
    def setup(ctx):
        runtime(ctx)
        record_to(ctx)
        for step in more:
            step(ctx)
    return setup


def logged(text):
    """A text as the debug log stores it: a byte per character, \\uXXXX above U+00FF."""
    return "".join(c if ord(c) < 0x100 else "\\u%04X" % ord(c) for c in text)


def debug_lines(ctx):
    return ctx.read("app/debug.txt").decode("latin-1").splitlines()


def unix_path(ctx, windows_path):
    """The file a Windows path names, as Wine resolves it (short names included)."""
    p = subprocess.run(["wine", "winepath", "-u", windows_path], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                       stderr=subprocess.DEVNULL, timeout=run.RUN_TIMEOUT, env=run.wine_env())
    return p.stdout.decode("utf-8").strip()


def class_path_in_short_form(folder):
    """The jar in `folder` (below app/) reaches the JVM as a short form that names the same file."""
    def check(ctx, result):
        r = Record(ctx)
        r.expect_destroyed()
        assert r.code_page() == 1252, r.code_page()
        options = [o for o in r.options() if o.startswith(b"-Djava.class.path=")]
        assert len(options) == 1, r.options()
        option = options[0]
        assert all(b < 0x80 for b in option), option
        assert option.startswith(b"-Djava.class.path=;"), option
        element = option[len(b"-Djava.class.path=;"):].decode("ascii")
        assert element != folder + "\\a.jar" and element.endswith("\\a.jar"), element
        named = unix_path(ctx, ctx.win("app") + "\\" + element)
        assert os.path.samefile(named, ctx.path("app/%s/a.jar" % folder)), (element, named)
        note = "The JVM option -Djava.class.path=;%s\\a.jar is handed over as -Djava.class.path=;%s" % (
            logged(folder), element)
        assert note in debug_lines(ctx), debug_lines(ctx)
    return check


def set_late(name, value):
    """The property is no creation option; System.setProperty sets it after the JVM's creation
    and before the main class is looked up."""
    def check(ctx, result):
        r = Record(ctx)
        r.expect_destroyed()
        assert not [o for o in r.options() if o.startswith(b"-D" + name.encode("ascii"))], r.options()
        assert r.set_properties() == [(name, value)], r.set_properties()
        set_at = r.index("jvm setProperty ")
        assert r.index("jvm create ") < set_at < r.index("jvm FindClass com/example/App "), repr(r)
        assert "The system property %s is set once the JVM exists, to %s" % (name, logged(value)) in debug_lines(ctx)
    return check


def cannot_carry(characters, option):
    return ("Error in Java launcher. The ANSI code page 1252 cannot carry the characters %s of the JVM option %s. "
            "Use folder names and texts that this code page can carry, or switch Windows to the UTF-8 code page "
            "(\"Use Unicode UTF-8 for worldwide language support\")." % (characters, option))


def not_created(ctx, result):
    assert not Record(ctx).has("jvm create "), repr(Record(ctx))


def utf8_options(ctx, result):
    r = Record(ctx)
    r.expect_destroyed()
    assert r.code_page() == 65001, "the run's code page is %d, not UTF-8" % r.code_page()
    assert r.options() == [("-Dname=" + UTF8_VALUE).encode("utf-8"),
                           ("-Djava.class.path=;" + JAPANESE + "\\\u8a9e.jar").encode("utf-8")], r.options()
    assert r.set_properties() == [], r.set_properties()


SCENARIOS = [
    dict(name="a class-path folder named in Cyrillic reaches the JVM in its short form", editions=("full",),
         lap=lap("velto.classpath.jars.dir=${env.STANDIN_DIR}"), files={"app/%s/a.jar" % CYRILLIC: ""},
         env={"STANDIN_DIR": CYRILLIC}, setup=stand_in(), expect=dict(exit=0, box=None),
         check=class_path_in_short_form(CYRILLIC)),
    dict(name="a class-path folder named in Japanese reaches the JVM in its short form", editions=("full",),
         lap=lap("velto.classpath.jars.dir=${env.STANDIN_DIR}"), files={"app/%s/a.jar" % JAPANESE: ""},
         env={"STANDIN_DIR": JAPANESE}, setup=stand_in(), expect=dict(exit=0, box=None),
         check=class_path_in_short_form(JAPANESE)),
    dict(name="-Dname=\u65e5\u672c is set through System.setProperty before the main class is found",
         editions=("full",), lap=lap("-Dname=${env.STANDIN_TEXT}"), env={"STANDIN_TEXT": JAPANESE},
         setup=stand_in(), expect=dict(exit=0, box=None), check=set_late("name", JAPANESE)),
    dict(name="a fullwidth backslash reaches Java as itself, never as a backslash", editions=("full",),
         lap=lap("-Dname=${env.STANDIN_TEXT}"), env={"STANDIN_TEXT": "C:\uff3cdir"},
         setup=stand_in(), expect=dict(exit=0, box=None), check=set_late("name", "C:\uff3cdir")),
    dict(name="a property the JVM reads at start-up with text the code page lacks is a message",
         editions=("full",), lap=lap("-Dfile.encoding=${env.STANDIN_TEXT}"), env={"STANDIN_TEXT": JAPANESE},
         setup=stand_in(),
         expect=dict(exit=1, box=cannot_carry("\u65e5 \u672c", "-Dfile.encoding=" + JAPANESE)), check=not_created),
    dict(name="a class-path element the code page lacks and without a short form is a message", editions=("full",),
         lap=lap("-Djava.class.path=${env.STANDIN_TEXT}"), env={"STANDIN_TEXT": "missing\\" + JAPANESE + ".jar"},
         setup=stand_in(),
         expect=dict(exit=1, box=cannot_carry("\u65e5 \u672c", "-Djava.class.path (the path missing\\%s.jar)" % JAPANESE)),
         check=not_created),
    dict(name="under the UTF-8 code page three-byte characters reach the JVM as UTF-8", editions=("full",),
         lap=lap("-Dname=${env.STANDIN_TEXT}", "velto.classpath.jars.dir=${env.STANDIN_DIR}"),
         files={"app/%s/\u8a9e.jar" % JAPANESE: ""},
         env={"STANDIN_TEXT": UTF8_VALUE, "STANDIN_DIR": JAPANESE}, setup=stand_in(utf8_code_page),
         expect=dict(exit=0, box=None), check=utf8_options),
]
