#include "editors/FileContemporaneita.h"

#include "base/ContestoLavoro.h"
#include "platform/Formato.h"
#include "platform/RecordCodec.h"
#include "platform/SaveFile.h"

#include <cstdio>
#include <memory>

namespace {
constexpr std::size_t kVoci = std::size_t(kMassimoCondizioniGenerazione) * kMassimoCondizioniGenerazione;
constexpr std::size_t kByte = kVoci * 4;
} // namespace

std::string percorsoContemporaneita(const ContestoLavoro &contesto)
{
    return formatta("%s%s", contesto.cartellaLavoro, "indiceCont.din");
}

bool leggiMatriceContemporaneita(const std::string &percorso, MatriceContemporaneita &matrice)
{
    matrice = matriceTutteContemporanee();
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> f(std::fopen(percorso.c_str(), "rb"), &std::fclose);
    if (!f)
        return false;
    std::string dati(kByte, '\0');
    dati.resize(std::fread(dati.data(), 1, kByte, f.get()));
    RecordReader r(dati);
    for (std::size_t k = 0; k < kVoci && r.remaining() >= 4; ++k)
        matrice[k / kMassimoCondizioniGenerazione][k % kMassimoCondizioniGenerazione] = r.int32() != 0 ? 1 : 0;
    return true;
}

bool scriviMatriceContemporaneita(const std::string &percorso, const MatriceContemporaneita &matrice,
                                  std::string *errore)
{
    RecordWriter w;
    for (const auto &riga : matrice)
        for (std::int32_t v : riga)
            w.int32(v != 0 ? 1 : 0);
    return scriviFileSicuro(percorso, w.data(), errore);
}
