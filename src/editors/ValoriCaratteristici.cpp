/*
 * Reads and writes the characteristic-values file: title, labels, four int32 counts (values,
 * sections, conditions, decimals), then one float64 per value. Reading checks the header, that the
 * counts fit the bytes left and the exact length before the caller sees anything. Writing checks
 * the vector against the counts first and replaces the file through scriviFileSicuro.
 */
#include "editors/ValoriCaratteristici.h"

#include "base/Messaggi.h"
#include "editors/ContaValori.h"
#include "platform/Formato.h"
#include "platform/RecordCodec.h"
#include "platform/SaveFile.h"

namespace {
constexpr std::size_t kMassimoFile = std::size_t(1) << 31;
// "il file è lungo %d byte, ma le %d sezioni, le %d condizioni e i %d valori che annuncia ne occupano %d: ..."
constexpr std::uint16_t kLunghezzaDiversa = 20662;
} // namespace

void ValoriCaratteristici::dimensiona()
{
    // Negative counts count as zero, so a bad header sizes the vector empty rather than wrapping
    // to a huge size_t.
    const auto pos = [](std::int32_t v) { return v > 0 ? std::size_t(v) : std::size_t(0); };
    valori.assign(pos(numSezioni) * pos(numCondizioni) * pos(numCaratt), 0.0);
}

bool leggiValoriCaratteristici(std::string_view dati, ValoriCaratteristici &v, std::string *errore)
{
    RecordReader r(dati);
    // Everything is read into a local copy and moved into v only at the end, so on any failure v
    // keeps what it held.
    ValoriCaratteristici letti;
    letti.titolo = r.text(ValoriCaratteristici::kCampoTitolo);
    letti.etichette = r.text(ValoriCaratteristici::kCampoEtichette);
    letti.numCaratt = r.int32();
    letti.numSezioni = r.int32();
    letti.numCondizioni = r.int32();
    letti.numDecimali = r.int32();
    if (!r.ok()) {
        if (errore)
            *errore = formatta("file troppo corto (%d byte)", dati.size());
        return false;
    }
    std::size_t conta = 0;
    if (!contaValori({letti.numSezioni, letti.numCondizioni, letti.numCaratt}, r.remaining(), conta)) {
        if (errore)
            *errore = formatta("il file annuncia %d sezioni, %d condizioni e %d valori, che non contiene",
                               letti.numSezioni, letti.numCondizioni, letti.numCaratt);
        return false;
    }
    // Bytes beyond the values mean counts that are not the file's (a
    // condition more than announced, say): cut by them, the values would
    // land under other conditions and sections.
    if (r.remaining() != conta * 8) {
        if (errore)
            *errore = caricaStringa(kLunghezzaDiversa, dati.size(), letti.numSezioni, letti.numCondizioni,
                                    letti.numCaratt, ValoriCaratteristici::kIntestazione + conta * 8);
        return false;
    }
    letti.valori.resize(conta);
    for (double &x : letti.valori)
        x = r.float64();
    v = std::move(letti);
    return true;
}

bool leggiFileValoriCaratteristici(const std::string &percorso, ValoriCaratteristici &v, std::string *errore)
{
    std::string dati;
    // kMassimoFile, 2^31 bytes, caps what is read into memory.
    if (!readWholeFile(percorso, dati, errore, kMassimoFile))
        return false;
    return leggiValoriCaratteristici(dati, v, errore);
}

bool scriviValoriCaratteristici(const ValoriCaratteristici &v, std::string &dati)
{
    std::size_t conta = 0;
    // The vector must hold exactly the number of values the counts give, so one sized by other
    // counts is refused instead of being written under a wrong header.
    if (!contaValori({v.numSezioni, v.numCondizioni, v.numCaratt}, v.valori.size() * 8, conta) ||
        conta != v.valori.size())
        return false;
    RecordWriter w;
    w.text(v.titolo, ValoriCaratteristici::kCampoTitolo);
    w.text(v.etichette, ValoriCaratteristici::kCampoEtichette);
    w.int32(v.numCaratt);
    w.int32(v.numSezioni);
    w.int32(v.numCondizioni);
    w.int32(v.numDecimali);
    for (double x : v.valori)
        w.float64(x);
    // An encoding failure leaves dati untouched.
    if (!w.ok())
        return false;
    dati = std::move(w.data());
    return true;
}

bool scriviFileValoriCaratteristici(const std::string &percorso, const ValoriCaratteristici &v, std::string *errore)
{
    std::string dati;
    if (!scriviValoriCaratteristici(v, dati)) {
        if (errore)
            *errore = "dati non validi";
        return false;
    }
    // The file is written only once encoding succeeded, so invalid data never reaches the disk.
    return scriviFileSicuro(percorso, dati, errore);
}
