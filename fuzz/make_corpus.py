#!/usr/bin/env python3
"""Writes the fuzz target's seed corpus: Creatures 1 objects made here from scratch.

    fuzz/make_corpus.py FOLDER

Valid objects of several shapes, each way of storing a counted string, empty and odd pictures,
files that declare more than they hold, and every object cut short at the places that matter.
"""
import pathlib
import struct
import sys


def u16(value: int) -> bytes:
    return struct.pack("<H", value)


def short_string(text: bytes) -> bytes:
    """A one-byte length (1 to 254) and the text."""
    return bytes([len(text)]) + text


def wide_string(text: bytes) -> bytes:
    """0xFF, a u16 length (0 to 65535) and the text."""
    return b"\xff" + u16(len(text)) + text


def counted_string(text: bytes) -> bytes:
    """The shortest form for `text`."""
    return short_string(text) if 0 < len(text) < 0xFF else wide_string(text)


def c1_object(object_scripts=(), injection_scripts=(b"inject",), width=0, height=0, pixels=b"",
              title=b"Ball", encode=counted_string, head_word2=0x0102,
              script_counts=None) -> bytes:
    """A whole object; `title` None leaves the title out (the file ends where it would start).
    `script_counts` declares other counts than the scripts held."""
    counts = script_counts or (len(object_scripts), len(injection_scripts))
    header = struct.pack("<HHIIIHHH", 1, head_word2, 2, 3, 4, counts[0], counts[1], 5)
    scripts = b"".join(encode(s) for s in list(object_scripts) + list(injection_scripts))
    picture = struct.pack("<IIH", width, height, 0) + pixels
    return header + scripts + picture + (b"" if title is None else encode(title))


def valid_objects():
    every_index = bytes(range(256))
    return {
        "minimal": c1_object(),
        "no-injection-script": c1_object(injection_scripts=()),
        "two-injection-scripts": c1_object(injection_scripts=(b"one", b"two")),
        "scripts": c1_object(object_scripts=(b"scrp 2 21 4 1 endm", b"", b"anim [0] endm")),
        "picture-1x1": c1_object(width=1, height=1, pixels=b"\x0b"),
        "picture-3x2": c1_object(width=3, height=2, pixels=bytes([0, 1, 11, 241, 242, 243])),
        "picture-16x16-every-index": c1_object(width=16, height=16, pixels=every_index),
        "picture-7x0": c1_object(width=7, height=0),
        "picture-0x5": c1_object(width=0, height=5),
        "picture-high-bits-ignored": c1_object(width=0x00010002, height=0xFFFF0001,
                                               pixels=b"\x01\x02"),
        "head-word": c1_object(head_word2=0x1234),
        "bytes-after-title": c1_object() + b"\x07trailing bytes",
    }


def counted_string_forms():
    text = bytes((ord("a") + i % 26) for i in range(300))
    return {
        "zeros-before-length": c1_object(encode=lambda s: b"\x00\x00\x00" + counted_string(s)),
        "short-length-1": c1_object(injection_scripts=(b"x",), title=b"y"),
        "short-length-254": c1_object(title=text[:254]),
        "wide-length-0": c1_object(injection_scripts=(b"",), encode=wide_string),
        "wide-length-3": c1_object(encode=wide_string, title=b"abc"),
        "wide-length-300": c1_object(title=text),
        "zeros-before-wide-length": c1_object(encode=lambda s: b"\x00" + wide_string(s)),
        "text-with-0x00": c1_object(injection_scripts=(b"in\x00ject",), title=b"\x00Ball"),
        "length-byte-0x00-skipped": c1_object(title=None) + b"\x00\x04Ball",
        "empty-title-at-end": c1_object(title=None),
        "zeros-then-end-before-title": c1_object(title=None) + b"\x00\x00",
    }


def declared_but_absent():
    return {
        "absent-picture-65535x65535": c1_object(width=0xFFFF, height=0xFFFF, pixels=bytes(200)),
        "absent-scripts-65535": c1_object(script_counts=(0xFFFF, 0xFFFF)),
        "absent-string-65535": c1_object(title=None) + b"\xff\xff\xff" + bytes(range(1, 200)),
    }


def cut_short():
    """A representative object cut at every length, from the empty file up."""
    whole = c1_object(object_scripts=(b"obj",), width=2, height=2, pixels=b"\x0b\x0c\x0d\x0e",
                      title=b"Cut")
    return {f"cut-at-{length:03}": whole[:length] for length in range(len(whole))}


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_corpus.py FOLDER")
    folder = pathlib.Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    seeds = {**valid_objects(), **counted_string_forms(), **declared_but_absent(), **cut_short()}
    for name, data in seeds.items():
        (folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
