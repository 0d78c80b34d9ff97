#!/usr/bin/env python3
"""Icon-name list generator.

Reads the ligatures of the icon font (the glyph sequences its default ligature features replace by an icon)
and writes their names, sorted by code point and joined by single commas, as one line without a line break:
the list the icon picker fills its grid from. See README.md beside this file.
"""

import argparse
import os
import re
import sys

from fontTools.ttLib import TTFont, TTLibError

# The ligature features a text renderer applies without being asked.
DEFAULT_FEATURES = ('liga', 'clig', 'rlig')
LIGATURE_LOOKUP = 4
EXTENSION_LOOKUP = 7
NAME = re.compile(r'^[a-z0-9_]{2,46}$')


class SymbolsError(Exception):
    pass


def ligature_subtables(gsub):
    """The ligature subtables of the lookups the default ligature features use, extensions unwrapped."""
    indexes = set()
    for record in gsub.FeatureList.FeatureRecord if gsub.FeatureList else []:
        if record.FeatureTag in DEFAULT_FEATURES:
            indexes.update(record.Feature.LookupListIndex)
    for index in sorted(indexes):
        lookup = gsub.LookupList.Lookup[index]
        for subtable in lookup.SubTable:
            if lookup.LookupType == EXTENSION_LOOKUP:
                subtable = subtable.ExtSubTable
            if subtable.LookupType == LIGATURE_LOOKUP:
                yield subtable


def character_of_glyph(font):
    """Glyph name -> the lowest character the font maps to it."""
    characters = {}
    for code, glyph in sorted(font.getBestCmap().items()):
        characters.setdefault(glyph, chr(code))
    return characters


def ligature_names(path):
    """The distinct ligature names of the font at path, sorted by code point."""
    try:
        font = TTFont(path, lazy=True)
    except (TTLibError, OSError) as e:
        raise SymbolsError('%s: not a readable font (%s)' % (path, e))
    with font:
        names = names_in(font, path)
    if not names:
        raise SymbolsError('%s: the font has no ligatures' % path)
    return sorted(names)


def names_in(font, path):
    characters = character_of_glyph(font)
    names = set()
    gsub = font['GSUB'].table if 'GSUB' in font else None
    for subtable in ligature_subtables(gsub) if gsub else []:
        for first, ligatures in subtable.ligatures.items():
            for ligature in ligatures:
                glyphs = [first] + list(ligature.Component)
                missing = [g for g in glyphs if g not in characters]
                if missing:
                    raise SymbolsError('%s: ligature %s: glyph %s has no character'
                                       % (path, ligature.LigGlyph, missing[0]))
                name = ''.join(characters[g] for g in glyphs)
                if not NAME.match(name):
                    raise SymbolsError('%s: ligature "%s" (glyph %s) is not a name of 2 to 46 characters '
                                       'a-z, 0-9 and _' % (path, name, ligature.LigGlyph))
                names.add(name)
    return names


def render(names):
    return ','.join(names)


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding='ascii') as f:
            if f.read() == text:
                return
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path + '.tmp', 'w', encoding='ascii', newline='') as f:
        f.write(text)
    os.replace(path + '.tmp', path)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--font', required=True, help='the icon font (.ttf or .otf)')
    ap.add_argument('--output', required=True, help='the name list to write')
    a = ap.parse_args(argv)
    try:
        text = render(ligature_names(a.font))
    except SymbolsError as e:
        print('symbolsgen: %s' % e, file=sys.stderr)
        return 1
    write_if_changed(a.output, text)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
