/*
 * Reads, writes and copies a load condition, and resolves its load type by name through the
 * condition list that owns it. tipo() caches a pointer together with the revision of the list's
 * load types it was taken at. impostaTipo sets both, and a later revision makes tipo() look the
 * name up again. Records are read field by field and applied only once the reader reports success,
 * so a short record leaves the condition unchanged.
 */
#include "model/Condizione2.h"

#include "base/Messaggi.h"
#include "model/GestCondizioni2.h"
#include "model/GestTipoCondiz.h"
#include "platform/RecordCodec.h"

Condizione2::Condizione2(GestElemBase2 *lista) : ElemBase2(lista) {}

GestCondizioni2 *Condizione2::gestore() const { return dynamic_cast<GestCondizioni2 *>(lista()); }

int Condizione2::copiaDa(const ElemBase2 &altro)
{
    // Returns -1 when the other element is not a condition; the cached type and its revision are
    // copied too.
    const auto *c = dynamic_cast<const Condizione2 *>(&altro);
    if (!c)
        return -1;
    descrizione = c->descrizione;
    nomeTipo = c->nomeTipo;
    favSfav = c->favSfav;
    cambioSegno = c->cambioSegno;
    attiva = c->attiva;
    m_tipo = c->m_tipo;
    m_revisioneTipi = c->m_revisioneTipi;
    m_assegnato = c->m_assegnato;
    return 1;
}

void Condizione2::impostaTipo(const TipoCondiz *t)
{
    m_assegnato = true;
    m_tipo = t;
    const GestCondizioni2 *g = gestore();
    // Without a list the revision stays 0, and tipo() then returns the pointer as it was set here.
    m_revisioneTipi = g ? g->tipologie().revisione() : 0;
}

const TipoCondiz *Condizione2::tipo() const
{
    if (!m_assegnato)
        return nullptr;
    const GestCondizioni2 *g = gestore();
    if (!g)
        return m_tipo;
    const GestTipoCondiz &tipi = g->tipologie();
    // A changed revision means the cached pointer may name a load type that is gone, so nomeTipo
    // is looked up afresh.
    if (tipi.revisione() != m_revisioneTipi) {
        m_tipo = tipi.cercaTipo(nomeTipo);
        m_revisioneTipi = tipi.revisione();
    }
    return m_tipo;
}

std::int32_t Condizione2::tipoCarico() const
{
    const TipoCondiz *t = tipo();
    return t ? t->tipo : -1;
}

int Condizione2::scriviDatiElementoVarNew(RecordWriter &w)
{
    w.int32(kVersione);
    w.int32(id());
    scriviCampo(w, nome(), kCampoNome);
    scriviCampo(w, descrizione, kCampoDescrizione);
    scriviCampo(w, nomeTipo, kCampoNome);
    w.uint8(favSfav);
    w.uint8(cambioSegno);
    w.uint8(attiva);
    return 1;
}

int Condizione2::leggiDatiElementoVarNew(RecordReader &r)
{
    std::int32_t versione = r.int32();
    if (!r.ok())
        return -1;
    if (versione < kVersioneMinima)
        return scarta(caricaStringa(20626, versione));
    // A newer record is read with the version 130 layout.
    if (versione > kVersione)
        versione = kVersione;
    // Version 129 and older use the shorter field for both the name and the type name.
    const std::size_t campoNome = versione >= 130 ? kCampoNome : kCampoNomeVecchio;
    const std::int32_t idLetto = r.int32();
    const std::string nomeLetto = r.text(campoNome);
    const std::string descrLetta = r.text(kCampoDescrizione);
    // Up to version 126 the record ends with the old type code; without a list it is read but not
    // converted.
    if (versione < 127) {
        const std::int32_t codice = r.int32();
        if (!r.ok())
            return -1;
        setId(idLetto);
        setNome(nomeLetto);
        descrizione = descrLetta;
        if (const GestCondizioni2 *g = gestore())
            g->convertiTipoVecchio(*this, codice);
        m_convertita = true;
        return 1;
    }
    const std::string tipoLetto = r.text(campoNome);
    // Defaults for the fields older records lack: version 127 gives F/S 1, +/- 0, Att 1.
    std::uint8_t fs = 1, segno = 0, att = 1;
    if (versione >= 128) {
        fs = r.uint8();
        segno = r.uint8();
    }
    if (versione >= 129)
        att = r.uint8();
    if (!r.ok())
        return -1;
    setId(idLetto);
    setNome(nomeLetto);
    descrizione = descrLetta;
    nomeTipo = tipoLetto;
    favSfav = fs;
    cambioSegno = segno;
    attiva = att;
    return 1;
}
