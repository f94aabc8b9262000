# Configuration file: which file is read, how its bytes become entries, and the order in which
# entries are applied. Each file ends with an entry whose reference is never closed, so the load
# stops with "Error resolving property variables." before any JVM is chosen; the box's default
# text (velto.error.default.text) shows what was read. The legacy edition cannot configure that
# text, so it shows the plain default, and prints the configuration file's name to standard output
# each time it computes it.

BROKEN = "x=${broken\n"
from run import reports

RESOLVE = "Error resolving property variables."
PLAIN = "Error in Java launcher. " + RESOLVE


def read_with_text(text):
    """Full edition: the configured default text; legacy: the built-in one."""
    return dict(expect=dict(exit=1), expect_full=dict(box=text + " " + RESOLVE),
                expect_legacy=dict(box=PLAIN, stdout=lambda ctx: ctx.win("app/App.lap")))


def no_resolve_failure(ctx, result):
    assert all(RESOLVE not in text for text in reports(ctx, result)), \
        "the entry after 0x1A was read: %r" % reports(ctx, result)


def could_not_open(rel):
    return lambda ctx: "Error in Java launcher. Could not open file " + ctx.win(rel)


SCENARIOS = [
    # ---- which file
    dict(name="no configuration file: the message names the .lap file",
         expect=dict(exit=1, box=could_not_open("app/App.lap")),
         expect_full=dict(stdout=b""),
         expect_legacy=dict(stdout=lambda ctx: ctx.win("app/App.lap") * 2)),
    dict(name="upper-case .EXE: the same .lap name",
         exe_name="Tool.EXE",
         expect=dict(exit=1, box=could_not_open("app/Tool.lap"))),
    dict(name="another extension: .lap is appended to the whole name",
         exe_name="Tool.bin",
         expect=dict(exit=1, box=could_not_open("app/Tool.bin.lap"))),
    dict(name="a -Custom.lap file is read instead of the .lap file, nothing merged",
         files={"app/App-Custom.lap": "velto.error.default.text=Custom read.\n" + BROKEN,
                "app/App.lap": "velto.error.default.text=Plain read.\nvelto.error.show.detail=no\n" + BROKEN},
         expect=dict(exit=1), expect_full=dict(box="Custom read. " + RESOLVE),
         expect_legacy=dict(box=PLAIN, stdout=lambda ctx: ctx.win("app/App-Custom.lap"))),
    dict(name="a -Custom.lap folder cannot be opened: the .lap file is read",
         dirs=["app/App-Custom.lap"],
         lap="velto.error.default.text=Plain read.\n" + BROKEN,
         **read_with_text("Plain read.")),
    dict(name="a folder in place of the .lap file",
         dirs=["app/App.lap"],
         expect=dict(exit=1, box=could_not_open("app/App.lap"))),

    # ---- bytes and lines
    dict(name="CR LF line ends read like LF",
         lap=b"velto.error.default.text=Crlf read.\r\n" + BROKEN.encode().replace(b"\n", b"\r\n"),
         **read_with_text("Crlf read.")),
    dict(name="a lone carriage return stays in the text",
         lap=b"velto.error.default.text=one\rtwo\r\n" + BROKEN.encode(),
         **read_with_text("one\rtwo")),
    dict(name="a UTF-8 byte-order mark is dropped: the first key counts",
         lap=b"\xef\xbb\xbfvelto.error.default.text=Marked.\n" + BROKEN.encode(),
         **read_with_text("Marked.")),
    dict(name="the byte 0xE9 is the character U+00E9",
         editions=("full",),
         lap=b"velto.error.default.text=Caf\xe9 failed.\n" + BROKEN.encode(),
         **read_with_text("Caf\u00e9 failed.")),
    dict(name="comments, indented comments and # inside a value",
         lap="# velto.error.default.text=Commented.\n  \t# velto.error.default.text=Indented.\n"
             "velto.error.default.text=Has # inside.\n" + BROKEN,
         **read_with_text("Has # inside.")),
    dict(name="blanks and tabs around name, = and value are trimmed",
         lap="  velto.error.default.text \t=\t  spaced  out \t\n" + BROKEN,
         **read_with_text("spaced  out")),
    dict(name="a continued entry skips the comment and blank lines between its pieces",
         editions=("full",),
         lap="velto.error.default.text=one ^\n# note\n\n   two\n" + BROKEN,
         **read_with_text("onetwo")),
    dict(name="a line of 4999 characters is read whole",
         lap=" " * (4999 - len("velto.error.default.text=Whole.")) + "velto.error.default.text=Whole.\n" + BROKEN,
         **read_with_text("Whole.")),
    # 6000 characters, a key after character 4999: the line is one comment, not a comment and a key.
    dict(name="a longer line is read whole: a key after character 4999 is no entry of its own",
         lap="#" + " " * 4998 + "velto.error.default.text=Tail." + " " * 971 + "\n" + BROKEN,
         expect=dict(exit=1, box=PLAIN)),
    dict(name="a 6000-character entry keeps the key inside its value",
         lap="velto.error.default.text=Head" + "." * 4970 + "velto.error.default.text=Tail." + "." * 971 + "\n" + BROKEN,
         expect=dict(exit=1),
         expect_full=dict(box_startswith="Head" + "." * 100),
         expect_legacy=dict(box=PLAIN)),
    dict(name="a byte 0x1A ends the text",
         lap=b"velto.error.default.text=Before.\n" + BROKEN.encode() + b"\x1a\nvelto.error.default.text=After.\n",
         **read_with_text("Before.")),
    dict(name="a byte 0x1A before the broken entry: the load completes",
         editions=("full",),
         lap=b"velto.error.default.text=Before.\n\x1a" + BROKEN.encode(),
         check=no_resolve_failure),

    # ---- keys and passes
    dict(name="keys are case-sensitive",
         lap="VELTO.ERROR.DEFAULT.TEXT=Upper.\nVelto.error.default.text=Capital.\nveltoX=1\n" + BROKEN,
         expect=dict(exit=1, box=PLAIN)),
    dict(name="an entry with a reference (pass 2) wins over one without (pass 1)",
         lap="velto.error.default.text=${env.CFG_E2E_UNSET}second\nvelto.error.default.text=first\n" + BROKEN,
         **read_with_text("second")),
    dict(name="custom entries come after launcher entries; a reference may produce a key name",
         env={"CFG_E2E_KEY": "velto.error.default.text"},
         lap="${env.CFG_E2E_KEY}=From the custom entry.\nvelto.error.default.text=From the launcher entry.\n"
             "-Dlater=${env.CFG_E2E_UNSET}${broken\n",
         expect=dict(exit=1), expect_full=dict(box="From the custom entry. " + RESOLVE),
         expect_legacy=dict(box=PLAIN)),
    dict(name="a failure before the error text entry of the same pass shows the built-in text",
         lap="velto.main.class=${broken\nvelto.error.default.text=Too late.\n",
         expect=dict(exit=1, box=PLAIN)),
    # The legacy edition knows neither key: its text and the detail always show.
    dict(name="switching the detail off leaves the default text alone",
         lap="velto.error.default.text=Quiet.\nvelto.error.show.detail=no\n" + BROKEN,
         expect=dict(exit=1), expect_full=dict(box="Quiet."),
         expect_legacy=dict(box=PLAIN, stdout=lambda ctx: ctx.win("app/App.lap"))),
]
