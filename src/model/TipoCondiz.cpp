/*
 * Implements a load type: its defaults, copying from another element, and writing and reading its
 * record. Writing always uses the current version. Reading accepts any version from
 * kVersioneMinima up, reading a newer one with the current layout. It gives older versions the
 * fields they lack, then refuses factors the program could not have written.
 */
#include "model/TipoCondiz.h"

#include "base/Messaggi.h"
#include "platform/Cp1252.h"
#include "platform/RecordCodec.h"

#include <cmath>

namespace {

// No factor of the codes is negative or anywhere near 10; a value other
// than 0 this close to it is no factor anyone typed but bytes of something
// else.
bool fattoreValido(double x)
{
    // For example, 0 and 10.0 pass, while 1e-7, 10.5, -0.1 and NaN fail.
    return std::isfinite(x) && x >= 0.0 && x <= TipoCondiz::kFattoreMassimoFile && (x == 0.0 || x >= 1e-6);
}

} // namespace

TipoCondiz::TipoCondiz(GestElemBase2 *lista) : ElemArcBaseNew(lista)
{
    if (!lista)
        segnalaErrore(0, "Parent=0: TipoCondiz");
    // Called qualified, so it is this class's own defaults that are set.
    TipoCondiz::impostaValoriDefault();
}

int TipoCondiz::impostaValoriDefault()
{
    descrizione.clear();
    tipo = CARICO_NON_DEFINITO;
    sottoTipo = -1;
    durata = -1;
    gammaESlu = 1.0;
    gammaESle = 1.0;
    gammaFavSle = 0.0;
    gammaSfavSle = 1.0;
    gammaFavStr = gammaSfavStr = 0.0;
    gammaFavEqu = gammaSfavEqu = 0.0;
    gammaFavGeo = gammaSfavGeo = 0.0;
    psi0 = psi1 = psi2 = psi2Sismico = psi0DM96 = 0.0;
    esclusione = 0;
    return 1;
}

std::string TipoCondiz::motivoFattoriNonValidi() const
{
    // Checked in this order. The first factor that fails gives the message, with the name
    // converted from Windows-1252 to UTF-8 and the offending value.
    const double fattori[] = {gammaESlu,    gammaESle,   gammaFavSle, gammaSfavSle, gammaFavStr,
                              gammaSfavStr, gammaFavEqu, gammaSfavEqu, gammaFavGeo, gammaSfavGeo,
                              psi0,         psi1,        psi2,         psi2Sismico, psi0DM96};
    for (double x : fattori)
        if (!fattoreValido(x))
            return caricaStringa(20628, cp1252ToUtf8(nome()), x);
    return {};
}

int TipoCondiz::copiaDa(const ElemBase2 &altro)
{
    // An element of another type gives -1 and is left unchanged. The ID and name are not copied,
    // only the factors, kinds and flag.
    const auto *t = dynamic_cast<const TipoCondiz *>(&altro);
    if (!t)
        return -1;
    descrizione = t->descrizione;
    tipo = t->tipo;
    sottoTipo = t->sottoTipo;
    durata = t->durata;
    gammaESlu = t->gammaESlu;
    gammaESle = t->gammaESle;
    gammaFavSle = t->gammaFavSle;
    gammaSfavSle = t->gammaSfavSle;
    gammaFavStr = t->gammaFavStr;
    gammaSfavStr = t->gammaSfavStr;
    gammaFavEqu = t->gammaFavEqu;
    gammaSfavEqu = t->gammaSfavEqu;
    gammaFavGeo = t->gammaFavGeo;
    gammaSfavGeo = t->gammaSfavGeo;
    psi0 = t->psi0;
    psi1 = t->psi1;
    psi2 = t->psi2;
    psi2Sismico = t->psi2Sismico;
    psi0DM96 = t->psi0DM96;
    esclusione = t->esclusione;
    return 1;
}

int TipoCondiz::scriviDatiElementoVarNew(RecordWriter &w)
{
    // The order must match leggiDatiElementoVarNew: gammaE SLU, the eleven STR..psi0 DM96 factors,
    // the three SLE factors, then the flag.
    w.int32(kVersione);
    w.int32(id());
    scriviCampo(w, nome(), kCampoNome);
    scriviCampo(w, descrizione, kCampoDescrizione);
    w.int32(tipo);
    w.int32(sottoTipo);
    w.int32(durata);
    w.float64(gammaESlu);
    w.float64(gammaFavStr);
    w.float64(gammaSfavStr);
    w.float64(gammaFavEqu);
    w.float64(gammaSfavEqu);
    w.float64(gammaFavGeo);
    w.float64(gammaSfavGeo);
    w.float64(psi0);
    w.float64(psi1);
    w.float64(psi2);
    w.float64(psi2Sismico);
    w.float64(psi0DM96);
    w.float64(gammaESle);
    w.float64(gammaFavSle);
    w.float64(gammaSfavSle);
    w.uint8(esclusione);
    return 1;
}

int TipoCondiz::leggiDatiElementoVarNew(RecordReader &r)
{
    std::int32_t versione = r.int32();
    if (!r.ok())
        return -1;
    if (versione < kVersioneMinima)
        return scarta(caricaStringa(20626, versione));
    // A newer record is read as if it had the current layout.
    if (versione > kVersione)
        versione = kVersione;
    const std::int32_t idLetto = r.int32();
    // A record of version 127, for example, is read with the old name field.
    const std::string nomeLetto = r.text(versione >= 128 ? kCampoNome : kCampoNomeVecchio);
    const std::string descrLetta = r.text(kCampoDescrizione);
    const std::int32_t tipoLetto = r.int32();
    const std::int32_t sottoLetto = r.int32();
    const std::int32_t durataLetta = r.int32();
    const double gESlu = r.float64();
    double f[11];
    for (double &x : f)
        x = r.float64();
    // Before version 126 the SLE factors are missing and take 1, 0, 1, the same values
    // impostaValoriDefault sets.
    double sle[3] = {1.0, 0.0, 1.0};
    if (versione >= 126)
        for (double &x : sle)
            x = r.float64();
    const std::uint8_t flag = versione >= 127 ? r.uint8() : 0;
    // A record cut short is not an element.
    if (!r.ok())
        return -1;

    // Nothing is assigned until the whole record has been read without error, so a short record
    // leaves the element as it was.
    setId(idLetto);
    setNome(nomeLetto);
    descrizione = descrLetta;
    tipo = tipoLetto;
    sottoTipo = sottoLetto;
    // Below version 129 the stored duration is not used; it is derived from the kind and sub-kind.
    durata = versione < 129 ? durataDaTipo(tipoLetto, sottoLetto, durataLetta) : durataLetta;
    gammaESlu = gESlu;
    gammaFavStr = f[0];
    gammaSfavStr = f[1];
    gammaFavEqu = f[2];
    gammaSfavEqu = f[3];
    gammaFavGeo = f[4];
    gammaSfavGeo = f[5];
    psi0 = f[6];
    psi1 = f[7];
    psi2 = f[8];
    psi2Sismico = f[9];
    psi0DM96 = f[10];
    gammaESle = sle[0];
    gammaFavSle = sle[1];
    gammaSfavSle = sle[2];
    esclusione = flag;
    // The factor check runs after the fields have been set from the record.
    if (std::string motivo = motivoFattoriNonValidi(); !motivo.empty())
        return scarta(std::move(motivo));
    return 1;
}
