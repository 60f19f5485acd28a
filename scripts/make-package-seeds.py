#!/usr/bin/env python3
"""make-package-seeds.py VEXALPKG: writes the seed corpora of the package fuzz
targets from packages that the package tool makes.

fuzz/corpus/package/<name>-enciphered  0x00, then the package as written
fuzz/corpus/package/<name>-plain       0x01, then the package with its payload
                                        deciphered (the target enciphers it)
fuzz/corpus/package_content/<name>     the plain content the payload expands to
"""
import lzma
import os
import random
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SEED = 0x3C5A17E9  # the program's package seed
HEADER = 12


def rc4(key, data):
    state = list(range(256))
    j = 0
    for i in range(256):
        j = (j + state[i] + key[i % len(key)]) & 0xFF
        state[i], state[j] = state[j], state[i]
    out = bytearray(data)
    i = j = 0
    for n in range(len(out)):
        i = (i + 1) & 0xFF
        j = (j + state[i]) & 0xFF
        state[i], state[j] = state[j], state[i]
        out[n] ^= state[(state[i] + state[j]) & 0xFF]
    return bytes(out)


def plain_content(payload, size):
    props, dictionary = payload[0], struct.unpack("<I", payload[1:5])[0]
    lc, rest = props % 9, props // 9
    filters = [{"id": lzma.FILTER_LZMA1, "lc": lc, "lp": rest % 5, "pb": rest // 5, "dict_size": dictionary}]
    decoder = lzma.LZMADecompressor(lzma.FORMAT_RAW, filters=filters)
    return decoder.decompress(payload[5:], max_length=size)


def write_files(folder, files):
    for name, data in files.items():
        path = os.path.join(folder, *name.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(data)


def packages():
    rnd = random.Random(14)
    many = {f"small/{n:02}.txt": f"entry {n} ".encode() * rnd.randint(0, 6) for n in range(40)}
    # Level 0 keeps a 16 KiB dictionary: a block repeated 20 KiB later
    # cannot be matched, so the encoder writes it twice.
    block = bytes(rnd.getrandbits(8) for _ in range(20 * 1024))
    large = {"large.bin": block + b"between" + block, "after.txt": b"after the large entry"}
    mixed = {"Install.xml": b"<installer><product/></installer>", "English.lng": b"[File]\r\nName=English\r\n",
             "nested/deeper/data.bin": bytes(range(256)) * 4, "empty.txt": b""}
    return [("empty", 4, {}), ("many-small", 1, many), ("large-entry", 0, large), ("mixed-level9", 9, mixed)]


def main():
    tool = sys.argv[1]
    key = struct.pack("<I", SEED)
    for corpus in ("package", "package_content"):
        os.makedirs(os.path.join(ROOT, "fuzz", "corpus", corpus), exist_ok=True)
    for name, level, files in packages():
        with tempfile.TemporaryDirectory() as work:
            source = os.path.join(work, "source")
            os.makedirs(source)
            write_files(source, files)
            package_file = os.path.join(work, "package")
            subprocess.run([tool, "create", "-l", str(level), package_file, source], check=True,
                           stdout=subprocess.DEVNULL)
            with open(package_file, "rb") as f:
                package = f.read()
        payload = rc4(key, package[HEADER:])
        content = plain_content(payload, struct.unpack("<I", package[8:12])[0])
        corpus = os.path.join(ROOT, "fuzz", "corpus")
        for path, data in ((f"package/{name}-enciphered", b"\0" + package),
                           (f"package/{name}-plain", b"\1" + package[:HEADER] + payload),
                           (f"package_content/{name}", content)):
            with open(os.path.join(corpus, path), "wb") as out:
                out.write(data)


if __name__ == "__main__":
    main()
