#pragma once
// The manager of a named-element archive: for the job's load types, the
// window in which the user keeps them with their factors. Every command
// works on the archive at once; the archive is written to an undo copy
// when the manager is built and "Annulla modifiche" reads it back. The
// commands are ComandiArchivio's and FileArchivio's; this class holds the
// widgets, the grid and the wiring.
//
// Modal results: 1 (OK) from "&Chiudi", Enter, Esc outside select mode and
// Select; 2 from Cancel, Esc in select mode and the close box; 4 from the
// back button.

#include "base/gui/DialogoFulcra.h"
#include "editors/ComandiArchivio.h"
#include "editors/FileArchivio.h"

#include <memory>
#include <string>
#include <vector>

namespace Ui { class TDlgArchiviNew; }
class DialoghiArchivio;
class QTableWidget;

class TDlgArchiviNew : public DialogoFulcra
{
    Q_OBJECT
public:
    enum Risultato { RISULTATO_OK = 1, RISULTATO_ANNULLA = 2, RISULTATO_INDIETRO = 4 };

    // `dialoghi`: the file dialogs and the name input. The undo copy is
    // written here unless the file buttons (undo among them) are hidden.
    TDlgArchiviNew(GestElemArcBaseNew &archivio, DialoghiArchivio &dialoghi, bool selectMode, bool backButton,
                   bool hideFileButtons, int flag, QWidget *owner = nullptr);
    ~TDlgArchiviNew() override;

    // Turns the manager into the import's second manager on the archive
    // read from `percorso`: "&Importa" and Cancel instead of "&Chiudi",
    // no Import, Export or Rename.
    void preparaImportazione(const std::string &percorso);

    GestElemArcBaseNew &archivio() const { return m_comandi.archivio(); }
    QTableWidget *griglia() const;

    // Fills the grid from the archive; `rigaCorrente` (0 keeps the current
    // one) becomes the current row.
    void aggiornaGriglia(int rigaCorrente = 0);
    // The first row holding a selected cell (-1 none), the rows holding one
    // in grid order, and the selection of the row of a name.
    int primaRigaSelezionata() const;
    std::vector<int> righeSelezionate() const;
    void selezionaNome(const std::string &nome);

public slots:
    // The close box and Esc in select mode: Cancel (2).
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private slots:
    void ButtonNewClick();
    void ButtonModClick();
    void ButtonDuplicaClick();
    void ButtonModNomeClick();
    void ButtonElimClick();
    void ButtonSelezClick();
    void AdvStringGrid1DblClick(int riga, int colonna);
    void SpeedButtonUpClick();
    void SpeedButtonDownClick();
    void ButtonAnnullaModificheClick();
    void ButtonImpClick();
    void ButtonEspClick();
    void ButtonApriArchClick();
    void ButtonSalvaArchClick();
    void ButtonSalvaPredefClick();

private:
    // The parts of the window, filled and wired in this order.
    void impostaTesti();
    // Which buttons the mode offers.
    void impostaBottoni(bool selectMode, bool backButton, bool hideFileButtons);
    void preparaGriglia();
    void collegaComandi();
    void collegaGriglia();
    // After a command: the grid again, and in select mode the current name's row.
    void dopoComando(bool cambiato);
    void sposta(bool su);
    int rigaCorrente() const;
    // The row of a name (the fixed column takes no selection of its own):
    // its cells of columns 1.. become the selection, added to it when
    // `aggiungi`.
    void selezionaRigaNome(int riga, bool aggiungi);
    int secondoGestore(GestElemArcBaseNew &sorgente, const std::string &percorso, std::vector<std::string> &nomi);

    std::unique_ptr<Ui::TDlgArchiviNew> ui;
    DialoghiArchivio &m_dialoghi;
    ComandiArchivio m_comandi;
    FileArchivio m_file;
    bool m_selectMode;
};

// Opens the manager on an archive with select mode off, runs it modally and
// gives its modal result (GestElemArcBaseNew::inputArchivio).
int eseguiTDlgArchiviNew(QWidget *owner, GestElemArcBaseNew &archivio, DialoghiArchivio &dialoghi, bool indietro,
                         bool nascondiFile, int flag);
