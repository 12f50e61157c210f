#!/usr/bin/env python3
"""Puts the page vellumar.html together: page.html with page.css, page.js, the worker (the
module's loader followed by worker.js, kept as text for the page to start) and the module's
bytes in base64. The result needs no other file and makes no request."""
import argparse
import base64
import pathlib
import re
import sys


def inlined(text, what):
    """`text`, which goes inside a <script> or <style> element, where "</" followed by the
    element's name would end it early."""
    if re.search(r"</(script|style)", text, re.IGNORECASE):
        sys.exit(f"make_page.py: {what} holds a closing tag and cannot be put in the page")
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--sources", type=pathlib.Path, required=True)
    parser.add_argument("--loader", type=pathlib.Path, required=True)
    parser.add_argument("--module", type=pathlib.Path, required=True)
    parser.add_argument("--output", type=pathlib.Path, required=True)
    arguments = parser.parse_args()

    def source(name):
        return (arguments.sources / name).read_text(encoding="utf-8")

    parts = {
        "{{STYLE}}": inlined(source("page.css"), "page.css"),
        "{{WORKER}}": inlined(arguments.loader.read_text(encoding="utf-8") + "\n" +
                              source("worker.js"), "the worker"),
        "{{MODULE}}": base64.b64encode(arguments.module.read_bytes()).decode("ascii"),
        "{{SCRIPT}}": inlined(source("page.js"), "page.js"),
    }
    page = source("page.html")
    for placeholder, text in parts.items():
        if page.count(placeholder) != 1:
            sys.exit(f"make_page.py: page.html must hold {placeholder} once")
        page = page.replace(placeholder, text)
    arguments.output.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
