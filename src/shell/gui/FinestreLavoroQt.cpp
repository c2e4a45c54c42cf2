/*
 * Implements the job and archive dialog interfaces with modal Qt dialogs owned by m_owner. Every
 * picker starts from cartellaIniziale, which weighs the proposal against the program folder, the
 * folder kept in fulcra.ini, the documents folder and home. Each choice is then noted by
 * ricordaCartella. Only sceltaRiuscita, called once the command has worked, moves that pending
 * folder into fulcra.ini. m_inAttesa tracks the hourglass so that pushes and pops of the override
 * cursor stay balanced.
 */
#include "shell/gui/FinestreLavoroQt.h"

#include "base/CartelleProgramma.h"
#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "base/gui/DialogoFileSicuro.h"
#include "base/gui/GuidaQt.h"
#include "base/gui/ProfiloIni.h"
#include "base/gui/TDlgInputNome.h"
#include "base/gui/TDlgSelezDir.h"
#include "jobs/FileDatiLavoro.h"
#include "jobs/ProgGen.h"
#include "jobs/gui/TDlgDatiCreazLavoro.h"
#include "platform/gui/Lancio.h"
#include "report/gui/TDlgOpziStamRel.h"
#include "shell/CartellaDialoghi.h"
#include "shell/FiltroFile.h"
#include "shell/gui/TDlgConfC.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace {

QString q(const std::string &s) { return QString::fromStdString(s); }

// One file dialog, run modally. The chosen path, absolute, or "" on Cancel.
// The job dialogs (`lavoro`) show job documents only, and their Save asks
// nothing: the job lifecycle completes the name with ".cmb" first and asks
// its own question about the job that is there.
std::string dialogoFile(QWidget *owner, bool salva, const std::string &titolo, const std::string &filtro,
                        const std::string &estensione, const std::string &cartella, const std::string &nome,
                        bool lavoro = false)
{
    QFileDialog d(owner, q(titolo), q(cartella));
    d.setObjectName(QStringLiteral("DialogoFile"));
    impostaDialogoFileSicuro(d);
    d.setAcceptMode(salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(salva ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Job dialogs offer only the job filter; the others add "* (*)" so any file can be picked.
    d.setNameFilters(lavoro ? QStringList{q(filtro)} : QStringList{q(filtro), QStringLiteral("* (*)")});
    // Qt appends this suffix when the typed name has none; for jobs it is "cmb", without the dot.
    d.setDefaultSuffix(q(estensione));
    // Save asks before overwriting (the dialog's default) but for a job;
    // both dialogs resize freely.
    d.setOption(QFileDialog::DontConfirmOverwrite, lavoro);
    if (!nome.empty())
        d.selectFile(q(nome));
    // Cancel, or an acceptance with no file selected, both give "".
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    // Made absolute so ricordaCartella and the callers do not depend on the current folder.
    return QFileInfo(d.selectedFiles().constFirst()).absoluteFilePath().toStdString();
}

// Read in cartellaIniziale and written in sceltaRiuscita; both must use the same section and key
// "ultima".
const char *kSezioneCartelle = "CARTELLE";

// The job lifecycle's dialogs are those of job documents; the editors'
// exports and imports come through the same calls with files of their own.
bool dialogoLavoro(const SceltaFile &s) { return s.estensione == ProgGen::kEstDocumento + 1; }

} // namespace

std::string FinestreLavoroQt::cartellaIniziale(const std::string &proposta) const
{
    CartelleUtente c;
    c.programma = m_cartellaProgramma;
    // Read on every call, so a folder kept after one dialog is offered by the next.
    c.ultima = ProfiloIni::configurazione("fulcra.ini").leggiTesto(kSezioneCartelle, "ultima", "");
    c.documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    c.home = QDir::homePath().toStdString();
    return cartellaInizialeDialogo(proposta, c);
}

void FinestreLavoroQt::ricordaCartella(const std::string &scelta)
{
    // Cleared first, so a Cancel drops whatever an earlier, unconfirmed dialog had noted.
    m_cartellaScelta.clear();
    if (scelta.empty())
        return;
    // isDir asks the file system: a chosen folder is kept whole, while a file, including a Save
    // name that does not exist yet, contributes the folder it is in.
    m_cartellaScelta = QFileInfo(q(scelta)).isDir() ? conBarraFinale(scelta) : estraiPercorso(scelta);
}

void FinestreLavoroQt::sceltaRiuscita()
{
    // exchange empties the pending folder, so a second call without a new choice writes nothing.
    const std::string cartella = std::exchange(m_cartellaScelta, {});
    // Nothing is written when cartellaDaRicordare refuses the folder against the program folder,
    // or when the user configuration folder cannot be made.
    if (!cartellaDaRicordare(cartella, m_cartellaProgramma) || assicuraDir(cartellaConfigurazioneUtente()) != 1)
        return;
    ProfiloIni::configurazione("fulcra.ini").scriviTesto(kSezioneCartelle, "ultima", cartella);
}

FinestreLavoroQt::~FinestreLavoroQt()
{
    // Pops the wait cursor that cursoreAttesa pushed and never took back.
    if (m_inAttesa)
        QApplication::restoreOverrideCursor();
}

std::string FinestreLavoroQt::scegliFileDaAprire(const SceltaFile &s)
{
    // dialogoLavoro decides job mode from the extension alone.
    const std::string scelto =
        dialogoFile(m_owner, false, s.titolo, filtroDialogoFile(s.descrizioneFiltro, s.maschera), s.estensione,
                    cartellaIniziale(s.cartellaIniziale), s.nomeFile, dialogoLavoro(s));
    ricordaCartella(scelto);
    return scelto;
}

std::string FinestreLavoroQt::scegliFileDaSalvare(const SceltaFile &s)
{
    const std::string scelto =
        dialogoFile(m_owner, true, s.titolo, filtroDialogoFile(s.descrizioneFiltro, s.maschera), s.estensione,
                    cartellaIniziale(s.cartellaIniziale), s.nomeFile, dialogoLavoro(s));
    ricordaCartella(scelto);
    return scelto;
}

bool FinestreLavoroQt::opzioniGenerali(OpzioniProgramma &opzioni)
{
    // ProgGen passes a copy, so whatever the dialog changes is dropped on Cancel.
    TDlgConfC d(m_owner, opzioni);
    return d.exec() == QDialog::Accepted;
}

bool FinestreLavoroQt::opzioniRelazione(OpzioniProgramma &opzioni)
{
    // The free dialog function returns 1 on OK.
    return inputOpzioniRelazione(m_owner, opzioni) == 1;
}

bool FinestreLavoroQt::datiCreazioneLavoro(const DatiCreazione &dati, std::string &autore, std::string &note)
{
    // The dialog starts from the current author and notes; they are overwritten only on OK.
    TDlgDatiCreazLavoro d(m_owner, ultimoSalvataggio(dati), autore, note);
    if (d.exec() != QDialog::Accepted)
        return false;
    autore = d.autore();
    note = d.note();
    return true;
}

bool FinestreLavoroQt::avviaProgramma(const std::string &programma, const std::vector<std::string> &argomenti)
{
    QStringList a;
    for (const std::string &s : argomenti)
        a << q(s);
    // The :: reaches the free launcher rather than this member of the same name, which would hide
    // it.
    return ::avviaProgramma(q(programma), a);
}

void FinestreLavoroQt::apriConApplicazionePredefinita(const std::string &percorso)
{
    // The desktop may refuse at once or give up a moment later: either way
    // the user learns which file to open by hand.
    apriDocumentoSegnalando(q(percorso));
}

bool FinestreLavoroQt::scegliFileDaSalvare(const std::string &titolo, const std::string &filtro,
                                           const std::string &estensione, const std::string &cartellaIniziale,
                                           const std::string &nomeFile, std::string &scelto)
{
    // Archive filters come as text that filtroDaTesto converts; job mode stays off, so overwriting
    // is confirmed and "* (*)" is offered.
    scelto = dialogoFile(m_owner, true, titolo, filtroDaTesto(filtro), estensione,
                         this->cartellaIniziale(cartellaIniziale), nomeFile);
    ricordaCartella(scelto);
    // Success is a non-empty path; on Cancel scelto is emptied and the result is false.
    return !scelto.empty();
}

bool FinestreLavoroQt::scegliFileDaAprire(const std::string &titolo, const std::string &filtro,
                                          const std::string &estensione, const std::string &cartellaIniziale,
                                          std::string &scelto)
{
    scelto = dialogoFile(m_owner, false, titolo, filtroDaTesto(filtro), estensione,
                         this->cartellaIniziale(cartellaIniziale), {});
    ricordaCartella(scelto);
    return !scelto.empty();
}

bool FinestreLavoroQt::scegliCartella(const std::string &titolo, const std::string &cartellaIniziale,
                                      std::string &scelta)
{
    TDlgSelezDir d(m_owner);
    // An empty title leaves the dialog's own.
    if (!titolo.empty())
        d.setWindowTitle(q(titolo));
    d.setCartella(q(this->cartellaIniziale(cartellaIniziale)));
    if (d.exec() != QDialog::Accepted)
        return false;
    scelta = d.cartella().toStdString();
    // Noted like a file choice; a folder is kept whole, with its trailing separator.
    ricordaCartella(scelta);
    return true;
}

bool FinestreLavoroQt::inputNome(const std::string &titolo, const std::string &invito, int lunghezzaMassima,
                                 std::string &nome)
{
    TDlgInputNome d(m_owner);
    // nome is both the proposed text and the result, and it is left as it was on Cancel.
    d.imposta(q(titolo), q(invito), q(nome), lunghezzaMassima);
    if (d.exec() != QDialog::Accepted)
        return false;
    nome = d.testo().toStdString();
    return true;
}

void FinestreLavoroQt::cursoreAttesa(bool attesa)
{
    // Repeated calls with the same value do nothing, so each restore matches one set: true, true,
    // false leaves no cursor pushed.
    if (attesa == m_inAttesa)
        return;
    m_inAttesa = attesa;
    if (attesa) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}
