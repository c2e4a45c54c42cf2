/*
 * Lists the tool buttons with their menu items, theme icon names and program drawings, built once
 * and returned by reference. iconaComando finds an entry by either the button's or the menu item's
 * name, and percorsoIcona gives the drawing's path in the resources' "icons/" folder.
 */
#include "shell/IconeComandi.h"

#include "base/CartelleProgramma.h"

const std::vector<IconaComando> &iconeComandi()
{
    // ToolButtonDatiCalcSucc is the only entry with no menu item. Entries with a null theme name
    // have only the program's drawing.
    static const std::vector<IconaComando> icone = {
        {"ToolButtonNew", "MnFileNew", "document-new", "document-new.svg"},
        {"ToolButtonOpen", "MnFileOpen", "document-open", "document-open.svg"},
        {"ToolButtonSave", "MnFileSave", "document-save", "document-save.svg"},
        {"ToolButtonExit", "MnFileExit", "application-exit", "application-exit.svg"},
        // Data input, combinations, characteristic values and report in one go.
        {"ToolButtonDatiCalcSucc", nullptr, nullptr, "fulcra-in-successione.svg"},
        {"ToolButtonOpziSucc", "MnOpziSucc", nullptr, "fulcra-opzioni-successione.svg"},
        {"ToolButtonWebHome", "MnHelpWebHome", "web-browser", "web-browser.svg"},
        {"ToolButtonHelpSomm", "MnHelpSomm_1", "help-contents", "help-contents.svg"},
        {"ToolButtonDatiSucc", "MnDatiInSucc", nullptr, "fulcra-dati-successione.svg"},
        {"ToolButtonDatiFormNorm", "MnDatiFormNorm", nullptr, "fulcra-metodo-normativa.svg"},
        {"ToolButtonDatiCoefCombi", "MnDatiCoefCombi", nullptr, "fulcra-tipologie-carico.svg"},
        {"ToolbuttonDatiCondiz", "MnDatiCondiz", nullptr, "fulcra-condizioni-carico.svg"},
        {"ToolButtonElabCombi", "MnElabCombi", nullptr, "fulcra-combinazioni.svg"},
        {"ToolButtonElabEsporta", "MnElabEsporta", "x-office-spreadsheet", "x-office-spreadsheet.svg"},
        {"ToolButtonElabApplica", "MnElabApplica", nullptr, "fulcra-applica-valori.svg"},
        {"ToolButtonRisulInSucc", "MnRisulInSucc", nullptr, "fulcra-risultati-successione.svg"},
        {"ToolButtonRis", "MnRisulVediRis", "x-office-presentation", "x-office-presentation.svg"},
        {"ToolButtonRelaz", "MnRisulRelaz", "x-office-document", "x-office-document.svg"},
    };
    return icone;
}

const IconaComando *iconaComando(const std::string &voce)
{
    for (const IconaComando &i : iconeComandi())
        if (voce == i.voce || (i.gemella && voce == i.gemella))
            return &i;
    return nullptr;
}

// Example: the entry for "document-open.svg" gives "<resources>icons/document-open.svg".
std::string percorsoIcona(const IconaComando &icona) { return cartellaRisorse() + "icons/" + icona.file; }
