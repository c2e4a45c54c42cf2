#pragma once
// The update reminder: once every 30 days the user is offered the maker's
// page of program changes. The date of the last reminder is kept in
// "Prec_agg.cm2" in the program folder: 8 bytes, a little-endian double
// counting days since 30 December 1899 (local time; the fraction is the
// time of day).
//
// The clock is a parameter, so the decision can be checked at any date.

#include <ctime>
#include <functional>
#include <optional>
#include <string>

// A moment as days since 30 December 1899, local time.
double giorniDa30Dicembre1899(std::time_t istante);
// Now, in the same form.
double adessoInGiorni();

// What the reminder does with the file's bytes (nothing when the file is
// missing) at the moment `adesso`.
struct DecisionePromemoria
{
    bool chiedi = false;  // ask the question
    bool scrivi = false;  // write `adesso` into the file
    bool operator==(const DecisionePromemoria &) const = default;
};
//  - missing file: no question, write;
//  - the stored date (0.0 when fewer than 8 bytes) not strictly between
//    -1000000 and 1000000 (or not a number): no question, write;
//  - `adesso` not later than the stored date + 30 days: nothing;
//  - otherwise: ask, and write whatever the answer.
DecisionePromemoria decidiPromemoria(const std::optional<std::string> &contenuto, double adesso);

// "Prec_agg.cm2" of the program folder.
std::string filePromemoria(const std::string &cartellaProgramma);
// The 8 bytes of a date.
std::string codificaDataPromemoria(double giorni);

// The page of program changes with its tracking query.
std::string indirizzoPaginaModifiche(const std::string &host, int annoProgramma);

// The reminder: reads the file, asks question 10432 (Yes/No) when it is due
// and on Yes hands the page's address to `apriPagina`; then writes the date
// when the decision says so. A file that cannot be written is skipped
// without a message (the reminder then comes again at the next start).
// Returns 1.
int ControllaAggiornamenti(const std::string &cartellaProgramma, double adesso, const std::string &host,
                           int annoProgramma, const std::function<void(const std::string &)> &apriPagina);
