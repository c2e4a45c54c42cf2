#!/usr/bin/env python3
"""Writes the golden job files of tests/data/lavoro from their layouts,
independently of the program's code: job records "dati.cm2" of every record
version, creation-data files "dati.dau", and the framework's small files
"Prec_nom.cm2", "List_Prec.cm2" and "nome_dir_open.cm2".

Run from anywhere:  python3 tests/data/genera_lavoro.py
"""
import os
import struct

QUI = os.path.dirname(os.path.abspath(__file__))
USCITA = os.path.join(QUI, "lavoro")


def testo(t, n, codifica="cp1252", riempimento=b"\0"):
    b = t.encode(codifica)
    assert len(b) < n
    return b + b"\0" + riempimento * (n - len(b) - 1)


def dati_cm2(versione_record, normativa=2, formula=2, metodo=0, g_dm96=1.25, g_ord=1.75, annulla=0, ometti=1,
             g1g2=1, versione_dati=1.0, sporco=True):
    """The 84-byte job record; `sporco` fills the bytes without meaning."""
    coda = b"\xFF\xFE\xFD" if sporco else b"\0\0\0"
    b = struct.pack("<fid", versione_dati, versione_record, g_dm96)
    b += struct.pack("<ii", normativa, formula)
    b += bytes([annulla]) + coda
    b += bytes([ometti]) + coda
    b += struct.pack("<i", metodo)
    b += bytes([g1g2]) + coda
    b += struct.pack("<3i", 7, 8, 9) if sporco else bytes(12)
    b += struct.pack("<d", g_ord)
    b += struct.pack("<3d", 1.5, 2.5, 3.5) if sporco else bytes(24)
    assert len(b) == 84
    return b


def dati_dau(giorno_file=(17, 3, 2009), versione=(2, 5, 0, 41), modifica=(2011, 11, 4, 16, 45, 30),
             autore="Ing. Mario Rossi", note="Capannone in c.a.\r\nVerifica più severa."):
    b = struct.pack("<3i", *giorno_file) + struct.pack("<4i", *versione) + struct.pack("<6i", *modifica)
    b += testo(autore, 100, riempimento=b"\xCC")
    b += testo(note, 1000, riempimento=b"\xCC")
    assert len(b) == 1152
    return b


def prec_nom(percorso):
    return b"\x01\x02\x03\x04" + testo(percorso, 256, "utf-8", b"\xEE")


def list_prec(percorsi, conteggio=None):
    b = struct.pack("<h", len(percorsi) if conteggio is None else conteggio)
    for p in percorsi:
        b += testo(p, 256, "utf-8", b"\xEE")
    return b


def scrivi(nome, dati):
    percorso = os.path.join(USCITA, nome)
    os.makedirs(os.path.dirname(percorso), exist_ok=True)
    with open(percorso, "wb") as f:
        f.write(dati)


def main():
    os.makedirs(USCITA, exist_ok=True)
    # One record per version before each upgrade rule, and the current one.
    scrivi("dati_125_dm96.cm2", dati_cm2(125, normativa=0, formula=5))
    scrivi("dati_125_ntc2005.cm2", dati_cm2(125, normativa=1, formula=0))
    scrivi("dati_125_ntc2008.cm2", dati_cm2(125, normativa=2, formula=2))
    scrivi("dati_125_ntc2008_variante_errata.cm2", dati_cm2(125, normativa=2, formula=9))
    scrivi("dati_125_ntc2018.cm2", dati_cm2(125, normativa=3, formula=0))
    for v in (126, 127, 128, 129, 130):
        scrivi("dati_%d.cm2" % v, dati_cm2(v))
    scrivi("dati_131.cm2", dati_cm2(131))
    # What the program writes for the parameters of dati_130.cm2.
    scrivi("dati_130_scritto.cm2", dati_cm2(130, sporco=False))
    # Records that are refused.
    scrivi("dati_vuoto.cm2", b"")
    scrivi("dati_3_byte.cm2", dati_cm2(130)[:3])
    scrivi("dati_83_byte.cm2", dati_cm2(130)[:83])
    scrivi("dati_versione_1_5.cm2", dati_cm2(130, versione_dati=1.5))
    scrivi("dati_versione_1_5_corto.cm2", dati_cm2(130, versione_dati=1.5)[:10])
    scrivi("dati_normativa_4.cm2", dati_cm2(130, normativa=4))
    scrivi("dati_normativa_meno_1.cm2", dati_cm2(130, normativa=-1))
    scrivi("dati_formula_3.cm2", dati_cm2(130, formula=3))
    scrivi("dati_metodo_2.cm2", dati_cm2(130, metodo=2))
    scrivi("dati_gamma_nan.cm2", dati_cm2(130, g_ord=float("nan")))
    # Creation data.
    scrivi("dati.dau", dati_dau())
    scrivi("dati_1151_byte.dau", dati_dau()[:1151])
    # The framework's files.
    scrivi("Prec_nom.cm2", prec_nom("/lavori/città/ponte.cmb"))
    scrivi("List_Prec_3.cm2", list_prec(["/lavori/uno.cmb", "/lavori/due & tre.cmb", "/lavori/città.cmb"]))
    scrivi("List_Prec_12.cm2", list_prec(["/lavori/%d.cmb" % i for i in range(11)], conteggio=12))
    scrivi("nome_dir_open.cm2", testo("/lavori/città/", 256, "utf-8", b"\xEE"))


if __name__ == "__main__":
    main()
