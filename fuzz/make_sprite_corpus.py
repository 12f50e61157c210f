#!/usr/bin/env python3
"""Writes the sprite fuzz target's seed corpus: Creatures 1 sprite files made here from scratch.

    fuzz/make_sprite_corpus.py FOLDER

Files laid out as the game's tools do, images at offsets of their own (out of order, with gaps,
overlapping each other or the table), images without pixels, files that declare more than they
hold, and a two-image file cut at every length.
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tools"))
from creatures1 import c1_sprite  # noqa: E402


def image(width, height, first=1):
    """An image whose indices run up from `first`, so that misplaced bytes show."""
    return width, height, bytes((first + i) % 256 for i in range(width * height))


def laid_out():
    return {
        "no-images": c1_sprite([]),
        "one-pixel": c1_sprite([image(1, 1, 11)]),
        "every-index": c1_sprite([image(16, 16, 0)]),
        "three-frames": c1_sprite([image(4, 3), image(5, 2, 40), image(3, 4, 200)]),
        "wide-and-tall": c1_sprite([image(300, 1), image(1, 300, 7)]),
        "bytes-after-the-last-image": c1_sprite([image(2, 2)]) + b"trailing bytes",
    }


def own_offsets():
    return {
        "out-of-order": c1_sprite([image(2, 2, 5), image(3, 1, 9)], offsets=[22, 18]),
        "gaps": c1_sprite([image(2, 1, 5), image(1, 2, 9)], offsets=[30, 50]),
        "overlapping": c1_sprite([image(3, 2, 5), (2, 1, bytes([7, 8]))], offsets=[18, 20]),
        "same-bytes": c1_sprite([image(2, 2, 5), image(4, 1, 5)], offsets=[18, 18]),
        "over-the-table": c1_sprite([(4, 1, b""), image(1, 1, 3)], offsets=[2, 18]),
        "zero-size-anywhere": c1_sprite([(0, 5, b""), image(1, 1), (7, 0, b"")],
                                        offsets=[0xFFFFFFFF, 26, 1000]),
    }


def declared_but_absent():
    return {
        "absent-images-65535": b"\xff\xff" + c1_sprite([image(1, 1)])[2:],
        "absent-pixels-65535x65535": c1_sprite([(0xFFFF, 0xFFFF, bytes(200))]),
        "absent-offset-0xffffffff": c1_sprite([(1, 1, b"")], offsets=[0xFFFFFFFF]),
        "many-large-images-same-bytes": c1_sprite([(0xFFFF, 0xFFFF, bytes(100))] * 500,
                                                  offsets=[4002] * 500),
    }


def cut_short():
    whole = c1_sprite([image(2, 2), image(3, 1, 20)])
    return {f"cut-at-{length:02}": whole[:length] for length in range(len(whole))}


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_sprite_corpus.py FOLDER")
    folder = pathlib.Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    seeds = {**laid_out(), **own_offsets(), **declared_but_absent(), **cut_short()}
    for name, data in seeds.items():
        (folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
