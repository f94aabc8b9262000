# The encodings an editor saves a configuration file in: ANSI (code page 1252 in the test prefix),
# UTF-8, UTF-8 with a byte-order mark, UTF-16 LE and BE, each with CR LF line ends. The file names
# a jars folder whose name holds letters outside ASCII but inside code page 1252 (š, €, é): the
# class path the stand-in JVM receives shows whether the name was read right. The legacy edition
# keeps the bytes of a UTF-8 file (the folder is not found, so there is no class path) and
# converts UTF-16 to the ANSI code page.
from standin import Record, record_to, runtime

# Not "é€š": its bytes in code page 1252 (E9 80 9A) are also valid UTF-8, and such a file is read
# as UTF-8.
FOLDER = "lib-\u0161\u20ac\u00e9"
JVM = "java/bin/client/jvm.dll"
# The option as the JVM gets it: in the ANSI code page.
CLASS_PATH = ("-Djava.class.path=;%s\\a.jar" % FOLDER).encode("cp1252")


def lap(codec, mark=b""):
    def build(ctx):
        lines = ["velto.main.class=com.example.App", "velto.jvm.path=" + ctx.win(JVM),
                 "velto.classpath.jars.dir=" + FOLDER]
        return mark + "".join(line + "\r\n" for line in lines).encode(codec)
    return build


def stand_in(ctx):
    runtime(ctx)
    record_to(ctx)


def class_path(full, legacy):
    def check(ctx, result):
        r = Record(ctx)
        r.expect_destroyed()
        want = full if ctx.edition == "full" else legacy
        assert r.options() == want, "options %r, expected %r" % (r.options(), want)
    return check


def row(name, codec, mark=b"", legacy=(CLASS_PATH,)):
    return dict(name=name, lap=lap(codec, mark), files={"app/%s/a.jar" % FOLDER: ""}, setup=stand_in,
                expect=dict(exit=0, box=None), check=class_path([CLASS_PATH], list(legacy)))


SCENARIOS = [
    row("ANSI", "cp1252"),
    row("UTF-8 without a mark", "utf-8", legacy=()),
    row("UTF-8 with a byte-order mark", "utf-8", b"\xef\xbb\xbf", legacy=()),
    row("UTF-16 LE", "utf-16-le", b"\xff\xfe"),
    row("UTF-16 BE", "utf-16-be", b"\xfe\xff"),
]
