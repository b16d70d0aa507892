#!/usr/bin/env python3
"""Writes the projects that the Windows build's tarvik-check is compared on
with the Linux build's: the packaged example, and the example with blocks of
each kind of extension data, full of Japanese texts (details, wall names,
column names, characters of the NEC and IBM rows, half-width kana).

    compare-projects.py EXAMPLE.TVD FOLDER
"""
import json
import struct
import sys
from pathlib import Path


def block(data):
    text = json.dumps(data, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
    return b"TVX1" + struct.pack("<I", len(text)) + text


DETAILS = {"name": "山田邸新築工事　①号棟", "site": "東京都世田谷区　髙島町～１丁目",
           "designer": "佐藤 一郎（ｻﾄｳ ｲﾁﾛｳ）", "date": "2026/12/31"}

RULE_2025 = {
    "rule": "2025",
    "rule2025": {
        "lw2": "25", "lw1": "44", "windCoefficient": "0.60",
        "addedTypes": [
            {"name": "構造用合板＋筋かい", "multiplier": "7.5", "lengths": ["1.82", "", "0.91", ""]},
            {"name": "ダイライト㈱ 面材", "multiplier": "4.3", "lengths": ["", "3.64", "", "2.73"]},
        ],
        "quasiWalls": [
            {"name": "腰壁（石こうボード）", "multiplier": "0.6", "lengths": ["", "3.64", "", "2.73"]},
            {"name": "垂れ壁", "multiplier": "0.5", "lengths": ["0.91", "", "1.82", ""]},
        ],
    },
}

SIDE_PORTIONS = {"sidePortions": {"option": True, "rows": [
    ["2.73*9.10", "", "", "1.82*1.5+0.91*2.0", "", ""],
    ["2.73*9.10", "", "", "1.82*3", "", ""],
    ["1.82*4.55", "", "", "0.91*2", "", ""],
    ["1.82*4.55", "", "", "0.91*2.5", "", ""],
    ["2.73*7.28", "", "", "1.82*2", "", ""],
    ["2.73*7.28", "", "", "1.82*1.5", "", ""],
    ["1.82*3.64", "", "", "0.91", "", ""],
    ["1.82*3.64", "", "", "0.91*1.5", "", ""],
]}}

BUILDING = {"building": {
    "c0": "0.2", "ceilingInsulation": "100", "eaves": "0.5", "lwFollows": True, "pitch": "4",
    "roof": "slate", "roofLoad": "computed", "roofRise": "0.5", "solar": "standard",
    "solarMassKg": "", "storeyHeight1": "3.0", "storeyHeight2": "3.0", "wall": "siding",
    "wallInsulation": "70"},
    "columns": {"fc": "", "size2": "105", "size1": "105", "clearHeight2": "", "clearHeight1": ""}}

N_VALUE = {"nValue": {"columns": [
    {"name": "通し柱 X1-Y1", "storey": "2F", "corner": True, "left": "2.5", "right": "",
     "leftBrace": "30-single-top", "rightBrace": "", "above": ""},
    {"name": "管柱 X1-Y1", "storey": "1F", "corner": True, "left": "3", "right": "",
     "leftBrace": "45-single-top", "rightBrace": "", "above": "通し柱 X1-Y1"},
    {"name": "玄関脇", "storey": "1F", "corner": False, "left": "2", "right": "1",
     "leftBrace": "", "rightBrace": "30-cross", "above": ""},
]}}


def main():
    example = Path(sys.argv[1]).read_bytes()[:486]
    folder = Path(sys.argv[2])
    folder.mkdir(parents=True, exist_ok=True)
    projects = {
        "house.TVD": example,
        "物件情報.TVD": example + block({"format": 1, "details": DETAILS}),
        "令和7年.TVD": example + block({"format": 1, "details": DETAILS, **RULE_2025}),
        "壁率比.TVD": example + block({"format": 1, **SIDE_PORTIONS}),
        "建物仕様.TVD": example + block({"format": 1, "details": DETAILS, **RULE_2025, **BUILDING}),
        "N値.TVD": example + block({"format": 1, "details": DETAILS, **N_VALUE}),
        "全部.TVD": example + block({"format": 1, "details": DETAILS, **RULE_2025,
                                     **SIDE_PORTIONS, **BUILDING, **N_VALUE}),
    }
    for name, data in projects.items():
        (folder / name).write_bytes(data)
        print(name)


if __name__ == "__main__":
    main()
