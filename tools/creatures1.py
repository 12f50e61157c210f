"""Encoders for the Creatures 1 object and sprite formats and for sound files, shared by
examples/, fuzz/ and bench/.

All integers are unsigned little-endian. An object is a 22-byte header, the object scripts,
the injection scripts, the picture (u32 width, u32 height, u16 unused, then width x height
palette indices, top row first) and the title. Scripts and the title are counted strings.
Objects as the game writes them (real=True) hold a u32 in bytes 20 to 23, where the converter
reads a u16 and then skips the two 0x00 bytes before the first script as it skips any 0x00
bytes before a counted string, and repeat the picture's width in the u16 after its size.

A sprite file is a u16 number of images N, a table entry for each image (u32 offset of its
pixels from the start of the file, u16 width, u16 height), and the images' pixels: width x
height palette indices each, top row first, at the image's offset.
"""
import struct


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


def header(head_word2, object_script_count, injection_script_count, head_longs=(0, 0, 0),
           head_word3=0, real=False) -> bytes:
    """The 22-byte header (24 as the game writes it); the first word is the format's version,
    1."""
    return struct.pack("<HHIIIHH" + ("I" if real else "H"), 1, head_word2, *head_longs,
                       object_script_count, injection_script_count, head_word3)


def picture_head(width: int, height: int, real=False) -> bytes:
    """The picture's fixed part: u32 width and height (only their low 16 bits count), u16 (the
    width again, as the game writes it)."""
    return struct.pack("<IIH", width, height, width & 0xFFFF if real else 0)


def c1_object(object_scripts=(), injection_scripts=(), width=0, height=0, pixels=b"",
              title=b"", head_word2=0x0100, encode=counted_string, script_counts=None,
              head_longs=(0, 0, 0), head_word3=0, real=False) -> bytes:
    """A whole object, laid out as the game writes it when `real`. `title` None leaves the title
    out (the file ends where it would start); `script_counts` declares other counts than the
    scripts held."""
    counts = script_counts or (len(object_scripts), len(injection_scripts))
    scripts = b"".join(encode(s) for s in list(object_scripts) + list(injection_scripts))
    head = header(head_word2, *counts, head_longs=head_longs, head_word3=head_word3, real=real)
    return (head + scripts + picture_head(width, height, real) + pixels
            + (b"" if title is None else encode(title)))


def c1_sprite(images, offsets=None) -> bytes:
    """A sprite file of `images`, each (width, height, pixels).

    Without `offsets` each image follows the one before it, the first right after the table, as
    the game's tools lay a file out. With `offsets`, one for each image, the table gives those
    and each image's pixels are placed at its own: images may come in any order, leave gaps
    (0x00 bytes) or overlap, and `pixels` may hold fewer bytes than width x height, for a file
    that declares more than it holds. The table is written over any pixels placed under it, and
    the file ends with the table or with the last byte placed.
    """
    table_end = 2 + 8 * len(images)
    if offsets is None:
        offsets, at = [], table_end
        for width, height, _ in images:
            offsets.append(at)
            at += width * height
    placed = [(offset, pixels) for offset, (_, _, pixels) in zip(offsets, images) if pixels]
    data = bytearray(max([table_end] + [offset + len(pixels) for offset, pixels in placed]))
    for offset, pixels in placed:
        data[offset:offset + len(pixels)] = pixels
    data[:table_end] = u16(len(images)) + b"".join(
        struct.pack("<IHH", offset, width, height)
        for offset, (width, height, _) in zip(offsets, images))
    return bytes(data)


def wave(samples: bytes, rate=11025) -> bytes:
    """A RIFF/WAVE sound file: 8-bit unsigned mono samples at `rate` per second."""
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate, 1, 8)  # PCM, mono, bytes a second, 8 bits
    data = samples + (b"\x00" if len(samples) % 2 else b"")  # chunks are padded to even sizes
    body = (b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
            + b"data" + struct.pack("<I", len(samples)) + data)
    return b"RIFF" + struct.pack("<I", len(body)) + body
