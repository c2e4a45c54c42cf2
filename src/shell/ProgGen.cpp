/*
 * Keeps the program options in step with the configuration file in the program folder and with the
 * options dialogs reached through the interface. The folder must be set first, since every read
 * and write goes through the path built there. Dialogs edit a copy that limitaOpzioni clamps
 * before it replaces the options. avvioConfigurazione sets the start-up order: defaults, reading,
 * the dialogs when reading fails, then writing and applying.
 */
#include "shell/ProgGen.h"

#include "shell/FileConfigurazione.h"
#include "shell/Percorsi.h"

ProgGen::ProgGen(InterfacciaLavoro *interfaccia) : m_interfaccia(interfaccia) {}

void ProgGen::impostaCartellaProgramma(const std::string &cartella)
{
    // The concatenations below rely on the trailing separator that conBarraFinale gives the
    // folder.
    cartellaProgramma = conBarraFinale(cartella);
    cartellaLibreria = cartellaProgramma + "Library/";
    fileConfigurazione = cartellaProgramma + "Dati_cfg" + kEstDati;
}

// ---- configuration ----

void ProgGen::configurazioneDefault() { ::configurazioneDefault(opzioni); }

int ProgGen::leggiConfigurazione() { return leggiFileConfigurazione(fileConfigurazione, opzioni); }

bool ProgGen::scriviConfigurazione() { return scriviFileConfigurazione(fileConfigurazione, opzioni); }

void ProgGen::dialogoConfigurazione()
{
    inputOpzioniGenerali();
    if (inputOpzioniRelazione() == 1)
        scriviConfigurazione();
}

bool ProgGen::inputOpzioniGenerali()
{
    // The dialog works on a copy: Cancel leaves every option as it was.
    OpzioniProgramma copia = opzioni;
    // Without an interface the dialog counts as cancelled.
    if (!m_interfaccia || !m_interfaccia->opzioniGenerali(copia))
        return false;
    limitaOpzioni(copia);
    opzioni = std::move(copia);
    scriviConfigurazione();
    applicaConfigurazione();
    aggiornaStato();
    return true;
}

int ProgGen::inputOpzioniRelazione()
{
    OpzioniProgramma copia = opzioni;
    if (!m_interfaccia || !m_interfaccia->opzioniRelazione(copia))
        return 0;
    limitaOpzioni(copia);
    opzioni = std::move(copia);
    scriviConfigurazione();
    return 1;
}

void ProgGen::avvioConfigurazione()
{
    configurazioneDefault();
    if (leggiConfigurazione() == 0) {
        configurazioneDefault();
        dialogoConfigurazione();
    }
    scriviConfigurazione();
    applicaConfigurazione();
    configurazioneLetta();
}
