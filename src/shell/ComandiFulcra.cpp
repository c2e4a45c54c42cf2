/*
 * Maps each menu item, keyed by menu and Tag, to a list of steps, each an operation with an
 * argument, and runs those steps through an EsecutoreComandi. The table is built once on first
 * use. Its helpers add a refresh or a configuration write after every item of a menu, or put the
 * load-type assignment first. eseguiComando walks the steps in order and can skip a step when the
 * one before failed; nomeMenu and nomeOperazione give menus and operations a fixed text name.
 */
#include "shell/ComandiFulcra.h"

#include <map>

namespace {

using Op = OperazioneFulcra;
using Passi = std::vector<PassoComando>;

// Orders keys by menu, then by Tag, as std::map needs; comandiNoti lists commands in this same
// order.
struct Chiave
{
    MenuFulcra menu;
    int tag;
    bool operator<(const Chiave &o) const { return menu != o.menu ? menu < o.menu : tag < o.tag; }
};

// Steps followed by `dopo` (the operation each handler of a menu runs after
// every item) or preceded by `prima`.
Passi conDopo(Passi passi, Op dopo)
{
    // Takes the list by value, so the caller's list is moved in and comes back with the extra
    // step.
    passi.push_back({dopo});
    return passi;
}

Passi conPrima(Op prima, Passi passi)
{
    passi.insert(passi.begin(), {prima});
    return passi;
}

std::map<Chiave, Passi> creaTabella()
{
    // Each key is assigned once; the helper lambdas below capture t by reference and write into
    // it.
    std::map<Chiave, Passi> t;
    // File: the reopen items, then the job commands. The window is
    // repainted after each by the handler.
    for (int n = 1; n <= 11; ++n)
        t[{MenuFulcra::File, n}] = {{Op::RiapriLavoro, n}};
    t[{MenuFulcra::File, 101}] = {{Op::NuovoLavoro}};
    t[{MenuFulcra::File, 102}] = {{Op::ApriLavoro}};
    t[{MenuFulcra::File, 104}] = {{Op::SalvaLavoro}};
    t[{MenuFulcra::File, 105}] = {{Op::SalvaLavoroConNome}};
    t[{MenuFulcra::File, 106}] = {{Op::Guida, 126}};
    t[{MenuFulcra::File, 107}] = {{Op::Esci}};

    // Data: the window's state is refreshed after every item.
    const auto dati = [&](int tag, Passi p) { t[{MenuFulcra::Dati, tag}] = conDopo(std::move(p), Op::AggiornaStato); };
    dati(321, {{Op::InputDatiInSuccessione}});
    dati(322, {{Op::InputMetodoNormativa}});
    dati(323, {{Op::InputTipologie}});
    dati(324, {{Op::InputCondizioni}});
    dati(325, {{Op::DatiCreazLavoro}});
    dati(326, {{Op::Guida, 102}});

    // Elaborate: the conditions find their load types first.
    const auto elabora = [&](int tag, Passi p) {
        t[{MenuFulcra::Elabora, tag}] = conPrima(Op::AssegnaTipologie, std::move(p));
    };
    elabora(330, {{Op::InputCombinazioni, 0}});
    elabora(331, {{Op::EsportaCombinazioni}});
    elabora(332, {{Op::ValoriCaratteristici}});
    elabora(335, {{Op::Guida, 105}});

    // Results: 501 and 502 belong to items that are never shown.
    t[{MenuFulcra::Risultati, 501}] = {};
    t[{MenuFulcra::Risultati, 502}] = {};
    // Two steps: the options dialog, then the report with argument 0.
    t[{MenuFulcra::Risultati, 503}] = {{Op::InputOpzioniRelazione}, {Op::StampaRelazione, 0, true}};
    t[{MenuFulcra::Risultati, 506}] = {{Op::Guida, 106}};

    // Utilities.
    t[{MenuFulcra::Utilita, 550}] = {{Op::ZippaLavoro}};
    t[{MenuFulcra::Utilita, 551}] = {{Op::UnZippaLavoro}};
    t[{MenuFulcra::Utilita, 552}] = {{Op::EliminaLavoro}};
    t[{MenuFulcra::Utilita, 553}] = {{Op::Calcolatrice}};
    t[{MenuFulcra::Utilita, 554}] = {{Op::ApriEditor}};
    t[{MenuFulcra::Utilita, 556}] = {{Op::ApriDirInst}};
    t[{MenuFulcra::Utilita, 557}] = {{Op::ApriDirLav}};
    t[{MenuFulcra::Utilita, 558}] = {{Op::Guida, 115}};

    // Options: every item writes the configuration afterwards. 655 and 660
    // are carried by no item.
    const auto opzioni = [&](int tag, Passi p) {
        t[{MenuFulcra::Opzioni, tag}] = conDopo(std::move(p), Op::ScriviConfigurazione);
    };
    // 651 runs the three option dialogs and the redraw, and the helper adds a single configuration
    // write at the end.
    opzioni(651, {{Op::InputOpzioniGenerali}, {Op::InputOpzioniDisegno}, {Op::InputOpzioniRelazione}, {Op::Ridisegna}});
    opzioni(654, {{Op::InputOpzioniGenerali}});
    opzioni(655, {{Op::InputOpzioniDisegno}});
    opzioni(660, {{Op::Ridisegna}});
    opzioni(661, {{Op::InputOpzioniRelazione}});
    opzioni(662, {{Op::PersonalizzaBarre}});
    opzioni(663, {{Op::Guida, 127}});

    // The four theme items: the Tag is the theme.
    for (int tema = 0; tema <= 3; ++tema)
        t[{MenuFulcra::Temi, tema}] = {{Op::ImpostaTema, tema}, {Op::ScriviConfigurazione}};

    // Data to report in one go (F9); a cancelled dialog does not stop the
    // steps after it. Its report shows the SLU and SLD lists only; the job
    // keeps all of its lists.
    t[{MenuFulcra::InSuccessione, 211}] = {{Op::InputDatiInSuccessione},
                                           {Op::InputCombinazioni, 1},
                                           {Op::ValoriCaratteristici},
                                           {Op::StampaRelazione, STAMPA_SLU_E_SLD}};
    return t;
}

const std::map<Chiave, Passi> &tabella()
{
    // Built on the first call only; the initialisation of a function-local static is thread-safe
    // from C++11 on.
    static const std::map<Chiave, Passi> t = creaTabella();
    return t;
}

} // namespace

std::optional<std::vector<PassoComando>> passiComando(MenuFulcra menu, int tag)
{
    // An unknown key gives nullopt, which callers can tell apart from a known command with no
    // steps.
    const auto it = tabella().find({menu, tag});
    if (it == tabella().end())
        return std::nullopt;
    // Returns a copy of the steps, so callers may change it freely.
    return it->second;
}

std::vector<std::pair<MenuFulcra, int>> comandiNoti()
{
    std::vector<std::pair<MenuFulcra, int>> v;
    for (const auto &[k, passi] : tabella())
        v.emplace_back(k.menu, k.tag);
    return v;
}

bool eseguiComando(MenuFulcra menu, int tag, EsecutoreComandi &esecutore)
{
    const auto passi = passiComando(menu, tag);
    if (!passi)
        return false;
    bool riuscito = true;
    for (const PassoComando &p : *passi) {
        // A flagged step is skipped when the last step that ran failed. A skipped step does not
        // change riuscito, so the next flagged step is skipped too, while an unflagged step runs
        // and resets it.
        if (p.soloSeRiuscito && !riuscito)
            continue;
        riuscito = esecutore.eseguiOperazione(p.operazione, p.argomento);
    }
    // True only means the command was known; failing steps do not change it.
    return true;
}

std::string_view nomeMenu(MenuFulcra menu)
{
    switch (menu) {
    case MenuFulcra::File: return "File";
    case MenuFulcra::Dati: return "Dati";
    case MenuFulcra::Elabora: return "Elabora";
    case MenuFulcra::Risultati: return "Risultati";
    case MenuFulcra::Utilita: return "Utilita";
    case MenuFulcra::Opzioni: return "Opzioni";
    case MenuFulcra::Temi: return "Temi";
    case MenuFulcra::InSuccessione: return "InSuccessione";
    }
    // Values outside the switch's cases, such as an integer cast to the enum, give "?".
    return "?";
}

std::string_view nomeOperazione(OperazioneFulcra operazione)
{
    switch (operazione) {
    case Op::RiapriLavoro: return "riapriLavoro";
    case Op::NuovoLavoro: return "nuovoLavoro";
    case Op::ApriLavoro: return "apriLavoro";
    case Op::SalvaLavoro: return "salvaLavoro";
    case Op::SalvaLavoroConNome: return "salvaLavoroConNome";
    case Op::Esci: return "esci";
    case Op::Guida: return "guida";
    case Op::InputDatiInSuccessione: return "inputDatiInSuccessione";
    case Op::InputMetodoNormativa: return "inputMetodoNormativa";
    case Op::InputTipologie: return "inputTipologie";
    case Op::InputCondizioni: return "inputCondizioni";
    case Op::DatiCreazLavoro: return "datiCreazLavoro";
    case Op::AggiornaStato: return "aggiornaStato";
    case Op::AssegnaTipologie: return "assegnaTipologie";
    case Op::InputCombinazioni: return "inputCombinazioni";
    case Op::EsportaCombinazioni: return "esportaCombinazioni";
    case Op::ValoriCaratteristici: return "valoriCaratteristici";
    case Op::InputOpzioniRelazione: return "inputOpzioniRelazione";
    case Op::StampaRelazione: return "stampaRelazione";
    case Op::ZippaLavoro: return "zippaLavoro";
    case Op::UnZippaLavoro: return "unZippaLavoro";
    case Op::EliminaLavoro: return "eliminaLavoro";
    case Op::Calcolatrice: return "calcolatrice";
    case Op::ApriEditor: return "apriEditor";
    case Op::ApriDirInst: return "apriDirInst";
    case Op::ApriDirLav: return "apriDirLav";
    case Op::InputOpzioniGenerali: return "inputOpzioniGenerali";
    case Op::InputOpzioniDisegno: return "inputOpzioniDisegno";
    case Op::Ridisegna: return "ridisegna";
    case Op::PersonalizzaBarre: return "personalizzaBarre";
    case Op::ScriviConfigurazione: return "scriviConfigurazione";
    case Op::ImpostaTema: return "impostaTema";
    }
    // As in nomeMenu, any value not named above gives "?".
    return "?";
}
