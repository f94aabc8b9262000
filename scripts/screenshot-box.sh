#!/bin/sh
# Takes a picture of a real message box of the launcher for the user guide.
#   scripts/screenshot-box.sh [LAUNCHER_EXE] [OUTPUT_PNG] [missing-lap|jvm-failure]
# Defaults: dist/launcher.exe, docs/images/message-box.png, missing-lap.
#
# The launcher is copied to C:\Apps\Notes\Notes.exe of a Wine prefix of its own. missing-lap:
# without its Notes.lap, so it shows the box for a missing configuration file. jvm-failure: with a
# Notes.lap naming the tests' stand-in jvm.dll (build/tests/fakes), which prints what a real JVM
# prints when it cannot reserve the heap and then refuses to start, so the box explains a JVM
# failure in the JVM's own words. The box is drawn on an Xvfb display whose frame buffer is read
# back and cut to the box. The prefix is kept apart from the tests' prefix: Wine ties a prefix's
# desktop to the display it first used.
set -eu
cd "$(dirname "$0")/.."
exe=$(realpath "${1:-dist/launcher.exe}")
out=$(realpath -m "${2:-docs/images/message-box.png}")
scene=${3:-missing-lap}
[ -f "$exe" ] || { echo "screenshot-box: $exe not found (run make first)" >&2; exit 1; }

export WINEPREFIX=$(realpath -m build/screenshot-prefix)
export WINEARCH=win32 WINEDEBUG=-all
work=$(mktemp -d /tmp/screenshot-box.XXXXXX)
display=:$((90 + $$ % 100))
xvfb_pid=""
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

Xvfb "$display" -screen 0 800x600x24 -fbdir "$work" -nocursor -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do [ -f "$work/Xvfb_screen0" ] && break; sleep 0.1; done

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1 </dev/null
fi
wineserver -p 2>/dev/null || true
wineboot >/dev/null 2>&1 </dev/null
# No window manager: let Wine place and draw its windows itself.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 </dev/null
# A crash must end the program, not open the debugger's window on the display.
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d false /f \
  >/dev/null 2>&1 </dev/null

app="$WINEPREFIX/drive_c/Apps/Notes"
rm -rf "$app"
mkdir -p "$app"
cp "$exe" "$app/Notes.exe"
if [ "$scene" = jvm-failure ]; then
  mkdir -p "$app/runtime/bin/server"
  cp build/tests/fakes/jvm/jvm.dll "$app/runtime/bin/server/jvm.dll"
  printf 'velto.main.class=com.example.notes.Notes\r\nvelto.java.home.path=${SELF_HOME}\\runtime\r\n-Xmx4096m\r\n' \
    > "$app/Notes.lap"
  export STANDIN_JVM=create=fail
  export STANDIN_JVM_PRINT='Error occurred during initialization of VM\x0aCould not reserve enough space for 4194304KB object heap'
fi
(cd "$app" && timeout 60 wine Notes.exe >/dev/null 2>&1 </dev/null) &
run_pid=$!

# Wait until the box has been drawn and stays the same, then cut it out of the frame buffer.
status=0
python3 - "$work/Xvfb_screen0" "$out" <<'EOF' || status=$?
import os, struct, sys, time, zlib

def read_xwd(path):
    data = open(path, "rb").read()
    header_size, _version, _format, depth, width, height = struct.unpack_from(">6I", data, 0)
    bytes_per_line, = struct.unpack_from(">I", data, 48)
    ncolors, = struct.unpack_from(">I", data, 76)
    byte_order, = struct.unpack_from(">I", data, 28)
    bits_per_pixel, = struct.unpack_from(">I", data, 44)
    start = header_size + ncolors * 12
    return data, start, width, height, bytes_per_line, bits_per_pixel, byte_order

def pixels(path):
    data, start, width, height, stride, bpp, order = read_xwd(path)
    if bpp != 32:
        raise SystemExit("unexpected frame buffer depth %d" % bpp)
    rows = []
    for y in range(height):
        row = data[start + y * stride:start + y * stride + width * 4]
        rgb = bytearray(width * 3)
        if order == 0:  # least significant byte first: B G R x
            rgb[0::3], rgb[1::3], rgb[2::3] = row[2::4], row[1::4], row[0::4]
        else:           # x R G B
            rgb[0::3], rgb[1::3], rgb[2::3] = row[1::4], row[2::4], row[3::4]
        rows.append(bytes(rgb))
    return width, height, rows

def bounds(width, height, rows):
    background = rows[0][0:3]
    ys = [y for y in range(height) if rows[y] != background * width]
    if not ys:
        return None
    left = min(next(x for x in range(width) if rows[y][3 * x:3 * x + 3] != background) for y in ys)
    right = max(next(x for x in range(width - 1, -1, -1) if rows[y][3 * x:3 * x + 3] != background)
                for y in ys)
    return left, ys[0], right + 1, ys[-1] + 1

def write_png(path, rows):
    height, width = len(rows), len(rows[0]) // 3
    raw = b"".join(b"\x00" + r for r in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, "wb").write(png)

fb, out = sys.argv[1], sys.argv[2]
deadline, last, stable = time.time() + 45, None, 0
while time.time() < deadline:
    time.sleep(0.5)
    width, height, rows = pixels(fb)
    box = bounds(width, height, rows)
    if box is None:
        continue
    snapshot = b"".join(rows)
    stable = stable + 1 if snapshot == last else 0
    last = snapshot
    if stable >= 2:
        left, top, right, bottom = box
        write_png(out, [r[3 * left:3 * right] for r in rows[top:bottom]])
        print("screenshot-box: %s (%dx%d)" % (out, right - left, bottom - top))
        sys.exit(0)
sys.exit("screenshot-box: no message box appeared")
EOF
wineserver -k 2>/dev/null || true
wait "$run_pid" 2>/dev/null || true
exit $status
