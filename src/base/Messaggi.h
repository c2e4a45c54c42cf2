#pragma once
// Messages, questions and error reports. Every text comes from the string
// table by number and is formatted printf-style over the caller's arguments.
// A missing text never stops the program: it is reported in the error
// report window and the caller goes on with "Not Assigned", with no box, or
// with the answer No. The same report is given when a text does not take the
// arguments its caller passes.
//
// The windows themselves are behind InterfacciaMessaggi: the Qt layer shows
// real boxes, tests record the texts and script the answers.
//
// Texts are UTF-8. Names held by the model (Windows-1252 bytes) are passed
// through cp1252ToUtf8 before they become arguments.

#include "platform/Formato.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The message-box results and flags, with the numeric values the callers
// reason in.
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONHAND = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
};

class InterfacciaMessaggi
{
public:
    virtual ~InterfacciaMessaggi() = default;
    // A modal box with the caption, the icon and buttons of `flags`;
    // returns the button pressed (IDOK, IDCANCEL, IDYES, IDNO).
    virtual int mostraBox(const std::string &testo, const std::string &titolo, unsigned flags) = 0;
    // The error report window: kind 0 and 1 internal errors, 2 a missing text.
    virtual void mostraSegnalazione(int tipo, const std::string &testo) = 0;
    // The timed notice window (it closes by itself after `millisecondi`).
    virtual void mostraAvviso(const std::string &testo, int millisecondi);
    // A line in the status bar of the window the user works in (and of the
    // main window), such as what an export wrote; it stays until the bar
    // shows something else.
    virtual void mostraStato(const std::string &testo);
};

// Installs the windows that show messages; nullptr restores the default,
// which writes to standard error and answers No (or Cancel).
void impostaInterfacciaMessaggi(InterfacciaMessaggi *interfaccia);
InterfacciaMessaggi &interfacciaMessaggi();

// The captions "Errore" and "Attenzione" of the boxes.
const std::string &titoloErrore();
const std::string &titoloAttenzione();

// ---- by string number ----
std::string caricaStringaV(std::uint16_t id, const std::vector<ArgFormato> &args);
void msgAttenzioneIdV(std::uint16_t id, const std::vector<ArgFormato> &args);
void msgErroreIdV(std::uint16_t id, const std::vector<ArgFormato> &args);
int domandaIdV(std::uint16_t id, const std::vector<ArgFormato> &args);
int domandaErroreIdV(std::uint16_t id, const std::vector<ArgFormato> &args);

template<typename... A> std::string caricaStringa(std::uint16_t id, const A &...a)
{ return caricaStringaV(id, {ArgFormato(a)...}); }
template<typename... A> void msgAttenzioneId(std::uint16_t id, const A &...a)
{ msgAttenzioneIdV(id, {ArgFormato(a)...}); }
template<typename... A> void msgErroreId(std::uint16_t id, const A &...a)
{ msgErroreIdV(id, {ArgFormato(a)...}); }
// IDYES or IDNO; IDNO when the text is missing.
template<typename... A> int domandaId(std::uint16_t id, const A &...a)
{ return domandaIdV(id, {ArgFormato(a)...}); }
template<typename... A> int domandaErroreId(std::uint16_t id, const A &...a)
{ return domandaErroreIdV(id, {ArgFormato(a)...}); }

// The loaded text without formatting (for texts that are composed further,
// such as the two halves of a field message); "Not Assigned" when missing.
std::string testoStringa(std::uint16_t id);

// ---- by a format written in the code ----
// `formato` is always a literal of the program; user and file texts go in
// as arguments only.
int msgAttenzioneV(std::string_view formato, const std::vector<ArgFormato> &args);
int msgErroreV(std::string_view formato, const std::vector<ArgFormato> &args);
void segnalaErroreV(int tipo, std::string_view formato, const std::vector<ArgFormato> &args);

// The format is checked while compiling against the arguments, as formatta's.
template<typename... A> int msgAttenzione(FormatoControllato<std::type_identity_t<A>...> formato, const A &...a)
{ return msgAttenzioneV(formato.testo(), {ArgFormato(a)...}); }
template<typename... A> int msgErrore(FormatoControllato<std::type_identity_t<A>...> formato, const A &...a)
{ return msgErroreV(formato.testo(), {ArgFormato(a)...}); }
template<typename... A> void segnalaErrore(int tipo, FormatoControllato<std::type_identity_t<A>...> formato, const A &...a)
{ segnalaErroreV(tipo, formato.testo(), {ArgFormato(a)...}); }

// Shows a ready text as a box (no formatting at all).
int mostraTesto(const std::string &testo, const std::string &titolo, unsigned flags);
// Shows a ready text in the status bar (InterfacciaMessaggi::mostraStato).
void mostraInBarraStato(const std::string &testo);

// The report of an operation that a list does not supply.
void segnalaFunzioneVirtuale(std::string_view nome);
