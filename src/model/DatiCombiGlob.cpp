#include "model/DatiCombiGlob.h"

#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "model/GestCondizioni2.h"
#include "platform/FileSistema.h"
#include "platform/Formato.h"
#include "platform/RecordCodec.h"
#include "platform/SalvataggioGruppo.h"

#include <algorithm>

namespace {
// Texts of the string table.
enum : std::uint16_t {
    T_FILE_RECORD_DANNEGGIATO = 20640,
    T_MODO_TORSIONE_DALLE_COMBINAZIONI = 20644,
    T_COMBINAZIONI_RINUMERATE = 20645,
};

// The record of what the lists were made for is damaged.
constexpr std::uint16_t kTestoOrigineDanneggiata = 20704;
// Files in the order they are read and written, by list.
constexpr int kOrdineFile[DatiCombiGlob::kNumeroListe] = {
    DatiCombiGlob::SLU, DatiCombiGlob::RARA, DatiCombiGlob::FREQUENTE,
    DatiCombiGlob::QUASI_PERMANENTE, DatiCombiGlob::SLD, DatiCombiGlob::ECCEZIONALE};
} // namespace

DatiCombiGlob::DatiCombiGlob(ContestoLavoro &contesto, const GestCondizioni2 &condizioni)
    : BaseFile(contesto, "xel"), m_condizioni(condizioni)
{
    // The first list gets 6 until the method is known.
    const std::int32_t codici[kNumeroListe] = {LISTA_TENSIONI_AMMISSIBILI, LISTA_SLE_RARA,
                                               LISTA_SLE_QUASI_PERMANENTE, LISTA_SLE_FREQUENTE,
                                               LISTA_SLD, LISTA_SLU_ECCEZIONALE};
    for (int l = 0; l < kNumeroListe; ++l)
        m_liste[std::size_t(l)] = std::make_unique<GestCombinazioni2>(contesto, &condizioni, codici[l]);
}

DatiCombiGlob::~DatiCombiGlob() = default;

void DatiCombiGlob::setMetodo(std::int32_t metodo)
{
    m_metodo = metodo;
    if (metodo == STATI_LIMITE)
        slu().codiceLista = LISTA_SLU;
    else if (metodo == TENSIONI_AMMISSIBILI)
        slu().codiceLista = LISTA_TENSIONI_AMMISSIBILI;
}

const char *DatiCombiGlob::estensioneLista(int l)
{
    static const char *const ext[kNumeroListe] = {"xeu", "xer", "xeq", "xef", "xed", "xee"};
    return l >= 0 && l < kNumeroListe ? ext[l] : "";
}

std::string DatiCombiGlob::percorsoLista(int l) const
{
    return formatta("%s%s.%s", contesto().cartellaLavoro(), testoStringa(10575), estensioneLista(l));
}

void DatiCombiGlob::eliminaTutte()
{
    for (auto &l : m_liste) {
        l->eliminaTutti();
        l->dimenticaStatiFile();
    }
    m_modoTorsione = ModoTorsione::NON_REGISTRATO;
    m_fileModoTorsione.dimentica();
    m_origineListe.reset();
    m_origineDanneggiata = false;
}

void DatiCombiGlob::impostaModoTorsione(ModoTorsione modo)
{
    switch (modo) {
    case ModoTorsione::NON_REGISTRATO:
    case ModoTorsione::SEPARATA:
    case ModoTorsione::NEI_COEFFICIENTI: m_modoTorsione = modo; return;
    }
    m_modoTorsione = ModoTorsione::NON_REGISTRATO;
}

void DatiCombiGlob::impostaTettoCombinazioni(std::int64_t tetto)
{
    m_tettoCombinazioni = std::clamp<std::int64_t>(tetto, 0, kTettoCombinazioni);
}

std::string DatiCombiGlob::percorsoModoTorsione() const { return contesto().cartellaLavoro() + kFileModoTorsione; }

std::string DatiCombiGlob::leggiModoTorsione()
{
    // One byte more than the record: a longer file is not one.
    std::string dati;
    m_modoTorsione = ModoTorsione::NON_REGISTRATO;
    if (m_fileModoTorsione.leggi(percorsoModoTorsione(), dati, kDimensioneFileModoTorsione + 1) ==
            FileRecordLavoro::Stato::letto &&
        !decodificaModoTorsione(dati, m_modoTorsione))
        m_fileModoTorsione.segnaDanneggiato();
    // Without a record the lists tell their mode themselves.
    return m_fileModoTorsione.messaggio(caricaStringa(T_FILE_RECORD_DANNEGGIATO, percorsoModoTorsione()),
                                        testoStringa(T_MODO_TORSIONE_DALLE_COMBINAZIONI));
}

ModoTorsione DatiCombiGlob::modoTorsioneListe() const
{
    if (m_modoTorsione != ModoTorsione::NON_REGISTRATO)
        return m_modoTorsione;
    std::vector<const GestCombinazioni2 *> liste;
    for (const auto &l : m_liste)
        liste.push_back(l.get());
    return modoDalleCombinazioni(liste, m_condizioni);
}

std::string DatiCombiGlob::percorsoOrigineListe() const { return contesto().cartellaLavoro() + kFileOrigineListe; }

SceltaCombinazioni DatiCombiGlob::sceltaListe() const
{
    return m_origineListe.value_or(sceltaDaParametri(contesto().parametri()));
}

bool DatiCombiGlob::qualcheCombinazione() const
{
    for (const auto &l : m_liste)
        if (!l->isVuota())
            return true;
    return false;
}

bool DatiCombiGlob::listeDiAltraScelta() const
{
    return qualcheCombinazione() && !stessaScelta(sceltaListe(), sceltaDaParametri(contesto().parametri()));
}

void DatiCombiGlob::leggiOrigineListe()
{
    m_origineListe.reset();
    m_origineDanneggiata = false;
    const std::string percorso = percorsoOrigineListe();
    std::string dati, perche;
    switch (leggiFileEsistente(percorso, dati, &perche, 1 << 20)) {
    case LetturaFile::assente: return;
    case LetturaFile::letto:
        m_origineListe = decodificaOrigineListe(dati);
        if (m_origineListe)
            return;
        break;
    case LetturaFile::illeggibile: break;
    }
    // Treated as missing: the lists count as made for the job's choice.
    m_origineDanneggiata = true;
    msgAttenzioneId(kTestoOrigineDanneggiata, percorso, GestElemBase2::nomeCopiaDelFile(percorso));
}

bool DatiCombiGlob::preparaSalvataggioOrigine(SalvataggioGruppo &salvataggio)
{
    const std::string percorso = percorsoOrigineListe();
    if (m_origineDanneggiata) {
        // The damaged record, as it is, beside it before it is written over.
        if (!GestElemBase2::conservaCopiaDanneggiata(salvataggio, percorso, 1 << 20))
            return false;
    }
    // Without a record and without a file nothing is written, so that a
    // job saved before the record existed keeps its files as they were.
    if (!m_origineListe && !m_origineDanneggiata && !esiste(percorso, Collegamenti::NonSeguire))
        return true;
    return salvataggio.scrivi(percorso, codificaOrigineListe(sceltaListe()));
}

bool DatiCombiGlob::listaRifiutata(int l) const
{
    const GestElemBase2::StatoFile s = lista(l).statoFile(percorsoLista(l));
    return s == GestElemBase2::StatoFile::rifiutato || s == GestElemBase2::StatoFile::illeggibile;
}

bool DatiCombiGlob::esisteCondizioni() const
{
    return eFileRegolare(m_condizioni.percorsoFile(), Collegamenti::NonSeguire);
}

int DatiCombiGlob::leggiDati()
{
    std::string rifiutati, altri;
    m_condizioniTagliate = false;
    int conCombinazioni = 0, disaccordi = 0, condizioniScritte = -1;
    for (int l : kOrdineFile) {
        GestCombinazioni2 &g = lista(l);
        const std::string p = percorsoLista(l);
        if (m_condizioni.fileRifiutato()) {
            // Records of conditions the job could not open: not read at all.
            g.eliminaTutti();
            const InfoVoce voce = infoVoce(p, Collegamenti::NonSeguire);
            const bool niente = !voce.esiste() || (voce.file() && voce.dimensione == 0);
            g.impostaStatoFile(p, niente ? GestElemBase2::StatoFile::integro : GestElemBase2::StatoFile::rifiutato);
            if (g.statoFile(p) == GestElemBase2::StatoFile::rifiutato)
                rifiutati += "\n" + p;
            continue;
        }
        g.leggiFileSenzaAvvisi(p);
        const std::string m = g.messaggioLettura(p);
        if (g.statoFile(p) == GestElemBase2::StatoFile::rifiutato && m.empty())
            rifiutati += "\n" + p;
        if (!m.empty())
            altri += (altri.empty() ? "" : "\n\n") + m;
        conCombinazioni += g.contaElementi() > 0 || g.statoFile(p) != GestElemBase2::StatoFile::integro;
        if (g.statoFile(p) == GestElemBase2::StatoFile::rifiutato && m.empty()) {
            // Written for another number of conditions: the same for all?
            const int c = g.condizioniScritte();
            condizioniScritte = disaccordi == 0 || condizioniScritte == c ? c : -1;
            ++disaccordi;
        }
    }
    // Every list that holds anything was written for more conditions than
    // the conditions' file holds, the same number for all: that file looks
    // cut at a record boundary. It is kept as it is at its first overwrite.
    m_condizioniTagliate = disaccordi > 0 && disaccordi == conCombinazioni &&
                           condizioniScritte > m_condizioni.contaElementi() && esisteCondizioni() &&
                           m_condizioni.statoFile(m_condizioni.percorsoFile()) == GestElemBase2::StatoFile::integro;
    if (m_condizioniTagliate)
        rifiutati += formatta("\n\nLe combinazioni sono state scritte per %d condizioni, ma il file %s ne contiene "
                              "%d: il file delle condizioni sembra tagliato.\nPrima di sovrascriverlo, il primo "
                              "salvataggio del lavoro ne conserverà una copia com'è ora: %s",
                              condizioniScritte, m_condizioni.percorsoFile(), m_condizioni.contaElementi(),
                              GestElemBase2::nomeCopiaDelFile(m_condizioni.percorsoFile()));
    // The mode the lists were made in.
    if (const std::string m = leggiModoTorsione(); !m.empty())
        altri += (altri.empty() ? "" : "\n\n") + m;
    leggiOrigineListe();
    if (!rifiutati.empty())
        mostraTesto(testoStringa(20026) + rifiutati, titoloErrore(), MB_OK | MB_ICONHAND);
    if (!altri.empty())
        mostraTesto(altri, titoloErrore(), MB_OK | MB_ICONHAND);
    for (int l = 0; l < kNumeroListe; ++l)
        if (lista(l).statoFile(percorsoLista(l)) != GestElemBase2::StatoFile::integro)
            return 0;
    const FileRecordLavoro::Stato modo = m_fileModoTorsione.stato();
    return modo == FileRecordLavoro::Stato::letto || modo == FileRecordLavoro::Stato::assente ? 1 : 0;
}

bool DatiCombiGlob::preparaSalvataggio(SalvataggioGruppo &salvataggio)
{
    for (int l : kOrdineFile)
        if (!lista(l).preparaSalvataggio(salvataggio, percorsoLista(l)))
            return false;
    if (!preparaSalvataggioOrigine(salvataggio))
        return false;
    // Lists without a recorded mode need no file; one left from before is
    // written over, so that it records none either.
    return m_fileModoTorsione.preparaSalvataggio(salvataggio, percorsoModoTorsione(),
                                                 codificaModoTorsione(m_modoTorsione),
                                                 m_modoTorsione != ModoTorsione::NON_REGISTRATO);
}

void DatiCombiGlob::salvataggioRiuscito()
{
    std::string rinumerate;
    for (int l : kOrdineFile) {
        GestCombinazioni2 &g = lista(l);
        g.salvataggioRiuscito(percorsoLista(l));
        // IDs the file could not carry went out as the positions: the list
        // takes them too, and the user is told.
        if (std::int32_t prima = 0; g.prendiNumeriSalvati(&prima)) {
            const int m = g.contaElementi();
            rinumerate += (rinumerate.empty() ? "" : "\n") +
                          caricaStringa(T_COMBINAZIONI_RINUMERATE, percorsoLista(l), prima, m, m);
        }
    }
    m_fileModoTorsione.salvataggioRiuscito(percorsoModoTorsione());
    m_origineDanneggiata = false;
    if (!rinumerate.empty())
        mostraTesto(rinumerate, titoloAttenzione(), MB_OK | MB_ICONINFORMATION);
}

int DatiCombiGlob::scriviDati()
{
    SalvataggioGruppo salvataggio(contesto().cartellaLavoro());
    if (!preparaSalvataggio(salvataggio) || !salvataggio.conferma()) {
        msgErroreId(10317, salvataggio.fileFallito());
        return 0;
    }
    salvataggioRiuscito();
    return 1;
}
