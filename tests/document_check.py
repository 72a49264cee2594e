#!/usr/bin/env python3
"""Checks of the design document for e2e_document.sh.

  document_check.py lines TEXT REPORT [--any-count]
                                             the report's lines (89 of them unless
                                             --any-count) in order in the text
  document_check.py words TEXT REPORT        the same with runs of blanks taken as one
  document_check.py png-size PNG             prints WIDTHxHEIGHT
  document_check.py sheets TEXT              every sheet's inscription numbers it: the
                                             first "Лист 1" and "Листов N" of N sheets
                                             (form feeds between the sheets' texts)
  document_check.py pdf-strings PDF WORD...  each WORD, in order, among the PDF's text
                                             strings (bookmarks, page labels)
  document_check.py in-order TEXT WORD...    each WORD in order in the text
  document_check.py schematic PNG X Y W ROWS the schematic box (X, Y) of width W
      (pixels, 4:3) holds ink, and a dark line along each raster row of ROWS
      (y:x0-x1 in the 640x200 drawing's pixels)
  document_check.py svg-sheets PDF DIR       DIR/sheetN.svg for each of the PDF's
      sheets and no more, each an A4 SVG with a title, whose text is the sheet's
      text in the PDF word for word, each line of text starting where the PDF's
      word starts (within half a point)
"""
import collections
import html
import os
import subprocess
import xml.etree.ElementTree as ET
import re
import struct
import sys
import zlib


def in_order(text_lines, wanted, same):
    """Index in text_lines of each wanted line, in order, or the first missing one."""
    i = 0
    for n, w in enumerate(wanted, 1):
        while i < len(text_lines) and not same(text_lines[i], w):
            i += 1
        if i == len(text_lines):
            return f"line {n} not found after the previous one: {w!r}"
        i += 1
    return None


def report_lines(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f]


def check_lines(text_path, report_path, collapse, count=89):
    with open(text_path, encoding="utf-8") as f:
        text = [line.rstrip() for line in f.read().replace("\f", "\n").split("\n")]
    wanted = [w.rstrip() for w in report_lines(report_path)]
    if count is not None and len(wanted) != count:
        return f"the report has {len(wanted)} lines"
    if collapse:
        norm = lambda s: re.sub(r"\s+", " ", s).strip()
        return in_order(text, wanted, lambda t, w: norm(t) == norm(w))
    # Exact: every line at the indent the first one has.
    first = next((t for t in text if t.strip() == wanted[0].strip() and t.endswith(wanted[0])), None)
    if first is None:
        return f"line 1 not found: {wanted[0]!r}"
    indent = len(first) - len(wanted[0])
    return in_order(text, wanted, lambda t, w: (t[indent:] == w and t[:indent].strip() == "") if w
                    else t == "")


def read_png_grey(path):
    """8-bit grey or RGB PNG, not interlaced, as rows of grey values."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    assert depth == 8 and colour in (0, 2) and interlace == 0, "unexpected PNG kind"
    bpp = 1 if colour == 0 else 3
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([sum(line[x * bpp:(x + 1) * bpp]) // bpp for x in range(width)])
        prev = line
    return width, height, rows


def check_schematic(path, x, y, w, spec):
    _, _, rows = read_png_grey(path)
    h = w * 3 / 4
    dark = lambda px, py: rows[int(py)][int(px)] < 128
    inside = [(px, py) for py in range(int(y) + 3, int(y + h) - 3) for px in range(int(x) + 3, int(x + w) - 3)]
    ink = sum(dark(px, py) for px, py in inside) / len(inside)
    if not 0.005 < ink < 0.3:
        return f"the schematic box holds {ink:.1%} ink"
    # The drawing lies inside the box with a margin: 640x480 of 680x510.
    unit = w / 680
    for item in spec.split(","):
        ry, span = item.split(":")
        rx0, rx1 = (int(v) for v in span.split("-"))
        py = y + unit * (15 + 2.4 * (int(ry) + 0.5))
        for rx in range(rx0 + 2, rx1 - 1):
            px = x + unit * (20 + rx + 0.5)
            if not any(dark(px, py + d) for d in (-1, 0, 1)):
                return f"no line at drawing ({rx}, {ry}), page pixel ({px:.0f}, {py:.0f})"
    return None


def check_sheets(text_path):
    with open(text_path, encoding="utf-8") as f:
        sheets = f.read().split("\f")
    if sheets and not sheets[-1].strip():
        sheets.pop()
    n = len(sheets)
    first = sheets[0].split("\n")
    head = next((i for i, l in enumerate(first) if re.search(r"Лит\.\s+Лист\s+Листов\s*$", l)), None)
    if head is None:
        return "sheet 1: no cells Лит. Лист Листов"
    if not any(re.search(rf"(^|\s)1\s+{n}\s*$", l) for l in first[head + 1:head + 4]):
        return f"sheet 1: not Лист 1 and Листов {n} under their heads"
    for k in range(2, n + 1):
        lines = [l for l in sheets[k - 1].split("\n") if l.strip()]
        tail = lines[-4:]
        if not any(l.rstrip().endswith("Лист") for l in tail) or not re.search(rf"\s{k}\s*$", tail[-1]):
            return f"sheet {k}: its inscription does not say Лист {k}"
    return None


def pdf_strings(path):
    """The PDF's literal and UTF-16 hex strings outside streams, decoded."""
    data = re.sub(rb"stream\r?\n.*?endstream", b"", open(path, "rb").read(), flags=re.S)
    out = []
    for m in re.finditer(rb"<FEFF([0-9A-Fa-f]*)>|\(([^()\\]*)\)", data):
        if m.group(1) is not None:
            out.append(bytes.fromhex(m.group(1).decode()).decode("utf-16-be", "replace"))
        else:
            out.append(m.group(2).decode("latin-1"))
    return out


def words_in_order(haystack, words):
    i = 0
    for w in words:
        while i < len(haystack) and w not in haystack[i]:
            i += 1
        if i == len(haystack):
            return f"not found in order: {w!r}"
        i += 1
    return None


def pdf_words(pdf, sheet):
    """The words of one sheet with their boxes: (text, x_min, y_min, y_max)."""
    out = subprocess.run(["pdftotext", "-bbox", "-f", str(sheet), "-l", str(sheet), pdf, "-"],
                         capture_output=True, text=True, check=True).stdout
    return [(html.unescape(m.group(5)), float(m.group(1)), float(m.group(2)), float(m.group(4)))
            for m in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">'
                                 r'(.*?)</word>', out)]


def check_svg_sheets(pdf, folder):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    svg = "{http://www.w3.org/2000/svg}"
    if os.path.exists(os.path.join(folder, f"sheet{pages + 1}.svg")):
        return f"more sheets than the PDF's {pages}"
    for n in range(1, pages + 1):
        try:
            root = ET.parse(os.path.join(folder, f"sheet{n}.svg")).getroot()
        except (OSError, ET.ParseError) as e:
            return f"sheet {n}: {e}"
        if (root.tag, root.get("width"), root.get("height"), root.get("viewBox")) != \
                (svg + "svg", "210mm", "297mm", "0 0 595.28 841.89"):
            return f"sheet {n} is no A4 SVG: {root.tag} {root.attrib}"
        if root.find(svg + "title") is None or not root.find(svg + "title").text:
            return f"sheet {n} has no title"
        texts = [t for t in root.iter(svg + "text")]
        words = [w for t in texts for w in (t.text or "").split()]
        placed = pdf_words(pdf, n)
        mine, theirs = collections.Counter(words), collections.Counter(w for w, *_ in placed)
        if mine != theirs:
            return (f"sheet {n}: text differs; only in the SVG {sorted((mine - theirs).elements())[:8]}, "
                    f"only in the PDF {sorted((theirs - mine).elements())[:8]}")
        for t in texts:
            first = (t.text or "").split()
            if not first or t.get("transform") or (t.text or "")[0] == " ":
                continue
            x, y = float(t.get("x").split()[0]), float(t.get("y").split()[0])
            if not any(w == first[0] and abs(x0 - x) <= 0.5 and y0 <= y <= y1 + 0.5 for w, x0, y0, y1 in placed):
                return f"sheet {n}: {t.text!r} at ({x}, {y}) is not where the PDF has it"
    return None


def main(argv):
    what = argv[1]
    if what in ("lines", "words"):
        error = check_lines(argv[2], argv[3], what == "words",
                            None if argv[4:] == ["--any-count"] else 89)
    elif what == "png-size":
        width, height, _ = struct.unpack(">II", open(argv[2], "rb").read()[16:24]) + (0,)
        print(f"{width}x{height}")
        return 0
    elif what == "sheets":
        error = check_sheets(argv[2])
    elif what == "pdf-strings":
        error = words_in_order(pdf_strings(argv[2]), argv[3:])
    elif what == "in-order":
        with open(argv[2], encoding="utf-8") as f:
            text = [re.sub(r"\s+", " ", l) for l in f.read().split("\n")]
        error = words_in_order(text, argv[3:])
    elif what == "svg-sheets":
        error = check_svg_sheets(argv[2], argv[3])
    elif what == "schematic":
        error = check_schematic(argv[2], float(argv[3]), float(argv[4]), float(argv[5]), argv[6])
    else:
        error = f"unknown check {what}"
    if error:
        print(error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
