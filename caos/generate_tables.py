#!/usr/bin/env python3
"""Writes caos_tables.cc, the C++ form of the script facts in caos/data/ (see caos/tables.h).

Usage: generate_tables.py DATA_FOLDER OUTPUT_FILE

Every value comes from the tables; this script only sorts and spells them as C++. Variables
(VARx, OBVx ...) come from variables.tsv, not from the command forms that name them. An argument
means a sprite file, a sound, a chemical, an event or a BHVR touch value where args.tsv links it
to that list, and a classifier's family or genus where the form names an integer argument
"family" or "genus".
"""
import csv
import pathlib
import sys

GAMES = {"C1": "kCreatures1", "C2": "kCreatures2"}
TYPES = {
    "integer": "kInteger", "token": "kToken", "[string]": "kBracketString", "[anim]": "kAnim",
    "agent": "kAgent", "any": "kAny", "condition": "kCondition", "variable": "kVariable",
    "pict_dimensions": "kPictDimensions", "hexadecimal": "kHexadecimal", "string": "kString",
}
LIST_MEANINGS = {
    "File.SPR": "kSpriteFile", "File.S16": "kSpriteFile", "File.WAV": "kSound",
    "Chemicals": "kChemical", "EventNumbers": "kEvent", "BehaviorTouch": "kBhvrTouch",
}
NAME_MEANINGS = {"family": "kFamily", "genus": "kGenus"}
ROLES = {"command": "kCommandRole", "rvalue": "kValueRole", "lvalue": "kSettableRole"}


def rows(folder, name):
    with open(folder / name, newline="", encoding="utf-8") as table:
        return list(csv.DictReader(table, delimiter="\t", quoting=csv.QUOTE_NONE))


def text(value):
    """A C++ string literal; the tables are ASCII."""
    value.encode("ascii")
    return '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'


def forms(folder, game):
    variables = {row["name"] for row in rows(folder, "variables.tsv")}
    lists = {(row["name"], row["form"], int(row["index"])): row["list"]
             for row in rows(folder, "args.tsv") if row["game"] == game}
    value_lists = {(row["name"], row["form"]): row["list"]
                   for row in rows(folder, "return_lists.tsv") if row["game"] == game}
    found = []
    for row in rows(folder, "commands.tsv"):
        if row["game"] != game or row["name"] in variables:
            continue
        params = []
        for index, param in enumerate(filter(None, row["params"].split(";"))):
            name, kind = param.split(":")
            meaning = LIST_MEANINGS.get(lists.get((row["name"], row["form"], index)), "kNone")
            if kind == "integer" and name in NAME_MEANINGS:
                meaning = NAME_MEANINGS[name]
            params.append((name, TYPES[kind], meaning))
        roles = " | ".join(ROLES[role] for role in row["form"].split("+"))
        found.append((row["name"], roles, params, value_lists.get((row["name"], row["form"]), "")))
    return sorted(found, key=lambda form: form[0])


def number_labels(folder, table, game, number="number", label="label", where=None):
    found = [(int(row[number]), row[label]) for row in rows(folder, table)
             if row["game"] == game and (where is None or where(row))]
    return sorted(found)


def write_forms(out, game, symbol, folder):
    found = forms(folder, game)
    for index, (_, _, params, _) in enumerate(found):
        if params:
            out.append(f"const CaosParam {symbol}Params{index}[] = {{")
            out.extend(f"    {{{text(n)}, CaosType::{t}, CaosMeaning::{m}}}," for n, t, m in params)
            out.append("};")
    out.append(f"const CaosForm {symbol}Forms[] = {{")
    for index, (name, roles, params, value_list) in enumerate(found):
        params_symbol = f"{symbol}Params{index}" if params else "nullptr"
        out.append(f"    {{{text(name)}, {roles}, {params_symbol}, {len(params)}, "
                   f"{text(value_list)}}},")
    out.append("};")


def write_labels(out, symbol, labels):
    out.append(f"const NumberLabel {symbol}[] = {{")
    out.extend(f"    {{{number}, {text(label)}}}," for number, label in labels)
    out.append("};")


def main():
    folder, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out = ["// Made by caos/generate_tables.py from caos/data/: change the data, not this file.",
           '#include "caos/tables.h"', "", "namespace vellumar {", "namespace {", ""]
    accessors = []
    for game, symbol in (("C1", "c1"), ("C2", "c2")):
        write_forms(out, game, symbol, folder)
        variables = sorted((row["name"], int(row["max_index"]))
                           for row in rows(folder, "variables.tsv") if row["game"] == game)
        out.append(f"const CaosVariable {symbol}Variables[] = {{")
        out.extend(f"    {{{text(name.rstrip('x'))}, {name.count('x')}, {top}}},"
                   for name, top in variables)
        out.append("};")
        write_labels(out, f"{symbol}Chemicals",
                     number_labels(folder, "chemicals.tsv", game, label="name"))
        write_labels(out, f"{symbol}Events", number_labels(folder, "events.tsv", game))
        write_labels(out, f"{symbol}AttributeBits",
                     number_labels(folder, "attributes.tsv", game, number="bit"))
        write_labels(out, f"{symbol}BhvrTouch",
                     number_labels(folder, "bhvr.tsv", game, number="value",
                                   where=lambda row: row["param"] == "touch"))
        genus = sorted((int(row["family"]), int(row["genus"]), row["label"])
                       for row in rows(folder, "genus.tsv") if row["game"] == game)
        out.append(f"const GenusLabel {symbol}Genus[] = {{")
        out.extend(f"    {{{f}, {g}, {text(label)}}}," for f, g, label in genus)
        out.append("};")
        out.append("")
    mapping = sorted((int(row["c1_number"]), row["c1_name"],
                      int(row["c2_number"]) if row["c2_number"] else -1)
                     for row in rows(folder, "chemical_map.tsv"))
    if any(";" in row["c2_number"] for row in rows(folder, "chemical_map.tsv")):
        sys.exit("chemical_map.tsv maps a chemical to several: the check takes one")
    out.append("const ChemicalMapping chemicalMapRows[] = {")
    out.extend(f"    {{{c1}, {text(name)}, {c2}}}," for c1, name, c2 in mapping)
    out.append("};")
    out += ["", "template <typename Row, size_t N>",
            "Rows<Row> rowsOf(const Row (&rows)[N]) { return {rows, N}; }", "",
            "}  // namespace", ""]
    for function, symbol, row in (("formsOf", "Forms", "CaosForm"),
                                  ("variablesOf", "Variables", "CaosVariable"),
                                  ("chemicalsOf", "Chemicals", "NumberLabel"),
                                  ("eventsOf", "Events", "NumberLabel"),
                                  ("attributeBitsOf", "AttributeBits", "NumberLabel"),
                                  ("bhvrTouchOf", "BhvrTouch", "NumberLabel"),
                                  ("genusOf", "Genus", "GenusLabel")):
        accessors += [f"Rows<{row}> {function}(Game game) {{",
                      f"  return game == Game::kCreatures1 ? rowsOf(c1{symbol}) "
                      f": rowsOf(c2{symbol});", "}", ""]
    out += accessors
    out += ["Rows<ChemicalMapping> chemicalMap() { return rowsOf(chemicalMapRows); }", "",
            "}  // namespace vellumar", ""]
    output.write_text("\n".join(out), encoding="ascii")


if __name__ == "__main__":
    main()
