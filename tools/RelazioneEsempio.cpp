// Writes the calculation reports ("Relaz.rtf") of two sample jobs, for a
// developer to look at them as a client will (tools/anteprima-relazione.sh
// converts them with LibreOffice Writer and renders their pages):
//  - "ntc2018": NTC 2018 at limit states, seven load conditions, every list
//    generated, characteristic values in three sections with their applied
//    combinations, page numbers on;
//  - "dm96-ta": D.M. 1996 at allowable stresses, same sections;
//  - "ntc2005": NTC 2005 at limit states (the widest load-type table),
//    same sections;
//  - three large jobs at NTC 2018, their combinations made by hand:
//    "valori20" (20 values per section in 4 sections), "condizioni32" (32
//    conditions, 200 SLU combinations) and "slu2000" (about 2,000 SLU
//    combinations, 6 values in 3 sections, applied), "condizioni50" (50
//    conditions whose descriptions take one to four lines).
// Both take their load types from the default library (NTC 2018 factors),
// as a new job does.
// Usage: RelazioneEsempio <folder> [font [size]]
// The jobs' work folders "<folder>/<job>.lav/" are made anew; a font name
// given replaces the four report fonts (to see the tables in a wider font
// than Times New Roman), a size in points that of the tables' texts and
// headings (empty font: the default one).
//
//   RelazioneEsempio <folder> --verifica
// writes the reports tools/verifica-relazione.sh checks, one job each
// (printing the path of each "Relaz.rtf"): the seven-condition job under
// every code and method the program offers, with the table fonts Arial,
// Times New Roman and Courier New from 8 to 14 pt; and the NTC 2018 job
// with a characteristic-values title of 999 characters at titles of 12 and
// 20 pt.
//   RelazioneEsempio <folder> --stima <SLU combinations> [font size]
// writes the large job of so many SLU combinations (and a tenth as many in
// every other list, eight conditions, six values in three sections,
// applied), every report font at the size given (default: the options'),
// and prints the size the program announces before writing it beside the
// size of the file and the pages the writer counted.

#include "base/CartelleProgramma.h"
#include "editors/CombiApplicate.h"
#include "editors/CombinazioniApplicate.h"
#include "editors/GrigliaValoriCaratt.h"
#include "editors/ValoriCaratteristici.h"
#include "jobs/LavoroFulcra.h"
#include "platform/Cp1252.h"
#include "platform/Formato.h"
#include "base/Messaggi.h"
#include "report/FileRtf.h"
#include "report/OutComb.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// How the reports of a run differ from the sample's: fonts of the tables,
// of the titles or of everything, and the characteristic values' title.
struct Variante
{
    std::string font;        // every report font
    std::string fontTabelle; // table text and headers
    int dimensioneTabelle = 0;
    int dimensioneTitoli = 0;
    int dimensioneTutti = 0;
    std::string titoloValori = "Sollecitazioni trave T1 (kN, kNm, N/mm2)";
};
Variante g_variante;

std::string a1252(const char *utf8)
{
    std::string out;
    utf8ToCp1252(utf8, out);
    return out;
}

struct Condizione
{
    const char *nome;
    const char *tipo;
    const char *descrizione;
    bool favSfav, segno;
};

// The load types of a new job: the default library, read where the build
// lays it out (its share folder).
bool caricaTipi(LavoroFulcra &l)
{
    l.contesto().impostaCartellaLibreria(cartellaRisorse() + "Library/");
    GestTipoCondiz &g = l.modello().tipologie;
    g.eliminaTutti();
    if (g.caricaLibDefault() != 1 || g.isVuota()) {
        std::fprintf(stderr, "No default library %s: build the project first\n", g.percorsoLibDefault().c_str());
        return false;
    }
    return true;
}

FlagCondizioni caricaCondizioni(LavoroFulcra &l, const std::vector<Condizione> &elenco)
{
    GestCondizioni2 &g = l.modello().condizioni;
    g.eliminaTutte();
    FlagCondizioni flag{};
    int id = 0;
    for (const Condizione &c : elenco) {
        auto k = g.nuovaCondizione();
        k->setId(++id);
        k->setNome(c.nome);
        k->nomeTipo = c.tipo;
        k->descrizione = a1252(c.descrizione);
        k->attiva = 1;
        k->favSfav = c.favSfav;
        k->cambioSegno = c.segno;
        g.insertEl(std::move(k));
        flag[std::size_t(id - 1)] = {1, std::uint8_t(c.favSfav), std::uint8_t(c.segno)};
    }
    g.assegnaTipologie();
    return flag;
}

// Characteristic values of S sections (plausible internal forces of a
// beam), "current.krt", and the job's lists applied to them,
// "combapplicate.int".
bool scriviValori(LavoroFulcra &l, int sezioni, int n = 6)
{
    const int decimali = 2;
    std::string etichette = "N \xA5t \xA5s Mx My Mt"; // Windows-1252, with the Symbol escape
    for (int j = 6; j < n; ++j)
        etichette += formatta(" V%d", j + 1);
    std::vector<std::string> nomi;
    for (const Condizione2 *c : l.modello().condizioni.condizioni())
        nomi.push_back(cp1252ToUtf8(c->nome()));
    GrigliaValoriCaratt griglia(nomi);
    griglia.costruisciGriglia(n, sezioni, cp1252ToUtf8(etichette));
    for (int s = 0; s < sezioni; ++s)
        for (int c = 1; c <= griglia.numCondizioni(); ++c)
            for (int j = 0; j < n; ++j) {
                const double v =
                    std::round((1000.0 + 250.0 * s) * (j >= 6 ? 180.0 : 1.0) * std::sin(1.0 + c * 0.7 + j * 1.3) * 100) /
                    100;
                griglia.scriviNumero(griglia.riga(s, c), j + 2, v, decimali);
            }
    const ValoriCaratteristici valori =
        griglia.valori(a1252(g_variante.titoloValori.c_str()), etichette, n, sezioni, decimali);
    std::string errore;
    if (!scriviFileValoriCaratteristici(l.contesto().cartellaLavoro() + kFileValoriCorrenti, valori, &errore)) {
        std::fprintf(stderr, "%s\n", errore.c_str());
        return false;
    }
    const auto applicate = creaCombiApplicate(griglia, l.modello(), l.contesto(), n, sezioni, decimali);
    if (!applicate)
        return false;
    // With what they were made from beside them, as the dialog writes them:
    // the report prints only applied combinations of the job as it stands.
    if (!scriviFileCombinazioniApplicate(l.contesto().cartellaLavoro() + kFileCombinazioniApplicate,
                                         applicate->contenutoFile(), applicate->origine(), &errore)) {
        std::fprintf(stderr, "%s\n", errore.c_str());
        return false;
    }
    return true;
}

// The report fonts of the sample jobs: every font `nome` if given, the
// tables' at `dimensione` points if given (0: as the options say).
struct FontEsempio
{
    std::string nome;
    int dimensione = 0;
};

// An empty job in `cartella`/`nome`.lav/ with these parameters, the
// report's default options (page numbers on, the fonts of `font`).
void preparaLavoro(LavoroFulcra &l, const std::string &cartella, const std::string &nome, std::int32_t normativa,
                   std::int32_t formula, std::int32_t metodo, const FontEsempio &font)
{
    l.contesto().impostaCartellaLavoro(cartella + "/" + nome + ".lav/");
    l.contesto().impostaNomeLavoro(nome);
    std::error_code ec;
    std::filesystem::remove_all(l.contesto().cartellaLavoro(), ec);
    std::filesystem::create_directories(l.contesto().cartellaLavoro(), ec);
    {
        ParametriLavoro nuoviParametri = l.contesto().parametri();
        nuoviParametri.normativa = normativa;
        nuoviParametri.formulaSismica = formula;
        nuoviParametri.metodo = metodo;
        l.contesto().impostaParametri(nuoviParametri);
    }
    OpzioniProgramma opzioni;
    opzioni.numeraPagine = 1;
    auto &f = opzioni.fontRelazione;
    for (FontRelazione &k : f) {
        if (!font.nome.empty())
            k.nome = font.nome;
        if (g_variante.dimensioneTutti > 0)
            k.dimensione = g_variante.dimensioneTutti;
    }
    for (RuoloFont r : {FONT_TABELLE, FONT_INTESTAZIONI_TABELLE}) {
        if (font.dimensione > 0)
            f[r].dimensione = font.dimensione;
        if (!g_variante.fontTabelle.empty())
            f[r].nome = g_variante.fontTabelle;
        if (g_variante.dimensioneTabelle > 0)
            f[r].dimensione = g_variante.dimensioneTabelle;
    }
    if (g_variante.dimensioneTitoli > 0)
        f[FONT_TITOLI].dimensione = g_variante.dimensioneTitoli;
    l.contesto().impostaOpzioni(opzioni);
    l.modello().combinazioni.eliminaTutte();
    l.modello().combinazioni.setMetodo(metodo);
}

// Answers Yes to the question on the report's size.
class RispondeSi : public InterfacciaMessaggi
{
public:
    int mostraBox(const std::string &, const std::string &, unsigned) override { return IDYES; }
    void mostraSegnalazione(int, const std::string &testo) override { std::fprintf(stderr, "%s\n", testo.c_str()); }
};

bool g_stima = false;

// The job's report written; its path printed (with the estimate beside
// what was written, for --stima).
bool scriviRelazione(LavoroFulcra &l)
{
    OutComb relazione(l);
    relazione.impostaSoftware("", "Fulcra (esempio)");
    const std::string percorso = relazione.percorsoRelazione(OutComb::RELAZIONE);
    if (!g_stima) {
        if (relazione.scriviRtf(OutComb::RELAZIONE) != 1)
            return false;
        std::printf("%s\n", percorso.c_str());
        return true;
    }
    using Orologio = std::chrono::steady_clock;
    const auto inizio = Orologio::now();
    auto secondi = [&] { return std::chrono::duration<double>(Orologio::now() - inizio).count(); };
    const OutComb::StimaRelazione stima = relazione.stimaRelazione();
    const double secondiStima = secondi();
    FileRtf rtf(l.contesto().opzioni(), percorso);
    rtf.impostaSoftware("", "Fulcra (esempio)");
    rtf.avviaScrittura();
    relazione.componi(rtf);
    if (rtf.salvaFile() != 1)
        return false;
    const double secondiScrittura = secondi() - secondiStima;
    const FileRtf::Dimensioni d = rtf.dimensioni();
    std::printf("%s\n  announced %ld pages, %llu bytes (in %.2f s); written %llu bytes (in %.2f s), "
                "the writer counted %ld pages\n",
                percorso.c_str(), stima.pagine, static_cast<unsigned long long>(stima.byte), secondiStima,
                static_cast<unsigned long long>(d.byte), secondiScrittura, d.pagine);
    return true;
}

bool scriviLavoro(const std::string &cartella, const std::string &nome, std::int32_t normativa,
                  std::int32_t formula, std::int32_t metodo, const std::vector<Condizione> &condizioni,
                  const FontEsempio &font)
{
    LavoroFulcra l;
    preparaLavoro(l, cartella, nome, normativa, formula, metodo, font);
    OpzioniProgramma opzioni = l.contesto().opzioni();
    opzioni.righeIntestazione = {"STUDIO TECNICO ING. MARIO ROSSI", "Via Roma 1 - 20100 Milano",
                                "", a1252("Edificio residenziale a Cantù - Relazione di calcolo")};
    l.contesto().impostaOpzioni(opzioni);
    if (!caricaTipi(l))
        return false;
    const FlagCondizioni flag = caricaCondizioni(l, condizioni);
    PassiGenerazione passi;
    passi.str = passi.sismica = true;
    if (metodo == STATI_LIMITE)
        passi.equ = passi.geo = passi.eccezionale = passi.rara = passi.frequente = passi.quasiPermanente =
            passi.sld = true;
    DatiCombiGlob &d = l.modello().combinazioni;
    std::int32_t eliminate = 0;
    d.generaCombinazioniAuto(flag, matriceTutteContemporanee(), 1.0, passi, eliminate, d.slu(), d.rara(),
                             d.quasiPermanente(), d.frequente(), d.sld(), d.eccezionale());
    if (!scriviValori(l, 3))
        return false;

    return scriviRelazione(l);
}

// A large job: `numeroCondizioni` conditions (permanent and variable in
// turn), `slu` SLU combinations and a tenth as many in each other list,
// their coefficients made by hand; values of n per section in `sezioni`
// sections, applied.
bool scriviLavoroGrande(const std::string &cartella, const std::string &nome, int numeroCondizioni, int slu,
                        int n, int sezioni, const FontEsempio &font, bool descrizioniLunghe = false)
{
    LavoroFulcra l;
    preparaLavoro(l, cartella, nome, NTC2018, 7, STATI_LIMITE, font);
    if (!caricaTipi(l))
        return false;
    static const char *const tipi[] = {"G1", "G2", "Qab", "Qn1", "Qve"};
    std::vector<std::string> nomi;
    std::vector<Condizione> condizioni;
    for (int c = 0; c < numeroCondizioni; ++c)
        nomi.push_back(formatta("Cond%02d", c + 1));
    // Long descriptions wrap onto one to four lines.
    std::vector<std::string> descrizioni;
    for (int c = 0; c < numeroCondizioni; ++c) {
        std::string d = "Condizione di carico";
        if (descrizioniLunghe)
            for (int k = 0; k < c % 4; ++k)
                d += " con sovraccarichi permanenti portati, tramezzi, impianti e finiture dei piani";
        descrizioni.push_back(d);
    }
    for (int c = 0; c < numeroCondizioni; ++c)
        condizioni.push_back({nomi[std::size_t(c)].c_str(), tipi[c % 5], descrizioni[std::size_t(c)].c_str(),
                              c % 5 < 2, false});
    caricaCondizioni(l, condizioni);
    DatiCombiGlob &d = l.modello().combinazioni;
    for (int lista = 0; lista < DatiCombiGlob::kNumeroListe; ++lista) {
        GestCombinazioni2 &g = d.lista(lista);
        const int conta = lista == DatiCombiGlob::SLU ? slu : std::max(slu / 10, 1);
        for (int k = 1; k <= conta; ++k) {
            const int x = g.inserisci(k);
            for (int c = 0; c < numeroCondizioni; ++c)
                g.setCoeff(x, c, c % 5 < 2 ? (k % 2 ? 1.3 : 1.0) : ((k + c) % 4 == 0 ? 1.5 : (k + c) % 4 == 1 ? -1.05 : 0.0));
        }
    }
    if (!scriviValori(l, sezioni, n))
        return false;
    return scriviRelazione(l);
}

} // namespace

// The reports that tools/verifica-relazione.sh checks.
bool scriviVerifica(const std::string &cartella, const std::vector<Condizione> &ntc,
                    const std::vector<Condizione> &dm96)
{
    struct Scelta
    {
        const char *nome;
        std::int32_t normativa, formula, metodo;
    };
    const Scelta scelte[] = {
        {"ntc2018", NTC2018, 7, STATI_LIMITE}, {"ntc2008", NTC2008, 2, STATI_LIMITE},
        {"ntc2005", NTC2005, 1, STATI_LIMITE}, {"dm96", DM96, 0, STATI_LIMITE},
        {"dm96-ord", DM96, 1, STATI_LIMITE},   {"dm96-ta", DM96, 0, TENSIONI_AMMISSIBILI},
    };
    const std::pair<const char *, const char *> fonts[] = {
        {"arial", "Arial"}, {"times", "Times New Roman"}, {"courier", "Courier New"}};
    for (const Scelta &s : scelte)
        for (const auto &[breve, font] : fonts)
            for (int dimensione = 8; dimensione <= 14; ++dimensione) {
                g_variante = Variante{};
                g_variante.fontTabelle = font;
                g_variante.dimensioneTabelle = dimensione;
                const auto &condizioni = s.metodo == STATI_LIMITE && s.normativa != DM96 ? ntc : dm96;
                if (!scriviLavoro(cartella, formatta("%s-%s-%d", s.nome, breve, dimensione), s.normativa, s.formula,
                                  s.metodo, condizioni, {}))
                    return false;
            }
    // A title of 999 characters (the most "current.krt" holds).
    std::string titolo;
    for (int k = 1; titolo.size() < 999; ++k)
        titolo += formatta("Sollecitazioni della trave T%d del telaio di facciata (kN, kNm, N/mm2); ", k);
    titolo.resize(999);
    while (titolo.back() == ' ')
        titolo.back() = '.';
    for (int dimensione : {12, 20}) {
        g_variante = Variante{};
        g_variante.dimensioneTitoli = dimensione;
        g_variante.titoloValori = titolo;
        if (!scriviLavoro(cartella, formatta("titolo999-%d", dimensione), NTC2018, 7, STATI_LIMITE, ntc, {}))
            return false;
    }
    return true;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "Usage: %s <folder> [font [size] | --verifica | --stima <SLU> [size]]\n", argv[0]);
        return 2;
    }
    const std::string cartella = argv[1];
    const std::string opzione = argc > 2 ? argv[2] : "";
    RispondeSi risposte;
    impostaInterfacciaMessaggi(&risposte);
    if (opzione == "--stima" && argc > 3) {
        g_stima = true;
        const int slu = std::atoi(argv[3]);
        g_variante.dimensioneTutti = argc > 4 ? std::atoi(argv[4]) : 0;
        const std::string nome =
            formatta("slu%d", slu) + (g_variante.dimensioneTutti ? formatta("-%dpt", g_variante.dimensioneTutti) : "");
        return scriviLavoroGrande(cartella, nome, 8, slu, 6, 3, {}) ? 0 : 1;
    }
    FontEsempio font;
    if (opzione.rfind("--", 0) != 0) {
        font.nome = opzione;
        font.dimensione = argc > 3 ? std::atoi(argv[3]) : 0;
    }
    const std::vector<Condizione> ntc = {
        {"G1", "G1", "Peso proprio travi e pilastri", true, false},
        {"G2", "G2", "Solai, massetti, tramezzi e tamponamenti", true, false},
        {"Qab", "Qab", "Sovraccarico accidentale degli alloggi", false, false},
        {"Neve", "Qn1", "Neve sulla copertura", false, false},
        {"VentoX", "Qve", "Vento in direzione X", false, true},
        {"SismaX", "Ex", "Sisma in direzione X (analisi lineare)", false, true},
        {"SismaY", "Ey", "Sisma in direzione Y (analisi lineare)", false, true},
    };
    const std::vector<Condizione> dm96 = {
        {"G1", "G1", "Peso proprio travi e pilastri", true, false},
        {"G2", "G2", "Solai, massetti, tramezzi e tamponamenti", true, false},
        {"Qab", "Qab", "Sovraccarico accidentale degli alloggi", false, false},
        {"Neve", "Qn1", "Neve sulla copertura", false, false},
        {"VentoX", "Qve", "Vento in direzione X", false, true},
        {"SismaX", "Ex", "Sisma in direzione X", false, true},
    };
    if (opzione == "--verifica")
        return scriviVerifica(cartella, ntc, dm96) ? 0 : 1;
    const bool ok = scriviLavoro(cartella, "ntc2018", NTC2018, 7, STATI_LIMITE, ntc, font) &&
                    scriviLavoro(cartella, "dm96-ta", DM96, 0, TENSIONI_AMMISSIBILI, dm96, font) &&
                    scriviLavoro(cartella, "ntc2005", NTC2005, 1, STATI_LIMITE, ntc, font) &&
                    scriviLavoroGrande(cartella, "valori20", 7, 40, 20, 4, font) &&
                    scriviLavoroGrande(cartella, "condizioni32", 32, 200, 6, 2, font) &&
                    scriviLavoroGrande(cartella, "slu2000", 8, 2000, 6, 3, font) &&
                    scriviLavoroGrande(cartella, "condizioni50", 50, 20, 6, 1, font, true);
    return ok ? 0 : 1;
}
