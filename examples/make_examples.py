#!/usr/bin/env python3
"""Writes the project's example Creatures 1 object (ball.cob), its remover (ball.rcb) and its
sprite file (ball.spr).

All are made here from scratch: a small ball toy with three object scripts, one injection
script and a 16 x 12 picture drawn with a few palette entries, and the ball's animation frames
drawn with the same entries. The injection script draws the ball from the image file "ball",
the three frames of ball.spr once converted to ball.s16, which is also the image file name the
Quick start gives the converted object.
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tools"))
from creatures1 import c1_object, c1_sprite  # noqa: E402


def ball_picture(width=16, height=12) -> bytes:
    """A red ball (palette 126) with a highlight (241) on a transparent (0) ground."""
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            dx, dy = (x - width / 2 + 0.5) / (width / 2), (y - height / 2 + 0.5) / (height / 2)
            inside = dx * dx + dy * dy <= 1.0
            highlight = inside and (dx + 0.35) ** 2 + (dy + 0.35) ** 2 < 0.08
            row.append(241 if highlight else 126 if inside else 0)
        rows.append(bytes(row))
    return b"".join(rows)


def ball_frames():
    """The ball at rest (the object's picture), squashed as it lands, stretched as it flies."""
    return [(width, height, ball_picture(width, height))
            for width, height in ((16, 12), (18, 9), (14, 12))]


def main():
    here = pathlib.Path(__file__).resolve().parent
    ball = c1_object(
        object_scripts=[
            b"scrp 2 21 4 1 snde drop endm",
            b"scrp 2 21 4 0 anim [0] mvby 0 -10 endm",
            b"scrp 2 21 4 9 setv obv0 1 endm",
        ],
        injection_scripts=[b"new: simp 2 21 4 \"ball\" 3 0 1000 setv attr 199 endm"],
        width=16, height=12, pixels=ball_picture(), title=b"Bouncing Ball")
    remover = c1_object(
        object_scripts=[],
        injection_scripts=[b"enum 2 21 4 kill targ next endm"],
        width=0, height=0, pixels=b"", title=b"Bouncing Ball remover")
    (here / "ball.cob").write_bytes(ball)
    (here / "ball.rcb").write_bytes(remover)
    (here / "ball.spr").write_bytes(c1_sprite(ball_frames()))


if __name__ == "__main__":
    main()
