#pragma once
// Scripted dialogs and a fake open job for the archive and restore commands.

#include "base/DialoghiArchivio.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct DialoghiArchivioFinti : DialoghiArchivio
{
    struct Chiamata
    {
        std::string tipo; // "salva", "apri", "cartella", "nome"
        std::string titolo, filtro, estensione, cartellaIniziale, testo;
        int lunghezzaMassima = 0;
    };

    // The answers: a path, or nothing for Cancel. Names are given in order.
    std::optional<std::string> fileDaSalvare, fileDaAprire, cartella;
    std::deque<std::optional<std::string>> nomi;

    std::vector<Chiamata> chiamate;
    int attese = 0;        // times the hourglass was shown
    bool inAttesa = false; // the hourglass is showing now

    bool scegliFileDaSalvare(const std::string &titolo, const std::string &filtro, const std::string &estensione,
                             const std::string &cartellaIniziale, const std::string &nomeFile,
                             std::string &scelto) override
    {
        chiamate.push_back({"salva", titolo, filtro, estensione, cartellaIniziale, nomeFile});
        if (!fileDaSalvare)
            return false;
        scelto = *fileDaSalvare;
        return true;
    }
    bool scegliFileDaAprire(const std::string &titolo, const std::string &filtro, const std::string &estensione,
                            const std::string &cartellaIniziale, std::string &scelto) override
    {
        chiamate.push_back({"apri", titolo, filtro, estensione, cartellaIniziale, ""});
        if (!fileDaAprire)
            return false;
        scelto = *fileDaAprire;
        return true;
    }
    bool scegliCartella(const std::string &titolo, const std::string &cartellaIniziale, std::string &scelta) override
    {
        chiamate.push_back({"cartella", titolo, "", "", cartellaIniziale, ""});
        if (!cartella)
            return false;
        scelta = *cartella;
        return true;
    }
    bool inputNome(const std::string &titolo, const std::string &invito, int lunghezzaMassima,
                   std::string &nome) override
    {
        chiamate.push_back({"nome", titolo, invito, "", "", nome, lunghezzaMassima});
        if (nomi.empty() || !nomi.front()) {
            if (!nomi.empty())
                nomi.pop_front();
            return false;
        }
        nome = *nomi.front();
        nomi.pop_front();
        return true;
    }
    void sceltaRiuscita() override { ++scelteRiuscite; }
    int scelteRiuscite = 0; // commands that did their work where the user chose
    void cursoreAttesa(bool attesa) override
    {
        attese += attesa;
        inAttesa = attesa;
    }
};

struct LavoroFinto : LavoroPerRipristino
{
    std::string cartella;    // the work folder of the open job
    bool modificato = false; // it has unsaved changes
    bool rispostaSalvataggio = true;
    int risultatoApertura = 1;
    std::function<void()> allaDomanda; // runs when the save question is asked

    int domande = 0;
    int scarti = 0;
    std::vector<std::string> aperti;

    std::string cartellaLavoroAperta() override { return cartella; }
    bool lavoroApertoModificato() override { return modificato; }
    bool chiediSalvataggio() override
    {
        ++domande;
        if (allaDomanda)
            allaDomanda();
        return rispostaSalvataggio;
    }
    void scartaModifiche() override
    {
        ++scarti;
        modificato = false;
    }
    int apriLavoroRipristinato(const std::string &percorsoDocumento) override
    {
        aperti.push_back(percorsoDocumento);
        return risultatoApertura;
    }
    bool lavoroInUsoAltrove(const std::string &percorsoDocumento) override
    {
        controlliUso.push_back(percorsoDocumento);
        return inUsoAltrove;
    }
    bool inUsoAltrove = false;             // another copy has the job open
    std::vector<std::string> controlliUso; // the documents asked about
};
