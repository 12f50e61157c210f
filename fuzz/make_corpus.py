#!/usr/bin/env python3
"""Writes the fuzz target's seed corpus: Creatures 1 objects made here from scratch.

    fuzz/make_corpus.py FOLDER

Valid objects of several shapes, each way of storing a counted string, empty and odd pictures,
files that declare more than they hold, and every object cut short at the places that matter.
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tools"))
import creatures1  # noqa: E402
from creatures1 import counted_string, wide_string  # noqa: E402


def c1_object(injection_scripts=(b"inject",), title=b"Ball", head_word2=0x0102, **parts):
    """An object with an install script, a title and every unused header field set."""
    return creatures1.c1_object(injection_scripts=injection_scripts, title=title,
                                head_word2=head_word2, head_longs=(2, 3, 4), head_word3=5,
                                **parts)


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
