#pragma once
// The framework of a document program: which job is open, where its files
// are, and the program options with their configuration file.
// Everything program-specific is reached through virtual operations that
// the main window overrides; the windows the framework needs (file dialogs,
// options dialogs) are reached through InterfacciaLavoro.

#include "shell/ContestoLavoro.h"
#include "shell/InterfacciaLavoro.h"

#include <string>

class ProgGen : public ContestoLavoro
{
public:
    explicit ProgGen(InterfacciaLavoro *interfaccia = nullptr);
    ~ProgGen() override = default;

    static constexpr const char *kNomeBreve = "Fulcra";
    static constexpr const char *kEstDocumento = ".cmb";
    static constexpr const char *kEstDati = ".cm2";

    void impostaInterfaccia(InterfacciaLavoro *interfaccia) { m_interfaccia = interfaccia; }
    InterfacciaLavoro *interfaccia() const { return m_interfaccia; }

    // Sets the program folder and the paths that follow from it: the
    // library folder and the configuration file.
    void impostaCartellaProgramma(const std::string &cartella);

    // "<program folder>Dati_cfg.cm2".
    std::string fileConfigurazione;

    // ---- configuration ----
    // Every option to its default.
    virtual void configurazioneDefault();
    // 1 when the configuration file was read, else 0 (options unchanged).
    virtual int leggiConfigurazione();
    // Writes the configuration file; false after error 10317.
    virtual bool scriviConfigurazione();
    // Puts the options that need it into effect (the auto-save timer).
    virtual void applicaConfigurazione() {}
    // The general options dialog, then the report options dialog.
    virtual void dialogoConfigurazione();
    // Hook after the configuration was settled at start-up.
    virtual void configurazioneLetta() {}
    // The general options dialog; on OK the configuration is written and
    // applied and the window refreshed. True on OK.
    bool inputOpzioniGenerali();
    // The report options dialog; on OK the configuration is written. 1 on
    // OK, 0 on Cancel.
    int inputOpzioniRelazione();
    // The start-up order: defaults, read; when the file cannot be read,
    // defaults again and both options dialogs; then write and apply.
    void avvioConfigurazione();

    // ---- window ----
    // Refresh of the window after a command.
    virtual void aggiornaStato() {}

private:
    InterfacciaLavoro *m_interfaccia = nullptr;
};
