#pragma once
// What the archive and restore commands need from the outside: the file and
// folder dialogs and the name input, which the main window implements with
// Qt and tests fake, and the operations of the open job, which the job
// framework implements. Texts arrive ready (UTF-8, from the string table).

#include <string>

class DialoghiArchivio
{
public:
    virtual ~DialoghiArchivio() = default;

    // A Save dialog that asks before overwriting an existing file. `filtro`
    // is "description|pattern" (such as "Archivi compressi (*.zip)|*.ZIP");
    // `estensione` is the default extension without the dot. False on Cancel.
    virtual bool scegliFileDaSalvare(const std::string &titolo, const std::string &filtro,
                                     const std::string &estensione, const std::string &cartellaIniziale,
                                     const std::string &nomeFile, std::string &scelto) = 0;
    // An Open dialog for an existing file. False on Cancel.
    virtual bool scegliFileDaAprire(const std::string &titolo, const std::string &filtro,
                                    const std::string &estensione, const std::string &cartellaIniziale,
                                    std::string &scelto) = 0;
    // The folder picker; `scelta` is the folder selected. False unless OK.
    virtual bool scegliCartella(const std::string &titolo, const std::string &cartellaIniziale,
                                std::string &scelta) = 0;
    // The name input: caption, prompt, the edit holding `nome` with at most
    // `lunghezzaMassima` characters; `nome` is the text after OK. False
    // unless OK.
    virtual bool inputNome(const std::string &titolo, const std::string &invito, int lunghezzaMassima,
                           std::string &nome) = 0;
    // The command that chose a path in the last dialog did its work there:
    // that folder becomes the one the next dialogs open on. A folder whose
    // command failed is never remembered.
    virtual void sceltaRiuscita() {}
    // The hourglass cursor around the zip work.
    virtual void cursoreAttesa(bool /*attesa*/) {}
};

// The open job, as the restore sees it.
class LavoroPerRipristino
{
public:
    virtual ~LavoroPerRipristino() = default;

    // The work folder of the job open now ("" when none).
    virtual std::string cartellaLavoroAperta() = 0;
    // True when the open job has unsaved changes.
    virtual bool lavoroApertoModificato() = 0;
    // The save question on the open job (a Yes saves and backs it up);
    // false when the caller must not go on.
    virtual bool chiediSalvataggio() = 0;
    // Forgets the open job's unsaved changes (the marker and the flag), so
    // that opening the restored job does not ask again and save the old
    // data over it.
    virtual void scartaModifiche() = 0;
    // Opens the job of the given document (the Open of the File menu with a
    // path); its result.
    virtual int apriLavoroRipristinato(const std::string &percorsoDocumento) = 0;
    // True, after telling the user, when another copy of the program has the
    // job of that document open, so that its files must not be replaced.
    virtual bool lavoroInUsoAltrove(const std::string & /*percorsoDocumento*/) { return false; }
};
