#include "model/GestCondizioni2.h"

#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "model/DatiCombiGlob.h"
#include "model/GestTipoCondiz.h"
#include "platform/Cp1252.h"
#include "platform/RecordCodec.h"

namespace {

// For each new condition the old position it comes from: its own origin
// when the editor gave one (each old position taken once), else the old
// condition of exactly its name that no other took; -1 for a new one.
std::vector<int> originiCondizioni(const std::vector<DatiCondizione> &vecchie, const std::vector<DatiCondizione> &nuove)
{
    std::vector<int> origine(nuove.size(), -1);
    std::vector<bool> presa(vecchie.size(), false);
    for (std::size_t i = 0; i < nuove.size(); ++i) {
        const int o = nuove[i].origine;
        if (o >= 0 && std::size_t(o) < vecchie.size() && !presa[std::size_t(o)]) {
            origine[i] = o;
            presa[std::size_t(o)] = true;
        }
    }
    for (std::size_t i = 0; i < nuove.size(); ++i) {
        if (origine[i] >= 0)
            continue;
        for (std::size_t j = 0; j < vecchie.size(); ++j)
            if (!presa[j] && vecchie[j].nome == nuove[i].nome) {
                origine[i] = int(j);
                presa[j] = true;
                break;
            }
    }
    return origine;
}

// A map from the list's positions to those of a file kept by position
// (empty: the same), after the conditions moved by `origine`. Positions
// past the list's end hold entries of conditions that are gone, so once
// something moved the map stays until the file is written again.
void seguiCondizioni(std::vector<int> &mappa, const std::vector<int> &origine, std::size_t vecchie)
{
    std::vector<int> posizioni;
    for (int o : origine) {
        const bool valida = o >= 0 && std::size_t(o) < vecchie;
        if (!valida)
            posizioni.push_back(-1);
        else if (mappa.empty())
            posizioni.push_back(o);
        else
            posizioni.push_back(std::size_t(o) < mappa.size() ? mappa[std::size_t(o)] : -1);
    }
    bool identita = mappa.empty() && posizioni.size() == vecchie;
    for (std::size_t i = 0; identita && i < posizioni.size(); ++i)
        identita = posizioni[i] == int(i);
    if (!identita)
        mappa = std::move(posizioni);
}

// The list's name as the combination editor's tab shows it.
std::string nomeLista(int lista, std::int32_t codice)
{
    switch (lista) {
    case DatiCombiGlob::SLU: return testoStringa(codice == LISTA_TENSIONI_AMMISSIBILI ? 20455 : 20450);
    case DatiCombiGlob::RARA: return testoStringa(20451);
    case DatiCombiGlob::QUASI_PERMANENTE: return testoStringa(20453);
    case DatiCombiGlob::FREQUENTE: return testoStringa(20452);
    case DatiCombiGlob::SLD: return testoStringa(20454);
    default: return testoStringa(20458);
    }
}

} // namespace

GestCondizioni2::GestCondizioni2(ContestoLavoro &contesto, GestTipoCondiz &tipologie)
    : GestElemBase2(contesto), m_tipologie(tipologie)
{
    setEstensione("cnd");
}

GestCondizioni2::~GestCondizioni2() = default;

void GestCondizioni2::svuotaLista()
{
    // What went by the positions of the conditions read before goes too.
    eliminaTutti();
    m_posizioniContemporaneita.clear();
    m_inAttesa = false;
    valoriSalvati();
}

std::string GestCondizioni2::motivoFileTroppoGrande() const
{
    return caricaStringa(20620, kMassimoCondizioni, kDimensioneMassima);
}

int GestCondizioni2::leggiStreamNew(RecordReader *stream)
{
    svuotaLista();
    m_convertite = false;
    impostaEsitoStream(EsitoStream::intero);
    if (!stream)
        return -1;
    bool troppe = false;
    // The order of the file is the order of the columns of the lists.
    leggiRecord(*stream, kMassimoCondizioni, &troppe, true);
    if (troppe) {
        eliminaTutti();
        impostaEsitoStream(EsitoStream::rifiutato);
        msgErroreId(10345, kMassimoCondizioni);
        return 0;
    }
    bool fuoriOrdine = false, conConversione = false;
    std::int32_t precedente = 0;
    for (const Condizione2 *c : condizioni()) {
        fuoriOrdine = fuoriOrdine || c->id() <= precedente;
        precedente = c->id();
        conConversione = conConversione || c->convertita();
    }
    if (conConversione) {
        m_convertite = true;
        contesto().setDirty();
    }
    if (fuoriOrdine)
        impostaNotaStream(caricaStringa(20622, contaElementi()));
    // Positions and IDs agree from here on.
    rinumera();
    return contaElementi() > 0 ? 1 : -1;
}

std::vector<std::string> GestCondizioni2::nomi() const
{
    std::vector<std::string> n;
    for (const Condizione2 *c : condizioni())
        n.push_back(c->nome());
    return n;
}

void GestCondizioni2::inputCondizioni()
{
    if (m_tipologie.contaElementi() == 0) {
        msgErroreId(20055);
        return;
    }
    assegnaTipologie();
    if (m_editor) {
        // A copy of the hook: the editor may install another while it runs.
        const EditorCondizioni editor = m_editor;
        std::vector<DatiCondizione> nuove;
        if (editor(*this, nuove))
            sostituisciCondizioni(nuove);
    }
    assegnaTipologie();
}

std::vector<DatiCondizione> GestCondizioni2::datiCondizioni() const
{
    std::vector<DatiCondizione> v;
    for (const Condizione2 *c : condizioni())
        v.push_back({c->nome(), c->nomeTipo, c->descrizione, c->attiva, c->favSfav, c->cambioSegno, int(v.size())});
    return v;
}

bool GestCondizioni2::sostituisciCondizioni(const std::vector<DatiCondizione> &nuove)
{
    if (nuove.size() > std::size_t(kMassimoCondizioni)) {
        msgErroreId(10345, kMassimoCondizioni);
        return false;
    }
    std::vector<DatiCondizione> vecchie = datiCondizioni();
    eliminaTutti();
    std::int32_t id = 0;
    for (const DatiCondizione &d : nuove) {
        std::unique_ptr<Condizione2> c = nuovaCondizione();
        c->setId(++id);
        c->setNome(d.nome);
        c->nomeTipo = d.nomeTipo;
        c->descrizione = d.descrizione.substr(0, Condizione2::kCampoDescrizione - 1);
        c->attiva = d.attiva != 0;
        c->favSfav = d.favSfav != 0;
        c->cambioSegno = d.cambioSegno != 0;
        insertEl(std::move(c));
    }
    // Compared as the list now holds them (a description cut, a flag 0 or 1;
    // the grid shows any set flag as set).
    for (DatiCondizione &d : vecchie) {
        d.attiva = d.attiva != 0;
        d.favSfav = d.favSfav != 0;
        d.cambioSegno = d.cambioSegno != 0;
    }
    if (datiCondizioni() == vecchie)
        return false;
    contesto().setDirty();
    const std::vector<int> origine = originiCondizioni(vecchie, nuove);
    std::string listePerse;
    if (m_combinazioni) {
        for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l) {
            GestCombinazioni2 &lista = m_combinazioni->lista(l);
            if (lista.riallineaCondizioni(origine, int(vecchie.size())))
                listePerse += (listePerse.empty() ? "" : ", ") + nomeLista(l, lista.codiceLista);
        }
    }
    // What else went with the conditions that are gone, told before their
    // values' positions move.
    std::string altrePerdite;
    if (m_avvisoEliminate) {
        std::vector<bool> presa(vecchie.size(), false);
        for (int o : origine)
            if (o >= 0 && std::size_t(o) < vecchie.size())
                presa[std::size_t(o)] = true;
        std::vector<int> eliminate;
        std::vector<std::string> nomi;
        for (std::size_t j = 0; j < vecchie.size(); ++j)
            if (!presa[j]) {
                eliminate.push_back(int(j));
                nomi.push_back(vecchie[j].nome);
            }
        if (!eliminate.empty())
            altrePerdite = m_avvisoEliminate(eliminate, nomi);
    }
    // Combinations to check again exist only in a job that holds some: a
    // job without any is told only what else it lost.
    bool conCombinazioni = false;
    if (m_combinazioni)
        for (int l = 0; l < DatiCombiGlob::kNumeroListe && !conCombinazioni; ++l)
            conCombinazioni = m_combinazioni->lista(l).contaElementi() > 0;
    std::vector<std::string> righe;
    if (conCombinazioni)
        righe.push_back(testoStringa(20029));
    if (!listePerse.empty())
        righe.push_back(caricaStringa(20751, listePerse));
    if (!altrePerdite.empty())
        righe.push_back(altrePerdite);
    if (righe.size() == 1 && conCombinazioni) {
        msgAttenzioneId(20029);
    } else if (!righe.empty()) {
        std::string avviso = righe.front();
        for (std::size_t i = 1; i < righe.size(); ++i)
            avviso += "\n" + righe[i];
        msgAttenzione("%s", avviso);
    }
    // The matrix file and the values keep the old positions until they are
    // written again.
    seguiCondizioni(m_posizioniContemporaneita, origine, vecchie.size());
    seguiCondizioni(m_posizioniValori, origine, vecchie.size());
    return true;
}

int GestCondizioni2::assegnaTipologie()
{
    int risultato = 1;
    bool segnalata = false, doppiaSegnalata = false;
    const bool senzaNome = contesto().lavoroSenzaNome();
    for (Condizione2 *c : condizioni()) {
        const TipoCondiz *t = m_tipologie.cercaTipo(c->nomeTipo);
        // A name that two load types hold (a file can) names neither: the
        // condition's kind is not left to the order of the list.
        if (t && m_tipologie.contaNome(c->nomeTipo) > 1) {
            c->impostaTipo(nullptr);
            if (!doppiaSegnalata) {
                doppiaSegnalata = true;
                msgErroreId(20752, cp1252ToUtf8(c->nomeTipo), cp1252ToUtf8(c->nome()), cp1252ToUtf8(c->descrizione));
            }
            risultato = 0;
            continue;
        }
        c->impostaTipo(t);
        if (t || senzaNome)
            continue;
        if (!segnalata) {
            segnalata = true;
            msgErroreId(20053, cp1252ToUtf8(c->nomeTipo), cp1252ToUtf8(c->nome()), cp1252ToUtf8(c->descrizione));
        }
        risultato = 0;
    }
    return risultato;
}

std::int32_t GestCondizioni2::getTipo(std::int32_t id) const
{
    const Condizione2 *c = condizioneID(id);
    return c ? c->tipoCarico() : -1;
}

int GestCondizioni2::numCondizioniSismiche() const
{
    int n = 0;
    for (const Condizione2 *c : condizioni())
        n += tipoSismico(c->tipoCarico());
    return n;
}

int GestCondizioni2::numCondizioniNonSismiche() const { return contaElementi() - numCondizioniSismiche(); }

bool GestCondizioni2::qualcunaSenzaTipo() const
{
    for (const Condizione2 *c : condizioni())
        if (!c->tipo())
            return true;
    return false;
}

int GestCondizioni2::posizioneUltimoTipo(std::int32_t tipo) const
{
    int pos = 0, i = 0;
    for (const Condizione2 *c : condizioni()) {
        ++i;
        if (c->tipoCarico() == tipo)
            pos = i;
    }
    return pos;
}

void GestCondizioni2::indiciSisma(int &ex, int &etx, int &ey, int &ety)
{
    if (qualcunaSenzaTipo())
        assegnaTipologie();
    ex = posizioneUltimoTipo(CARICO_EX);
    etx = posizioneUltimoTipo(CARICO_ETX);
    ey = posizioneUltimoTipo(CARICO_EY);
    ety = posizioneUltimoTipo(CARICO_ETY);
}

int GestCondizioni2::indiceSismaVerticale()
{
    if (qualcunaSenzaTipo())
        assegnaTipologie();
    return posizioneUltimoTipo(CARICO_EZ);
}

bool GestCondizioni2::esistonoTorsioni() const
{
    for (const Condizione2 *c : condizioni()) {
        const std::int32_t k = c->tipoCarico();
        if (k == CARICO_ETX || k == CARICO_ETY)
            return true;
    }
    return false;
}

bool GestCondizioni2::escludiDaCombinazione(int indice, std::int32_t codiceLista) const
{
    const Condizione2 *c = condizioneID(indice + 1);
    if (!c)
        return false;
    const TipoCondiz *t = c->tipo();
    if (!t) {
        msgErroreId(20053, cp1252ToUtf8(c->nomeTipo), cp1252ToUtf8(c->nome()), cp1252ToUtf8(c->descrizione));
        return false;
    }
    const std::int32_t k = t->tipo;
    if (!contesto().opzioni().coeffTorsione && (k == CARICO_ETX || k == CARICO_ETY))
        return true;
    if (k == CARICO_EZ && (contesto().parametri().formulaSismica == 0 || codiceLista == 6))
        return true;
    if (codiceLista >= 1 && codiceLista <= 3 && tipoSismico(k))
        return true;
    return false;
}

void GestCondizioni2::convertiTipoVecchio(Condizione2 &c, std::int32_t codice) const
{
    const std::string *nome = nullptr;
    std::uint8_t fs = 1, segno = 0;
    auto variabile = [&](const char *parte) { return m_tipologie.getNomeDaTipoENome(CARICO_VAR, parte); };
    switch (codice) {
    case 0: nome = m_tipologie.getNomeDaTipo(CARICO_PP); break;
    case 1:
    case 2:
    case 14: nome = m_tipologie.getNomeDaTipo(CARICO_PERM); break;
    case 3: nome = variabile("Qab"); break;
    case 4: nome = variabile("Quf"); break;
    case 5:
    case 6: nome = variabile("Qufa"); break;
    case 7: nome = variabile("Qr1"); break;
    case 8: nome = variabile("Qma"); break;
    case 9:
    case 12: nome = variabile("Qn1"); break;
    case 10: nome = variabile("Qvt"); break;
    case 11:
        nome = variabile("Qve");
        segno = 1;
        break;
    case 13: nome = m_tipologie.getNomeDaTipo(CARICO_PRE); break;
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
        nome = m_tipologie.getNomeDaTipo(CARICO_EX + (codice - 15));
        fs = 0;
        segno = 1;
        break;
    case 24: nome = m_tipologie.getNomeDaTipo(CARICO_ECC); break;
    default: break;
    }
    // With no load type of the kind wanted the condition names none, and
    // the resolution of the types reports it.
    c.nomeTipo = nome ? *nome : std::string("non definito");
    c.favSfav = fs;
    c.cambioSegno = segno;
    c.attiva = 1;
}
