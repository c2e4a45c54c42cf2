// The bytes of the report file of a few sample jobs, pinned as their size
// and a 64-bit FNV-1a checksum: how the report is composed and written may
// be made faster, the file it writes stays the same byte for byte. The
// jobs cover the coefficient tables of every list (one, nineteen, twenty
// and more combinations, zeros, negative zeros, wide numbers, names that
// are not ASCII or hold the escape), the characteristic values in blocks
// of columns and the applied combinations, in the default fonts, in a
// bold Arial and in a large Courier, with table colours and without
// centring. The values were taken from the files the program wrote before
// its report writer was made to stream its large tables.
#include "editors/CombinazioniApplicate.h"
#include "editors/ValoriCaratteristici.h"
#include "jobs/LavoroFulcra.h"
#include "report/OutComb.h"
#include "support/CampiBinari.h"
#include "support/CartellaTemporanea.h"
#include "support/InterfacciaLavoroFinta.h"
#include "support/MessaggiRegistrati.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sys/stat.h>

namespace {

std::uint64_t fnv1a(std::string_view b)
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : b) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

// A value that varies with its indices, with zeros, negatives and some
// wide numbers among them.
double valore(int a, int b, int c)
{
    const int k = (a * 31 + b * 17 + c * 7) % 23;
    if (k == 0)
        return 0.0;
    if (k == 1)
        return -0.0;
    if (k == 2)
        return -0.0004;
    if (k == 3)
        return 12345.678;
    return (k - 11) * 0.37 + (k % 3) * 0.125;
}

struct Condizione
{
    const char *nome; // Windows-1252
    const char *tipo;
};

struct Caso
{
    const char *nome;
    std::int32_t normativa, formula, metodo;
    // Combinations of each list, in the order of DatiCombiGlob::Lista.
    std::array<int, DatiCombiGlob::kNumeroListe> combinazioni;
    std::vector<Condizione> condizioni;
    int valori, sezioni; // characteristic values: n, S (0: none)
    std::function<void(OpzioniProgramma &)> opzioni;
    std::uint64_t dimensione, checksum;
};

// The job of a case in a temporary work folder, its report written.
std::string relazione(const Caso &caso)
{
    CartellaTemporanea dir;
    MessaggiRegistrati msg;
    InterfacciaLavoroFinta finestre;
    LavoroFulcra l{&finestre};
    OutComb out{l};
    l.contesto().impostaCartellaLavoro(dir.file("esempio.lav/"));
    ::mkdir(l.contesto().cartellaLavoro().c_str(), 0755);
    l.contesto().impostaNomeLavoro(caso.nome);
    {
        ParametriLavoro nuoviParametri = l.contesto().parametri();
        nuoviParametri.normativa = caso.normativa;
        nuoviParametri.formulaSismica = caso.formula;
        nuoviParametri.metodo = caso.metodo;
        l.contesto().impostaParametri(nuoviParametri);
    }
    l.contesto().impostaOpzioni(OpzioniProgramma{});
    {
        OpzioniProgramma nuoveOpzioni = l.contesto().opzioni();
        nuoveOpzioni.righeIntestazione = {"STUDIO TECNICO", "Via Roma 1", "", "Progetto di una villa a Cant\xF9"};
        nuoveOpzioni.coeffTorsione = 1;
        l.contesto().impostaOpzioni(nuoveOpzioni);
    }
    if (caso.opzioni) {
        OpzioniProgramma o = l.contesto().opzioni();
        caso.opzioni(o);
        l.contesto().impostaOpzioni(o);
    }

    l.modello().tipologie.eliminaTutti();
    l.modello().condizioni.eliminaTutte();
    l.modello().combinazioni.eliminaTutte();
    l.modello().combinazioni.setMetodo(caso.metodo);
    struct Tipo
    {
        const char *nome;
        std::int32_t tipo;
    };
    for (const Tipo &t : {Tipo{"Pp", CARICO_PP}, Tipo{"Perm", CARICO_PERM}, Tipo{"Qab", CARICO_VAR},
                          Tipo{"Neve", CARICO_VAR}, Tipo{"Sx", CARICO_EX}, Tipo{"Sy", CARICO_EY},
                          Tipo{"Sz", CARICO_EZ}, Tipo{"Tx", CARICO_ETX}, Tipo{"Ty", CARICO_ETY}}) {
        auto x = l.modello().tipologie.nuovoTipo();
        x->setId(l.modello().tipologie.primoIDLibero());
        x->setNome(t.nome);
        x->descrizione = std::string("Azioni ") + t.nome + " sulla struttura in elevazione";
        x->tipo = t.tipo;
        x->sottoTipo = t.tipo == CARICO_VAR ? VAR_NEVE : 0;
        x->gammaSfavStr = 1.5;
        x->psi0 = 0.7;
        x->psi2 = 0.3;
        l.modello().tipologie.insertEl(std::move(x));
    }
    int id = 0;
    for (const Condizione &c : caso.condizioni) {
        auto x = l.modello().condizioni.nuovaCondizione();
        x->setId(++id);
        x->setNome(c.nome);
        x->nomeTipo = c.tipo;
        x->descrizione = std::string("Condizione ") + c.nome;
        x->attiva = 1;
        x->favSfav = id % 2;
        l.modello().condizioni.insertEl(std::move(x));
    }
    l.modello().condizioni.assegnaTipologie();
    const int n = int(caso.condizioni.size());
    for (int lista = 0; lista < DatiCombiGlob::kNumeroListe; ++lista) {
        GestCombinazioni2 &g = l.modello().combinazioni.lista(lista);
        for (int k = 0; k < caso.combinazioni[std::size_t(lista)]; ++k) {
            const int riga = g.inserisci(k + 1);
            for (int i = 0; i < n; ++i)
                g.setCoeff(riga, i, valore(lista, k, i));
        }
    }

    if (caso.valori > 0) {
        std::string krt = campo("Sollecitazioni trave T1 (kN, kNm)", 1000) +
                          campo("N \xA5t \xA5s Mx My Mt V7 V8 V9 V10 V11 V12 V13 V14 V15 V16 V17 V18 V19", 300);
        int32le(krt, caso.valori);
        int32le(krt, caso.sezioni);
        int32le(krt, n);
        int32le(krt, 2);
        for (int s = 0; s < caso.sezioni; ++s)
            for (int c = 0; c < n; ++c)
                for (int j = 0; j < caso.valori; ++j)
                    float64le(krt, valore(s + 7, c, j) * 100);
        scriviFile(l.contesto().cartellaLavoro() + "current.krt", krt);
        // The applied blocks: SLU, rare, frequent, quasi-permanent, SLD,
        // accidental, each as many as its list.
        static const int ordine[] = {DatiCombiGlob::SLU, DatiCombiGlob::RARA, DatiCombiGlob::FREQUENTE,
                                     DatiCombiGlob::QUASI_PERMANENTE, DatiCombiGlob::SLD, DatiCombiGlob::ECCEZIONALE};
        std::string applicate;
        int32le(applicate, caso.valori);
        int32le(applicate, caso.sezioni);
        for (int b : ordine) {
            const int conta = caso.combinazioni[std::size_t(b)];
            int32le(applicate, conta);
            for (int s = 0; s < caso.sezioni; ++s)
                for (int k = 0; k < conta; ++k)
                    for (int j = 0; j < caso.valori; ++j)
                        float64le(applicate, valore(b * 5 + s, k, j) * 1000);
        }
        scriviFile(l.contesto().cartellaLavoro() + "combapplicate.int", applicate);
        ValoriCaratteristici v;
        leggiFileValoriCaratteristici(l.contesto().cartellaLavoro() + "current.krt", v);
        scriviFile(l.contesto().cartellaLavoro() + "combapplicate.ori",
                   codificaOrigineApplicate(
                       origineApplicate(l.modello().combinazioni, v, l.contesto().parametri().formulaSismica)));
    }

    msg.messaggi.clear(); // the condition without a load type was told
    EXPECT_EQ(out.scriviRtf(OutComb::RELAZIONE), 1) << caso.nome;
    EXPECT_TRUE(msg.messaggi.empty()) << caso.nome << ": " << (msg.messaggi.empty() ? "" : msg.messaggi[0].testo);
    return leggiFile(out.percorsoRelazione(OutComb::RELAZIONE));
}

const std::vector<Condizione> kCondizioniTutte = {
    {"G1", "Pp"},   {"G2 solaio", "Perm"}, {"Q1", "Qab"}, {"Neve \xE0 quota", "Neve"}, {"\xA5g vento", "Qab"},
    {"EX", "Sx"},   {"EY", "Sy"},          {"EZ", "Sz"},  {"ETX", "Tx"},                {"ETY", "Ty"},
    {"Q2 {x}", "Qab"}, {"Senza tipo", "Nessuno"},
};

const std::vector<Condizione> kCondizioniPoche = {{"G1", "Pp"}, {"Q1", "Qab"}, {"EX", "Sx"}};

const std::vector<Caso> kCasi = {
    // Every section, in the default style, page numbers on.
    {"ntc2018", NTC2018, 7, STATI_LIMITE, {45, 19, 20, 1, 38, 3}, kCondizioniTutte, 6, 3,
     [](OpzioniProgramma &o) { o.numeraPagine = 1; }, 491794, 0x1945ec0d42e0cace},
    // The combination sections only; many values in blocks of columns,
    // a bold Arial in the tables.
    {"ta-arial", DM96, 0, TENSIONI_AMMISSIBILI, {57, 0, 0, 0, 0, 0}, kCondizioniPoche, 19, 4,
     [](OpzioniProgramma &o) {
         o.stampaTipologie = o.stampaCondizioni = 0;
         o.fontRelazione[FONT_TABELLE] = {"Arial", 12, STILE_GRASSETTO, 0x000080};
         o.fontRelazione[FONT_INTESTAZIONI_TABELLE] = {"Arial", 11, STILE_GRASSETTO, 0};
     },
     712148, 0x1bf26969358c2917},
    // A large Courier: fewer combinations a block; coloured tables, not
    // centred, no page numbers.
    {"ntc2005-courier", NTC2005, 1, STATI_LIMITE, {40, 21, 0, 7, 12, 2}, kCondizioniTutte, 3, 2,
     [](OpzioniProgramma &o) {
         o.stampaTipologie = o.stampaCondizioni = 0;
         o.fontRelazione[FONT_TABELLE] = {"Courier New", 16, 0, 0};
         o.fontRelazione[FONT_INTESTAZIONI_TABELLE] = {"Courier New", 14, STILE_CORSIVO, 0x0000FF};
         o.coloreSfondoTabelle = 0xE0FFFF;
         o.coloreLineeTabelle = 0x808080;
         o.coloreSfondoIntestazioni = 0xFFC0C0;
         o.centraTabelle = 0;
     },
     310153, 0x8b5cf2d4e044714b},
};

} // namespace

TEST(RelazioneInvariata, TheReportFileOfSampleJobsIsTheSameByteForByte)
{
    for (const Caso &caso : kCasi) {
        const std::string b = relazione(caso);
        EXPECT_EQ(b.size(), caso.dimensione) << caso.nome;
        EXPECT_EQ(fnv1a(b), caso.checksum) << caso.nome << std::hex << ": 0x" << fnv1a(b);
    }
}
