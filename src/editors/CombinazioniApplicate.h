#pragma once
// The job's combinations applied to its characteristic values, as the
// applied-combinations dialog leaves them in "<work folder>combapplicate.int"
// for the report builder.
//
// The file, little-endian, with no signature and no version:
//
//   0  int32 n, values per combination and section
//   4  int32 S, sections
//   8  blocks, one per list, with no tag:
//        int32 count (combinations of the list), then count x S x n float64:
//        for each section, for each combination in list order, the n values
//        in column order
//
// Which lists the blocks belong to follows from the method and the seismic
// formula variant of the time of writing (blocchiCombinazioniApplicate):
//   limit states, variant other than 0: SLU, rare, frequent, quasi-permanent, SLD, accidental
//   limit states, variant 0:            SLU, rare, frequent, quasi-permanent, accidental
//   allowable stresses:                 allowable stresses (first list), rare, frequent, quasi-permanent

#include <cstddef>
#include <cstdint>

class DatiCombiGlob;
struct ValoriCaratteristici;
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct BloccoApplicate
{
    std::int32_t conta = 0;     // combinations of the list
    std::vector<double> valori; // conta x S x n, in the file's order
};

struct CombinazioniApplicate
{
    std::int32_t numCaratt = 0;
    std::int32_t numSezioni = 0;
    std::vector<BloccoApplicate> blocchi;

    // Value j of combination k (0-based, list order) in section s of a block.
    double valore(std::size_t blocco, int s, int k, int j) const
    {
        const BloccoApplicate &b = blocchi[blocco];
        return b.valori[(std::size_t(s) * std::size_t(b.conta) + std::size_t(k)) * std::size_t(numCaratt) +
                        std::size_t(j)];
    }
};

// "combapplicate.int" in the work folder.
inline constexpr const char *kFileCombinazioniApplicate = "combapplicate.int";
// The largest file of applied combinations that is read back.
inline constexpr std::size_t kMassimoFileCombinazioniApplicate = std::size_t(1) << 31;

// The lists (DatiCombiGlob::Lista) whose blocks the file holds, in order,
// for a method (1 limit states, 0 allowable stresses) and a seismic formula
// variant.
std::vector<int> blocchiCombinazioniApplicate(std::int32_t metodo, std::int32_t formulaSismica);

// Reads n, S and every whole block up to the end of the data. False, with
// the reason in `errore` (Italian), when the head is short, a count is
// negative, a block is cut short or there are more than the 6 blocks that
// a method writes.
bool leggiCombinazioniApplicate(std::string_view dati, CombinazioniApplicate &c, std::string *errore = nullptr);
bool leggiFileCombinazioniApplicate(const std::string &percorso, CombinazioniApplicate &c,
                                    std::string *errore = nullptr);

// The values of the file where they are kept (the dialog's arrays), so
// that the file is written from them piece by piece, with no copy of its
// own. A block's `valori` holds count x S x n values in the file's order, or
// is null for a block of zeros (nothing applied); with `nonNumeriAZero` a
// value that is no number (inf, nan) is written as 0.
struct VistaBloccoApplicate
{
    std::int32_t conta = 0;
    const double *valori = nullptr;
    bool nonNumeriAZero = false;
};

struct VistaCombinazioniApplicate
{
    std::int32_t numCaratt = 0;
    std::int32_t numSezioni = 0;
    std::vector<VistaBloccoApplicate> blocchi;
};

// The view of a whole content; false when a block does not hold
// count x S x n values.
bool vistaCombinazioniApplicate(const CombinazioniApplicate &c, VistaCombinazioniApplicate &vista);

// The bytes of the file in order, in pieces of a fixed size, each handed to
// `pezzo`; false when a count is negative or `pezzo` says stop.
bool scriviCombinazioniApplicateAPezzi(const VistaCombinazioniApplicate &c,
                                       const std::function<bool(std::string_view pezzo)> &pezzo);

// The bytes of the file; false when a block does not hold count x S x n
// values.
bool scriviCombinazioniApplicate(const CombinazioniApplicate &c, std::string &dati);
// Replaces the file safely; false (the old file kept) on failure.
bool scriviFileCombinazioniApplicate(const std::string &percorso, const CombinazioniApplicate &c,
                                     std::string *errore = nullptr);

// What the applied combinations were made from, kept beside them in
// "<work folder>combapplicate.ori", so that the report can tell applied
// combinations that no longer belong to the job. The file, little-endian:
//
//   0  int32 version (1)
//   4  int32 method            8  int32 seismic formula variant
//   12 int32 torsion mode (model/ModoTorsione.h) of the lists, 0 when they
//      have none to tell
//   16 uint64 fingerprint of the six combination lists (count and
//      coefficients of each combination)
//   24 uint64 fingerprint of the conditions (count, names, load kinds)
//   32 uint64 fingerprint of the characteristic values (n, S, the number
//      of conditions, decimals and every value)
struct OrigineApplicate
{
    std::int32_t metodo = 0;
    std::int32_t formulaSismica = 0;
    std::int32_t modoTorsione = 0;
    std::uint64_t liste = 0;
    std::uint64_t condizioni = 0;
    std::uint64_t valori = 0;
};

inline constexpr const char *kFileOrigineApplicate = "combapplicate.ori";

// The origin of combinations applied now: the job's lists and conditions,
// its method (as the combination data hold it), the variant and the values.
OrigineApplicate origineApplicate(const DatiCombiGlob &dati, const ValoriCaratteristici &valori,
                                  std::int32_t formulaSismica);
// What changed from the origin `fatte` to `ora`, one Italian phrase each
// ("le combinazioni di carico sono cambiate", ...); empty when nothing did.
std::vector<std::string> differenzeOrigine(const OrigineApplicate &fatte, const OrigineApplicate &ora);

std::string codificaOrigineApplicate(const OrigineApplicate &o);
// False for bytes this program did not write.
bool decodificaOrigineApplicate(std::string_view dati, OrigineApplicate &o);

// "combapplicate.int" and its origin beside it (same folder), both or
// neither (platform/SalvataggioGruppo.h); false, with the reason and the
// old files kept, on failure. `fileFallito` gets the file that failed.
bool scriviFileCombinazioniApplicate(const std::string &percorso, const CombinazioniApplicate &c,
                                     const OrigineApplicate &origine, std::string *errore = nullptr,
                                     std::string *fileFallito = nullptr);
// The same, written piece by piece from the values where they are.
bool scriviFileCombinazioniApplicate(const std::string &percorso, const VistaCombinazioniApplicate &c,
                                     const OrigineApplicate &origine, std::string *errore = nullptr,
                                     std::string *fileFallito = nullptr);
// The origin file beside "combapplicate.int"; false when it is missing or
// not one this program wrote.
bool leggiFileOrigineApplicate(const std::string &percorsoApplicate, OrigineApplicate &o);
