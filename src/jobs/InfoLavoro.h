#pragma once
// The two information lines of the job-information dialog: when the job
// was last saved, and by which version of the program.

#include <string>
#include <string_view>

// What the job's creation data say about its last save.
struct UltimoSalvataggio
{
    int giorno = 0, mese = 0, anno = 0, ora = 0, minuto = 0, secondo = 0; // of the last save
    int major = 0, minor = 0, release = 0, build = 0;                     // of the program that saved it
    int giornoFile = 0, meseFile = 0, annoFile = 0;                       // date of that program's file
};

// Day above 0: "Ultima modifica: d/m/y - h:mm:ss"; day 0: "Lavoro creato
// prima del 6/10/2003" (11059); a negative day: "".
std::string rigaUltimaModifica(const UltimoSalvataggio &s);
// Day above 0: "Con la versione del d/m/y" for a build below 2, else
// "Con la versione M.m.r  Build b - d/m/y"; otherwise "".
std::string rigaVersioneLavoro(const UltimoSalvataggio &s);

// The About box's version line: "Versione: M.m.r  Build b - d/m/y" with the
// program's version numbers and the date of its file.
std::string rigaVersioneProgramma(int major, int minor, int release, int build, int giorno, int mese, int anno);

// The job's notes keep Windows line ends ("\r\n"); the window shows "\n".
std::string aCapoFinestra(std::string_view testo);
std::string aCapoLavoro(std::string_view testo);

// The author and the notes typed in the dialog, checked for their fields
// (100 and 1000 bytes with the terminator, Windows-1252) and converted:
// false with the reason in `errore` when either cannot be stored whole.
bool testiInfoLavoro(std::string_view autoreUtf8, std::string_view noteUtf8, std::string &autore,
                     std::string &note, std::string &errore);
