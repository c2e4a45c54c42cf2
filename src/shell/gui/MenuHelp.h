#pragma once
// The Help menu of the main window: its items, what each one runs, and the
// settings of the maker's web site that its links use.

class QAction;
class QMenu;
class QWidget;

// The items of the Help menu, with the two toolbar twins.
struct VociMenuHelp
{
    QAction *MnHelpSomm_1 = nullptr;
    QAction *ToolButtonHelpSomm = nullptr;
    QAction *MnHelpUsoGuida = nullptr;
    QAction *MnHelpWebHome = nullptr;
    QAction *ToolButtonWebHome = nullptr;
    QAction *MnHelpDillo = nullptr;
    QAction *MnHelpFacebook = nullptr;
    QAction *MnHelpTwitter = nullptr;
    QAction *MnHelpLinkedIn = nullptr;
    QAction *MnHelpYouTube = nullptr;
    QMenu *MnHelpWeb = nullptr;
    QAction *MnHelpWebMod = nullptr;
    QAction *MnHelpWebDown = nullptr;
    QAction *MnHelpOrdProf = nullptr;
    QAction *MnHelpNormat = nullptr;
    QAction *MnHelpSegnala = nullptr;
    QAction *MnHelpAbout = nullptr;
    QAction *MnHelpGui = nullptr;
};
// Fills `menu` with the Help items in their order, with captions, hints
// and Tags; the two toolbar actions are created too (owned by the menu),
// for the caller's toolbar. Every item's triggered() runs MenuHelp.
VociMenuHelp creaMenuHelp(QMenu *menu, QWidget *finestraPrincipale);
// Captions, hints and Tags of the Help items.
void impostaMenuHelp(VociMenuHelp &voci);
// Runs the command of a Help item by its Tag.
void MenuHelp(QAction *voce, QWidget *finestraPrincipale);

// Reads the maker's web host, mail address and social-network pages from
// section "WEB" of "fulcra.ini" (keys host, mail, facebook, twitter,
// linkedin, youtube); a missing or malformed value keeps the default.
void caricaImpostazioniSito();
