/*
 * Describes the two export-format choices and reads and writes the small file holding one int32,
 * the last item chosen. Whatever is read is clamped to the items the choice actually has.
 */
#include "editors/SelezTipoEsport.h"

#include "platform/Formato.h"
#include "platform/RecordCodec.h"
#include "platform/SaveFile.h"

#include <limits>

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
    std::string byte;
    const LetturaFile letto = leggiFileAPezzi(
        percorso, [](std::uintmax_t) {},
        [&byte](std::string_view pezzo) {
            // The callback keeps at most the bytes still missing to reach four and returns false
            // once it has them, which ends the read early.
            byte.append(pezzo.substr(0, 4 - byte.size()));
            return byte.size() < 4;
        },
        nullptr, 4, std::numeric_limits<std::size_t>::max());
    if (letto != LetturaFile::letto || byte.size() != 4)
        return 0;
    RecordReader r(byte);
    const std::int32_t indice = r.int32();
    // With three items, a stored 7 gives 2 and a stored -5 gives -1.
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
    // The index is written as given; reading clamps it later.
    return scriviFileSicuro(percorso, w.data(), errore);
}
