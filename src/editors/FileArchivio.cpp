#include "editors/FileArchivio.h"

#include "base/ContestoLavoro.h"
#include "base/DialoghiArchivio.h"
#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "editors/ComandiArchivio.h"
#include "model/GestTipoCondiz.h"
#include "platform/Cp1252.h"
#include "platform/FileSistema.h"
#include "platform/RecordCodec.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

const char *const kEstensioneTipologie = "tcd";

bool esisteFile(const std::string &percorso)
{
    return eFileRegolare(percorso, Collegamenti::Segui);
}

// The file whole, when it is no larger than any file of the list the
// program writes (a larger one is not read at all).
bool leggiByte(const GestElemBase2 &lista, const std::string &percorso, std::string &dati, std::string &errore)
{
    const InfoVoce voce = infoVoce(percorso, Collegamenti::Segui);
    const std::uintmax_t massimo = std::min<std::uintmax_t>(lista.dimensioneMassimaFile(), SIZE_MAX - 1);
    if (voce.file() && std::uintmax_t(voce.dimensione) > massimo) {
        errore = caricaStringa(20631, percorso, lista.motivoFileTroppoGrande());
        return false;
    }
    std::string motivo;
    if (readWholeFile(percorso, dati, &motivo, std::size_t(massimo)))
        return true;
    errore = caricaStringa(20753, percorso, motivo);
    return false;
}

std::string erroreContenuto(const std::string &percorso, const std::string &dettaglio)
{
    std::string t = caricaStringa(20754, percorso);
    if (!dettaglio.empty())
        t += "\n" + dettaglio;
    return t;
}

bool testoLeggibile(const std::string &testo)
{
    for (unsigned char c : testo)
        if (c < 0x20)
            return false;
    return true;
}

// Beside its factors, which the record reader checks for every file of
// load types: could the program have written this load type? Bytes of
// another kind of file read as a record give kinds and classes out of
// their ranges. Empty when it could.
std::string motivoTipoEstraneo(const TipoCondiz &t)
{
    if (t.nome().empty() || !testoLeggibile(t.nome()) || !testoLeggibile(t.descrizione))
        return caricaStringa(20630);
    if (t.tipo < CARICO_NON_DEFINITO || t.tipo > CARICO_ETY || t.sottoTipo < -1 || t.sottoTipo > VAR_TERMICO ||
        t.durata < -1 || t.durata > DURATA_ISTANTANEA || t.esclusione > 1)
        return caricaStringa(20629, cp1252ToUtf8(t.nome()));
    return {};
}

// Do the bytes hold whole records only, each an element the list takes
// (for load types, one the program could have written: the record reader
// refuses factors no one typed, as it does for the job's own file, and
// kinds out of their ranges are refused here)? When not, `dettaglio`
// tells where and why, if that is known.
bool recordInteri(GestElemBase2 &lista, const std::string &dati, std::string &dettaglio)
{
    // Each record is read into an element of the list's own kind that never
    // joins the list.
    RecordReader r(dati);
    while (!r.atEnd()) {
        std::unique_ptr<ElemBase2> e = lista.getNewPoint();
        const std::size_t inizio = r.pos();
        if (!e)
            return false;
        if (e->leggiDatiElementoVarNew(r) <= 0 || !r.ok() || r.pos() == inizio) {
            if (!e->motivoScarto().empty())
                dettaglio = caricaStringa(20625, inizio, e->motivoScarto());
            return false;
        }
        if (e->id() <= 0 || e->id() > lista.idMassimoLettura()) {
            dettaglio = caricaStringa(20625, inizio, caricaStringa(20627, e->id()));
            return false;
        }
        if (const auto *tipo = dynamic_cast<const TipoCondiz *>(e.get())) {
            if (std::string motivo = motivoTipoEstraneo(*tipo); !motivo.empty()) {
                dettaglio = caricaStringa(20625, inizio, motivo);
                return false;
            }
        }
    }
    return true;
}

} // namespace

FileArchivio::FileArchivio(ComandiArchivio &comandi, SecondoGestore secondoGestore)
    : m_comandi(comandi), m_secondoGestore(std::move(secondoGestore))
{
}

std::string FileArchivio::filtro() const
{
    const GestElemArcBaseNew &a = m_comandi.archivio();
    return caricaStringa(11359, a.nomeArchivio(), a.estensione(), a.estensione());
}

bool FileArchivio::leggiArchivioIntero(GestElemBase2 &lista, const std::string &percorso, std::string &errore)
{
    lista.eliminaTutti();
    std::string dati, dettaglio;
    if (!leggiByte(lista, percorso, dati, errore))
        return false;
    if (!recordInteri(lista, dati, dettaglio)) {
        errore = erroreContenuto(percorso, dettaglio);
        return false;
    }
    RecordReader r(dati);
    lista.leggiStreamNew(&r);
    return true;
}

void FileArchivio::copiaElementi(GestElemBase2 &da, GestElemBase2 &a, const std::vector<std::string> &nomi)
{
    for (const std::string &n : nomi) {
        const ElemBase2 *sorgente = da.cercaNome(n);
        if (!sorgente)
            continue;
        std::string nome = sorgente->nome();
        if (a.cercaNome(nome)) {
            msgAttenzioneId(10417, cp1252ToUtf8(nome));
            m_comandi.impostaNomeCorrente(nome);
            const std::optional<std::string> nuovo = m_comandi.inputNuovoNome(a);
            if (!nuovo)
                continue;
            nome = *nuovo;
            m_comandi.archivio().contesto().setDirty();
        }
        ElemBase2 *destinazione = a.cercaNome(nome);
        if (!destinazione) {
            std::unique_ptr<ElemBase2> nuovo = a.getNewPoint();
            if (!nuovo)
                continue;
            nuovo->setNome(nome);
            // The ID after the largest, unless the list's file could not
            // carry it (it would end the list at the next reading): then
            // one that no element holds.
            std::int32_t id = a.idMassimo() + 1;
            if (id > a.idMassimoLettura())
                for (id = 1; a.getElID(id); ++id) {
                }
            nuovo->setId(id);
            destinazione = id <= a.idMassimoLettura() ? a.accodaEl(std::move(nuovo)) : nullptr;
            if (!destinazione) {
                msgErroreId(20757, cp1252ToUtf8(nome), a.idMassimoLettura());
                continue;
            }
        }
        destinazione->copiaDa(*sorgente);
    }
}

bool FileArchivio::scegliArchivioIntero(const char *comando, GestElemBase2 &lista, std::string &percorso)
{
    GestElemArcBaseNew &archivio = m_comandi.archivio();
    // Only an archive that is already there: the chosen file must exist.
    if (!m_comandi.dialoghi().scegliFileDaAprire(caricaStringa(11357), filtro(), archivio.estensione(),
                                                 archivio.contesto().cartellaLibreria(), percorso))
        return false;
    if (archivio.estensione() != kEstensioneTipologie) {
        segnalaErrore(0, "ErDlgArc TDlgArchiviNew::%s() %s", comando, archivio.estensione());
        return false;
    }
    std::string errore;
    if (!leggiArchivioIntero(lista, percorso, errore)) {
        msgErrore("%s", errore);
        return false;
    }
    return true;
}

bool FileArchivio::esporta(const std::vector<int> &righe)
{
    GestElemArcBaseNew &archivio = m_comandi.archivio();
    GestTipoCondiz destinazione(archivio.contesto());
    std::string percorso;
    if (!scegliArchivioIntero("ButtonEspClick", destinazione, percorso))
        return false;
    copiaElementi(archivio, destinazione, m_comandi.nomiRighe(righe));
    if (destinazione.scriviFileNew(percorso) == 1)
        m_comandi.dialoghi().sceltaRiuscita();
    return false;
}

bool FileArchivio::importa()
{
    GestElemArcBaseNew &archivio = m_comandi.archivio();
    ContestoLavoro &contesto = archivio.contesto();
    GestTipoCondiz sorgente(contesto);
    // The second manager edits the file's load types with the job's editor.
    sorgente.prendiEditoriDa(archivio);
    std::string percorso;
    if (!scegliArchivioIntero("ButtonImpClick", sorgente, percorso))
        return false;
    std::vector<std::string> nomi;
    const int esito = m_secondoGestore ? m_secondoGestore(sorgente, percorso, nomi) : 0;
    if (esito != 1)
        return false; // Cancel: the file stays as it was, whatever was done to its list
    copiaElementi(sorgente, archivio, nomi);
    contesto.setDirty();
    // The list may have been edited in the second manager.
    // A failed write is told by the list; that folder is not remembered.
    if (sorgente.scriviFileNew(percorso) == 1)
        m_comandi.dialoghi().sceltaRiuscita();
    return true;
}

bool FileArchivio::apri()
{
    GestElemArcBaseNew &archivio = m_comandi.archivio();
    ContestoLavoro &contesto = archivio.contesto();
    std::string percorso;
    if (!m_comandi.dialoghi().scegliFileDaAprire(caricaStringa(11357), filtro(), archivio.estensione(),
                                                 contesto.cartellaLibreria(), percorso) ||
        !esisteFile(percorso))
        return false;
    std::string dati, errore, dettaglio;
    if (!leggiByte(archivio, percorso, dati, errore)) {
        msgErrore("%s", errore);
        return false;
    }
    // Only a file of whole load-type records replaces the job's load
    // types; anything else is refused before they are touched.
    if (!recordInteri(archivio, dati, dettaglio)) {
        msgErrore("%s", erroreContenuto(percorso, dettaglio));
        return false;
    }
    RecordReader r(dati);
    archivio.leggiStreamNew(&r);
    contesto.setDirty();
    m_comandi.dialoghi().sceltaRiuscita();
    return true;
}

bool FileArchivio::salvaConNome()
{
    GestElemArcBaseNew &archivio = m_comandi.archivio();
    std::string percorso;
    if (!m_comandi.dialoghi().scegliFileDaSalvare(caricaStringa(11358), filtro(), archivio.estensione(),
                                                  archivio.contesto().cartellaLibreria(), std::string(), percorso))
        return false;
    if (archivio.scriviFileNew(percorso) != 1)
        return false;
    m_comandi.dialoghi().sceltaRiuscita();
    return true;
}

bool FileArchivio::salvaPredefinito()
{
    GestElemArcBaseNew &archivio = m_comandi.archivio();
    const std::string percorso = archivio.percorsoLibDefault();
    // Every new job takes its load types from this file: it is replaced
    // only when the user says so (and then safely, as every list file).
    if (mostraTesto(caricaStringa(20755, percorso),
                    titoloAttenzione(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    // The library folder may not be there yet (it is made on first use).
    assicuraDir(estraiPercorso(percorso));
    return archivio.scriviFileNew(percorso) == 1;
}
