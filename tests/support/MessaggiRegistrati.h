#pragma once
// Records every message the code under test shows, and answers questions
// from a script. Installs itself for its lifetime.

#include "base/Messaggi.h"

#include <deque>
#include <string>
#include <vector>

struct MessaggioRegistrato
{
    enum Tipo { Box, Segnalazione, Avviso, Stato } tipo;
    std::string testo;
    std::string titolo; // the caption of a box
    unsigned flags = 0; // the flags of a box, the kind of a report
};

class MessaggiRegistrati : public InterfacciaMessaggi
{
public:
    MessaggiRegistrati() { impostaInterfacciaMessaggi(this); }
    ~MessaggiRegistrati() override { impostaInterfacciaMessaggi(nullptr); }

    // Answers for the next questions, in order; when none is left a
    // question answers `rispostaPredefinita`.
    void rispondi(int risposta) { risposte.push_back(risposta); }
    int rispostaPredefinita = IDNO;

    int mostraBox(const std::string &testo, const std::string &titolo, unsigned flags) override
    {
        messaggi.push_back({MessaggioRegistrato::Box, testo, titolo, flags});
        const unsigned buttons = flags & 0xF;
        if (buttons == MB_OK)
            return IDOK;
        if (!risposte.empty()) {
            const int r = risposte.front();
            risposte.pop_front();
            return r;
        }
        return rispostaPredefinita;
    }
    void mostraSegnalazione(int tipo, const std::string &testo) override
    {
        messaggi.push_back({MessaggioRegistrato::Segnalazione, testo, "", unsigned(tipo)});
    }
    void mostraAvviso(const std::string &testo, int ms) override
    {
        messaggi.push_back({MessaggioRegistrato::Avviso, testo, "", unsigned(ms)});
    }
    void mostraStato(const std::string &testo) override
    {
        messaggi.push_back({MessaggioRegistrato::Stato, testo, "", 0});
    }

    std::size_t conta(MessaggioRegistrato::Tipo t) const
    {
        std::size_t n = 0;
        for (const auto &m : messaggi)
            n += m.tipo == t;
        return n;
    }
    // True when some message contains `parte`.
    bool contiene(const std::string &parte) const
    {
        for (const auto &m : messaggi)
            if (m.testo.find(parte) != std::string::npos)
                return true;
        return false;
    }
    void svuota() { messaggi.clear(); }

    std::vector<MessaggioRegistrato> messaggi;
    std::deque<int> risposte;
};
