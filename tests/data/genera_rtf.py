#!/usr/bin/env python3
"""Writes the golden RTF files of tests/data/rtf from the RTF 1.x format,
independently of the program's code: what a report of the program puts in
an RTF file, composed here control word by control word.

Run from anywhere:  python3 tests/data/genera_rtf.py
"""
import os

QUI = os.path.dirname(os.path.abspath(__file__))
USCITA = os.path.join(QUI, "rtf")

# A4 paper with margins of 2 cm, in twips (1/1440 inch).
CARTA_L, CARTA_A, MARGINE = 11906, 16838, 1134
LARGHEZZA_TESTO = CARTA_L - 2 * MARGINE  # 9638
LINEA = 15  # a 0.75 pt line
SPAZIO_BORDO = 28  # the space between a paragraph's border and its text


def testo(t):
    """A text as RTF: the characters that mark up escaped; every character
    beyond ASCII as \\uN with its Windows-1252 byte, or "?", for readers
    that skip \\u (\\uc1)."""
    out = []
    for ch in t:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 128:
            out.append(ch)
        else:
            try:
                riserva = "\\'%02x" % ch.encode("cp1252")[0]
            except UnicodeEncodeError:
                riserva = "?"
            out.append("\\u%d%s" % (ord(ch), riserva))
    return "".join(out)


def intestazione(font, colori):
    """The header: Windows-1252 text, Italian, the font table (a symbol font
    with charset 2), the colour table (entry 0 the automatic colour) and the
    page."""
    s = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040\\uc1\n{\\fonttbl\n"
    for i, nome in enumerate(font):
        s += "{\\f%d\\fnil\\fcharset%d %s;}\n" % (i, 2 if nome.upper() == "SYMBOL" else 0, nome)
    s += "}\n{\\colortbl;"
    for rgb in colori:
        s += "\\red%d\\green%d\\blue%d;" % ((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255)
    s += "}\n\\paperw%d\\paperh%d\\margl%d\\margr%d\\margt%d\\margb%d\\sectd\n" % (
        CARTA_L, CARTA_A, MARGINE, MARGINE, MARGINE, MARGINE)
    return s


def corsa(f, punti, colore, t):
    """A run of text in font f, size in points (\\fs: half points), colour."""
    return "{\\f%d\\fs%d\\cf%d %s}" % (f, 2 * punti, colore, testo(t))


def paragrafo(allinea, f, punti, corse, prima="", bordo=""):
    """A paragraph (`prima`: \\keepn to keep it with the next; `bordo`: its
    box) and its runs."""
    return "\\pard\\plain%s\\q%s%s\\f%d\\fs%d %s\\par\n" % (prima, allinea, bordo, f, 2 * punti, "".join(corse))


def riquadro(colore_linee, sfondo):
    """The four borders of a boxed paragraph, then its shading."""
    s = ""
    for lato in "tlbr":
        s += "\\brdr%s\\brdrs\\brdrw%d\\brdrcf%d\\brsp%d" % (lato, LINEA, colore_linee, SPAZIO_BORDO)
    return s + "\\cbpat%d" % sfondo


def bordi_colonne(percentuali):
    """The right edge of each column of a table as wide as the text."""
    bordi, somma = [], 0
    for p in percentuali:
        somma += p
        bordi.append((LARGHEZZA_TESTO * somma + 50) // 100)  # to the nearest twip
    return bordi


def riga_tabella(celle, intestazione=False):
    """A table row: centred, kept with the next, repeated on every page when
    it is a heading; `celle` are (right edge, shading or None, last row,
    content) with content the cell's paragraph already marked up."""
    s = "\\trowd\\trgaph28\\trleft0\\trqc\\trpaddl28\\trpaddr28\\trpaddfl3\\trpaddfr3%s\\trkeep\n" % (
        "\\trhdr" if intestazione else "")
    for k, (bordo, sfondo, ultima, _) in enumerate(celle):
        s += "\\clbrdrt\\brdrs\\brdrw%d\\clbrdrl\\brdrs\\brdrw%d" % (LINEA, LINEA)
        if ultima:
            s += "\\clbrdrb\\brdrs\\brdrw%d" % LINEA
        if k + 1 == len(celle):
            s += "\\clbrdrr\\brdrs\\brdrw%d" % LINEA
        if sfondo is not None:
            s += "\\clcbpat%d" % sfondo
        s += "\\cellx%d\n" % bordo
    for *_, contenuto in celle:
        s += contenuto + "\\cell\n"
    return s + "\\row\n"


def cella(allinea, f, punti, colore, t, grassetto=False):
    """A cell's paragraph with its formatting stated (\\cfN only with text)."""
    s = "\\pard\\plain\\intbl\\q%s\\f%d\\fs%d" % (allinea, f, 2 * punti)
    if colore is not None:
        s += "\\cf%d" % colore
    if grassetto:
        s += "\\b"
    return s + " " + testo(t)


def documento():
    # Colours in the order the document uses them: black text, the red
    # (0x0000FF as Windows' BGR) of the Arial style, white, the grey shading.
    nero, rosso, bianco, grigio = 1, 2, 3, 4
    s = intestazione(["Times New Roman", "SYMBOL", "Arial"], [0x000000, 0xFF0000, 0xFFFFFF, 0xC0C0C0])
    s += paragrafo("l", 0, 10, [corsa(0, 10, nero, " Città {x} \\ 5% €"), corsa(1, 11, nero, "y")])
    s += paragrafo("c", 0, 10, [corsa(0, 10, nero, "    0"), corsa(0, 10, nero, "Perchè")])
    b = bordi_colonne([50, 25, 25])
    # The heading row: the first cell spans two columns; the second goes
    # on with the formatting of the first.
    s += riga_tabella([(b[1], grigio, False, cella("c", 2, 8, rosso, "Gamma", grassetto=True)),
                       (b[2], grigio, False, "Psi")])
    s += riga_tabella([(b[0], None, True, cella("l", 0, 10, nero, "a")),
                       (b[1], None, True, cella("c", 0, 10, nero, "b")),
                       (b[2], None, True, cella("l", 0, 10, None, ""))])
    s += paragrafo("l", 0, 10, [corsa(0, 10, nero, " fine")])
    return s + "}\n"


def relazione():
    # The report's default style: Times New Roman, text 10 pt, titles 12,
    # tables 8; black, red, green, white, the grey of the heading cells.
    nero, grigio = 1, 5
    s = intestazione(["Times New Roman"], [0x000000, 0xFF0000, 0x008000, 0xFFFFFF, 0xC0C0C0])
    # A section title: boxed, shaded, kept with what follows.
    s += paragrafo("c", 0, 12, [corsa(0, 12, nero, "Combinazioni SLU: 2")], prima="\\keepn",
                   bordo=riquadro(nero, grigio))
    # The Greek letter in a text font, with no Windows-1252 byte.
    s += paragrafo("l", 0, 10, [corsa(0, 10, nero, " "), corsa(0, 10, nero, "Coefficiente "),
                                corsa(0, 10, nero, "γ"), corsa(0, 10, nero, ":  1.30")], prima="\\keepn")
    b = bordi_colonne([50, 25, 25])
    s += riga_tabella([(b[0], grigio, False, cella("c", 0, 8, None, "")),
                       (b[2], grigio, False, cella("c", 0, 8, nero, "Gamma"))], intestazione=True)
    s += riga_tabella([(b[0], grigio, False, cella("c", 0, 8, nero, "Nome")),
                       (b[1], grigio, False, "sfav"),
                       (b[2], grigio, False, "fav")], intestazione=True)
    s += riga_tabella([(b[0], None, True, cella("l", 0, 8, nero, "Perm {G2}")),
                       (b[1], None, True, cella("c", 0, 8, nero, " 1.50")),
                       (b[2], None, True, "    0")])
    s += paragrafo("l", 0, 10, [corsa(0, 10, nero, " "), corsa(0, 10, nero, " ")])
    return s + "}\n"


def main():
    os.makedirs(USCITA, exist_ok=True)
    for nome, contenuto in (("documento.rtf", documento()), ("relazione.rtf", relazione())):
        with open(os.path.join(USCITA, nome), "w", encoding="ascii", newline="\n") as f:
            f.write(contenuto)


if __name__ == "__main__":
    main()
