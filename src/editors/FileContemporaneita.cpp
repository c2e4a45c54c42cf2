/*
 * Reads, encodes, writes and re-maps the contemporaneity matrix. Reading starts from an all-1
 * matrix and overwrites it entry by entry from the file. Encoding always stores each entry as 0 or
 * 1. riallineaMatrice rebuilds the matrix by the list's positions after conditions have moved.
 */
#include "editors/FileContemporaneita.h"

#include "base/ContestoLavoro.h"
#include "platform/Formato.h"
#include "platform/RecordCodec.h"
#include "platform/SaveFile.h"

namespace {
constexpr std::size_t kVoci = std::size_t(kMassimoCondizioniGenerazione) * kMassimoCondizioniGenerazione;
// Far more than the 10000 bytes of the matrix: a larger file is no matrix
// file.
constexpr std::size_t kMassimoFile = std::size_t(1) << 20;
} // namespace

std::string percorsoContemporaneita(const ContestoLavoro &contesto)
{
    return formatta("%s%s", contesto.cartellaLavoro(), "indiceCont.din");
}

bool leggiMatriceContemporaneita(const std::string &percorso, MatriceContemporaneita &matrice, std::string *errore)
{
    // Set before any return, so an absent or unreadable file still leaves every entry at 1.
    matrice = matriceTutteContemporanee();
    std::string dati, motivo;
    switch (leggiFileEsistente(percorso, dati, &motivo, kMassimoFile)) {
    case LetturaFile::letto: break;
    case LetturaFile::assente: return false;
    case LetturaFile::illeggibile:
        if (errore)
            *errore = motivo;
        return false;
    }
    RecordReader r(dati);
    // Stops after kVoci entries or when fewer than 4 bytes remain, so a trailing partial entry is
    // ignored; entry k goes to row k / kMassimoCondizioniGenerazione, column k %
    // kMassimoCondizioniGenerazione.
    for (std::size_t k = 0; k < kVoci && r.remaining() >= 4; ++k)
        matrice[k / kMassimoCondizioniGenerazione][k % kMassimoCondizioniGenerazione] = r.int32() != 0 ? 1 : 0;
    return true;
}

std::string codificaMatriceContemporaneita(const MatriceContemporaneita &matrice)
{
    RecordWriter w;
    for (const auto &riga : matrice)
        for (std::int32_t v : riga)
            w.int32(v != 0 ? 1 : 0);
    return w.data();
}

bool scriviMatriceContemporaneita(const std::string &percorso, const MatriceContemporaneita &matrice,
                                  std::string *errore)
{
    return scriviFileSicuro(percorso, codificaMatriceContemporaneita(matrice), errore);
}

void riallineaMatrice(MatriceContemporaneita &matrice, const std::vector<int> &posizioni)
{
    if (posizioni.empty())
        return;
    // Entries are read from this copy because the loop overwrites matrice in place; with posizioni
    // {2, 0}, the new [0][1] takes the old [2][0], and every entry of row 2 becomes 1.
    const MatriceContemporaneita vecchia = matrice;
    auto origine = [&](std::size_t i) {
        return i < posizioni.size() && posizioni[i] >= 0 && posizioni[i] < kMassimoCondizioniGenerazione
                   ? posizioni[i]
                   : -1;
    };
    for (std::size_t i = 0; i < matrice.size(); ++i)
        for (std::size_t j = 0; j < matrice[i].size(); ++j) {
            const int a = origine(i), b = origine(j);
            matrice[i][j] = a >= 0 && b >= 0 ? vecchia[std::size_t(a)][std::size_t(b)] : 1;
        }
}
