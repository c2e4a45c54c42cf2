#!/usr/bin/env python3
"""Writes the golden configuration files "Dati_cfg.cm2" of tests/data/configurazione
from the file layout, one per file version, independently of the program's code.

Run from anywhere:  python3 tests/data/genera_configurazione.py
"""
import os
import struct

QUI = os.path.dirname(os.path.abspath(__file__))
USCITA = os.path.join(QUI, "configurazione")
TESTI = os.path.join(QUI, "..", "..", "resources", "strings", "testi.txt")


def testo(t, n, codifica="cp1252"):
    b = t.encode(codifica) if isinstance(t, str) else t
    assert len(b) < n
    return b + b"\0" * (n - len(b))


def stringa(numero):
    with open(TESTI, encoding="utf-8") as f:
        for riga in f:
            if riga.startswith("%d\t" % numero):
                return riga.rstrip("\n").split("\t", 1)[1]
    raise KeyError(numero)


# Values different from every default, so a field read from the wrong place shows.
VALORI = dict(
    editor="/usr/bin/editor-prova", documenti="/lavori/città/", righe=60, margine_num=40, numera=1,
    prima=5, margine_sin=7, tipo_editor=2, importazione="/import/", forza=0,
    riservati=list(range(101, 112)),
    intestazioni=["RIGA UNO", "Via Città 3", "Riga tre", "Riga quattro"],
    stampa=[0, 1, 0, 1, 0],  # intestazione, tipologie, condizioni, coefficienti, comb. applicate
    tensioni=1, tema=2, valori_caratt=0, limite=25000, minuti=15, backup=20, torsione=1,
    font=["Arial", "Courier New", "Verdana", "Tahoma"], dimensioni=[11, 14, 9, 7], stili=[1, 2, 4, 8],
    colori_font=[0x0000FF, 0x00FF00, 0xFF0000, 0x123456], sfondo_int=0xDDDDDD, sfondo_tab=0xEEEEEE,
    linee=0x111111, centra=0,
)


def configurazione(versione, v, dati_lavoro=1.0, dati_cfg=1.0, sporco=False, fine=12):
    """The bytes of a file of `versione`; `sporco` fills the bytes the reader ignores."""
    b = bytearray()
    b += struct.pack("<iff", versione, dati_lavoro, dati_cfg)
    b += testo(v["editor"], 256, "utf-8")
    b += testo(v["documenti"], 256, "utf-8")
    b += struct.pack("<iiBiii", v["righe"], v["margine_num"], v["numera"], v["prima"], v["margine_sin"],
                     v["tipo_editor"])
    b += testo(v["importazione"], 256, "utf-8")
    b += struct.pack("<ii", v["forza"], 999 if sporco else 345)
    b += struct.pack("<11i", *v["riservati"])
    for r in v["intestazioni"]:
        b += testo(r, 80)
    b += bytes(v["stampa"])
    b += b"\xAA\xBB" if sporco else b"\0\0"
    b += struct.pack("<ii", v["tensioni"], v["tema"])
    assert len(b) == 1188
    if versione >= 129:
        riga1 = testo(v["intestazioni"][0], 80)
        if sporco:
            b += bytes([v["valori_caratt"], 7, 7, 7])
        else:
            b += bytes([v["valori_caratt"], v["stampa"][4], riga1[0], riga1[1]])
    if versione >= 130:
        b += struct.pack("<ii", v["limite"], 0x12345678 if sporco else 0)
        b += (b"x" * 100) if sporco else b"\0" * 100
    if versione >= 131:
        b += struct.pack("<i", v["minuti"])
    if versione >= 132:
        b += struct.pack("<i", v["backup"])
    if versione >= 133:
        b += bytes([v["torsione"]])
    if versione >= 135:
        assert len(b) == 1309
        for f in v["font"]:
            b += testo(f, 100)
        b += struct.pack("<4i", *v["dimensioni"])
        b += bytes(v["stili"])
        b += struct.pack("<4i", *v["colori_font"])
        b += struct.pack("<iiiB", v["sfondo_int"], v["sfondo_tab"], v["linee"], v["centra"])
        assert len(b) == 1758
    b += struct.pack("<h", fine)
    return bytes(b)


def scrivi(nome, dati):
    with open(os.path.join(USCITA, nome), "wb") as f:
        f.write(dati)


def main():
    os.makedirs(USCITA, exist_ok=True)
    for versione in range(128, 139):
        scrivi("Dati_cfg_%d.cm2" % versione, configurazione(versione, VALORI))
    scrivi("Dati_cfg_100.cm2", configurazione(100, VALORI))
    scrivi("Dati_cfg_138_sporco.cm2", configurazione(138, VALORI, sporco=True))
    scrivi("Dati_cfg_dati_lavoro_2.cm2", configurazione(138, VALORI, dati_lavoro=2.0))
    scrivi("Dati_cfg_dati_cfg_1_5.cm2", configurazione(138, VALORI, dati_cfg=1.5))
    scrivi("Dati_cfg_senza_fine.cm2", configurazione(138, VALORI, fine=13))
    scrivi("Dati_cfg_corto.cm2", configurazione(138, VALORI)[:1000])
    fuori = dict(VALORI, righe=5000, margine_num=-3, numera=9, prima=1001, margine_sin=51, tipo_editor=7,
                 forza=5, stampa=[2, 3, 4, 5, 6], tensioni=-1, tema=9, valori_caratt=200, limite=50,
                 minuti=20000, backup=0, torsione=3, dimensioni=[0, -4, 5000, 12], stili=[0xFF, 0x10, 3, 0],
                 colori_font=[-1, 0x1000000, 0x00ABCDEF, 5], sfondo_int=-5, sfondo_tab=0x7FFFFFFF, linee=-1,
                 centra=4)
    scrivi("Dati_cfg_fuori_limite.cm2", configurazione(138, fuori))
    # What the defaults write when no external editor is on PATH.
    predefiniti = dict(
        editor="", documenti="", righe=64, margine_num=47, numera=0, prima=1, margine_sin=3, tipo_editor=3,
        importazione="", forza=1, riservati=[0] * 11, intestazioni=[stringa(n) for n in range(10884, 10888)],
        stampa=[1, 1, 1, 1, 1], tensioni=0, tema=3, valori_caratt=1, limite=5000, minuti=10, backup=10,
        torsione=0, font=["Times New Roman"] * 4, dimensioni=[10, 12, 8, 8], stili=[0] * 4,
        colori_font=[0] * 4, sfondo_int=0xC0C0C0, sfondo_tab=0xFFFFFF, linee=0, centra=1)
    scrivi("Dati_cfg_predefinito.cm2", configurazione(138, predefiniti))


if __name__ == "__main__":
    main()
