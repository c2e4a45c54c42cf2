// The rules of the one-condition input without widgets: the flags each
// load type allows, the checks of OK, and the load-type entries.
#include "LavoroCondizioni.h"
#include "editors/InputCondizione.h"

#include <gtest/gtest.h>

namespace {

// Boxes as a compact text: checked (A/F/S or a) and enabled (+) of active,
// favourable / unfavourable, sign change, and the sign-change caption.
std::string descrivi(const CaselleCondizione &c)
{
    // The order is fixed as active, favourable/unfavourable, sign change, so "A.f.S." reads active
    // and sign change checked, with all three locked.
    std::string s;
    s += c.attiva ? "A" : "a";
    s += c.attivaAbilitata ? "+" : ".";
    s += c.favSfav ? "F" : "f";
    s += c.favSfavAbilitata ? "+" : ".";
    s += c.cambioSegno ? "S" : "s";
    s += c.cambioSegnoAbilitata ? "+" : ".";
    // The captions are printed as plain decimal integers and compared as such.
    s += " " + std::to_string(c.testoFavSfav) + " " + std::to_string(c.testoCambioSegno);
    return s;
}

CaselleCondizione caselle(bool attiva, bool favSfav, bool cambioSegno)
{
    CaselleCondizione c;
    c.attiva = attiva;
    c.favSfav = favSfav;
    c.cambioSegno = cambioSegno;
    // Start from locked boxes, so that what the rules free shows.
    c.attivaAbilitata = c.favSfavAbilitata = c.cambioSegnoAbilitata = false;
    return c;
}

} // namespace

TEST(InputCondizione, TheFlagsFollowTheLoadType)
{
    // cambiato separates a type just chosen from one only shown; metodo 0 is the
    // allowable-stresses case and 1 limit states, as the rows' names show.
    struct Caso
    {
        const char *nome;
        std::int32_t tipo;
        bool cambiato;
        std::int32_t metodo, formula;
        bool torsione;
        CaselleCondizione prima;
        std::string atteso;
    };
    const Caso casi[] = {
        // Any other type frees every box; the sign change goes with a new choice.
        {"G1 chosen", CARICO_PP, true, 1, 7, false, caselle(false, false, true), "a+f+s+ 20385 20386"},
        {"G1 shown", CARICO_PP, false, 1, 7, false, caselle(false, true, true), "a+F+S+ 20385 20386"},
        {"variable chosen", CARICO_VAR, true, 1, 7, false, caselle(true, true, true), "A+F+s+ 20385 20386"},
        {"no type", CARICO_NON_DEFINITO, true, 1, 7, false, caselle(true, true, true), "A+F+s+ 20385 20386"},
        // A seismic type never takes the favourable factor.
        {"Ex chosen", CARICO_EX, true, 1, 7, false, caselle(false, true, false), "a+f.S+ 20385 20388"},
        {"Ex shown keeps the sign change", CARICO_EX, false, 1, 7, false, caselle(true, true, false),
         "A+f.s+ 20385 20388"},
        {"Ey chosen", CARICO_EY, true, 0, 0, false, caselle(true, false, false), "A+f.S+ 20385 20388"},
        // Ez is forced with allowable stresses or formula 0.
        {"Ez, allowable stresses", CARICO_EZ, true, 0, 7, true, caselle(false, true, false), "A.f.S. 20385 20388"},
        {"Ez, formula 0", CARICO_EZ, false, 1, 0, true, caselle(false, true, false), "A.f.S. 20385 20388"},
        {"Ez, limit states", CARICO_EZ, true, 1, 1, false, caselle(false, true, false), "a+f.S+ 20385 20388"},
        // Etx and Ety are forced without the torsion option.
        {"Etx without torsion", CARICO_ETX, false, 1, 7, false, caselle(false, true, false), "A.f.S. 20385 20388"},
        {"Ety without torsion", CARICO_ETY, true, 1, 7, false, caselle(false, true, false), "A.f.S. 20385 20388"},
        {"Etx with torsion", CARICO_ETX, true, 1, 7, true, caselle(false, true, false), "a+f.S+ 20385 20388"},
        {"Ety with torsion, shown", CARICO_ETY, false, 1, 7, true, caselle(true, true, false),
         "A+f.s+ 20385 20388"},
    };
    // Each case starts from its own copy of prima, so no state carries between rows.
    for (const Caso &c : casi) {
        CaselleCondizione k = c.prima;
        // Trace of "Ex chosen": from a, F, s the seismic type unchecks and locks the favourable
        // box and checks the sign change, giving "a+f.S+", and the second caption turns from 20386
        // to 20388.
        aggiornaCaselle(k, c.tipo, c.cambiato, c.metodo, c.formula, c.torsione);
        EXPECT_EQ(descrivi(k), c.atteso) << c.nome;
    }
}

TEST(InputCondizione, APlainTypeAfterAForcedOneFreesTheBoxes)
{
    CaselleCondizione k;
    // Ez with metodo 0 forces active and sign change and locks every box.
    aggiornaCaselle(k, CARICO_EZ, true, 0, 7, false);
    EXPECT_EQ(descrivi(k), "A.f.S. 20385 20388");
    // A plain type frees the boxes and, being a new choice, clears the sign change, giving "s+";
    // the second caption goes back to 20386.
    aggiornaCaselle(k, CARICO_PERM, true, 0, 7, false);
    // The favourable box stays as the seismic type left it, now free.
    EXPECT_EQ(descrivi(k), "A+f+s+ 20385 20386");
}

TEST(InputCondizione, OkChecksTheNameAndTheDescription)
{
    struct Caso
    {
        const char *nome;
        std::string nomeDigitato, descrizioneDigitata;
        int rigaModificata;
        CampoInputCondizione campo;
        std::string messaggio;
    };
    const std::string esiste = "Il nome della condizione esiste già";
    const std::string non1252 = "Il testo contiene caratteri che non possono essere memorizzati (codifica Windows-1252).";
    const Caso casi[] = {
        {"new", "Vento_1 x", "Vento da nord", 0, CampoInputCondizione::Nessuno, ""},
        {"empty", "", "", 0, CampoInputCondizione::Nome, "E' necessario inserire il nome."},
        {"same name, other case", "neve", "", 0, CampoInputCondizione::Nome, esiste},
        {"name of another row", "NEVE", "", 1, CampoInputCondizione::Nome, esiste},
        {"own name kept", "Neve", "", 2, CampoInputCondizione::Nessuno, ""},
        {"own name, other case", "NEVE", "", 2, CampoInputCondizione::Nessuno, ""},
        // Every name the record holds is a name.
        {"a hyphen", "G2-tamponature", "", 0, CampoInputCondizione::Nessuno, ""},
        {"points", "Q.cat.B", "", 0, CampoInputCondizione::Nessuno, ""},
        {"an accent", "Città", "", 0, CampoInputCondizione::Nessuno, ""},
        {"signs", "Q(k)+ψ?", "", 0, CampoInputCondizione::Nome, non1252},
        {"signs 1252 holds", "Q(k)+€/2; 30%", "", 0, CampoInputCondizione::Nessuno, ""},
        {"an old name changed", "G1-kk", "", 3, CampoInputCondizione::Nessuno, ""},
        {"another row's name with other characters", "g1-K", "", 0, CampoInputCondizione::Nome, esiste},
        // What the record cannot hold is refused, saying why.
        {"a character 1252 cannot hold", "Carico \xE6\xBC\xA2", "", 0, CampoInputCondizione::Nome, non1252},
        {"a NUL", std::string("G\0x", 3), "", 0, CampoInputCondizione::Nome,
         "Il nome contiene un carattere nullo, che non può essere memorizzato."},
        {"name too long", std::string(30, 'a'), "", 0, CampoInputCondizione::Nome,
         "Il testo è troppo lungo: al massimo 29 caratteri."},
        {"name of 29", std::string(29, 'a'), "", 0, CampoInputCondizione::Nessuno, ""},
        {"29 accented letters are 29 bytes", [] {
             // Each "à" is one byte once converted to Windows-1252, so twenty-nine of them fit the
             // 29-character limit.
             std::string t;
             for (int i = 0; i < 29; ++i)
                 t += "à";
             return t;
         }(), "", 0, CampoInputCondizione::Nessuno, ""},
        {"description that 1252 cannot hold", "Q", "Carico \xE6\xBC\xA2", 0, CampoInputCondizione::Descrizione,
         non1252},
        {"description too long", "Q", std::string(51, 'd'), 0, CampoInputCondizione::Descrizione,
         "Il testo è troppo lungo: al massimo 50 caratteri."},
        {"description of 50", "Q", std::string(50, 'd'), 0, CampoInputCondizione::Nessuno, ""},
    };
    for (const Caso &c : casi) {
        LavoroCondizioni l;
        GrigliaCondizioni g;
        // The rows Pp, Neve and G1-k sit at rows 1 to 3; rigaModificata names the row being
        // edited, 0 for a new one, and that row's own name is no clash.
        for (const char *n : {"Pp", "Neve", "G1-k"}) {
            RigaCondizione r;
            r.nome = n;
            g.aggiungi(r, false, 1);
        }
        // Outputs preset to "?"; the table checks only the returned field and the message.
        std::string nome = "?", descrizione = "?";
        // Returns the field at fault, or Nessuno; names clash regardless of case, so "neve" hits
        // Neve and "g1-K" hits G1-k, while "G1-kk" clashes with nothing.
        EXPECT_EQ(controllaInputCondizione(c.nomeDigitato, c.descrizioneDigitata, g, c.rigaModificata, nome,
                                           descrizione),
                  c.campo)
            << c.nome;
        // On success no message is recorded; on failure exactly one, titled "Errore".
        if (c.messaggio.empty()) {
            EXPECT_TRUE(l.msg.messaggi.empty()) << c.nome;
        } else {
            ASSERT_EQ(l.msg.messaggi.size(), 1u) << c.nome;
            EXPECT_EQ(l.msg.messaggi[0].testo, c.messaggio) << c.nome;
            EXPECT_EQ(l.msg.messaggi[0].titolo, "Errore") << c.nome;
        }
    }
    // The name as the record keeps it.
    LavoroCondizioni l;
    GrigliaCondizioni g;
    std::string nome, descrizione;
    // An empty grid has no name to clash with; the name comes back converted.
    EXPECT_EQ(controllaInputCondizione("Città €", "", g, 0, nome, descrizione), CampoInputCondizione::Nessuno);
    // "à" and "€" come back as their single Windows-1252 bytes.
    EXPECT_EQ(nome, "Citt\xE0 \x80");
}

TEST(InputCondizione, TextsComeBackAsWindows1252)
{
    LavoroCondizioni l;
    GrigliaCondizioni g;
    std::string nome, descrizione;
    EXPECT_EQ(controllaInputCondizione("Qneve", "Neve a quota è 1000 m (€)", g, 0, nome, descrizione),
              CampoInputCondizione::Nessuno);
    EXPECT_EQ(nome, "Qneve");
    // The description is converted the same way as the name.
    EXPECT_EQ(descrizione, "Neve a quota \xE8 1000 m (\x80)");
    // A description of 50 characters outside ASCII is 50 bytes: it fits.
    std::string accentate;
    for (int i = 0; i < 50; ++i)
        accentate += "è";
    // Fifty "è" fit the 50 limit since each is one byte after conversion.
    EXPECT_EQ(controllaInputCondizione("Q", accentate, g, 0, nome, descrizione), CampoInputCondizione::Nessuno);
    EXPECT_EQ(descrizione, std::string(50, '\xE8'));
}

TEST(InputCondizione, LoadTypeEntries)
{
    LavoroCondizioni l;
    // Entry i is the type at position i + 1.
    EXPECT_EQ(tipoDiVoce(l.m.tipologie, 0)->nome(), "G1");
    EXPECT_EQ(tipoDiVoce(l.m.tipologie, 7)->nome(), "Ety");
    EXPECT_EQ(tipoDiVoce(l.m.tipologie, 8), nullptr);
    EXPECT_EQ(tipoDiVoce(l.m.tipologie, -1), nullptr);
    // Names match regardless of case: "qab" is entry 2; an unknown name falls back to entry 0.
    EXPECT_EQ(voceDiTipo(l.m.tipologie, "qab"), 2);
    EXPECT_EQ(voceDiTipo(l.m.tipologie, "Not Assigned"), 0);
    // Entries follow the list order even when the IDs do not.
    l.m.tipologie.spostaGiu(1);
    l.m.tipologie.eliminaNome("G2");
    EXPECT_EQ(tipoDiVoce(l.m.tipologie, 0)->nome(), "G1");
    EXPECT_EQ(voceDiTipo(l.m.tipologie, "Qab"), 1);
}

TEST(InputCondizione, ValuesOfNewAndChangedConditions)
{
    LavoroCondizioni l;
    // A new condition starts blank on the first type entry, active, with the favourable box
    // checked, no sign change, at position 1.
    const DatiInputCondizione nuova = datiNuovaCondizione();
    EXPECT_EQ(nuova.nome, "");
    EXPECT_EQ(nuova.descrizione, "");
    EXPECT_EQ(nuova.voceTipo, 0);
    EXPECT_TRUE(nuova.attiva);
    EXPECT_TRUE(nuova.favSfav);
    EXPECT_FALSE(nuova.cambioSegno);
    EXPECT_EQ(nuova.posizione, 1);

    RigaCondizione r;
    r.nome = "SismaZ";
    r.nomeTipo = "EZ";
    r.descrizione = "Verticale";
    r.attiva = false;
    r.favSfav = false;
    r.cambioSegno = true;
    // The row's "EZ" matches the Ez type regardless of case, at entry 5.
    const DatiInputCondizione d = datiDaRiga(r, l.m.tipologie);
    EXPECT_EQ(d.nome, "SismaZ");
    EXPECT_EQ(d.descrizione, "Verticale");
    EXPECT_EQ(d.voceTipo, 5);
    EXPECT_FALSE(d.attiva);
    EXPECT_FALSE(d.favSfav);
    EXPECT_TRUE(d.cambioSegno);
    // Back into a row: the chosen type's own name and description.
    const RigaCondizione indietro = rigaDaDati(d, l.m.tipologie, true);
    EXPECT_EQ(indietro.nomeTipo, "Ez");
    EXPECT_EQ(indietro.descrTipo, "Sisma Z");
    // A row whose type is unknown starts on the first entry.
    r.nomeTipo = "Not Assigned";
    EXPECT_EQ(datiDaRiga(r, l.m.tipologie).voceTipo, 0);
}
