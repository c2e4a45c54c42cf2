#include "editors/FileArchivio.h"

#include "base/ContestoLavoro.h"
#include "base/DialoghiArchivio.h"
#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "editors/ComandiArchivio.h"
#include "model/GestTipoCondiz.h"
#include "platform/Cp1252.h"
#include "platform/RecordCodec.h"

#include <sys/stat.h>

namespace {

const char *const kEstensioneTipologie = "tcd";

bool esisteFile(const std::string &percorso)
{
    struct stat st;
    return ::stat(percorso.c_str(), &st) == 0 && S_ISREG(st.st_mode);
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
    RecordReader r(dati);
    lista.leggiStreamNew(&r);
    if (!r.ok() || !r.atEnd()) {
        lista.eliminaTutti();
        errore = erroreContenuto(percorso);
        return false;
    }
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
    destinazione.scriviFileNew(percorso);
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
    bool cambiato = false;
    if (esito == 1) {
        copiaElementi(sorgente, archivio, nomi);
        contesto.setDirty();
        cambiato = true;
    }
    // The list may have been edited in the second manager.
    sorgente.scriviFileNew(percorso);
    return cambiato;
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
    // The job's load types wait aside until the file has given some.
    std::vector<ElemBase2 *> precedenti;
    while (ElemBase2 *e = archivio.primo())
        precedenti.push_back(archivio.staccaEl(e));
    RecordReader r(dati);
    archivio.leggiStreamNew(&r);
    if (!dati.empty() && archivio.isVuota()) {
        for (ElemBase2 *e : precedenti)
            if (!archivio.accodaEl(e))
                delete e;
        msgErrore("%s", erroreContenuto(percorso));
        return false;
    }
    for (ElemBase2 *e : precedenti)
        delete e;
    contesto.setDirty();
    return true;
}

bool FileArchivio::salvaConNome()
{
    GestElemArcBaseNew &archivio = m_comandi.archivio();
    std::string percorso;
    if (!m_comandi.dialoghi().scegliFileDaSalvare(caricaStringa(11358), filtro(), archivio.estensione(),
                                                  archivio.contesto().cartellaLibreria, std::string(), percorso))
        return false;
    return archivio.scriviFileNew(percorso) == 1;
}

bool FileArchivio::salvaPredefinito()
{
    GestElemArcBaseNew &archivio = m_comandi.archivio();
    const std::string percorso = archivio.percorsoLibDefault();
    // The library folder may not be there yet (it is made on first use).
    assicuraDir(estraiPercorso(percorso));
    return archivio.scriviFileNew(percorso) == 1;
}
