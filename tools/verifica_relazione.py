#!/usr/bin/env python3
"""Checks one calculation report as LibreOffice Writer laid it out.

    verifica_relazione.py <name> <Relaz.rtf> <Relaz.pdf>
        reads the numbers of the RTF's table cells and the texts of its
        titles (the bordered paragraphs of the title boxes), then the words
        of the PDF (pdftotext -bbox): a number of the cells that the PDF
        does not hold whole as often as the cells do was split (or lost);
        a page whose last line (the page number aside) is part of a title
        ends with a title kept away from what it heads. Prints one line of
        results and the examples; exit status 1 when something was found,
        2 when the PDF could not be read.
    verifica_relazione.py --riepilogo <result files...>
        adds up the results the first form wrote; exit status 1 when one
        of them found something or failed.

A development tool (tools/verifica-relazione.sh runs it): not part of the
tests.
"""

import collections
import html
import re
import subprocess
import sys
import unicodedata

NUMERO = re.compile(r"^-?\d+(?:\.\d+)?$")
# The page-number footer: "- 12 -".
PIE_PAGINA = re.compile(r"^-\s*\d+\s*-$")
# Groups whose text is not the document's.
DESTINAZIONI_SALTATE = {"fonttbl", "colortbl", "footer", "header", "stylesheet", "info", "fldinst", "*"}
TOKEN = re.compile(
    rb"\\([a-zA-Z]+)(-?\d+)? ?|\\'([0-9a-fA-F]{2})|\\([^a-zA-Z])|([{}])|([^\\{}\r\n]+)|[\r\n]+")


def normalizza(testo):
    return " ".join(unicodedata.normalize("NFKC", testo).split())


def leggi_rtf(percorso):
    """The texts of the table cells, of the titles and of everything else."""
    dati = open(percorso, "rb").read()
    celle, titoli, altri = [], [], []
    testo = []
    in_tabella = bordato = False
    pila = []  # per group: is its text skipped?
    saltato = False
    salta_fallback = 0
    nuovo_gruppo = False
    for m in TOKEN.finditer(dati):
        parola, numero, esa, simbolo, graffa, chiaro = m.groups()
        if graffa == b"{":
            pila.append(saltato)
            nuovo_gruppo = True
            continue
        if graffa == b"}":
            saltato = pila.pop() if pila else False
            nuovo_gruppo = False
            continue
        inizio_gruppo, nuovo_gruppo = nuovo_gruppo, False
        if parola is not None:
            parola = parola.decode()
            if inizio_gruppo and parola in DESTINAZIONI_SALTATE:
                saltato = True
            if saltato:
                continue
            if parola == "pard":
                in_tabella = bordato = False
            elif parola == "intbl":
                in_tabella = True
            elif parola == "brdrt" and not in_tabella:
                bordato = True
            elif parola == "u":
                testo.append(chr(int(numero) % 65536))
                salta_fallback = 1
            elif parola == "tab":
                testo.append(" ")
            elif parola == "line":
                testo.append("\n")
            elif parola == "cell":
                celle.append("".join(testo))
                testo = []
            elif parola == "par":
                if bordato:
                    titoli.append("".join(testo))
                elif not in_tabella:
                    altri.append("".join(testo))
                if not in_tabella:
                    testo = []
                else:
                    testo.append("\n")
            elif parola == "row":
                testo = []
            continue
        if simbolo is not None and simbolo == b"*" and inizio_gruppo:
            saltato = True
            continue
        if saltato:
            continue
        if esa is not None:
            if salta_fallback:
                salta_fallback = 0
            else:
                testo.append(bytes([int(esa, 16)]).decode("cp1252", "replace"))
        elif simbolo is not None:
            if simbolo in (b"\\", b"{", b"}"):
                testo.append(simbolo.decode())
            elif simbolo == b"~":
                testo.append(" ")
        elif chiaro is not None:
            t = chiaro.decode("latin-1")
            if salta_fallback:
                t = t[1:]
                salta_fallback = 0
            testo.append(t)
    titoli = [normalizza(t) for t in titoli if normalizza(t)]
    altri = [normalizza(t) for t in altri + celle if normalizza(t)]
    return celle, titoli, altri


PAROLA = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>')


def leggi_pdf(percorso):
    """Each page's words, as (yMin, yMax, xMin, text)."""
    uscita = subprocess.run(["pdftotext", "-bbox", percorso, "-"], capture_output=True, check=True).stdout
    pagine = []
    for pagina in uscita.decode("utf-8", "replace").split("<page ")[1:]:
        parole = []
        for m in PAROLA.finditer(pagina):
            parole.append((float(m.group(2)), float(m.group(4)), float(m.group(1)), html.unescape(m.group(5))))
        pagine.append(parole)
    return pagine


def righe_pagina(parole):
    """The page's lines, top to bottom, each its words left to right."""
    righe = []
    for y0, y1, x, t in sorted(parole):
        centro = (y0 + y1) / 2
        if righe and abs(righe[-1][0] - centro) <= max(2.0, (y1 - y0) * 0.4):
            righe[-1][1].append((x, t))
        else:
            righe.append([centro, [(x, t)]])
    return [normalizza(" ".join(t for _, t in sorted(r[1]))) for r in righe]


def verifica(nome, rtf, pdf):
    celle, titoli, altri = leggi_rtf(rtf)
    altro = "\n".join(altri)
    numeri = collections.Counter(t for c in celle for t in c.split() if NUMERO.match(t))
    try:
        pagine = leggi_pdf(pdf)
    except (OSError, subprocess.CalledProcessError) as e:
        print(f"RISULTATO {nome} pagine=0 numeri={sum(numeri.values())} spezzati=0 titoli=0 errore=1")
        print(f"  the PDF could not be read: {e}")
        return 2
    nel_pdf = collections.Counter(t for p in pagine for _, _, _, t in p)
    spezzati = {n: k - nel_pdf.get(n, 0) for n, k in numeri.items() if nel_pdf.get(n, 0) < k}
    # A page's last line that is a title, or a line of a title found in no
    # other text of the report.
    in_fondo = []
    for i, parole in enumerate(pagine):
        righe = [r for r in righe_pagina(parole) if r]
        while righe and PIE_PAGINA.match(righe[-1]):
            righe.pop()
        if not righe or i + 1 == len(pagine):
            continue
        ultima = righe[-1]
        if any(ultima == t or (ultima in t and ultima not in altro) for t in titoli):
            in_fondo.append((i + 1, ultima))
    quanti = sum(spezzati.values())
    print(f"RISULTATO {nome} pagine={len(pagine)} numeri={sum(numeri.values())} spezzati={quanti} "
          f"titoli={len(in_fondo)} errore=0")
    if spezzati:
        esempi = sorted(spezzati.items(), key=lambda x: -x[1])[:8]
        print("  split numbers (number: times not found whole): " + ", ".join(f"{n}: {k}" for n, k in esempi))
    for pagina, testo in in_fondo[:5]:
        print(f"  title at the foot of page {pagina}: {testo[:100]}")
    if len(in_fondo) > 5:
        print(f"  ... and {len(in_fondo) - 5} more pages")
    return 1 if spezzati or in_fondo else 0


def riepilogo(file):
    campi = re.compile(r"RISULTATO (\S+) pagine=(\d+) numeri=(\d+) spezzati=(\d+) titoli=(\d+) errore=(\d+)")
    risultati = []
    for f in file:
        try:
            righe = open(f, encoding="utf-8").readlines()
        except OSError:
            righe = []
        for riga in righe:
            m = campi.match(riga)
            if m:
                risultati.append((m.group(1),) + tuple(int(x) for x in m.groups()[1:]))
    mancanti = len(file) - len(risultati)
    if not risultati:
        print("Summary: no report was checked")
        return 1
    print(f"Summary: {len(risultati)} reports, {sum(r[1] for r in risultati)} pages, "
          f"{sum(r[2] for r in risultati)} numbers checked, {sum(r[3] for r in risultati)} split numbers, "
          f"{sum(r[4] for r in risultati)} titles at the foot of a page, "
          f"{sum(r[5] for r in risultati) + mancanti} reports not converted")
    cattivi = [r for r in risultati if r[3] or r[4] or r[5]]
    for r in cattivi:
        print(f"  {r[0]}: {r[3]} split numbers, {r[4]} titles at foot" + (", not converted" if r[5] else ""))
    return 1 if cattivi or mancanti else 0


def main(argv):
    if len(argv) >= 2 and argv[1] == "--riepilogo":
        return riepilogo(argv[2:])
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    return verifica(argv[1], argv[2], argv[3])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
