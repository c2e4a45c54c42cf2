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

#include <cmath>
#include <memory>

namespace {

const char *const kEstensioneTipologie = "tcd";

bool esisteFile(const std::string &percorso)
{
    return eFileRegolare(percorso, Collegamenti::Segui);
}

bool leggiByte(const std::string &percorso, std::string &dati, std::string &errore)
{
    std::string motivo;
    if (readWholeFile(percorso, dati, &motivo))
        return true;
    errore = formatta("Impossibile leggere l'archivio %s.\n(%s)", percorso, motivo);
    return false;
}

std::string erroreContenuto(const std::string &percorso)
{
    return formatta("Il file %s non contiene un archivio di tipologie di carico leggibile per intero: "
                    "il file non è stato usato né modificato.",
                    percorso);
}

bool testoLeggibile(const std::string &testo)
{
    for (unsigned char c : testo)
        if (c < 0x20)
            return false;
    return true;
}

// A factor of the codes: none is negative or anywhere near 10; a value
// other than 0 this close to it is no factor anyone typed but bytes of
// another kind of file.
bool fattorePlausibile(double x) { return std::isfinite(x) && x >= 0.0 && x <= 10.0 && (x == 0.0 || x >= 1e-6); }

// Could the program have written this load type? Bytes of another file
// read as a record give kinds, classes and factors out of their ranges.
bool tipoPlausibile(const TipoCondiz &t)
{
    const double fattori[] = {t.gammaESlu,    t.gammaESle,   t.gammaFavSle, t.gammaSfavSle, t.gammaFavStr,
                              t.gammaSfavStr, t.gammaFavEqu, t.gammaSfavEqu, t.gammaFavGeo, t.gammaSfavGeo,
                              t.psi0,         t.psi1,        t.psi2,         t.psi2Sismico, t.psi0DM96};
    for (double x : fattori)
        if (!fattorePlausibile(x))
            return false;
    return !t.nome().empty() && testoLeggibile(t.nome()) && testoLeggibile(t.descrizione) &&
           t.tipo >= CARICO_NON_DEFINITO && t.tipo <= CARICO_ETY && t.sottoTipo >= -1 && t.sottoTipo <= VAR_TERMICO &&
           t.durata >= -1 && t.durata <= DURATA_ISTANTANEA && t.esclusione <= 1;
}

// Do the bytes hold whole records only, each an element the list takes
// (and, for load types, one the program could have written)?
bool recordInteri(GestElemBase2 &lista, const std::string &dati)
{
    // Each record is read into an element of the list's own kind that never
    // joins the list.
    RecordReader r(dati);
    while (!r.atEnd()) {
        std::unique_ptr<ElemBase2> e(lista.getNewPoint());
        const std::size_t inizio = r.pos();
        if (!e || e->leggiDatiElementoVarNew(r) <= 0 || !r.ok() || r.pos() == inizio || e->id() <= 0 ||
            e->id() > lista.idMassimoLettura())
            return false;
        const auto *tipo = dynamic_cast<const TipoCondiz *>(e.get());
        if (tipo && !tipoPlausibile(*tipo))
            return false;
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
    return caricaStringa(11359, a.nomeArchivio, a.estensione(), a.estensione());
}

bool FileArchivio::leggiArchivioIntero(GestElemBase2 &lista, const std::string &percorso, std::string &errore)
{
    lista.eliminaTutti();
    std::string dati;
    if (!leggiByte(percorso, dati, errore))
        return false;
    if (!recordInteri(lista, dati)) {
        errore = erroreContenuto(percorso);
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
            destinazione = a.getNewPoint();
            if (!destinazione)
                continue;
            destinazione->setNome(nome);
            destinazione->setId(a.idMassimo() + 1);
            if (!a.accodaEl(destinazione)) {
                delete destinazione;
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
                                                 archivio.contesto().cartellaLibreria, percorso))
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
                                                 contesto.cartellaLibreria, percorso) ||
        !esisteFile(percorso))
        return false;
    std::string dati, errore;
    if (!leggiByte(percorso, dati, errore)) {
        msgErrore("%s", errore);
        return false;
    }
    // Only a file of whole load-type records replaces the job's load
    // types; anything else is refused before they are touched.
    if (!recordInteri(archivio, dati)) {
        msgErrore("%s", erroreContenuto(percorso));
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
                                                  archivio.contesto().cartellaLibreria, std::string(), percorso))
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
    if (mostraTesto(formatta("L'archivio predefinito %s, dal quale ogni nuovo lavoro prende le sue tipologie di "
                             "carico, verrà sostituito con le tipologie di questo archivio. Vuoi continuare?",
                             percorso),
                    titoloAttenzione(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    // The library folder may not be there yet (it is made on first use).
    assicuraDir(estraiPercorso(percorso));
    return archivio.scriviFileNew(percorso) == 1;
}
