#!/usr/bin/env python3
"""Writes the project's example Creatures 1 object (ball.cob), its remover (ball.rcb), its
sprite file (ball.spr) and its sound (ball.wav).

All are made here from scratch: a small ball toy with three object scripts, one injection
script and a 16 x 12 picture drawn with a few palette entries, the ball's animation frames
drawn with the same entries, and a short bounce. The object and the remover are laid out as
the game writes them, in the game's script syntax: the injection script makes the ball from the
sprite file "ball" (`new: simp ball 3 0 1000 0`: three images from the first, plane 1000, no
clone), ball.spr, converted to ball.s16 for Creatures 2, which is also the image file name the
Quick start gives the converted object; the scripts play the sound "ball", ball.wav. The object
carries the quantity the game gives a new object, 255; its scripts are Creatures 1 scripts, which
vellumar-port checks against Creatures 2 and fixes where it is sure.
"""
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tools"))
from creatures1 import c1_object, c1_sprite, wave  # noqa: E402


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


def bounce(rate=11025, seconds=0.06) -> bytes:
    """A short thud: a falling tone that dies away, as 8-bit samples around 128."""
    count = int(rate * seconds)
    samples = bytearray()
    for n in range(count):
        t = n / rate
        level = math.exp(-t * 60) * math.sin(2 * math.pi * (220 - 1200 * t) * t)
        samples.append(128 + round(100 * level))
    return bytes(samples)


def main():
    here = pathlib.Path(__file__).resolve().parent
    ball = c1_object(
        object_scripts=[
            b"scrp 2 21 4 1,snde ball,anim [0120],setv yvec -8,endm",
            b"scrp 2 21 4 6,snde ball,pose 1,wait 2,pose 0,endm",
            b"scrp 2 21 4 9,setv obv0 1,endm",
        ],
        injection_scripts=[b"inst,new: simp ball 3 0 1000 0,setv attr 199,setv clas 34931712,"
                           b"mvto 500 400,endm"],
        width=16, height=12, pixels=ball_picture(), title=b"Bouncing Ball", head_word2=255,
        real=True)
    remover = c1_object(
        object_scripts=[],
        injection_scripts=[b"inst,enum 2 21 4,kill targ,next,endm"],
        width=0, height=0, pixels=b"", title=b"Bouncing Ball remover", real=True)
    (here / "ball.cob").write_bytes(ball)
    (here / "ball.rcb").write_bytes(remover)
    (here / "ball.spr").write_bytes(c1_sprite(ball_frames()))
    (here / "ball.wav").write_bytes(wave(bounce()))


if __name__ == "__main__":
    main()
