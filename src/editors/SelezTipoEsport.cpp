#include "editors/SelezTipoEsport.h"

#include "platform/Formato.h"
#include "platform/RecordCodec.h"
#include "platform/SaveFile.h"

#include <cstdio>
#include <memory>

const DescrizioneSelezTipoEsport &descrizioneSelezTipoEsport(int variante)
{
    static const DescrizioneSelezTipoEsport kCombinazioni{{20528, 20530, 20531}, 101, "tipExp1"};
    static const DescrizioneSelezTipoEsport kApplicate{{20528, 20529}, 104, "tipExp2"};
    return variante == ESPORT_COMBINAZIONI ? kCombinazioni : kApplicate;
}

std::string fileTipoEsport(const std::string &cartellaProgramma, int variante)
{
    return formatta("%s%s%s", cartellaProgramma, descrizioneSelezTipoEsport(variante).nomeFile, ".cm2");
}

int leggiTipoEsport(const std::string &percorso, int numeroVoci)
{
    // Only the first four bytes count, whatever else the file holds.
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> f(std::fopen(percorso.c_str(), "rb"), &std::fclose);
    if (!f)
        return 0;
    char byte[4];
    if (std::fread(byte, 1, sizeof byte, f.get()) != sizeof byte)
        return 0;
    RecordReader r(std::string_view(byte, sizeof byte));
    const std::int32_t indice = r.int32();
    if (indice < -1)
        return -1;
    if (indice > numeroVoci - 1)
        return numeroVoci - 1;
    return indice;
}

bool scriviTipoEsport(const std::string &percorso, int indice, std::string *errore)
{
    RecordWriter w;
    w.int32(indice);
    return scriviFileSicuro(percorso, w.data(), errore);
}
