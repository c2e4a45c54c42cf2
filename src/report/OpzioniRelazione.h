#pragma once
// The rules of the report options dialog, without widgets: the working
// copy it edits, how it is filled from the program options and how it is
// copied back on OK.
//
// The working copy holds texts as the dialog shows them (UTF-8); the
// options keep Windows-1252 bytes. Copying back converts and checks every
// text first and changes nothing when one of them cannot be stored.

#include "base/OpzioniProgramma.h"

#include <array>
#include <cstdint>
#include <string>

// The dialog's font rows, in the dialog's order (table headers before
// table text, where the options keep table text first).
enum RigaFontDialogo { RIGA_FONT_TESTO = 0, RIGA_FONT_TITOLI = 1, RIGA_FONT_INTESTAZIONI = 2, RIGA_FONT_TABELLE = 3 };

// The option role (RuoloFont) of a dialog row.
int ruoloFontDiRiga(int riga);

struct DatiOpzioniRelazione
{
    static constexpr int kLunghezzaRiga = 70; // characters of a heading line in the dialog

    std::array<std::string, 4> righeIntestazione; // UTF-8
    // The six section switches in the order of the dialog's column.
    bool stampaIntestazione = true;
    bool stampaTipologie = true;
    bool stampaCondizioni = true;
    bool stampaCoefficienti = true;
    bool stampaValoriCaratt = true;
    bool stampaCombApplicate = true;
    bool centraTabelle = true; // carried through unchanged
    // In the dialog's row order; names in UTF-8.
    std::array<FontRelazione, 4> font;
    std::int32_t coloreIntestazioni = 0xC0C0C0;
    std::int32_t coloreTabelle = 0xFFFFFF;
    std::int32_t coloreLinee = 0;

    void impostaSezioni(bool tutte);
};

DatiOpzioniRelazione datiDaOpzioni(const OpzioniProgramma &opzioni);

// The maximum length of a heading-line edit: 70 characters, or the length
// of the line it was filled with when that is longer (a line read from a
// configuration file may hold up to 79), so that opening and closing the
// dialog never cuts a line.
int lunghezzaMassimaRiga(const std::string &utf8);

// Checks one heading line for the options' 80-byte field (Windows-1252,
// at most 79 characters) and gives its bytes. On
// failure `errore` says why, in Italian, naming the line (1 to 4).
bool rigaIntestazionePerOpzioni(const std::string &utf8, int numero, std::string &out, std::string &errore);
// Checks a font name for the options' 100-byte field.
bool nomeFontPerOpzioni(const std::string &utf8, std::string &out, std::string &errore);
// What the font dialog's OK accepts: a name that is not empty and fits the
// field (surrounding blanks do not count).
bool nomeFontScelto(const std::string &utf8, std::string &errore);

// Copies the working copy into the options. False (options untouched) when
// a heading line or a font name cannot be stored; `errore` says which and
// why, and `campo` is the heading line (0-3) or the font row + 4.
bool copiaInOpzioni(const DatiOpzioniRelazione &dati, OpzioniProgramma &opzioni, std::string &errore,
                    int *campo = nullptr);
