#pragma once
// A scripted stand-in for the windows of the job lifecycle: file dialogs
// answer from queues (an empty queue answers Cancel), the options dialogs
// apply a change or cancel, and every call is recorded.

#include "base/InterfacciaLavoro.h"
#include "jobs/FileDatiLavoro.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class InterfacciaLavoroFinta : public InterfacciaLavoro
{
public:
    std::string scegliFileDaAprire(const SceltaFile &s) override
    {
        aperture.push_back(s);
        return prossimo(fileDaAprire);
    }
    std::string scegliFileDaSalvare(const SceltaFile &s) override
    {
        salvataggi.push_back(s);
        return prossimo(fileDaSalvare);
    }
    bool opzioniGenerali(OpzioniProgramma &o) override
    {
        chiamate.push_back("opzioniGenerali");
        if (!modificaGenerali)
            return false;
        modificaGenerali(o);
        return true;
    }
    bool opzioniRelazione(OpzioniProgramma &o) override
    {
        chiamate.push_back("opzioniRelazione");
        if (!modificaRelazione)
            return false;
        modificaRelazione(o);
        return true;
    }
    bool datiCreazioneLavoro(const DatiCreazione &d, std::string &autore, std::string &note) override
    {
        chiamate.push_back("datiCreazioneLavoro");
        datiMostrati = d;
        if (!confermaDatiCreazione)
            return false;
        autore = nuovoAutore;
        note = nuoveNote;
        return true;
    }
    bool avviaProgramma(const std::string &programma, const std::vector<std::string> &argomenti) override
    {
        std::string riga = programma;
        for (const auto &a : argomenti)
            riga += " [" + a + "]";
        avvii.push_back(riga);
        return avvioRiesce;
    }
    void apriConApplicazionePredefinita(const std::string &percorso) override { avvii.push_back("apri " + percorso); }
    void sceltaRiuscita() override { ++scelteRiuscite; }

    // Scripts.
    std::deque<std::string> fileDaAprire;
    std::deque<std::string> fileDaSalvare;
    std::function<void(OpzioniProgramma &)> modificaGenerali;  // empty: Cancel
    std::function<void(OpzioniProgramma &)> modificaRelazione; // empty: Cancel
    bool confermaDatiCreazione = false;
    bool avvioRiesce = true; // false: a program that cannot be started
    std::string nuovoAutore, nuoveNote;

    // Records.
    std::vector<SceltaFile> aperture;
    std::vector<SceltaFile> salvataggi;
    std::vector<std::string> chiamate;
    std::vector<std::string> avvii;
    int scelteRiuscite = 0; // commands that did their work where the user chose
    DatiCreazione datiMostrati;

private:
    static std::string prossimo(std::deque<std::string> &coda)
    {
        if (coda.empty())
            return {};
        std::string s = coda.front();
        coda.pop_front();
        return s;
    }
};
