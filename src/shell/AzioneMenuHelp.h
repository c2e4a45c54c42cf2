#pragma once
// What each command of the Help menu does, decided here by its Tag and
// carried out by the window layer.

#include <string>
#include <string_view>

// The command of a Help menu item.
struct AzioneMenuHelp
{
    enum Tipo {
        Nessuna,      // any other Tag (2 included)
        Sommario,     // 1: the contents page
        Manuale,      // 3: the printable manual
        Informazioni, // 4: the About box
        Collegamento, // 5-7, 9, 10, 16-19: a web page
        Segnalazione, // 12: the information box, then the mail
        Mail,         // 15: the mail to a colleague
        Guida,        // 13: the help page of the Help menu (context 107)
    } tipo = Nessuna;
    std::string collegamento; // the link to open
    int contesto = 0;         // the help context
};
// `anno` is the year of the program file (for the tracking query);
// `didascaliaSegnalazione` the caption of the suggestion box (10287).
AzioneMenuHelp azioneMenuHelp(int tag, int anno, std::string_view didascaliaSegnalazione);
