#include "base/SegnalazioneErrore.h"

#include "base/Messaggi.h"
#include "base/SitoProduttore.h"
#include "platform/Url.h"

std::string spiegazioneSegnalazione(int tipo)
{
    return testoStringa(tipo == 2 ? 10107 : 10106);
}

std::string componiMailSegnalazione(std::string_view indirizzo, std::string_view nomeBreve,
                                    std::string_view versione, std::string_view testo)
{
    // The template's "%20" are encoded blanks and stay as they are; its
    // other blanks and its ">" are encoded too, so the link is a valid URL.
    std::string link = "mailto:" + codificaIndirizzoMail(indirizzo) + "?subject=Segnalazione%20%20errore"
                       "&body=%20%20Program=" + codificaPercento(nomeBreve) + "%20%20" + codificaPercento(versione) +
                       ";%20%20" + codificaPercento(testo) +
                       ".%20%20%20%20%20%20%20Per meglio rintracciare l'errore, allegare il file .zip creato col "
                       "comando Utilita'=>Archivia lavoro.%20%20%20%20%20%20In che momento e' avvenuto l'errore?";
    std::string out;
    out.reserve(link.size() + 64);
    for (char c : link) {
        if (c == ' ')
            out += "%20";
        else if (c == '>')
            out += "%3E";
        else
            out += c;
    }
    return out;
}

std::string indirizzoAssistenza() { return sitoProduttore().mail; }
