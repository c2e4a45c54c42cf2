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

#include "base/CartelleProgramma.h"
#include "editors/CombiApplicate.h"
#include "editors/CombinazioniApplicate.h"
#include "editors/GrigliaValoriCaratt.h"
#include "editors/ValoriCaratteristici.h"
#include "jobs/LavoroFulcra.h"
#include "platform/Cp1252.h"
#include "platform/Formato.h"
#include "report/OutComb.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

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
    l.contesto().cartellaLibreria = cartellaRisorse() + "Library/";
    GestTipoCondiz &g = l.modello.tipologie;
    g.eliminaTutti();
    if (g.caricaLibDefault() != 1 || g.isVuota()) {
        std::fprintf(stderr, "No default library %s: build the project first\n", g.percorsoLibDefault().c_str());
        return false;
    }
    return true;
}

FlagCondizioni caricaCondizioni(LavoroFulcra &l, const std::vector<Condizione> &elenco)
{
    GestCondizioni2 &g = l.modello.condizioni;
    g.eliminaTutte();
    FlagCondizioni flag{};
    int id = 0;
    for (const Condizione &c : elenco) {
        auto *k = static_cast<Condizione2 *>(g.getNewPoint());
        k->setId(++id);
        k->setNome(c.nome);
        k->nomeTipo = c.tipo;
        k->descrizione = a1252(c.descrizione);
        k->attiva = 1;
        k->favSfav = c.favSfav;
        k->cambioSegno = c.segno;
        g.insertEl(k);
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
    for (const Condizione2 *c : l.modello.condizioni.condizioni())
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
        griglia.valori("Sollecitazioni trave T1 (kN, kNm, N/mm2)", etichette, n, sezioni, decimali);
    std::string errore;
    if (!scriviFileValoriCaratteristici(l.contesto().cartellaLavoro + kFileValoriCorrenti, valori, &errore)) {
        std::fprintf(stderr, "%s\n", errore.c_str());
        return false;
    }
    const auto applicate = creaCombiApplicate(griglia, l.modello, l.contesto(), n, sezioni, decimali);
    if (!applicate)
        return false;
    // With what they were made from beside them, as the dialog writes them:
    // the report prints only applied combinations of the job as it stands.
    if (!scriviFileCombinazioniApplicate(l.contesto().cartellaLavoro + kFileCombinazioniApplicate,
                                         applicate->contenutoFile(), applicate->origine, &errore)) {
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
    l.contesto().cartellaLavoro = cartella + "/" + nome + ".lav/";
    l.contesto().nomeLavoro = nome;
    std::error_code ec;
    std::filesystem::remove_all(l.contesto().cartellaLavoro, ec);
    std::filesystem::create_directories(l.contesto().cartellaLavoro, ec);
    l.contesto().parametri.normativa = normativa;
    l.contesto().parametri.formulaSismica = formula;
    l.contesto().parametri.metodo = metodo;
    l.contesto().opzioni = OpzioniProgramma{};
    l.contesto().opzioni.numeraPagine = 1;
    auto &fonts = l.contesto().opzioni.fontRelazione;
    if (!font.nome.empty())
        for (FontRelazione &f : fonts)
            f.nome = font.nome;
    if (font.dimensione > 0)
        fonts[FONT_TABELLE].dimensione = fonts[FONT_INTESTAZIONI_TABELLE].dimensione = font.dimensione;
    l.modello.combinazioni.eliminaTutte();
    l.modello.combinazioni.setMetodo(metodo);
}

// The job's report written; its path printed.
bool scriviRelazione(LavoroFulcra &l)
{
    OutComb relazione(l);
    relazione.impostaSoftware("", "Fulcra (esempio)");
    if (relazione.scriviRtf(OutComb::RELAZIONE) != 1)
        return false;
    std::printf("%s\n", relazione.percorsoRelazione(OutComb::RELAZIONE).c_str());
    return true;
}

bool scriviLavoro(const std::string &cartella, const std::string &nome, std::int32_t normativa,
                  std::int32_t formula, std::int32_t metodo, const std::vector<Condizione> &condizioni,
                  const FontEsempio &font)
{
    LavoroFulcra l;
    preparaLavoro(l, cartella, nome, normativa, formula, metodo, font);
    l.contesto().opzioni.righeIntestazione = {"STUDIO TECNICO ING. MARIO ROSSI", "Via Roma 1 - 20100 Milano",
                                   "", a1252("Edificio residenziale a Cantù - Relazione di calcolo")};
    if (!caricaTipi(l))
        return false;
    const FlagCondizioni flag = caricaCondizioni(l, condizioni);
    PassiGenerazione passi;
    passi.str = passi.sismica = true;
    if (metodo == STATI_LIMITE)
        passi.equ = passi.geo = passi.eccezionale = passi.rara = passi.frequente = passi.quasiPermanente =
            passi.sld = true;
    DatiCombiGlob &d = l.modello.combinazioni;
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
    DatiCombiGlob &d = l.modello.combinazioni;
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

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "Usage: %s <folder> [font [size]]\n", argv[0]);
        return 2;
    }
    const std::string cartella = argv[1];
    FontEsempio font;
    font.nome = argc > 2 ? argv[2] : "";
    font.dimensione = argc > 3 ? std::atoi(argv[3]) : 0;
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
    const bool ok = scriviLavoro(cartella, "ntc2018", NTC2018, 7, STATI_LIMITE, ntc, font) &&
                    scriviLavoro(cartella, "dm96-ta", DM96, 0, TENSIONI_AMMISSIBILI, dm96, font) &&
                    scriviLavoro(cartella, "ntc2005", NTC2005, 1, STATI_LIMITE, ntc, font) &&
                    scriviLavoroGrande(cartella, "valori20", 7, 40, 20, 4, font) &&
                    scriviLavoroGrande(cartella, "condizioni32", 32, 200, 6, 2, font) &&
                    scriviLavoroGrande(cartella, "slu2000", 8, 2000, 6, 3, font) &&
                    scriviLavoroGrande(cartella, "condizioni50", 50, 20, 6, 1, font, true);
    return ok ? 0 : 1;
}
