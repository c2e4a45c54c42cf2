/*
 * Maps a Help menu Tag to the action the window layer carries out, building any web or mail link
 * from the maker's site settings with the helpers of CollegamentiWeb.
 */
#include "shell/AzioneMenuHelp.h"

#include "base/SegnalazioneErrore.h"
#include "shell/CollegamentiWeb.h"

AzioneMenuHelp azioneMenuHelp(int tag, int anno, std::string_view didascaliaSegnalazione)
{
    const SitoProduttore &sito = sitoProduttore();
    AzioneMenuHelp a;
    switch (tag) {
    case 1: a.tipo = AzioneMenuHelp::Sommario; break;
    case 3: a.tipo = AzioneMenuHelp::Manuale; break;
    case 4: a.tipo = AzioneMenuHelp::Informazioni; break;
    case 5: case 6: case 7: case 9: case 10:
        a.tipo = AzioneMenuHelp::Collegamento;
        // The page address and its key come from the same Tag; the tracking query then marks the
        // caller as the Help menu.
        a.collegamento = creaUrlTracciato(indirizzoPaginaWeb(tag, sito.host), chiavePaginaWeb(tag), "MenuHelp", anno);
        break;
    case 12:
        a.tipo = AzioneMenuHelp::Segnalazione;
        a.collegamento = mailSuggerimenti(indirizzoAssistenza(), didascaliaSegnalazione);
        break;
    case 13:
        a.tipo = AzioneMenuHelp::Guida;
        a.contesto = 107;
        break;
    case 15:
        a.tipo = AzioneMenuHelp::Mail;
        a.collegamento = mailAmico(sito.host);
        break;
    case 16: a.tipo = AzioneMenuHelp::Collegamento; a.collegamento = sito.facebook; break;
    case 17: a.tipo = AzioneMenuHelp::Collegamento; a.collegamento = sito.twitter; break;
    case 18: a.tipo = AzioneMenuHelp::Collegamento; a.collegamento = sito.linkedIn; break;
    case 19: a.tipo = AzioneMenuHelp::Collegamento; a.collegamento = sito.youTube; break;
    // Tags 2, 8, 11, 14 and any others keep the default Nessuna, an empty link and context 0.
    default: break;
    }
    return a;
}
