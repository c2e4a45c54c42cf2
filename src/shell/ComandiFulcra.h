#pragma once
// The commands of the main window. Every menu item and tool button carries
// a numeric Tag; each menu has one handler that looks the Tag up here and
// runs the operations found, in order. The table is free of windows, so a
// test can check that every Tag reaches its operation; the window supplies
// the operations (EsecutoreComandi).

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// The handlers: one per menu, plus the theme items and the "in sequence"
// tool button.
enum class MenuFulcra { File, Dati, Elabora, Risultati, Utilita, Opzioni, Temi, InSuccessione };

enum class OperazioneFulcra {
    // File
    RiapriLavoro,       // argument: the recent entry, 1..11
    NuovoLavoro,
    ApriLavoro,
    SalvaLavoro,        // save, then backup and notice after a save that succeeded
    SalvaLavoroConNome,
    Esci,               // closes the main window (the save question runs)
    Guida,              // argument: the help context
    // Data
    InputDatiInSuccessione,
    InputMetodoNormativa,
    InputTipologie,     // the load-type archive, then the seismic types added
    InputCondizioni,
    DatiCreazLavoro,
    AggiornaStato,
    // Elaborate
    AssegnaTipologie,
    InputCombinazioni,  // argument: the editor's unused first argument (1 from the guided sequence)
    EsportaCombinazioni,
    ValoriCaratteristici,
    // Results
    InputOpzioniRelazione, // succeeds on OK
    StampaRelazione,    // argument: which lists the report shows (ListeStampate)
    // Utilities
    ZippaLavoro,
    UnZippaLavoro,
    EliminaLavoro,
    Calcolatrice,
    ApriEditor,
    ApriDirInst,
    ApriDirLav,
    // Options
    InputOpzioniGenerali,
    InputOpzioniDisegno,
    Ridisegna,
    PersonalizzaBarre,
    ScriviConfigurazione,
    ImpostaTema,        // argument: the theme, 0..3
};

// The lists the report of StampaRelazione shows: all six (the report
// command), or only the ultimate (or allowable-stress) and SLD lists (the
// data-to-report sequence). The others stay in the job either way.
enum ListeStampate : int { STAMPA_TUTTE_LE_LISTE = 0, STAMPA_SLU_E_SLD = 1 };

struct PassoComando
{
    OperazioneFulcra operazione;
    int argomento = 0;
    // Runs only when the step before succeeded (the report after OK in
    // its options dialog).
    bool soloSeRiuscito = false;

    bool operator==(const PassoComando &) const = default;
};

// The steps of the item with `tag` in `menu`; nothing when no item of that
// menu carries the Tag. A known item may have no steps (the items that are
// never shown).
std::optional<std::vector<PassoComando>> passiComando(MenuFulcra menu, int tag);

// Every (menu, Tag) pair the table knows, menu by menu in Tag order.
std::vector<std::pair<MenuFulcra, int>> comandiNoti();

// The operation's name, for messages and tests.
std::string_view nomeOperazione(OperazioneFulcra operazione);
std::string_view nomeMenu(MenuFulcra menu);

class EsecutoreComandi
{
public:
    virtual ~EsecutoreComandi() = default;
    // Runs one operation; true when it succeeded (only the report options
    // dialog's answer is looked at).
    virtual bool eseguiOperazione(OperazioneFulcra operazione, int argomento) = 0;
};

// Runs the steps of the item; false (and nothing run) for an unknown Tag.
bool eseguiComando(MenuFulcra menu, int tag, EsecutoreComandi &esecutore);
