#!/usr/bin/env python3
"""Writes assets/Brindle/NameData.json: the leaderboard's four word lists of invented names.

Each list is one Kiln JSON document in its stream form, {"content": {"names": [...]}},
stored Base64-encoded because data assets are JSON text. The names are made here from
syllables with a fixed seed, so running the script again gives the same file.
"""
import base64
import json
import pathlib
import random
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSET = ROOT / "assets" / "Brindle" / "NameData.json"

ONSETS = ["b", "br", "c", "d", "dr", "f", "g", "gr", "h", "j", "k", "l", "m", "n", "p", "qu",
          "r", "s", "st", "t", "th", "v", "w", "z", "el", "or", "an", "is"]
NUCLEI = ["a", "e", "i", "o", "u", "ai", "ea", "io", "ou", "y"]
CODAS = ["", "n", "r", "l", "s", "th", "x", "m", "nd", "rk", "ck", "sh"]
ENDINGS = ["", "a", "o", "en", "ix", "ara", "wyn", "ley", "ton", "ric", "ina", "el"]
PLACE_ENDINGS = ["ford", "brook", "vale", "mere", "stead", "holm", "wick", "by", "more", "haven", "fell", "gate"]
HANDLE_TAILS = ["", "", "", "_x", "42", "7", "99", "_pro", "2000", "_farm", "Jr", "_77"]


def word(rng, syllables):
    parts = [rng.choice(ONSETS) + rng.choice(NUCLEI) + rng.choice(CODAS) for _ in range(syllables)]
    return ("".join(parts) + rng.choice(ENDINGS)).capitalize()


def unique(rng, count, make):
    seen = []
    while len(seen) < count:
        candidate = make(rng)
        if 3 <= len(candidate) <= 14 and candidate not in seen:
            seen.append(candidate)
    return seen


def stream_string(text):
    data = text.encode("utf-8")
    length = len(data)
    out = bytearray()
    while length >= 0x80:
        out.append((length & 0x7F) | 0x80)
        length >>= 7
    out.append(length)
    return bytes(out) + data


def stream_names(names):
    """The stream form of {"content": {"names": names}}: object 2, array 1, text values 3."""
    out = bytearray([2]) + struct.pack("<i", 1) + stream_string("content")
    out += bytearray([2]) + struct.pack("<i", 1) + stream_string("names")
    out += bytearray([1]) + struct.pack("<i", len(names))
    for name in names:
        out += bytearray([3]) + stream_string(name)
    return bytes(out)


def main():
    rng = random.Random(18)
    first = unique(rng, 240, lambda r: word(r, r.choice([1, 1, 2])))
    middle = unique(rng, 160, lambda r: word(r, r.choice([1, 2])))
    places = unique(rng, 160, lambda r: (r.choice(ONSETS) + r.choice(NUCLEI) + r.choice(CODAS)).capitalize() + r.choice(PLACE_ENDINGS))
    handles = unique(rng, 600, lambda r: word(r, r.choice([1, 2])) + r.choice(HANDLE_TAILS))
    lists = {"names": handles, "firstNames": first, "middleNames": middle, "places": places}
    fields = {key: base64.b64encode(stream_names(value)).decode("ascii") for key, value in lists.items()}
    document = {"asset": "NameData", "fields": fields}
    ASSET.write_text(json.dumps(document, indent=2) + "\n", encoding="utf-8")
    print(f"wrote {ASSET.relative_to(ROOT)}: " + ", ".join(f"{k} {len(v)}" for k, v in lists.items()))


if __name__ == "__main__":
    main()
