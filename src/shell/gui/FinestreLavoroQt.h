#pragma once
// The windows the job commands open, made with Qt: the file dialogs, the
// options dialogs, the job-information dialog, the folder picker, the name
// input and the hourglass, and the start of other programs. The main
// window owns one; tests put scripted stand-ins in its place.
//
// The dialogs never open in the program folder (shell/CartellaDialoghi.h):
// the folder last chosen in one of them, kept in "fulcra.ini" (section
// "CARTELLE", key "ultima"), or the documents folder takes its place. A
// folder is kept only once the command that chose it has done its work
// there (sceltaRiuscita). The dialogs show files by their names only: no
// file is opened to find its icon or type, so that no folder (such as
// "/proc") can hang them.

#include "base/DialoghiArchivio.h"
#include "base/InterfacciaLavoro.h"

#include <QPointer>
#include <QWidget>

class FinestreLavoroQt : public InterfacciaLavoro, public DialoghiArchivio
{
public:
    explicit FinestreLavoroQt(QWidget *owner = nullptr) : m_owner(owner) {}
    ~FinestreLavoroQt() override;

    // The program folder, which the dialogs do not open on.
    void impostaCartellaProgramma(const std::string &cartella) { m_cartellaProgramma = cartella; }
    // The folder a dialog asked to open on `proposta` opens on.
    std::string cartellaIniziale(const std::string &proposta) const;

    // ---- the job lifecycle ----
    std::string scegliFileDaAprire(const SceltaFile &scelta) override;
    std::string scegliFileDaSalvare(const SceltaFile &scelta) override;
    bool opzioniGenerali(OpzioniProgramma &opzioni) override;
    bool opzioniRelazione(OpzioniProgramma &opzioni) override;
    bool datiCreazioneLavoro(const DatiCreazione &dati, std::string &autore, std::string &note) override;
    bool avviaProgramma(const std::string &programma, const std::vector<std::string> &argomenti) override;
    // A failure (no such file or folder, no application) is reported.
    void apriConApplicazionePredefinita(const std::string &percorso) override;

    // ---- archive and restore ----
    bool scegliFileDaSalvare(const std::string &titolo, const std::string &filtro, const std::string &estensione,
                             const std::string &cartellaIniziale, const std::string &nomeFile,
                             std::string &scelto) override;
    bool scegliFileDaAprire(const std::string &titolo, const std::string &filtro, const std::string &estensione,
                            const std::string &cartellaIniziale, std::string &scelto) override;
    bool scegliCartella(const std::string &titolo, const std::string &cartellaIniziale,
                        std::string &scelta) override;
    bool inputNome(const std::string &titolo, const std::string &invito, int lunghezzaMassima,
                   std::string &nome) override;
    void cursoreAttesa(bool attesa) override;
    void sceltaRiuscita() override;

private:
    // Notes the folder of what the user chose (nothing on Cancel), kept
    // for the next dialogs once the command has succeeded.
    void ricordaCartella(const std::string &scelta);

    QPointer<QWidget> m_owner;
    std::string m_cartellaProgramma;
    std::string m_cartellaScelta; // chosen in the last dialog, not yet kept
    bool m_inAttesa = false;
};
