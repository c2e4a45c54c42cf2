#pragma once
// Qt's own texts (the file dialogs, the overwrite question, the buttons of
// the standard boxes, the context menu of every text field) in Italian, as
// the rest of the program: the translations of Qt that the system holds
// (Debian's qt6-translations-l10n).

#include <QString>

// Installs Qt's Italian translations on the application, whatever the
// user's locale. True when they were found and installed; without them Qt
// keeps its English texts and nothing else changes.
bool installaTraduzioniQt();
// The folder the translations are looked for in (Qt's own).
QString cartellaTraduzioniQt();
