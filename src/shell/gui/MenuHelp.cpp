/*
 * Builds the Help menu's actions and runs them. creaMenuHelp makes each QAction, hangs it on the
 * main menu or on the web sub-menu, and wires its triggered() to MenuHelp. impostaMenuHelp then
 * gives the actions their captions, hints and Tags. MenuHelp reads an item's Tag back and lets
 * azioneMenuHelp choose what to do. The maker's site data that caricaImpostazioniSito loads is
 * shared through sitoProduttore(), and impostaMenuHelp reads it for the sub-menu title.
 */
#include "shell/gui/MenuHelp.h"

#include "base/DataEseguibile.h"
#include "base/Guida.h"
#include "base/Messaggi.h"
#include "base/SegnalazioneErrore.h"
#include "base/Suggerimenti.h"
#include "base/gui/GuidaQt.h"
#include "base/gui/ImpostaControlli.h"
#include "base/gui/ProfiloIni.h"
#include "shell/AzioneMenuHelp.h"
#include "shell/CollegamentiWeb.h"
#include "shell/gui/TAboutBox2.h"

#include <QAction>
#include <QMenu>

namespace {

// Only the third value written by dataFileEseguibile is kept; it is read afresh on each click and
// passed to azioneMenuHelp.
int annoProgramma()
{
    int g, m, a;
    dataFileEseguibile(g, m, a);
    return a;
}

} // namespace

void MenuHelp(QAction *voce, QWidget *finestraPrincipale)
{
    (void)finestraPrincipale;
    if (!voce)
        return;
    // The whole choice lives in azioneMenuHelp: from the item's Tag it gives the kind of command
    // and, where one is needed, the ready link in a.collegamento or the help context in
    // a.contesto.
    const AzioneMenuHelp a = azioneMenuHelp(tagVoce(voce), annoProgramma(), testoStringa(10287));
    switch (a.tipo) {
    case AzioneMenuHelp::Nessuna:
        break;
    case AzioneMenuHelp::Sommario:
        mostraSommarioGuida();
        break;
    case AzioneMenuHelp::Manuale:
        apriFileSegnalando(QString::fromStdString(percorsoManuale()));
        break;
    case AzioneMenuHelp::Informazioni: {
        // Without owner, as a window of its own.
        TAboutBox2 about(nullptr);
        // exec() blocks until the box is closed; the box lives on the stack and is gone when this
        // case ends.
        about.exec();
        break;
    }
    case AzioneMenuHelp::Segnalazione:
        // The mail opens only after the box is closed.
        mostraTesto(testoStringa(10285) + "\n" + testoStringa(10286), testoStringa(10287),
                    MB_OK | MB_ICONINFORMATION);
        apriCollegamentoSegnalando(QString::fromStdString(a.collegamento));
        break;
    // A web page and a mail link are handled the same way, since azioneMenuHelp has already built
    // the full address.
    case AzioneMenuHelp::Collegamento:
    case AzioneMenuHelp::Mail:
        apriCollegamentoSegnalando(QString::fromStdString(a.collegamento));
        break;
    case AzioneMenuHelp::Guida:
        mostraGuida(a.contesto);
        break;
    }
}

void impostaMenuHelp(VociMenuHelp &v)
{
    // The menu item and its toolbar twin are set in one call, from the same text and the same
    // number.
    impostaVoceMenu(10625, v.MnHelpSomm_1, v.ToolButtonHelpSomm, 1, true);
    impostaVoce(10629, v.MnHelpUsoGuida, 3, true);
    impostaVoce(10631, v.MnHelpAbout, 4, true);
    impostaVoce(10639, v.MnHelpWebHome, 5, true);
    // The toolbar button has a caption of its own and the home page's hint.
    impostaVoce(10649, v.ToolButtonWebHome, 5, true);
    // The long part of text 10640 goes to the status tip and What's This, and the short part goes
    // to the tooltip and the property "suggerimentoBreve"; a null action skips this.
    if (v.ToolButtonWebHome) {
        const std::string s = testoStringa(10640);
        v.ToolButtonWebHome->setStatusTip(QString::fromStdString(suggerimentoLungo(s)));
        v.ToolButtonWebHome->setWhatsThis(QString::fromStdString(suggerimentoLungo(s)));
        v.ToolButtonWebHome->setProperty("suggerimentoBreve", QString::fromStdString(suggerimentoBreve(s)));
        v.ToolButtonWebHome->setToolTip(QString::fromStdString(suggerimentoBreve(s)));
    }
    impostaVoce(10641, v.MnHelpWebMod, 6, true);
    impostaVoce(10643, v.MnHelpWebDown, 7, true);
    impostaVoce(10647, v.MnHelpOrdProf, 9, true);
    impostaVoce(10650, v.MnHelpNormat, 10, true);
    impostaVoce(10656, v.MnHelpSegnala, 12, true);
    impostaVoce(10668, v.MnHelpGui, 13, true);
    impostaVoce(10658, v.MnHelpDillo, 15, true);
    impostaVoce(10660, v.MnHelpFacebook, 16, true);
    impostaVoce(10662, v.MnHelpTwitter, 17, true);
    impostaVoce(10664, v.MnHelpLinkedIn, 18, true);
    impostaVoce(10666, v.MnHelpYouTube, 19, true);
    // The title is built from sitoProduttore() as it stands at this call, so a host from the ini
    // file shows only if caricaImpostazioniSito ran before.
    if (v.MnHelpWeb) {
        // The sub-menu names the maker's web site.
        v.MnHelpWeb->setTitle(QStringLiteral("&Sito %1").arg(QString::fromStdString(sitoProduttore().host)));
        const QString s = QString::fromStdString(testoStringa(10638));
        v.MnHelpWeb->menuAction()->setStatusTip(s);
        v.MnHelpWeb->menuAction()->setWhatsThis(s);
    }
}

VociMenuHelp creaMenuHelp(QMenu *menu, QWidget *finestraPrincipale)
{
    VociMenuHelp v;
    // With no menu, every pointer in the returned struct stays null and nothing is set.
    if (!menu)
        return v;
    // Each action is parented to the menu, so it dies with the menu even when `dove` is null, as
    // for the toolbar twins. The connection uses the menu as its context, so it ends with the menu
    // too.
    auto nuova = [&](QMenu *dove, const char *nome) {
        auto *a = new QAction(menu);
        a->setObjectName(QLatin1String(nome));
        if (dove)
            dove->addAction(a);
        QObject::connect(a, &QAction::triggered, menu, [a, finestraPrincipale] { MenuHelp(a, finestraPrincipale); });
        return a;
    };
    v.MnHelpSomm_1 = nuova(menu, "MnHelpSomm_1");
    v.MnHelpUsoGuida = nuova(menu, "MnHelpUsoGuida");
    v.MnHelpWebHome = nuova(menu, "MnHelpWebHome");
    v.MnHelpDillo = nuova(menu, "MnHelpDillo");
    v.MnHelpFacebook = nuova(menu, "MnHelpFacebook");
    v.MnHelpTwitter = nuova(menu, "MnHelpTwitter");
    v.MnHelpLinkedIn = nuova(menu, "MnHelpLinkedIn");
    v.MnHelpYouTube = nuova(menu, "MnHelpYouTube");
    // The sub-menu starts with no title; impostaMenuHelp gives it one.
    v.MnHelpWeb = menu->addMenu(QString());
    v.MnHelpWeb->setObjectName(QStringLiteral("MnHelpWeb"));
    // The home page action, already in the main menu, is added here as well, so it shows in both
    // places.
    v.MnHelpWeb->addAction(v.MnHelpWebHome);
    v.MnHelpWebMod = nuova(v.MnHelpWeb, "MnHelpWebMod");
    v.MnHelpWebDown = nuova(v.MnHelpWeb, "MnHelpWebDown");
    v.MnHelpOrdProf = nuova(v.MnHelpWeb, "MnHelpOrdProf");
    v.MnHelpNormat = nuova(v.MnHelpWeb, "MnHelpNormat");
    v.MnHelpSegnala = nuova(menu, "MnHelpSegnala");
    menu->addSeparator();
    v.MnHelpAbout = nuova(menu, "MnHelpAbout");
    v.MnHelpGui = nuova(menu, "MnHelpGui");
    v.ToolButtonHelpSomm = nuova(nullptr, "ToolButtonHelpSomm");
    v.ToolButtonWebHome = nuova(nullptr, "ToolButtonWebHome");
    impostaMenuHelp(v);
    return v;
}

void caricaImpostazioniSito()
{
    // Each key is read with the current value as its default, so a missing key changes nothing,
    // and a value that fails its check is dropped.
    const ProfiloIni ini = ProfiloIni::configurazione("fulcra.ini");
    SitoProduttore sito = sitoProduttore();
    const std::string host = ini.leggiTesto("WEB", "host", sito.host);
    if (hostValido(host))
        sito.host = host;
    const std::string mail = ini.leggiTesto("WEB", "mail", sito.mail);
    if (indirizzoMailValido(mail))
        sito.mail = mail;
    auto pagina = [&](const char *chiave, std::string &valore) {
        const std::string letto = ini.leggiTesto("WEB", chiave, valore);
        if (indirizzoWebValido(letto))
            valore = letto;
    };
    pagina("facebook", sito.facebook);
    pagina("twitter", sito.twitter);
    pagina("linkedin", sito.linkedIn);
    pagina("youtube", sito.youTube);
    // The shared site data is replaced once, at the end.
    impostaSitoProduttore(std::move(sito));
}
