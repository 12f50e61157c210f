#!/usr/bin/env python3
"""Writes a fuzz target's seed corpus: Creatures 1 objects, sprite files, or ports, made here from
scratch.

    fuzz/make_corpus.py [--sprites | --port | --caos] FOLDER

Objects: valid ones of several shapes, each way of storing a counted string, empty and odd
pictures, files that declare more than they hold, and an object cut short at every length.

Sprite files (--sprites): laid out as the game's tools do, images at offsets of their own (out of
order, with gaps, overlapping each other or the table), images without pixels, files that
declare more than they hold, a two-image file cut at every length, and files of other kinds
given by mistake (Creatures 2 sprite files, a Creatures 1 object and a remover).

Ports (--port): an object, its remover, a sprite file and a sound, separated by "|next|" as
port_fuzzer splits them: the project's example, objects whose scripts use several files in
every form the reader knows, and sprite files that the port must refuse.

Scripts (--caos): the example's scripts, scripts that need each fix and each check, what the
reader cannot read, and every Creatures 1 command form of caos/data/commands.tsv with an
argument of each type it takes.
"""
import csv
import pathlib
import struct
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tools"))
import creatures1  # noqa: E402
from creatures1 import c1_sprite, counted_string, wide_string  # noqa: E402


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


def sprite_image(width, height, first=1):
    """A sprite image whose indices run up from `first`, so that misplaced bytes show."""
    return width, height, bytes((first + i) % 256 for i in range(width * height))


def laid_out_sprites():
    return {
        "no-images": c1_sprite([]),
        "one-pixel": c1_sprite([sprite_image(1, 1, 11)]),
        "every-index": c1_sprite([sprite_image(16, 16, 0)]),
        "three-frames": c1_sprite([sprite_image(4, 3), sprite_image(5, 2, 40),
                                   sprite_image(3, 4, 200)]),
        "wide-and-tall": c1_sprite([sprite_image(300, 1), sprite_image(1, 300, 7)]),
        "bytes-after-the-last-image": c1_sprite([sprite_image(2, 2)]) + b"trailing bytes",
    }


def sprites_at_own_offsets():
    return {
        "out-of-order": c1_sprite([sprite_image(2, 2, 5), sprite_image(3, 1, 9)], offsets=[22, 18]),
        "gaps": c1_sprite([sprite_image(2, 1, 5), sprite_image(1, 2, 9)], offsets=[30, 50]),
        "overlapping": c1_sprite([sprite_image(3, 2, 5), (2, 1, bytes([7, 8]))], offsets=[18, 20]),
        "same-bytes": c1_sprite([sprite_image(2, 2, 5), sprite_image(4, 1, 5)], offsets=[18, 18]),
        "over-the-table": c1_sprite([(4, 1, b""), sprite_image(1, 1, 3)], offsets=[2, 18]),
        "zero-size-anywhere": c1_sprite([(0, 5, b""), sprite_image(1, 1), (7, 0, b"")],
                                        offsets=[0xFFFFFFFF, 26, 1000]),
    }


def sprites_declared_but_absent():
    return {
        "absent-images-65535": b"\xff\xff" + c1_sprite([sprite_image(1, 1)])[2:],
        "absent-pixels-65535x65535": c1_sprite([(0xFFFF, 0xFFFF, bytes(200))]),
        "absent-offset-0xffffffff": c1_sprite([(1, 1, b"")], offsets=[0xFFFFFFFF]),
        "many-large-images-same-bytes": c1_sprite([(0xFFFF, 0xFFFF, bytes(100))] * 500,
                                                  offsets=[4002] * 500),
    }


def sprite_cut_short():
    whole = c1_sprite([sprite_image(2, 2), sprite_image(3, 1, 20)])
    return {f"cut-at-{length:02}": whole[:length] for length in range(len(whole))}


def c2_sprite(pixel_format, sizes):
    """A Creatures 2 sprite file: images of the given sizes after the table, colours counting up."""
    table = struct.pack("<IH", pixel_format, len(sizes))
    pixels = b""
    for width, height in sizes:
        table += struct.pack("<IHH", 6 + 8 * len(sizes) + len(pixels), width, height)
        pixels += b"".join(struct.pack("<H", i) for i in range(width * height))
    return table + pixels


def other_kinds():
    return {
        "c2-sprite-16-bit": c2_sprite(1, [(3, 2), (0, 4), (2, 2)]),
        "c2-sprite-15-bit": c2_sprite(0, [(4, 1)]),
        "c2-sprite-no-images": c2_sprite(1, []),
        "c1-object": c1_object(),
        "c1-remover": c1_object(injection_scripts=(b"kill targ",), head_word2=3),
    }


PORT_SEPARATOR = b"|next|"


def port_input(object_bytes, remover=b"", sprite=b"", sound=b""):
    return PORT_SEPARATOR.join([object_bytes, remover, sprite, sound])


def ports():
    examples = pathlib.Path(__file__).resolve().parent.parent / "examples"
    example = [(examples / name).read_bytes() for name in ("ball.cob", "ball.rcb", "ball.spr",
                                                           "ball.wav")]
    sprite = c1_sprite([sprite_image(2, 2), sprite_image(3, 1, 20)])
    many = c1_object(injection_scripts=(b"inst,new: simp A 1 0 0 0,NEW: COMP b 1 0 0 0,snde c,"
                                        b"new: vhcl .. 1 0 0 0,sndc 12,plds \"q\",endm",),
                     object_scripts=(b"scrp 2 1 1 1,sndl c,sndq d\tsndv e\r\nnew: lift a",
                                     b"new: bkbd f,new: scen g,new: cbtn h,snde"))
    return {
        "port-example": port_input(*example),
        "port-no-remover": port_input(example[0], b"", *example[2:]),
        "port-many-files": port_input(many, c1_object(injection_scripts=(b"snde bye",)), sprite,
                                      b"RIFF"),
        "port-sprite-cut-short": port_input(many, b"", sprite[:-1], b""),
        "port-object-only": c1_object(injection_scripts=(b"new: simp x 1 0 0 0",)),
        "port-sprite-is-creatures-2": port_input(many, b"", c2_sprite(1, [(2, 2)]), b""),
    }


SAMPLE_ARGUMENTS = {
    "integer": "12", "token": "abcd", "[string]": "[some, text]", "[anim]": "[0120]",
    "agent": "targ", "any": "-3", "condition": "var0 eq 1 and obv2 ne chem 4",
    "variable": "var9", "pict_dimensions": "3x3", "hexadecimal": "ff", "string": "word",
}


def caos_scripts():
    seeds = {
        "example-install": "inst,new: simp ball 3 0 1000 0,setv attr 199,setv clas 34931712,"
                           "mvto 500 400,endm",
        "example-object": "scrp 2 21 4 1,snde ball,anim [0120],setv yvec -8,endm",
        "fixes": "stim writ targ 0 0 0 0 33 100 102 5 var0 1 0 0,SETV CLAS\t34223104,"
                 "sndv [boom],sndv [boing],chem 17 1",
        "checks": "scrp 2 10 4 28,stim from 0 0 0 0 0 0 0 0 0 0 0 0,room 1 2 3 4 5 6,"
                  "bhvr 0 8,setv var0 clas,setv clas 34223105,doif chem 60 gt 3,endi",
        "problems": "frob 3,new: simp ball 3,setv 5 3,doif var0 is 2,dbgm [never",
    }
    data = pathlib.Path(__file__).resolve().parent.parent / "caos" / "data" / "commands.tsv"
    with open(data, newline="", encoding="utf-8") as table:
        for index, row in enumerate(csv.DictReader(table, delimiter="\t",
                                                   quoting=csv.QUOTE_NONE)):
            if row["game"] != "C1" or row["name"].endswith("x"):
                continue
            arguments = [SAMPLE_ARGUMENTS[param.split(":")[1]]
                         for param in filter(None, row["params"].split(";"))]
            command = " ".join([row["name"].lower()] + arguments)
            seeds[f"form-{index}"] = (command if "command" in row["form"]
                                      else "setv var0 " + command)
    return {name: text.encode("ascii") for name, text in seeds.items()}


def main():
    arguments = sys.argv[1:]
    sprites = arguments[:1] == ["--sprites"]
    port = arguments[:1] == ["--port"]
    caos = arguments[:1] == ["--caos"]
    if sprites or port or caos:
        arguments = arguments[1:]
    if len(arguments) != 1:
        sys.exit("usage: make_corpus.py [--sprites | --port | --caos] FOLDER")
    folder = pathlib.Path(arguments[0])
    folder.mkdir(parents=True, exist_ok=True)
    if caos:
        seeds = caos_scripts()
    elif port:
        seeds = ports()
    elif sprites:
        seeds = {**laid_out_sprites(), **sprites_at_own_offsets(), **sprites_declared_but_absent(),
                 **sprite_cut_short(), **other_kinds()}
    else:
        seeds = {**valid_objects(), **counted_string_forms(), **declared_but_absent(),
                 **cut_short()}
    for name, data in seeds.items():
        (folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
