#pragma once
// The characteristic values of a job: n values for every section and load
// condition, with a title and the column labels. The job keeps them in
// "<work folder>current.krt"; the user saves and opens them as ".krt"
// files. The report builder reads "current.krt" too.
//
// The file, little-endian, with no signature and no version,
// 1316 + 8 x S x nCond x n bytes:
//
//   offset  size  content
//   0       1000  title, Windows-1252, ended by a NUL (zero-filled after it)
//   1000    300   labels as typed, Windows-1252, ended by a NUL
//   1300    4     int32 n, values per condition and section
//   1304    4     int32 S, sections
//   1308    4     int32 nCond, the job's load conditions when written
//   1312    4     int32 decimals shown
//   1316    8 ea. float64 values: for each section, for each condition in
//                 list order, the n values in column order
//
// Nothing records which condition a row belongs to: the values follow the
// conditions list by position, and nCond may differ from the job's
// current count.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ValoriCaratteristici
{
    static constexpr std::size_t kCampoTitolo = 1000;
    static constexpr std::size_t kCampoEtichette = 300;
    static constexpr std::size_t kIntestazione = 1316;
    // The values of a new job.
    static constexpr const char *kTitoloPredefinito = "Azioni caratteristiche";
    static constexpr const char *kEtichettePredefinite = "N,Mx, My,Tx, Ty, Mt";

    std::string titolo;     // Windows-1252 bytes, at most 999
    std::string etichette;  // Windows-1252 bytes, at most 299
    std::int32_t numCaratt = 0;
    std::int32_t numSezioni = 0;
    std::int32_t numCondizioni = 0;
    std::int32_t numDecimali = 0;
    // numSezioni x numCondizioni x numCaratt values, in the file's order.
    std::vector<double> valori;

    // Value j of the condition at 0-based position c in section s.
    double valore(int s, int c, int j) const
    {
        return valori[(std::size_t(s) * std::size_t(numCondizioni) + std::size_t(c)) * std::size_t(numCaratt) +
                      std::size_t(j)];
    }
    double &valore(int s, int c, int j)
    {
        return valori[(std::size_t(s) * std::size_t(numCondizioni) + std::size_t(c)) * std::size_t(numCaratt) +
                      std::size_t(j)];
    }
    // Sizes `valori` for the three counts, every value 0.
    void dimensiona();

    bool operator==(const ValoriCaratteristici &) const = default;
};

// "current.krt", the job's copy in the work folder.
inline constexpr const char *kFileValoriCorrenti = "current.krt";

// Reads the bytes of a file. False, with the reason in `errore` (Italian),
// when the counts are negative or do not announce exactly the values the
// file holds: a file longer or shorter than its counts say is damaged, and
// is never cut to them.
bool leggiValoriCaratteristici(std::string_view dati, ValoriCaratteristici &v, std::string *errore = nullptr);
// The same from a file; a file that cannot be read gives false too.
bool leggiFileValoriCaratteristici(const std::string &percorso, ValoriCaratteristici &v,
                                   std::string *errore = nullptr);

// The bytes of the file. False when the title or the labels do not fit
// their fields or `valori` does not hold the counts' values.
bool scriviValoriCaratteristici(const ValoriCaratteristici &v, std::string &dati);
// Replaces the file safely; false (the old file kept) on failure.
bool scriviFileValoriCaratteristici(const std::string &percorso, const ValoriCaratteristici &v,
                                    std::string *errore = nullptr);
