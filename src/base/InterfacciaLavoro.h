#pragma once
// The windows the job lifecycle needs besides message boxes: the file
// dialogs, the options dialogs, the job-information dialog and the start of
// other programs. The Qt layer implements it; tests script it. Message
// boxes, questions and the timed notice go through InterfacciaMessaggi.

#include "base/OpzioniProgramma.h"

#include <string>
#include <vector>

struct DatiCreazione;

// What a file dialog shows.
struct SceltaFile
{
    std::string titolo;
    std::string nomeFile;          // the name proposed, may be empty
    std::string estensione;        // default extension without the dot ("cmb")
    std::string descrizioneFiltro; // the filter's text, e.g. "File Fulcra (*.cmb)"
    std::string maschera;          // the files the filter shows, e.g. "*.cmb"
    // The folder the dialog opens on; empty for the folder it last used.
    std::string cartellaIniziale;
};

class InterfacciaLavoro
{
public:
    virtual ~InterfacciaLavoro() = default;

    // Open dialog: only an existing file can be chosen; the filter shows
    // the files of the mask, and every file besides but for job documents.
    // The chosen path (absolute, UTF-8), or "" on Cancel.
    virtual std::string scegliFileDaAprire(const SceltaFile &scelta) = 0;
    // Save dialog: adds the default extension to a name without one and
    // asks before an existing file is replaced; for a job document it asks
    // nothing (the caller completes the name and asks its own question).
    // The chosen path, or "" on Cancel.
    virtual std::string scegliFileDaSalvare(const SceltaFile &scelta) = 0;
    // The command that chose a path in the last file dialog did its work
    // there: that folder becomes the one the next dialogs open on. A folder
    // whose command failed is never remembered.
    virtual void sceltaRiuscita() {}

    // The general options dialog on `opzioni`; true on OK (the dialog has
    // stored the values), false on Cancel (nothing changed).
    virtual bool opzioniGenerali(OpzioniProgramma &opzioni) = 0;
    // The report options dialog, same contract.
    virtual bool opzioniRelazione(OpzioniProgramma &opzioni) = 0;

    // The job-information dialog: shows `dati` and lets the user edit the
    // author and the notes (Windows-1252 bytes). True on OK with the texts
    // in `autore` and `note`.
    virtual bool datiCreazioneLavoro(const DatiCreazione &dati, std::string &autore, std::string &note) = 0;

    // Starts a program with its arguments, without a shell. False when it
    // could not be started; nothing is shown, the caller tells.
    virtual bool avviaProgramma(const std::string &programma, const std::vector<std::string> &argomenti) = 0;
    // Opens a document or a folder with the desktop's default application;
    // when no application opens it, the user is told, with its path.
    virtual void apriConApplicazionePredefinita(const std::string &percorso) = 0;
};
