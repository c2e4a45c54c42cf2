#pragma once
// The framework of a document program: which job is open and where its
// files are, whether it holds unsaved changes, the recent jobs and the
// window title, the program options with their configuration file, and the
// job commands (new, open, save, save as, delete).
//
// A job is the empty document file "<name>.cmb" with the work folder
// "<name>.lav/" beside it; no other file is taken for a job. The untitled
// job "Senzanome" lives in the program folder; it never enters the recent
// list and is deleted once another job has replaced it. The open job is
// locked (BloccoLavoro): a job that another copy of the program has open is
// not opened, saved over, deleted or restored over here.
//
// The job owns its context (contesto(): parameters, options, folders,
// unsaved-changes state), which the model, the editors and the report read.
//
// What a job holds is not known here: the program supplies it by overriding
// the job operations (inizializzaLavoro, datiDefault, leggiDati, scriviDati,
// cancellaLavoro, copiaLavoro). The window that shows the job is told of
// its title, reopen items, options and changes through VistaLavoro. File
// and options dialogs are reached through InterfacciaLavoro, messages
// through Messaggi. The archive restore sees the open job through
// LavoroPerRipristino.

#include "base/ContestoLavoro.h"
#include "base/DialoghiArchivio.h"
#include "base/InterfacciaLavoro.h"
#include "jobs/BackupLavoro.h"
#include "jobs/BloccoLavoro.h"
#include "jobs/FileDatiLavoro.h"
#include "jobs/ListaRecenti.h"
#include "jobs/VistaLavoro.h"

#include <array>
#include <string>

class NotaTemporaneo;
class SalvataggioGruppo;

class ProgGen : public LavoroPerRipristino
{
public:
    explicit ProgGen(InterfacciaLavoro *interfaccia = nullptr);
    // A running backup is waited for.
    ~ProgGen() override;

    static constexpr const char *kNomeBreve = "Fulcra";
    static constexpr const char *kEstDocumento = ".cmb";
    static constexpr const char *kEstDati = ".cm2";

    // The job's parameters, the program options, the folders and the
    // unsaved-changes state, as the model, the editors and the report read
    // them.
    ContestoLavoro &contesto() { return m_contesto; }
    const ContestoLavoro &contesto() const { return m_contesto; }

    void impostaInterfaccia(InterfacciaLavoro *interfaccia) { m_interfaccia = interfaccia; }
    InterfacciaLavoro *interfaccia() const { return m_interfaccia; }
    // The window that shows the job (title, reopen items, refresh, the
    // options it applies, the unsaved-changes mark); null for none.
    void impostaVista(VistaLavoro *vista) { m_vista = vista ? vista : &m_nessunaVista; }

    // Sets the program folder (at construction the user's data folder) and
    // the paths that follow from it: the library folder and the
    // configuration file.
    void impostaCartellaProgramma(const std::string &cartella);

    // ---- the open job ----
    // "<document folder><job name>.cmb".
    const std::string &percorsoDocumento() const { return m_percorsoDocumento; }
    // The document folder, kept with the options (the configuration file
    // stores it).
    const std::string &cartellaDocumento() const { return m_contesto.opzioni().cartellaDocumento; }
    // "<program folder>Senzanome.cmb".
    std::string percorsoLavoroSenzaNome() const;

    // Start-up has finished.
    bool avviato() const { return m_avviato; }
    // The job's creation data ("dati.dau").
    const DatiCreazione &datiCreazione() const { return m_datiCreazione; }
    // Replaces them; the job is not marked modified.
    void impostaDatiCreazione(const DatiCreazione &dati) { m_datiCreazione = dati; }
    // The data version of the last job record read.
    float versioneDatiLetta() const { return m_versioneDatiLetta; }
    const ListaRecenti &recenti() const { return m_recenti; }
    // The window title last set.
    const std::string &titolo() const { return m_titolo; }

    // ---- start-up and shutdown ----
    // The start-up sequence: the configuration, a restore cut short
    // finished (or undone), what commands cut short left outside job
    // folders finished or removed (RegistroTemporanei) and the program
    // folder's temporary files removed, the leftover untitled job deleted,
    // then `documento` (the document given on the command line) opened when
    // it exists, or else the last job reopened when it exists and the
    // previous run ended normally (when it did not, a warning names the job
    // not reopened); otherwise a new untitled job, saved at once.
    void avvio(const std::string &documento = {});
    // The normal end: the untitled job deleted when it is the open one, the
    // open job's lock released, the marker "chiusura.ok" deleted.
    void chiusura();
    // Whether the file of the program folder exists.
    bool esisteFileProg(const std::string &nome) const;
    // Writes it empty; false when it cannot be written.
    bool creaFileProg(const std::string &nome) const;
    void cancellaFileProg(const std::string &nome) const;

    // ---- job commands ----
    // A new untitled job (after the save question).
    void nuovoLavoro();
    // Opens the document `percorso`, or the one chosen in the Open dialog.
    // 1 when a job was opened. Only a job document ("<name>.cmb") that no
    // other copy has open is opened; anything else is refused with a
    // message, before the save question when the path is given. A restore
    // of that job cut short is finished first. A job that
    // cannot be read shows its warning and the previous job is read again;
    // when that cannot be read either a clean untitled job follows. Nothing
    // of the job open before is deleted until another job is open.
    int apriLavoro(const std::string &percorso = {});
    // Opens recent entry n (1 = most recent).
    int riapriLavoro(int n);
    // Saves: a named job is written, the untitled job goes through Save as.
    // True only when every file of the job was written.
    bool salvaLavoro();
    // Save as: the name completed with ".cmb" first; an existing job of
    // that name (its document or its work folder) is written over only
    // after the overwrite question, and never one open in another copy or
    // whose work folder is a link; the folder that holds the document must
    // exist and lie in no work folder. Every file of the old work folder is
    // copied into a folder built beside the new one (not its backups), the
    // job is written there and the folder marked complete; it takes the
    // work folder's place only then (a job saved over gives it its backups
    // and the jobs found inside it), and the document is made beside it
    // last: a document is never there without its work folder. Cut short
    // after the mark, the next start or opening finishes it. `copia` refuses the open job itself as the target (without
    // it that is a plain save). True when the job was written under the
    // chosen name; false on Cancel or failure: the job open before stays
    // open, a job that was there is as it was, and nothing of the new one
    // is left.
    bool salvaLavoroConNome(bool copia);
    // Asks to save a modified job (Yes, No, Cancel). False when the caller
    // must not go on. Deletes nothing.
    bool chiediSalvataggio() override;
    // The Save command: save; only when every file was written, the backup,
    // and only when that was made too, the notice "Salvataggio e backup
    // effettuati.". True when saved.
    bool comandoSalva();
    // The auto-save tick: when the job holds changes, save and back up.
    // A tick that comes while an earlier save is still asking for a name is
    // skipped. True when saved.
    bool salvataggioAutomatico();
    // Deletes another job chosen by the user: only a job document, never the
    // open job, one open in another copy or one whose work folder is a link.
    // The document goes first, then the rest of the work folder: cut short,
    // the job is whole or gone, and the next start removes what is left.
    // Jobs found inside its work folder are kept, and the user told.
    void eliminaLavoro();
    // The job-information dialog; a changed author or note marks the job
    // modified.
    void datiCreazLavoro();
    // The job archive (Utilities menu): the open job's files and the
    // configuration zipped into a file chosen in `dialoghi`. A modified job
    // asks first (Yes saves it, No archives the last saved state and says
    // so, Cancel stops). True when written.
    bool zippaLavoro(DialoghiArchivio &dialoghi);
    // The restore of an archive into a job folder, which is then opened;
    // the result of the opening, 0 when the restore did not get that far.
    int unZippaLavoro(DialoghiArchivio &dialoghi);

    // ---- the open job as the restore sees it ----
    std::string cartellaLavoroAperta() override { return m_contesto.cartellaLavoro(); }
    bool lavoroApertoModificato() override { return m_contesto.isDirty(); }
    void scartaModifiche() override { m_contesto.clearDirty(); }
    int apriLavoroRipristinato(const std::string &percorsoDocumento) override { return apriLavoro(percorsoDocumento); }
    // True, after telling the user, when another copy holds the lock of the
    // job of that document.
    bool lavoroInUsoAltrove(const std::string &percorsoDocumento) override;

    // ---- recent jobs, reopen items, title, last job ----
    virtual void aggiornaTitolo();
    int aggiornaListPrec(const std::string &percorso, int modo) { return m_recenti.aggiorna(percorso, modo); }
    void leggiListPrec();
    void scriviListPrec();
    std::array<VoceRiapri, kMaxRecenti> vociRiapri() const;
    int leggiPrecNom(std::string &percorso) const;
    void scriviPrecNom(const std::string &percorso) const;

    // ---- creation data "dati.dau" ----
    // Into the job's save: filled in and written in full once start-up has
    // finished; empty before. A file read cut short goes first, as it is,
    // to "dati.dau.danneggiato" beside it. False when the save has failed.
    bool scriviDatiDau(SalvataggioGruppo &salvataggio);
    void leggiDatiDau();
    // After the job's save was put in place: the file is whole again.
    void datiDauSalvati() { m_datiDauDanneggiato.clear(); }

    // ---- launches ----
    // Opens `file` with the editor of the options; a missing editor or
    // file, or an editor that does not start, is told to the user.
    void apriConEditor(const std::string &file);
    void apriEditor();
    void apriDirInst();
    void apriDirLav();

    // ---- configuration ----
    // Every option to its default.
    virtual void configurazioneDefault();
    // 1 when the configuration file was read, else 0 (options unchanged).
    virtual int leggiConfigurazione();
    // Writes the configuration file; false after error 10317.
    virtual bool scriviConfigurazione();
    // The general options dialog, then the report options dialog.
    virtual void dialogoConfigurazione();
    // The general options dialog; on OK the configuration is written and
    // applied and the window refreshed. True on OK.
    bool inputOpzioniGenerali();
    // The report options dialog; on OK the configuration is written. 1 on
    // OK, 0 on Cancel.
    int inputOpzioniRelazione();
    // The start-up order: defaults, read; when the file cannot be read,
    // defaults again and both options dialogs; then write and apply.
    void avvioConfigurazione();

    // ---- job operations the program supplies ----
    // Prepares a job before its data are read or defaulted.
    virtual void inizializzaLavoro();
    // The new-job defaults.
    virtual void datiDefault();
    // Reads the open job's files: 1 read; 0 the job record is of a later
    // data version or not valid; -1 it is missing.
    virtual int leggiDati();
    // Writes every file of the open job; true when all were written (the
    // dirty marker is then cleared).
    virtual bool scriviDati();
    // Deletes the job of a document: its work folder's contents and the
    // document file.
    virtual void cancellaLavoro(const std::string &percorso);
    // Copies the old work folder into the new one and writes the job; true
    // when everything was copied and written.
    virtual bool copiaLavoro(const std::string &vecchiaCartella, const std::string &vecchioNome);
    virtual void cancellaRisultati();

    // ---- backups ----
    // One rolling backup of the open job, after a successful save:
    // "<work folder>Backup/<name>_NNNN.zip", the newest numMaxBackup kept.
    // True when it was made (a failure has been reported).
    virtual bool backupLavoro();
    // The same backup, written on a worker thread when the window has set
    // how to come back to its thread (impostaConsegnaBackup), else made at
    // once by backupLavoro(). The job's files are taken before it returns,
    // so the save that follows cannot change the backup; while another
    // backup runs this one is queued behind it and the caller goes on.
    // `fatto` gets the result on this thread (a failure has been reported).
    virtual void avviaBackup(std::function<void(bool)> fatto = {});
    // Waits for a running backup and the queued ones and runs their ends
    // (message, notice) here.
    // Every command that changes which job is open or moves, deletes,
    // archives or restores a work folder, and the end of the program, go
    // through it first.
    void attendiBackup() { m_backup.attendi(); }
    bool backupInCorso() const { return m_backup.inCorso(); }
    // How a task reaches this thread from the backup's worker (the window
    // queues it on its event loop); must be callable from any thread.
    void impostaConsegnaBackup(BackupInCorso::Consegna consegna) { m_backup.impostaConsegna(std::move(consegna)); }

protected:
    // What the job's own reading and writing found.
    void impostaVersioneDatiLetta(float versione) { m_versioneDatiLetta = versione; }
    void segnaSalvataggioCompleto(bool completo) { m_salvataggioCompleto = completo; }
    // Sets document path, document folder, job name and work folder.
    void impostaDocumento(const std::string &percorso);
    // The untitled job becomes the open one, its work folder created and
    // locked.
    void impostaSenzaNome();
    // Steps of a new job after the question: untitled, defaults, unmarked.
    void iniziaLavoroSenzaNome();
    // Asks for a path in the Save dialog until one is acceptable; "" on
    // Cancel.
    std::string chiediNomeSalvataggio(bool copia);
    // The steps of Save as: onto the open job itself, a plain save; the
    // job built in the folder `cantiere` (the old work folder's files
    // copied, the job written); that folder in the new work folder's place
    // with the document beside it (a failure puts it back aside, or leaves
    // `nota` for the next start); the new job adopted as the open one.
    bool salvaSuSeStesso();
    bool costruisciNelCantiere(const std::string &cantiere, const std::string &scelto,
                               const std::string &vecchiaCartella, const std::string &vecchioNome);
    bool mettiAlPostoCantiere(const std::string &cantiere, const std::string &nuovaCartella,
                              const std::string &scelto, NotaTemporaneo &nota);
    void adottaLavoroSalvatoConNome(const std::string &scelto, const std::string &nuovaCartella,
                                    BloccoLavoro &blocco, BloccoLavoro &bloccoVecchio);
    // True when the path may be opened: a job document of a length that
    // fits, not open in another copy; otherwise the user is told.
    bool documentoApribile(const std::string &percorso);
    // The lock of the document's work folder, taken into `blocco` for a job
    // about to be opened; true when it may be opened (the lock taken, the
    // open job's own, or a folder that cannot hold one); false, after
    // telling the user, when another copy holds it.
    bool prendiBlocco(const std::string &documento, BloccoLavoro &blocco);
    // The open job (cartellaLavoro) keeps `blocco` as its lock, the lock
    // of the job left going, unless it already holds its own.
    void adottaBlocco(BloccoLavoro &blocco);
    // Deletes the untitled job's files, its lock first.
    void cancellaSenzaNome();
    // Finishes a restore of the job of that document that was cut short; a
    // failure is told and the job opens as it is.
    void completaRipristino(const std::string &documento);

private:
    // The job's context, whose unsaved-changes state the window marks.
    class ContestoMostrato : public ContestoLavoro
    {
    public:
        explicit ContestoMostrato(const ProgGen &lavoro) : m_lavoro(lavoro) {}
        void modificatoCambiato(bool modificato) override { m_lavoro.m_vista->modificatoCambiato(modificato); }

    private:
        const ProgGen &m_lavoro;
    };

    std::string m_fileConfigurazione;
    std::string m_percorsoDocumento;
    bool m_avviato = false;
    DatiCreazione m_datiCreazione;
    float m_versioneDatiLetta = 1.0f;
    bool m_salvataggioCompleto = false;
    ListaRecenti m_recenti;
    std::string m_titolo;

    // The "dati.dau" read cut short and not written since (empty: none).
    std::string m_datiDauDanneggiato;
    InterfacciaLavoro *m_interfaccia = nullptr;
    VistaLavoro m_nessunaVista; // no window: nothing is shown
    VistaLavoro *m_vista = &m_nessunaVista;
    ContestoMostrato m_contesto{*this};
    BloccoLavoro m_blocco; // the lock of the open job
    bool m_salvataggioInCorso = false;
    BackupInCorso m_backup; // last: it is waited for before the rest goes
};
