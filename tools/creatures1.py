"""Encoders for the Creatures 1 object format, shared by examples/, fuzz/ and bench/.

All integers are unsigned little-endian. An object is a 22-byte header, the object scripts,
the injection scripts, the picture (u32 width, u32 height, u16 unused, then width x height
palette indices, top row first) and the title. Scripts and the title are counted strings.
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
           head_word3=0) -> bytes:
    """The 22-byte header; the first word is the format's version, 1."""
    return struct.pack("<HHIIIHHH", 1, head_word2, *head_longs, object_script_count,
                       injection_script_count, head_word3)


def picture_head(width: int, height: int) -> bytes:
    """The picture's fixed part: u32 width and height (only their low 16 bits count), u16."""
    return struct.pack("<IIH", width, height, 0)


def c1_object(object_scripts=(), injection_scripts=(), width=0, height=0, pixels=b"",
              title=b"", head_word2=0x0100, encode=counted_string, script_counts=None,
              head_longs=(0, 0, 0), head_word3=0) -> bytes:
    """A whole object. `title` None leaves the title out (the file ends where it would start);
    `script_counts` declares other counts than the scripts held."""
    counts = script_counts or (len(object_scripts), len(injection_scripts))
    scripts = b"".join(encode(s) for s in list(object_scripts) + list(injection_scripts))
    return (header(head_word2, *counts, head_longs=head_longs, head_word3=head_word3) + scripts
            + picture_head(width, height) + pixels + (b"" if title is None else encode(title)))
