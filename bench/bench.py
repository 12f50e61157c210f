#!/usr/bin/env python3
"""Measures Vellumar on large pictures against plain tools moving the same amount of data.

For each picture size the script writes a Creatures 1 object, then runs the converter and a
baseline in turn, several times each. The baseline reads the source once (`cat src`) and writes
as many bytes as the converted object has (`head -c N /dev/zero`); a second baseline then also
flushes its output to the device (`sync FILE`), as every program of the project flushes its new
file before putting it in place. It prints the median wall times, the ratios to both baselines
and the converter's peak resident memory in bytes per pixel. Every object the
converter writes is checked (its length, its block length field, its header fields and sample
pixels computed from the colour table), so a fast wrong answer fails the run.

A Creatures 1 sprite file of about 10 MB (by default 40 images of 512 x 512 pixels) is timed the
same way with vellumar-sprite, and every sprite file it writes is checked too: its length, its
table (offsets, widths, heights) and sample pixels of every image against the colour table.

A port of about 12 MB (by default an object whose scripts use 10 sprite files of about 1 MB and
10 sounds of about 200 KB) is timed with vellumar-port against plain tools that read every input
once and write as many bytes as the new object has, and against the same tools followed by
`sync` of their output, since the program flushes its new object to the device before putting
it in place. Every object it writes is checked: each
block's length field, the dependency list against the file blocks, each carried sprite file
against vellumar-sprite's output of it and each sound against its own bytes. An object with a
6000 x 6000 picture and no files (--port-picture) is ported too, against vellumar converting it
once: a port planned once costs about one conversion.

Two objects with 1 MiB of Creatures 1 scripts each (by default 256 object scripts of 4 KiB) are
ported with vellumar-port --as-is, which only reads the scripts for the files they use, and with
vellumar-port, which also checks and fixes them: a typical one, whose scripts mostly move and
animate with a stimulus to fix in each, and a dense one, where every other command gives a line.
It prints both medians and what checking adds. The written objects are checked: as is the
scripts are the source's, checked they carry the fixes.

With --limit it also converts a 46340 x 46340 picture whose block length is exactly 0xFFFFFFFF,
and checks that the same object with an image file name one byte longer is refused before
memory is taken for the target picture. That case needs about 10 GiB of memory and 7 GiB of
scratch space.

Generated files are large: they go to the scratch folder (default: a folder under /tmp), which
the script empties of its own files when it ends.
"""
import argparse
import os
import pathlib
import random
import re
import statistics
import struct
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tools"))
from creatures1 import c1_object, counted_string, header, picture_head, u16, wave  # noqa: E402

REPO = pathlib.Path(__file__).resolve().parent.parent
COLOUR_TABLE_SOURCE = REPO / "convert" / "colour_table.cc"
MAX_BLOCK_LENGTH = 0xFFFFFFFF
MIB = 1 << 20

# Texts of the objects used for the sizes; the limit case chooses its own.
OBJECT_SCRIPTS = [b"scrp 2 21 4 1 snde drop endm", b"scrp 2 21 4 9 setv obv0 1 endm"]
INJECTION_SCRIPT = b'new: simp 2 21 4 "pets" 1 0 1000 endm'
TITLE = b"Benchmark picture"
IMAGE_FILE = b"bench.s16"
HEAD_WORD2 = 0x0215


def colour_table():
    """The 256 colours, read from the program's own table."""
    values = re.findall(r"0x[0-9A-Fa-f]{4}\b", COLOUR_TABLE_SOURCE.read_text())
    if len(values) != 256:
        sys.exit(f"expected 256 colours in {COLOUR_TABLE_SOURCE}, found {len(values)}")
    return [int(value, 16) for value in values]


def source_index(x, y):
    """The palette index of the source pixel in column x of row y (row 0 stored first)."""
    return (x + 13 * y) % 256


class SourceObject:
    """A Creatures 1 object whose picture follows source_index."""

    def __init__(self, width, height, object_scripts, injection_scripts, title):
        self.width, self.height = width, height
        self.object_scripts, self.injection_scripts = object_scripts, injection_scripts
        self.title = title

    def write(self, path):
        with open(path, "wb") as out:
            out.write(header(HEAD_WORD2, len(self.object_scripts), len(self.injection_scripts)))
            for script in self.object_scripts + self.injection_scripts:
                out.write(counted_string(script))
            out.write(picture_head(self.width, self.height))
            self._write_pixels(out)
            out.write(counted_string(self.title))

    def _write_pixels(self, out):
        # Row y is the run of indices that starts at 13 * y mod 256; 13 is odd, so the rows
        # repeat every 256 and a block of 256 rows, written over and over, makes the picture.
        if self.width == 0 or self.height == 0:
            return
        run = bytes(range(256)) * (self.width // 256 + 2)
        rows = [run[13 * y % 256:13 * y % 256 + self.width] for y in range(min(256, self.height))]
        block = b"".join(rows)
        whole, rest = divmod(self.height, 256)
        for _ in range(whole):
            out.write(block)
        out.write(block[:rest * self.width])

    def block_length(self, image_file):
        """The block length the converted object must carry, computed from the parts."""
        injection = self.injection_scripts or [b""]  # the target always holds one
        return (40 + 2 * len(self.title) + len(image_file)
                + sum(len(s) + 1 for s in injection + self.object_scripts)
                + 2 * self.width * self.height)


def read_text(data, offset):
    end = data.index(b"\0", offset)
    return data[offset:end], end + 1


def check_target(path, source, image_file, table, rng):
    """Fails the run unless `path` holds exactly the object `source` converts to."""
    def fail(reason):
        sys.exit(f"wrong output {path}: {reason}")

    expected_length = source.block_length(image_file)
    size = os.path.getsize(path)
    with open(path, "rb") as target:
        head = target.read(min(size, 12 + 40 + 2 * 65536 + 200000))
        if head[:8] != b"cob2agnt":
            fail("no cob2agnt magic")
        block_length = struct.unpack_from("<I", head, 8)[0]
        if block_length != expected_length or size != 12 + expected_length:
            fail(f"block length {block_length}, file {size} bytes; expected {expected_length}")
        if struct.unpack_from("<HII", head, 12) != (HEAD_WORD2, 0, 0) or head[22:38] != bytes(16):
            fail("fixed fields")
        first, offset = read_text(head, 38)
        second, offset = read_text(head, offset)
        injection, offset = read_text(head, offset)
        remove, offset = read_text(head, offset)
        count = struct.unpack_from("<H", head, offset)[0]
        offset += 2
        scripts = []
        for _ in range(count):
            script, offset = read_text(head, offset)
            scripts.append(script)
        image_ref, = struct.unpack_from("<I", head, offset)
        name, offset = read_text(head, offset + 4)
        width, height = struct.unpack_from("<HH", head, offset)
        pixels_at = offset + 4
        if (first, second, remove, scripts, image_ref, name, width, height) != (
                source.title, source.title, b"", source.object_scripts, 1, image_file,
                source.width, source.height):
            fail("texts, scripts or picture size")
        if [injection] != (source.injection_scripts or [b""]):
            fail("injection script")
        if pixels_at + 2 * width * height != size:
            fail("picture does not end the file")

        def check_row(file_row, columns):
            # The file holds the last source row first.
            source_row = height - 1 - file_row
            for x in columns:
                target.seek(pixels_at + 2 * (file_row * width + x))
                value, = struct.unpack("<H", target.read(2))
                if value != table[source_index(x, source_row)]:
                    fail(f"pixel ({x}, {source_row}) is {value:#06x}")

        if width and height:
            all_columns = range(width) if width <= 4096 else [0, 1, width // 2, width - 1]
            for file_row in {0, 1, height // 2, height - 1}:
                check_row(file_row, all_columns)
            for _ in range(64):
                check_row(rng.randrange(height), [rng.randrange(width)])


def run_timed(command):
    """Runs `command`; returns (wall seconds, peak RSS bytes, exit status, stderr)."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    stderr = child.stderr.read()
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    child.stderr.close()
    return wall, usage.ru_maxrss * 1024, child.returncode, stderr


def run_program(command):
    """Runs one of the project's programs; returns (wall seconds, peak RSS bytes), or ends the
    benchmark when the program fails."""
    wall, rss, status, stderr = run_timed(command)
    if status != 0:
        sys.exit(f"{command[0]} failed with status {status}: {stderr.decode(errors='replace')}")
    return wall, rss


def run_converter(program, source_path, target_path, image_file):
    return run_program([program, str(source_path), str(target_path), os.fsdecode(image_file)])


def run_baseline(source_path, out_path, target_bytes, more_sources=(), sync=False):
    """Reads the source (and `more_sources`) once and writes `target_bytes` bytes, with plain
    tools; with `sync`, then flushes what they wrote to the device."""
    start = time.perf_counter()
    subprocess.run(["cat", str(source_path), *map(str, more_sources)], stdout=subprocess.DEVNULL,
                   check=True)
    with open(out_path, "wb") as out:
        subprocess.run(["head", "-c", str(target_bytes), "/dev/zero"], stdout=out, check=True)
    if sync:
        subprocess.run(["sync", str(out_path)], check=True)
    return time.perf_counter() - start


def run_baselines(source_path, out_path, target_bytes, times, synced_times, more_sources=()):
    """Times the plain tools once as they are and once flushing their output to the device, as
    the programs flush their new file before putting it in place."""
    times.append(run_baseline(source_path, out_path, target_bytes, more_sources))
    remove(out_path)
    synced_times.append(run_baseline(source_path, out_path, target_bytes, more_sources, sync=True))


def remove(*paths):
    for path in paths:
        pathlib.Path(path).unlink(missing_ok=True)


def bench_size(args, side, table, rng):
    source = SourceObject(side, side, OBJECT_SCRIPTS, [INJECTION_SCRIPT], TITLE)
    source_path = args.scratch / f"bench-{side}.cob"
    target_path = args.scratch / f"bench-{side}-c2.cob"
    baseline_path = args.scratch / f"bench-{side}-plain.out"
    target_bytes = 12 + source.block_length(IMAGE_FILE)
    converter_times, baseline_times, synced_times, peak = [], [], [], 0
    try:
        source.write(source_path)
        for _ in range(args.runs):
            remove(target_path, baseline_path)
            wall, rss = run_converter(args.program, source_path, target_path, IMAGE_FILE)
            check_target(target_path, source, IMAGE_FILE, table, rng)
            converter_times.append(wall)
            peak = max(peak, rss)
            run_baselines(source_path, baseline_path, target_bytes, baseline_times, synced_times)
    finally:
        remove(source_path, target_path, baseline_path)
    converter, baseline = statistics.median(converter_times), statistics.median(baseline_times)
    synced = statistics.median(synced_times)
    pixels = side * side
    budget = 5 * pixels + 64 * MIB
    print(f"{side:>5} x {side:<5} {converter:10.4f} {baseline:10.4f} {converter / baseline:7.2f}"
          f" {synced:10.4f} {converter / synced:7.2f}"
          f" {peak / MIB:10.1f} {peak / pixels:10.2f} {budget / MIB:11.1f}", flush=True)


class SourceSprite:
    """A Creatures 1 sprite file of `count` images of `side` x `side` pixels, laid out as the
    game's tools do: image 0 right after the table, each image right after the one before. Pixel
    (x, y) of image k holds source_index(x + 7 * k, y)."""

    def __init__(self, count, side):
        self.count, self.side = count, side

    def index(self, k, x, y):
        return source_index(x + 7 * k, y)

    def write(self, path):
        pixels = self.side * self.side
        run = bytes(range(256)) * (self.side // 256 + 2)
        with open(path, "wb") as out:
            out.write(u16(self.count))
            for k in range(self.count):
                offset = 2 + 8 * self.count + k * pixels
                out.write(struct.pack("<IHH", offset, self.side, self.side))
            for k in range(self.count):
                out.write(b"".join(run[(7 * k + 13 * y) % 256:][:self.side]
                                   for y in range(self.side)))

    def target_length(self):
        return 6 + 8 * self.count + 2 * self.count * self.side * self.side


def check_sprite_target(path, source, table, rng):
    """Fails the run unless `path` holds exactly the sprite file `source` converts to."""
    def fail(reason):
        sys.exit(f"wrong output {path}: {reason}")

    size = os.path.getsize(path)
    if size != source.target_length():
        fail(f"{size} bytes; expected {source.target_length()}")
    side, image_bytes = source.side, 2 * source.side * source.side
    with open(path, "rb") as target:
        head = target.read(6 + 8 * source.count)
        if struct.unpack_from("<IH", head) != (1, source.count):
            fail("pixel format or number of images")
        for k in range(source.count):
            expected = (6 + 8 * source.count + k * image_bytes, side, side)
            if struct.unpack_from("<IHH", head, 6 + 8 * k) != expected:
                fail(f"table entry {k}")

        def check_pixels(k, y, columns):
            # Both files hold the top row first.
            for x in columns:
                target.seek(6 + 8 * source.count + k * image_bytes + 2 * (y * side + x))
                value, = struct.unpack("<H", target.read(2))
                if value != table[source.index(k, x, y)]:
                    fail(f"image {k} pixel ({x}, {y}) is {value:#06x}")

        for k in range(source.count):
            for y in {0, 1, side // 2, side - 1}:
                check_pixels(k, y, range(side))
            for _ in range(64):
                check_pixels(k, rng.randrange(side), [rng.randrange(side)])


def bench_sprite(args, table, rng):
    """A sprite file of about 10 MB against plain tools."""
    source = SourceSprite(args.sprite_images, args.sprite_side)
    source_path = args.scratch / "bench.spr"
    target_path = args.scratch / "bench.s16"
    baseline_path = args.scratch / "bench-sprite-plain.out"
    converter_times, baseline_times, synced_times, peak = [], [], [], 0
    try:
        source.write(source_path)
        for _ in range(args.runs):
            remove(target_path, baseline_path)
            wall, rss = run_program([args.sprite_program, str(source_path), str(target_path)])
            check_sprite_target(target_path, source, table, rng)
            converter_times.append(wall)
            peak = max(peak, rss)
            run_baselines(source_path, baseline_path, source.target_length(), baseline_times,
                          synced_times)
        source_mib = os.path.getsize(source_path) / MIB
    finally:
        remove(source_path, target_path, baseline_path)
    converter, baseline = statistics.median(converter_times), statistics.median(baseline_times)
    synced = statistics.median(synced_times)
    pixels = source.count * source.side * source.side
    print(f"sprite file, {source.count} images of {source.side} x {source.side} "
          f"({source_mib:.1f} MiB, {source.target_length() / MIB:.1f} MiB converted), "
          f"{args.runs} runs: vellumar-sprite {converter:.4f} s, plain tools {baseline:.4f} s, "
          f"ratio {converter / baseline:.2f}; plain tools syncing the output {synced:.4f} s, "
          f"ratio {converter / synced:.2f}; peak {peak / MIB:.1f} MiB "
          f"({peak / pixels:.2f} bytes/pixel)", flush=True)


def read_blocks(data):
    """The blocks of a Creatures 2 object after "cob2": (type, data) pairs; fails the run unless
    every length field matches."""
    if data[:4] != b"cob2":
        sys.exit("port: no cob2 magic")
    blocks, at = [], 4
    while at < len(data):
        if len(data) - at < 8:
            sys.exit("port: a block head is cut short")
        length, = struct.unpack_from("<I", data, at + 4)
        if len(data) - at - 8 < length:
            sys.exit("port: a block's length field reaches past the end")
        blocks.append((data[at:at + 4], data[at + 8:at + 8 + length]))
        at += 8 + length
    return blocks


def check_port(path, dependencies, expected_files):
    """Fails the run unless the object at `path` lists `dependencies` ((type, name) in order) and
    carries in file blocks, in that order, exactly the bytes of `expected_files` (name -> path of
    a file holding them: the bytes stay on disk, so that this process stays small and the
    program's peak memory, which starts from this process's size, is not inflated by them)."""
    blocks = read_blocks(pathlib.Path(path).read_bytes())
    agent = blocks[0][1]
    offset = 26
    for _ in range(4):
        offset = agent.index(b"\0", offset) + 1
    count, = struct.unpack_from("<H", agent, offset)
    offset += 2
    for _ in range(count):
        offset = agent.index(b"\0", offset) + 1
    listed = []
    for _ in range(struct.unpack_from("<H", agent, offset)[0]):
        kind, = struct.unpack_from("<H", agent, offset + 2)
        name, after = read_text(agent, offset + 4)
        listed.append((kind, name))
        offset = after - 2
    if blocks[0][0] != b"agnt" or listed != dependencies or len(blocks) != 1 + len(listed):
        sys.exit("port: the dependency list does not match the files carried")
    for (kind, name), (block_type, data) in zip(listed, blocks[1:]):
        block_kind, zero, size = struct.unpack_from("<HII", data)
        stored, at = read_text(data, 10)
        if (block_type, block_kind, zero, stored) != (b"file", kind, 0, name):
            sys.exit(f"port: the file block of {name!r} is wrong")
        if size != len(data) - at or data[at:] != expected_files[name].read_bytes():
            sys.exit(f"port: the bytes carried as {name!r} are wrong")


def bench_port(args):
    """An object using 10 sprite files of about 1 MB and 10 sounds, against plain tools."""
    folder = args.scratch / "port"
    folder.mkdir(exist_ok=True)
    sprite = SourceSprite(args.port_sprite_images, args.sprite_side)
    sprite_names = [f"pic{k}".encode() for k in range(10)]
    sound_names = [f"snd{k}".encode() for k in range(10)]
    sound = wave(bytes((128 + (n * 37) % 100) for n in range(args.port_sound_bytes)))
    install = b"inst," + b",".join(b"new: simp " + name + b" 4 0 1000 0" for name in sprite_names)
    scripts = [b"scrp 2 21 4 1," + b",".join(b"snde " + name for name in sound_names) + b",endm"]
    source_path = folder / "bench.cob"
    target_path = args.scratch / "bench-port.cob"
    baseline_path = args.scratch / "bench-port-plain.out"
    inputs = [source_path]
    try:
        source_path.write_bytes(c1_object(object_scripts=scripts, injection_scripts=[install],
                                          width=64, height=64, pixels=bytes(64 * 64),
                                          title=b"Port benchmark", real=True))
        expected = {}
        for name in sprite_names:
            path = folder / (name.decode() + ".spr")
            sprite.write(path)
            converted = args.scratch / (name.decode() + ".s16")
            subprocess.run([args.sprite_program, str(path), str(converted)],
                           stdout=subprocess.DEVNULL, check=True)
            expected[name + b".s16"] = converted
            inputs.append(path)
        for name in sound_names:
            path = folder / (name.decode() + ".wav")
            path.write_bytes(sound)
            expected[name + b".wav"] = path
            inputs.append(path)
        dependencies = [(0, name + b".s16") for name in sprite_names] + [
            (1, name + b".wav") for name in sound_names]
        port_times, baseline_times, synced_times, peak, target_bytes = [], [], [], 0, 0
        for _ in range(args.runs):
            remove(target_path, baseline_path)
            wall, rss = run_program([args.port_program, str(source_path), str(target_path)])
            check_port(target_path, dependencies, expected)
            target_bytes = os.path.getsize(target_path)
            port_times.append(wall)
            peak = max(peak, rss)
            run_baselines(source_path, baseline_path, target_bytes, baseline_times, synced_times,
                          inputs[1:])
        input_mib = sum(os.path.getsize(path) for path in inputs) / MIB
    finally:
        remove(target_path, baseline_path, *inputs,
               *(args.scratch / (name.decode() + ".s16") for name in sprite_names))
    port, baseline = statistics.median(port_times), statistics.median(baseline_times)
    synced = statistics.median(synced_times)
    print(f"port, 10 sprite files of {args.port_sprite_images} images of {sprite.side} x "
          f"{sprite.side} and 10 sounds of {len(sound)} bytes ({input_mib:.1f} MiB read, "
          f"{target_bytes / MIB:.1f} MiB written), {args.runs} runs: vellumar-port {port:.4f} s, "
          f"plain tools {baseline:.4f} s, ratio {port / baseline:.2f}; plain tools syncing the "
          f"output {synced:.4f} s, ratio {port / synced:.2f}; peak {peak / MIB:.1f} MiB",
          flush=True)


def bench_port_picture(args):
    """An object with a large picture and no files, ported, against vellumar converting the same
    object once: a port that plans itself once costs about one conversion."""
    side = args.port_picture
    source_path = args.scratch / "bench-picture.cob"
    target_path = args.scratch / "bench-picture-c2.cob"
    converted_path = args.scratch / "bench-picture-vellumar.cob"
    try:
        source_path.write_bytes(c1_object(injection_scripts=[b"inst"], width=side, height=side,
                                          pixels=bytes((n * 7) % 256 for n in range(side))
                                          * side, title=b"Picture", real=True))
        port_times, convert_times, peak = [], [], 0
        for _ in range(args.runs):
            remove(target_path, converted_path)
            wall, rss = run_program([args.port_program, str(source_path), str(target_path)])
            if target_path.read_bytes()[:4] != b"cob2":
                sys.exit("port picture: no cob2 magic")
            port_times.append(wall)
            peak = max(peak, rss)
            convert_times.append(run_converter(args.program, source_path, converted_path,
                                               b"picture.s16")[0])
    finally:
        remove(source_path, target_path, converted_path)
    port, convert = statistics.median(port_times), statistics.median(convert_times)
    print(f"port of a {side} x {side} picture, no files, {args.runs} runs: vellumar-port "
          f"{port:.3f} s, vellumar converting it {convert:.3f} s, ratio {port / convert:.2f}; "
          f"peak {peak / MIB:.1f} MiB", flush=True)


# Runs of Creatures 1 commands, repeated to make 4 KiB scripts. In a typical script most commands
# move, animate and wait, and a stimulus needs a fix; in a dense one every other command gives a
# line: two chemicals fixed, one that Creatures 2 lacks, two ATTR bits.
TYPICAL_BLOCK = (b"anim [0123456789],pose 0,wait 3,doif posb gt 600,setv xvec -4,else,"
                 b"setv xvec 4,endi,mvby 2 0,snde ball,setv var0 var1,addv var0 1,")
TYPICAL_LINE = b"stim writ from 0 0 0 0 33 100 0 0 0 0 0 0,"
DENSE_BLOCK = (b"stim writ targ 0 0 0 0 33 100 102 5 0 0 0 0,setv var0 chem 17,"
               b"doif var0 gt 3 and obv0 eq 1,snde boom,endi,setv attr 199,bhvr 0 3,"
               b"mvto 500 400,wait 5,")


def bench_scripts(args):
    """Objects with 1 MiB of scripts, ported as is and checked."""
    for kind, block, extra in (("typical", TYPICAL_BLOCK, TYPICAL_LINE),
                               ("dense", DENSE_BLOCK, b"")):
        blocks = (4096 - len(extra)) // len(block)
        scripts = [b"scrp 2 21 4 %d," % (k % 256) + extra + block * blocks + b"endm"
                   for k in range(args.script_count)]
        bench_script_object(args, kind, scripts)


def bench_script_object(args, kind, scripts):
    install = b"inst,setv clas 34931712,endm"
    source_path = args.scratch / "scripts.cob"
    target_path = args.scratch / "scripts-c2.cob"
    times = {True: [], False: []}
    try:
        source_path.write_bytes(c1_object(object_scripts=scripts, injection_scripts=[install],
                                          width=16, height=16, pixels=bytes(256),
                                          title=b"Script benchmark", real=True))
        for _ in range(args.runs):
            for as_is in (True, False):
                remove(target_path)
                command = [args.port_program] + (["--as-is"] if as_is else [])
                times[as_is].append(run_program(command + [str(source_path),
                                                           str(target_path)])[0])
                written = target_path.read_bytes()
                fixed = b"0 0 0 0 35 100" in written and b"cls2 2 21 4" in written
                if (scripts[0] in written) != as_is or fixed == as_is:
                    sys.exit(f"scripts: the {'as-is' if as_is else 'checked'} port is wrong")
    finally:
        remove(source_path, target_path)
    as_is, checked = statistics.median(times[True]), statistics.median(times[False])
    script_mib = sum(len(script) for script in scripts) / MIB
    print(f"scripts, {kind}, {script_mib:.2f} MiB in {len(scripts)} object scripts, "
          f"{args.runs} runs: vellumar-port --as-is {as_is:.4f} s, checked and fixed "
          f"{checked:.4f} s, checking adds {100 * (checked / as_is - 1):.0f}%", flush=True)


def bench_tiny(args):
    """A 16 x 12 object against `cp` of the same file."""
    source = SourceObject(16, 12, OBJECT_SCRIPTS, [INJECTION_SCRIPT], TITLE)
    source_path = args.scratch / "tiny.cob"
    target_path = args.scratch / "tiny-c2.cob"
    copy_path = args.scratch / "tiny-copy.cob"
    table, rng = colour_table(), random.Random(1)
    converter_times, copy_times = [], []
    try:
        source.write(source_path)
        for _ in range(args.tiny_runs):
            remove(target_path, copy_path)
            converter_times.append(
                run_converter(args.program, source_path, target_path, IMAGE_FILE)[0])
            check_target(target_path, source, IMAGE_FILE, table, rng)
            copy_times.append(run_timed(["cp", str(source_path), str(copy_path)])[0])
    finally:
        remove(source_path, target_path, copy_path)
    converter, copy = statistics.median(converter_times), statistics.median(copy_times)
    print(f"tiny object ({os.path.getsize(args.program) // 1024} KiB program), "
          f"{args.tiny_runs} runs: converter {converter * 1000:.2f} ms, cp {copy * 1000:.2f} ms, "
          f"ratio {converter / copy:.2f}")


def bench_limit(args, table, rng):
    """The largest block the 32-bit length field describes, and one byte more."""
    side = 46340
    pixel_bytes = 2 * side * side
    title = b"T" * 0xFFFF
    image_file = b"limit.s16"
    # One object script takes up what the title, the empty injection script and the fixed
    # fields leave: L comes to exactly 0xFFFFFFFF.
    script_bytes = MAX_BLOCK_LENGTH - (40 + 2 * len(title) + len(image_file) + 1 + pixel_bytes)
    source = SourceObject(side, side, [b"s" * (script_bytes - 1)], [], title)
    assert source.block_length(image_file) == MAX_BLOCK_LENGTH
    source_path = args.scratch / "limit.cob"
    target_path = args.scratch / "limit-c2.cob"
    print(f"limit case: {side} x {side}, writing the source ...", flush=True)
    try:
        source.write(source_path)
        remove(target_path)
        wall, rss = run_converter(args.program, source_path, target_path, image_file)
        check_target(target_path, source, image_file, table, rng)
        print(f"limit case: L = {MAX_BLOCK_LENGTH:#x} converted in {wall:.2f} s, "
              f"file {os.path.getsize(target_path)} bytes, peak RSS {rss / MIB:.0f} MiB "
              f"({rss / (side * side):.2f} bytes/pixel)", flush=True)
        remove(target_path)
        plain = run_baseline(source_path, target_path, 12 + MAX_BLOCK_LENGTH)
        print(f"limit case: plain tools {plain:.2f} s, ratio {wall / plain:.2f}", flush=True)
        remove(target_path)

        too_long = b"limitX.s16"
        wall, rss, status, stderr = run_timed(
            [args.program, str(source_path), str(target_path), os.fsdecode(too_long)])
        expected = (b"Could not convert creatures 1 cob file (the result would be too large): "
                    + os.fsencode(source_path) + b"\n")
        source_pixels = side * side
        if status != 1 or stderr != expected or target_path.exists():
            sys.exit(f"one byte over: status {status}, stderr {stderr!r}")
        if rss > source_pixels + 256 * MIB:
            sys.exit(f"one byte over: peak RSS {rss} bytes, memory was taken for the target")
        print(f"limit case + 1 byte: refused with status 1 in {wall:.2f} s, peak RSS "
              f"{rss / MIB:.0f} MiB (source picture {source_pixels / MIB:.0f} MiB)")
    finally:
        remove(source_path, target_path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", type=pathlib.Path, default=REPO / "build-release" / "vellumar",
                        help="the converter to measure (default: build-release/vellumar)")
    parser.add_argument("--sprite-program", type=pathlib.Path,
                        default=REPO / "build-release" / "vellumar-sprite",
                        help="the sprite converter to measure "
                             "(default: build-release/vellumar-sprite)")
    parser.add_argument("--port-program", type=pathlib.Path,
                        default=REPO / "build-release" / "vellumar-port",
                        help="the port program to measure (default: build-release/vellumar-port)")
    parser.add_argument("--port-sprite-images", type=int, default=4,
                        help="images of --sprite-side in each of the port's sprite files (4)")
    parser.add_argument("--port-sound-bytes", type=int, default=200000,
                        help="samples in each of the port's sounds (200000)")
    parser.add_argument("--only-port", action="store_true",
                        help="measure the port cases alone")
    parser.add_argument("--port-picture", type=int, default=6000,
                        help="width and height of the picture of the port's picture case (6000)")
    parser.add_argument("--script-count", type=int, default=256,
                        help="object scripts of 4 KiB in the script case (256: 1 MiB)")
    parser.add_argument("--only-scripts", action="store_true",
                        help="measure the script case alone")
    parser.add_argument("--sprite-images", type=int, default=40,
                        help="images in the sprite file (40)")
    parser.add_argument("--sprite-side", type=int, default=512,
                        help="width and height of each image of the sprite file (512)")
    parser.add_argument("--runs", type=int, default=5, help="runs of each side per size (5)")
    parser.add_argument("--tiny-runs", type=int, default=101, help="runs of the tiny case (101)")
    parser.add_argument("--sizes", default="64,256,1024,4096,16384",
                        help="comma-separated picture sides (default 64,256,1024,4096,16384)")
    parser.add_argument("--scratch", type=pathlib.Path, default=pathlib.Path("/tmp/vellumar-bench"),
                        help="folder for the generated files (default /tmp/vellumar-bench)")
    parser.add_argument("--limit", action="store_true",
                        help="also run the 46340 x 46340 limit case (about 10 GiB RAM, 7 GiB disk)")
    args = parser.parse_args()
    args.program, args.sprite_program = args.program.resolve(), args.sprite_program.resolve()
    args.port_program = args.port_program.resolve()
    for program in (args.program, args.sprite_program, args.port_program):
        if not os.access(program, os.X_OK):
            sys.exit(f"no program at {program}: build it first (see docs/performance.md)")
    args.scratch.mkdir(parents=True, exist_ok=True)
    table, rng = colour_table(), random.Random(5)

    # A child's peak RSS starts from that of the process that started it (this interpreter),
    # so the figures below are upper bounds, above the program's own by at most this floor.
    floor = run_timed(["true"])[1]
    print("times are medians in seconds; budget is 5 bytes/pixel + 64 MiB")
    print(f"program {args.program}; {args.runs} runs each; load: {os.getloadavg()[0]:.2f}; "
          f"peak RSS floor (true) {floor / MIB:.1f} MiB")
    if args.only_port:
        bench_port(args)
        bench_port_picture(args)
        return
    if args.only_scripts:
        bench_scripts(args)
        return
    print(f"{'picture':<13} {'vellumar s':>10} {'plain s':>10} {'ratio':>7} {'synced s':>10}"
          f" {'ratio':>7} {'peak MiB':>10}"
          f" {'bytes/px':>10} {'budget MiB':>11}")
    for side in (int(size) for size in args.sizes.split(",") if size):
        bench_size(args, side, table, rng)
    bench_sprite(args, table, rng)
    bench_port(args)
    bench_port_picture(args)
    bench_scripts(args)
    bench_tiny(args)
    if args.limit:
        bench_limit(args, table, rng)
    print(f"load at the end: {' '.join(f'{load:.2f}' for load in os.getloadavg())}")


if __name__ == "__main__":
    main()
