// The job's files as a whole: a save replaces all of them or none (a full
// disk, a program killed half-way through), and opening a job whose files
// cannot be read, are cut short or stand on a pipe tells it and loses
// nothing at the next save.
#include "ModelloDiProva.h"
#include "jobs/LavoroFulcra.h"
#include "platform/SalvataggioGruppo.h"
#include "support/CartellaTemporanea.h"
#include "support/DiscoPieno.h"
#include "support/InterfacciaLavoroFinta.h"
#include "support/MessaggiRegistrati.h"
#include "support/ProcessoFiglio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::vector<std::string> kFileLavoro = {"dati.cm2", "dati.cnd", "dati.dau", "dati.tcd", "dati.xed",
                                              "dati.xee", "dati.xef", "dati.xeq", "dati.xer", "dati.xeu"};

// The first line where two model descriptions differ (empty: none), so that
// a failure does not print thousands of combinations.
std::string differenza(const std::string &a, const std::string &b)
{
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == a.size() && i == b.size())
        return {};
    const std::size_t inizio = a.rfind('\n', i == 0 ? 0 : i - 1);
    const std::size_t da = inizio == std::string::npos ? 0 : inizio + 1;
    return "<" + a.substr(da, a.find('\n', i) - da) + "> / <" + b.substr(da, b.find('\n', i) - da) + ">";
}

class SalvataggioLavoroTest : public ::testing::Test
{
protected:
    SalvataggioLavoroTest()
    {
        ::mkdir(prog().c_str(), 0755);
        ::mkdir(lavori().c_str(), 0755);
    }

    std::string prog() const { return radice.file("prog/"); }
    std::string lavori() const { return radice.file("lavori/"); }
    std::string documento() const { return lavori() + "ponte.cmb"; }
    std::string cartella() const { return lavori() + "ponte.lav/"; }

    // A started program; `l` gets the job "ponte" opened.
    void avvia(LavoroFulcra &l, InterfacciaLavoroFinta &finestre)
    {
        l.impostaInterfaccia(&finestre);
        l.impostaCartellaProgramma(prog());
        l.avvio();
    }

    // The job "ponte": 8 load conditions, a large SLU list and
    // small other lists, saved.
    void creaLavoro()
    {
        InterfacciaLavoroFinta finestre;
        LavoroFulcra l;
        avvia(l, finestre);
        ModelloLavoro &m = l.modello;
        const std::string tipo = m.tipologie.elementoInPosizione(1)->nome();
        std::vector<DatiCondizione> c;
        for (int i = 1; i <= 8; ++i)
            c.push_back({formatta("C%d", i), tipo, formatta("Condizione %d", i), 1, 1, 0});
        ASSERT_TRUE(m.condizioni.sostituisciCondizioni(c));
        m.condizioni.assegnaTipologie();
        for (int l2 = 0; l2 < DatiCombiGlob::kNumeroListe; ++l2) {
            GestCombinazioni2 &lista = m.combinazioni.lista(l2);
            const int quante = l2 == DatiCombiGlob::SLU ? 3000 : 10;
            for (int k = 1; k <= quante; ++k) {
                Combinazione2 *x = lista.nuovaCombinazione();
                x->setId(k);
                for (int i = 0; i < 8; ++i)
                    x->setCoeff(i, (k + i) % 4 == 0 ? 0.0 : 1.0 + 0.05 * ((k * 7 + i) % 11));
                lista.insertEl(x);
            }
        }
        finestre.fileDaSalvare.push_back(documento());
        ASSERT_TRUE(l.salvaLavoroConNome(false));
        ASSERT_FALSE(l.isDirty());
        modelloSalvato = descrizioneModello(m);
    }

    // Two more conditions, as the conditions editor adds them: every list
    // takes their coefficients by name (0).
    static void aggiungiDueCondizioni(LavoroFulcra &l)
    {
        std::vector<DatiCondizione> c = l.modello.condizioni.datiCondizioni();
        c.push_back({"N1", c.front().nomeTipo, "Nuova 1", 1, 1, 0});
        c.insert(c.begin() + 3, {"N2", c.front().nomeTipo, "Nuova 2", 1, 0, 1});
        l.modello.condizioni.sostituisciCondizioni(c);
        l.modello.condizioni.assegnaTipologie();
        Combinazione2 *x = static_cast<Combinazione2 *>(l.modello.combinazioni.slu().primo());
        x->setCoeff(8, 0.75);
    }

    std::map<std::string, std::string> fileDelLavoro() const
    {
        std::map<std::string, std::string> f;
        for (const std::string &n : kFileLavoro)
            f[n] = leggiFile(cartella() + n);
        return f;
    }

    std::vector<std::string> contenuto() const
    {
        std::vector<std::string> nomi;
        for (const auto &e : std::filesystem::directory_iterator(cartella()))
            nomi.push_back(e.path().filename().string());
        std::sort(nomi.begin(), nomi.end());
        return nomi;
    }

    // A fresh program that opens the job; its model.
    std::string riapri(int atteso = 1)
    {
        InterfacciaLavoroFinta finestre;
        LavoroFulcra l;
        avvia(l, finestre);
        EXPECT_EQ(l.apriLavoro(documento()), atteso);
        return descrizioneModello(l.modello);
    }

    CartellaTemporanea radice;
    MessaggiRegistrati messaggi;
    std::string modelloSalvato;
};

} // namespace

// A full disk: two conditions added, then a save on a disk that
// can take the small files but not the large SLU list. The save fails and
// says so; no file of the job changed (before, "dati.cnd" and five lists
// had been replaced while "dati.xeu" kept its records of 8 conditions, and
// the next opening read it wrong); the job reopens as it was saved.
TEST_F(SalvataggioLavoroTest, ASaveOnAFullDiskLeavesEveryFileOfTheJob)
{
    creaLavoro();
    const auto prima = fileDelLavoro();
    ASSERT_GT(prima.at("dati.xeu").size(), 200000u);
    InterfacciaLavoroFinta finestre;
    LavoroFulcra l;
    avvia(l, finestre);
    ASSERT_EQ(l.apriLavoro(documento()), 1);
    aggiungiDueCondizioni(l);
    messaggi.svuota();
    bool salvato;
    {
        DiscoPieno pieno(100000);
        salvato = l.comandoSalva();
    }
    EXPECT_FALSE(salvato);
    EXPECT_TRUE(l.isDirty());
    EXPECT_FALSE(l.salvataggioCompleto);
    EXPECT_TRUE(messaggi.contiene("Impossibile scrivere il file: " + cartella() + "dati.xeu"));
    EXPECT_EQ(fileDelLavoro(), prima);
    // The job is still open here, so its lock is there too.
    const std::vector<std::string> attesi = {".lavoro.lock", "dati.cm2", "dati.cnd", "dati.dau",
                                             "dati.tcd",     "dati.xed", "dati.xee", "dati.xef",
                                             "dati.xeq",     "dati.xer", "dati.xeu", "isdirty.cm2"};
    EXPECT_EQ(contenuto(), attesi);

    // With room again the same save goes through whole.
    const std::string nuovo = descrizioneModello(l.modello);
    ASSERT_TRUE(l.comandoSalva());
    l.chiusura(); // the job's lock goes, so that another program may open it
    EXPECT_EQ(differenza(riapri(), nuovo), "");
}

// The torsion mode of the lists is saved with them in "torsione.cm2" and
// read back with the job; a job saved without that file has none recorded.
TEST_F(SalvataggioLavoroTest, TheTorsionModeOfTheListsIsSavedWithThem)
{
    creaLavoro();
    EXPECT_FALSE(esisteFile(cartella() + "torsione.cm2")); // none recorded
    {
        InterfacciaLavoroFinta finestre;
        LavoroFulcra l;
        avvia(l, finestre);
        ASSERT_EQ(l.apriLavoro(documento()), 1);
        EXPECT_EQ(l.modello.combinazioni.modoTorsione, ModoTorsione::NON_REGISTRATO);
        l.modello.combinazioni.modoTorsione = ModoTorsione::NEI_COEFFICIENTI;
        l.setDirty();
        ASSERT_TRUE(l.comandoSalva());
        l.chiusura();
    }
    EXPECT_EQ(leggiFile(cartella() + "torsione.cm2"), std::string("\x01\0\0\0\x02\0\0\0", 8));
    {
        InterfacciaLavoroFinta finestre;
        LavoroFulcra l;
        avvia(l, finestre);
        ASSERT_EQ(l.apriLavoro(documento()), 1);
        EXPECT_EQ(l.modello.combinazioni.modoTorsione, ModoTorsione::NEI_COEFFICIENTI);
        l.chiusura();
    }
    {
        // Lists emptied: the file stays, recording none.
        InterfacciaLavoroFinta finestre;
        LavoroFulcra l;
        avvia(l, finestre);
        ASSERT_EQ(l.apriLavoro(documento()), 1);
        l.modello.combinazioni.modoTorsione = ModoTorsione::NON_REGISTRATO;
        l.setDirty();
        ASSERT_TRUE(l.comandoSalva());
        l.chiusura();
    }
    EXPECT_EQ(leggiFile(cartella() + "torsione.cm2"), std::string("\x01\0\0\0\0\0\0\0", 8));
    ::unlink((cartella() + "torsione.cm2").c_str());
    InterfacciaLavoroFinta finestre;
    LavoroFulcra l;
    avvia(l, finestre);
    ASSERT_EQ(l.apriLavoro(documento()), 1);
    EXPECT_EQ(l.modello.combinazioni.modoTorsione, ModoTorsione::NON_REGISTRATO);
}

// The program dies between two renames of a save: the next opening finishes
// that save, so the job opens whole with the new conditions and lists, never
// with half of them.
TEST_F(SalvataggioLavoroTest, ASaveCutShortIsFinishedWhenTheJobIsOpened)
{
    creaLavoro();
    const auto prima = fileDelLavoro();
    std::string atteso;
    {
        InterfacciaLavoroFinta finestre;
        LavoroFulcra l;
        avvia(l, finestre);
        ASSERT_EQ(l.apriLavoro(documento()), 1);
        aggiungiDueCondizioni(l);
        atteso = descrizioneModello(l.modello);
    }
    const int esito = eseguiInProcessoFiglio([&] {
        InterfacciaLavoroFinta finestre;
        LavoroFulcra l;
        avvia(l, finestre);
        if (l.apriLavoro(documento()) != 1)
            return false;
        aggiungiDueCondizioni(l);
        static int rinominati = 0;
        SalvataggioGruppo::impostaOsservatoreRinomina([](const std::string &) {
            if (++rinominati == 4)
                ::_exit(9); // killed after "dati.cm2", "dati.tcd", "dati.cnd", "dati.xeu"
        });
        l.comandoSalva();
        return false;
    });
    ASSERT_EQ(esito, 9);
    // Half new, half old on disk, with the journal.
    const auto dopo = fileDelLavoro();
    EXPECT_NE(dopo.at("dati.cnd"), prima.at("dati.cnd"));
    EXPECT_NE(dopo.at("dati.xeu"), prima.at("dati.xeu"));
    EXPECT_EQ(dopo.at("dati.xer"), prima.at("dati.xer"));
    EXPECT_TRUE(esisteFile(cartella() + SalvataggioGruppo::kGiornale));

    EXPECT_EQ(differenza(riapri(), atteso), "");
    EXPECT_FALSE(esisteFile(cartella() + SalvataggioGruppo::kGiornale));
    for (const auto &nome : contenuto())
        EXPECT_EQ(nome.find(".tmp"), std::string::npos) << nome;
}

// A folder named "dati.cnd" no longer passes for a missing file: the job
// opens telling it, its conditions and lists are not read, and a save keeps
// the folder and the list files as they are.
TEST_F(SalvataggioLavoroTest, AFolderInThePlaceOfTheConditionsIsToldAndNothingIsLost)
{
    creaLavoro();
    const auto prima = fileDelLavoro();
    ::unlink((cartella() + "dati.cnd").c_str());
    ::mkdir((cartella() + "dati.cnd").c_str(), 0755);
    InterfacciaLavoroFinta finestre;
    LavoroFulcra l;
    avvia(l, finestre);
    messaggi.svuota();
    ASSERT_EQ(l.apriLavoro(documento()), 1);
    EXPECT_TRUE(messaggi.contiene("Impossibile leggere il file: " + cartella() + "dati.cnd"));
    EXPECT_TRUE(messaggi.contiene(testoStringa(20026) + "\n" + cartella() + "dati.xeu"));
    EXPECT_TRUE(l.modello.condizioni.isVuota());
    ASSERT_TRUE(l.comandoSalva());
    const auto dopo = fileDelLavoro();
    for (const char *f : {"dati.xeu", "dati.xer", "dati.xef", "dati.xeq", "dati.xed", "dati.xee", "dati.tcd"})
        EXPECT_EQ(dopo.at(f), prima.at(f)) << f;
    struct stat st;
    EXPECT_TRUE(::lstat((cartella() + "dati.cnd").c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

// A list file cut short: the job opens with its whole records, telling it,
// and its first save keeps the cut file beside it.
TEST_F(SalvataggioLavoroTest, ACutListIsKeptAsideByTheJobsSave)
{
    creaLavoro();
    const std::string intero = leggiFile(cartella() + "dati.xeu");
    const std::string tagliato = intero.substr(0, intero.size() - 30);
    scriviFile(cartella() + "dati.xeu", tagliato);
    InterfacciaLavoroFinta finestre;
    LavoroFulcra l;
    avvia(l, finestre);
    messaggi.svuota();
    ASSERT_EQ(l.apriLavoro(documento()), 1);
    EXPECT_EQ(l.modello.combinazioni.slu().contaElementi(), 2999);
    EXPECT_TRUE(messaggi.contiene("Il file " + cartella() + "dati.xeu è danneggiato o incompleto"));
    ASSERT_TRUE(l.comandoSalva());
    EXPECT_EQ(leggiFile(cartella() + "dati.xeu.danneggiato"), tagliato);
    EXPECT_EQ(leggiFile(cartella() + "dati.xeu"), intero.substr(0, intero.size() - 81));
}

// A pipe in the place of a job file used to stop the program for ever at
// the opening (the check of the files, or the reader, waited for a writer).
// Now the opening goes on: a pipe in the place of a model file or of the
// creation data is told like any file that cannot be read; one in the
// place of the job record makes the job one that cannot be read.
TEST_F(SalvataggioLavoroTest, APipeInThePlaceOfAJobFileDoesNotHangTheOpening)
{
    creaLavoro();
    const auto prima = fileDelLavoro();
    const struct
    {
        const char *file;
        int aperto;
    } casi[] = {{"dati.xeu", 1}, {"dati.tcd", 1}, {"dati.dau", 1}, {"dati.cm2", 0}};
    for (const auto &k : casi) {
        SCOPED_TRACE(k.file);
        const std::string f = cartella() + k.file;
        ::unlink(f.c_str());
        ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0);
        const int esito = eseguiInProcessoFiglio(
            [&] {
                MessaggiRegistrati msg;
                InterfacciaLavoroFinta finestre;
                LavoroFulcra l;
                avvia(l, finestre);
                return l.apriLavoro(documento()) == k.aperto &&
                       (msg.contiene("Impossibile leggere il file: " + f) ||
                        msg.contiene("Dati mancanti o impossibili da leggere"));
            },
            20);
        EXPECT_EQ(esito, 0);
        ::unlink(f.c_str());
        scriviFile(f, prima.at(k.file));
    }
}
