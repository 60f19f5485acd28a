#!/usr/bin/env python3
"""Generates the binary parts of the demo product: the language flags (as the
hexadecimal icon text of the .lng files), the license texts in RTF and the
data files of realistic size. The results are committed; run this only to
change them:

    python3 product/generate/demo_assets.py --write
"""
import argparse
import math
import pathlib
import random
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent
SETUP = ROOT / "setup"
FILES = ROOT / "files"

# --- flags ---------------------------------------------------------------

def _stripes(colors):
    """Horizontal stripes of equal height over a 16 x 16 image."""
    def pixel(x, y):
        return colors[min(y * len(colors) // 16, len(colors) - 1)]
    return pixel

def _us_flag(x, y):
    if x < 7 and y < 7:
        return (0x3c, 0x3b, 0x6e) if (x + y) % 2 else (0xff, 0xff, 0xff)
    return (0xb2, 0x22, 0x34) if y % 2 == 1 else (0xff, 0xff, 0xff)

FLAGS = {
    "English": _us_flag,
    "Russian": _stripes([(0xff, 0xff, 0xff), (0x00, 0x39, 0xa6), (0xd5, 0x2b, 0x1e)]),
    "German": _stripes([(0x00, 0x00, 0x00), (0xdd, 0x00, 0x00), (0xff, 0xce, 0x00)]),
}

def make_icon(pixel):
    """A 16 x 16, 32 bits per pixel icon file with one image, frame row
    transparent so the flag looks set off in a list."""
    size = 16
    rows = []
    for y in range(size - 1, -1, -1):  # bottom-up
        row = b""
        for x in range(size):
            inside = 0 < y < size - 1
            r, g, b = pixel(x, y) if inside else (0, 0, 0)
            row += bytes((b, g, r, 0xff if inside else 0))
        rows.append(row)
    xor = b"".join(rows)
    mask_row = 4  # 16 bits rounded up to 32
    mask = b""
    for y in range(size - 1, -1, -1):
        bits = 0 if 0 < y < size - 1 else 0xffff
        mask += struct.pack(">H", bits) + b"\0\0"
    assert len(mask) == mask_row * size
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + mask
    icondir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 6 + 16)
    return icondir + entry + image

# --- licenses ------------------------------------------------------------

def rtf_escape(text):
    out = []
    for ch in text:
        code = ord(ch)
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ch == "\n":
            out.append("\\par\n")
        elif code < 128:
            out.append(ch)
        else:
            out.append("\\u%d?" % (code if code < 32768 else code - 65536))
    return "".join(out)

def make_rtf(title, paragraphs, charset):
    body = ["{\\rtf1\\ansi\\deff0\\uc1",
            "{\\fonttbl{\\f0\\fswiss\\fcharset%d Tahoma;}}" % charset,
            "\\viewkind4\\pard\\sa120\\f0\\fs18",
            "\\qc\\b\\fs22 " + rtf_escape(title) + "\\b0\\fs18\\par",
            "\\ql"]
    for paragraph in paragraphs:
        if paragraph.startswith("# "):
            body.append("\\b " + rtf_escape(paragraph[2:]) + "\\b0\\par")
        else:
            body.append(rtf_escape(paragraph) + "\\par")
    body.append("}")
    return ("\r\n".join(body) + "\r\n").encode("ascii")

def license_texts():
    return {
        "License_EN.rtf": (make_rtf("VEXAL END-USER LICENSE AGREEMENT", (ROOT / "generate" / "license_en.txt").read_text(encoding="utf-8").strip().split("\n\n"), 0)),
        "License_RU.rtf": (make_rtf("\u041b\u0418\u0426\u0415\u041d\u0417\u0418\u041e\u041d\u041d\u041e\u0415 \u0421\u041e\u0413\u041b\u0410\u0428\u0415\u041d\u0418\u0415 VEXAL", (ROOT / "generate" / "license_ru.txt").read_text(encoding="utf-8").strip().split("\n\n"), 204)),
    }

# --- data files ----------------------------------------------------------

def make_wav(seconds=2.0, rate=44100):
    """A short stereo start-up chime: two decaying sine tones."""
    frames = int(seconds * rate)
    data = bytearray()
    for i in range(frames):
        t = i / rate
        env = math.exp(-3.0 * t)
        left = 0.45 * env * math.sin(2 * math.pi * 659.25 * t)
        right = 0.45 * env * math.sin(2 * math.pi * 987.77 * t) if t > 0.15 else 0.0
        data += struct.pack("<hh", int(left * 32767), int(right * 32767))
    fmt = struct.pack("<HHIIHH", 1, 2, rate, rate * 4, 4, 16)
    return (b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(data)) + b"WAVE" +
            b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + bytes(data))

def make_spectrum_table(size=786432):
    """Noise-like lookup data of the spectrum visualisation (compresses badly,
    as real plug-in data often does)."""
    rng = random.Random(5400)
    return bytes(rng.getrandbits(8) for _ in range(size))

def make_equalizer_presets():
    names = ["Acoustic", "Bass Booster", "Bass Reducer", "Classical", "Dance", "Deep", "Electronic",
             "Hip-Hop", "Jazz", "Latin", "Loudness", "Lounge", "Piano", "Pop", "R&amp;B", "Rock",
             "Small Speakers", "Spoken Word", "Treble Booster", "Treble Reducer", "Vocal Booster"]
    bands = [31, 62, 125, 250, 500, 1000, 2000, 4000, 8000, 16000]
    rng = random.Random(42)
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<presets>"]
    for variant in range(60):
        for name in names:
            title = name if variant == 0 else "%s %d" % (name, variant + 1)
            lines.append('  <preset name="%s" preamp="%.1f">' % (title, rng.uniform(-6, 3)))
            for band in bands:
                lines.append('    <band frequency="%d" gain="%.1f"/>' % (band, rng.uniform(-12, 12)))
            lines.append("  </preset>")
    lines.append("</presets>")
    return ("\r\n".join(lines) + "\r\n").encode("utf-8")

def generated_files():
    files = {SETUP / name: data for name, data in license_texts().items()}
    files[FILES / "Sounds" / "Startup.wav"] = make_wav()
    files[FILES / "Plugins" / "Visualizations" / "Bars.dat"] = make_spectrum_table()
    files[FILES / "Presets" / "Equalizer.xml"] = make_equalizer_presets()
    return files

def update_icon_lines():
    """Rewrites the Icon= line of every language file in place (UTF-8 with
    byte order mark, CR LF, as the files are kept)."""
    for language, pixel in FLAGS.items():
        path = SETUP / (language + ".lng")
        text = path.read_bytes().decode("utf-8-sig")
        lines = ["Icon=" + make_icon(pixel).hex() if line.startswith("Icon=") else line
                 for line in text.split("\r\n")]
        path.write_bytes(b"\xef\xbb\xbf" + "\r\n".join(lines).encode("utf-8"))
        print("updated icon of %s" % path.relative_to(ROOT))

def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--write", action="store_true", help="write the generated files")
    parser.add_argument("--icons", action="store_true", help="rewrite the Icon= lines of the language files")
    args = parser.parse_args()
    if args.icons:
        update_icon_lines()
    if args.write:
        for path, data in generated_files().items():
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
            print("wrote %s (%d bytes)" % (path.relative_to(ROOT), len(data)))

if __name__ == "__main__":
    main()
