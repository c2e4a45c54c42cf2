/*
 * Implements the message functions over a replaceable InterfacciaMessaggi, falling back to a
 * console version that writes to standard error. Texts by number are looked up in the program's
 * string table. A text that is missing, or that formattaArgs rejects, is reported as kind 2 and
 * the caller gets its fallback result without a box. Formats written in the code are formatted and
 * shown directly, and a format failure is reported as kind 0. The two captions are loaded once and
 * cached.
 */
#include "base/Messaggi.h"

#include "base/TabellaStringhe.h"

#include <cstdio>

namespace {

// Returned by the loading functions in place of a missing or unformattable text.
constexpr std::string_view kNonAssegnato = "Not Assigned";

class MessaggiSuConsole : public InterfacciaMessaggi
{
public:
    int mostraBox(const std::string &testo, const std::string &titolo, unsigned flags) override
    {
        std::fprintf(stderr, "[%s] %s\n", titolo.c_str(), testo.c_str());
        // The low four bits hold the button set. For example, MB_YESNO | MB_ICONQUESTION (0x24)
        // masks to 0x4, so the console answers IDNO, the same answer a missing text gives. Boxes
        // with OK only get IDOK.
        const unsigned buttons = flags & 0xF;
        if (buttons == MB_YESNO)
            return IDNO;
        if (buttons == MB_YESNOCANCEL || buttons == MB_OKCANCEL)
            return IDCANCEL;
        return IDOK;
    }
    void mostraSegnalazione(int tipo, const std::string &testo) override
    {
        std::fprintf(stderr, "[Error %d] %s\n", tipo, testo.c_str());
    }
};

MessaggiSuConsole g_console;
// Stays null until an interface is installed; interfacciaMessaggi uses g_console meanwhile.
InterfacciaMessaggi *g_interfaccia = nullptr;

// The loaded text, or nullptr after reporting it as missing with `report`.
const std::string *caricaOSegnala(std::uint16_t id, const std::string &report)
{
    const std::string *t = TabellaStringhe::programma().testo(id);
    if (!t)
        interfacciaMessaggi().mostraSegnalazione(2, report);
    return t;
}

std::string rapportoChiave(std::uint16_t id) { return formatta("Key=%d", int(id)); }
std::string rapportoSezione(const char *sezione, std::uint16_t id)
{
    // Report text for the boxes by number, e.g. "Section=Errors; Key=10327".
    return formatta("Section=%s; Key=%d", sezione, int(id));
}

// Formats a text of the table; a text that does not take the arguments is
// reported like a missing one. Returns false then.
bool formattaTesto(const std::string &text, const std::vector<ArgFormato> &args,
                   const std::string &report, std::string &out)
{
    if (formattaArgs(text, args, out))
        return true;
    interfacciaMessaggi().mostraSegnalazione(2, report);
    return false;
}

int boxById(std::uint16_t id, const std::vector<ArgFormato> &args, const char *sezione,
            const std::string &titolo, unsigned flags, int missingResult)
{
    const std::string report = rapportoSezione(sezione, id);
    const std::string *t = caricaOSegnala(id, report);
    std::string text;
    // Either failure has already been reported, so no box appears and the caller's fallback is
    // returned: IDOK for notices, IDNO for questions.
    if (!t || !formattaTesto(*t, args, report, text))
        return missingResult;
    return interfacciaMessaggi().mostraBox(text, titolo, flags);
}

} // namespace

void InterfacciaMessaggi::mostraAvviso(const std::string &, int) {}

void InterfacciaMessaggi::mostraStato(const std::string &) {}

void impostaInterfacciaMessaggi(InterfacciaMessaggi *interfaccia) { g_interfaccia = interfaccia; }

InterfacciaMessaggi &interfacciaMessaggi() { return g_interfaccia ? *g_interfaccia : g_console; }

const std::string &titoloErrore()
{
    // Loaded on the first call only. A missing text is not reported here; the Italian caption is
    // used instead, and the cached value never changes afterwards.
    static const std::string t = [] {
        const std::string *s = TabellaStringhe::programma().testo(10316);
        return s ? *s : std::string("Errore");
    }();
    return t;
}

const std::string &titoloAttenzione()
{
    static const std::string t = [] {
        const std::string *s = TabellaStringhe::programma().testo(10395);
        return s ? *s : std::string("Attenzione");
    }();
    return t;
}

std::string caricaStringaV(std::uint16_t id, const std::vector<ArgFormato> &args)
{
    const std::string report = rapportoChiave(id);
    const std::string *t = caricaOSegnala(id, report);
    std::string out;
    // The same fallback covers a missing text and one whose placeholders do not fit the arguments.
    if (!t || !formattaTesto(*t, args, report, out))
        return std::string(kNonAssegnato);
    return out;
}

std::string testoStringa(std::uint16_t id)
{
    const std::string *t = caricaOSegnala(id, rapportoChiave(id));
    return t ? *t : std::string(kNonAssegnato);
}

void msgAttenzioneIdV(std::uint16_t id, const std::vector<ArgFormato> &args)
{
    boxById(id, args, "Warnings", titoloAttenzione(), MB_ICONEXCLAMATION, IDOK);
}

void msgErroreIdV(std::uint16_t id, const std::vector<ArgFormato> &args)
{
    boxById(id, args, "Errors", titoloErrore(), MB_ICONHAND, IDOK);
}

int domandaIdV(std::uint16_t id, const std::vector<ArgFormato> &args)
{
    return boxById(id, args, "Warnings", titoloAttenzione(), MB_YESNO | MB_ICONQUESTION, IDNO);
}

int domandaErroreIdV(std::uint16_t id, const std::vector<ArgFormato> &args)
{
    return boxById(id, args, "Errors", titoloErrore(), MB_YESNO | MB_ICONHAND, IDNO);
}

namespace {
std::string formattaCodice(std::string_view formato, const std::vector<ArgFormato> &args)
{
    std::string out;
    // On a format failure the box or report still appears with whatever out holds, after a kind 0
    // report that quotes the format.
    if (!formattaArgs(formato, args, out))
        interfacciaMessaggi().mostraSegnalazione(0, "Format error: " + std::string(formato));
    return out;
}
} // namespace

int msgAttenzioneV(std::string_view formato, const std::vector<ArgFormato> &args)
{
    return interfacciaMessaggi().mostraBox(formattaCodice(formato, args), titoloAttenzione(), MB_ICONEXCLAMATION);
}

int msgErroreV(std::string_view formato, const std::vector<ArgFormato> &args)
{
    return interfacciaMessaggi().mostraBox(formattaCodice(formato, args), titoloErrore(), MB_ICONHAND);
}

void segnalaErroreV(int tipo, std::string_view formato, const std::vector<ArgFormato> &args)
{
    interfacciaMessaggi().mostraSegnalazione(tipo, formattaCodice(formato, args));
}

int mostraTesto(const std::string &testo, const std::string &titolo, unsigned flags)
{
    return interfacciaMessaggi().mostraBox(testo, titolo, flags);
}

void mostraInBarraStato(const std::string &testo) { interfacciaMessaggi().mostraStato(testo); }

void segnalaFunzioneVirtuale(std::string_view nome)
{
    // The function name travels as an argument, so any '%' in it is not read as a placeholder.
    segnalaErrore(0, "Virtual function called: %s", nome);
}
