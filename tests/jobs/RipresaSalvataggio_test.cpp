// Opening a job whose last save was cut short while its files were put in
// place: a journal that is damaged, a temporary file deleted by hand, or a
// journal that names a file a save never writes. The job always opens, with
// its files as they are or as far as the save can be finished, and the user
// is told in Italian which files do not belong with the others.
#include "CartelleDiProva.h"
#include "ModelloDiProva.h"
#include "jobs/BloccoLavoro.h"
#include "jobs/LavoroFulcra.h"
#include "platform/SalvataggioGruppo.h"
#include "support/OsservaDisco.h"
#include "support/CartellaTemporanea.h"
#include "support/InterfacciaLavoroFinta.h"
#include "support/MessaggiRegistrati.h"
#include "support/ProcessoFiglio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class RipresaSalvataggioTest : public ::testing::Test, protected CartelleDiProva
{
protected:
    std::string documento() const { return lavori() + "ponte.cmb"; }
    std::string cartella() const { return lavori() + "ponte.lav/"; }
    std::string giornale() const { return cartella() + SalvataggioGruppo::kGiornale; }

    void avvia(LavoroFulcra &l, InterfacciaLavoroFinta &finestre)
    {
        l.impostaInterfaccia(&finestre);
        l.impostaCartellaProgramma(prog());
        l.avvio();
    }

    // The job "ponte": `n` conditions and a list of 20 combinations each.
    static void condizioni(LavoroFulcra &l, int n)
    {
        ModelloLavoro &m = l.modello();
        const std::string tipo = m.tipologie.elementoInPosizione(1)->nome();
        std::vector<DatiCondizione> c;
        for (int i = 1; i <= n; ++i)
            c.push_back({formatta("C%d", i), tipo, formatta("Condizione %d", i), 1, 1, 0});
        ASSERT_TRUE(m.condizioni.sostituisciCondizioni(c));
        m.condizioni.assegnaTipologie();
        for (int l2 = 0; l2 < DatiCombiGlob::kNumeroListe; ++l2) {
            GestCombinazioni2 &lista = m.combinazioni.lista(l2);
            lista.eliminaTutti();
            for (int k = 1; k <= 20; ++k) {
                const Combinazione2 x = lista.combinazione(lista.inserisci(k));
                for (int i = 0; i < n; ++i)
                    x.setCoeff(i, 1.0 + 0.1 * ((k + i) % 5));
            }
        }
    }

    void creaLavoro()
    {
        InterfacciaLavoroFinta finestre;
        LavoroFulcra l;
        avvia(l, finestre);
        condizioni(l, 8);
        finestre.fileDaSalvare.push_back(documento());
        ASSERT_TRUE(l.salvaLavoroConNome(false));
    }

    // A save of the job with 10 conditions, killed after `rinomine` of its
    // renames: the journal and the temporary files of the rest stay.
    void salvataggioInterrotto(int rinomine)
    {
        const int esito = eseguiInProcessoFiglio([&] {
            InterfacciaLavoroFinta finestre;
            LavoroFulcra l;
            avvia(l, finestre);
            if (l.apriLavoro(documento()) != 1)
                return false;
            condizioni(l, 10);
            l.contesto().setDirty();
            FileDelGruppo delGruppo;
            int rinominati = 0;
            OsservaDisco disco([&](const std::string &percorso) {
                if (delGruppo(percorso) && ++rinominati == rinomine)
                    ::_exit(9);
            });
            l.comandoSalva();
            return false;
        });
        ASSERT_EQ(esito, 9);
        ASSERT_TRUE(esisteFile(giornale()));
    }

    // The temporary file left beside `nome`.
    std::string temporaneoDi(const std::string &nome) const
    {
        for (const auto &e : std::filesystem::directory_iterator(cartella())) {
            const std::string n = e.path().filename().string();
            if (n.rfind(nome + ".tmp", 0) == 0)
                return cartella() + n;
        }
        return {};
    }

    bool temporaneiRimasti() const
    {
        for (const auto &e : std::filesystem::directory_iterator(cartella()))
            if (e.path().filename().string().find(".tmp") != std::string::npos)
                return true;
        return false;
    }

    MessaggiRegistrati messaggi;
};

} // namespace

// The journal of a save killed after four renames ("dati.cm2", "dati.tcd",
// "dati.cnd", "dati.xeu") is cut after its second file. Before, the job
// could be neither opened nor saved ("not a whole journal", then "Dati
// mancanti"). Now it opens with its files as they are, the journal is kept
// aside as a damaged file, and the message names in Italian the files that
// may come from the interrupted save; the next save goes through.
TEST_F(RipresaSalvataggioTest, ADamagedJournalIsSetAsideAndTheJobOpens)
{
    creaLavoro();
    salvataggioInterrotto(4);
    const std::string intero = leggiFile(giornale());
    std::size_t taglio = 0;
    for (int righe = 0; righe < 3; ++righe)
        taglio = intero.find('\n', taglio) + 1;
    const std::string tagliato = intero.substr(0, taglio + 5);
    scriviFile(giornale(), tagliato);
    const std::string cndNuovo = leggiFile(cartella() + "dati.cnd");

    InterfacciaLavoroFinta finestre;
    LavoroFulcra l;
    messaggi.svuota();
    avvia(l, finestre);
    ASSERT_EQ(l.apriLavoro(documento()), 1);
    EXPECT_FALSE(esisteFile(giornale()));
    EXPECT_EQ(leggiFile(giornale() + ".danneggiato"), tagliato);
    // Nothing was renamed: the files are as the killed save left them.
    EXPECT_EQ(leggiFile(cartella() + "dati.cnd"), cndNuovo);
    EXPECT_FALSE(temporaneiRimasti());
    EXPECT_TRUE(messaggi.contiene("L'ultimo salvataggio del lavoro era stato interrotto e non può essere completato"));
    EXPECT_TRUE(messaggi.contiene("L'elenco è stato conservato come " + giornale() + ".danneggiato"));
    EXPECT_TRUE(messaggi.contiene("Possono provenire dal salvataggio interrotto questi file (e forse altri del "
                                  "lavoro):\ndati.cm2\ndati.tcd\n"));
    EXPECT_FALSE(messaggi.contiene("journal"));
    EXPECT_FALSE(messaggi.contiene(testoStringa(10399)));

    // The job saves again, and opens as saved.
    l.contesto().setDirty();
    ASSERT_TRUE(l.comandoSalva());
    const std::string salvato = descrizioneModello(l.modello());
    l.chiusura();
    InterfacciaLavoroFinta finestre2;
    LavoroFulcra m;
    messaggi.svuota();
    avvia(m, finestre2);
    ASSERT_EQ(m.apriLavoro(documento()), 1);
    EXPECT_EQ(descrizioneModello(m.modello()), salvato);
    EXPECT_FALSE(messaggi.contiene("L'ultimo salvataggio del lavoro era stato interrotto"));
}

// The temporary file of "dati.xer" was deleted by hand after the save was
// killed. Before, the opening took it for a file already put in place and
// said nothing: new conditions with an old list. Now every other file of the
// save is put in place, and "dati.xer" is told as one that is not the save's.
TEST_F(RipresaSalvataggioTest, ATemporaryDeletedByHandIsToldNotTakenAsPutInPlace)
{
    creaLavoro();
    salvataggioInterrotto(4);
    const std::string vecchioXer = leggiFile(cartella() + "dati.xer");
    const std::string xef = temporaneoDi("dati.xef");
    ASSERT_FALSE(xef.empty());
    const std::string nuovoXef = leggiFile(xef);
    const std::string xer = temporaneoDi("dati.xer");
    ASSERT_FALSE(xer.empty());
    ASSERT_EQ(::unlink(xer.c_str()), 0);

    InterfacciaLavoroFinta finestre;
    LavoroFulcra l;
    messaggi.svuota();
    avvia(l, finestre);
    ASSERT_EQ(l.apriLavoro(documento()), 1);
    EXPECT_TRUE(messaggi.contiene("è stato completato solo in parte"));
    EXPECT_TRUE(messaggi.contiene("agli altri dati del lavoro:\ndati.xer\n"));
    EXPECT_EQ(leggiFile(cartella() + "dati.xer"), vecchioXer);
    EXPECT_EQ(leggiFile(cartella() + "dati.xef"), nuovoXef);
    EXPECT_FALSE(esisteFile(giornale()));
    EXPECT_FALSE(temporaneiRimasti());
}

// A temporary file changed after the journal named it is not put in place
// either: it is not the content the save wrote.
TEST_F(RipresaSalvataggioTest, ATemporaryThatChangedIsNotPutInPlace)
{
    creaLavoro();
    salvataggioInterrotto(2);
    const std::string vecchioCnd = leggiFile(cartella() + "dati.cnd");
    const std::string cnd = temporaneoDi("dati.cnd");
    ASSERT_FALSE(cnd.empty());
    std::string d = leggiFile(cnd);
    d[d.size() / 2] ^= 0x55;
    scriviFile(cnd, d);

    InterfacciaLavoroFinta finestre;
    LavoroFulcra l;
    messaggi.svuota();
    avvia(l, finestre);
    ASSERT_EQ(l.apriLavoro(documento()), 1);
    EXPECT_TRUE(messaggi.contiene("agli altri dati del lavoro:\ndati.cnd\n"));
    EXPECT_EQ(leggiFile(cartella() + "dati.cnd"), vecchioCnd);
}

// A journal that would put a file onto the job's lock (as an archive can
// bring one) renames nothing: the lock of the copy that opened the job holds,
// and the journal is told and set aside. Before, the lock file was replaced
// and a second copy took the lock too.
TEST_F(RipresaSalvataggioTest, AJournalNeverPutsAFileOntoTheLock)
{
    const struct
    {
        const char *perche;
        std::string riga;
    } casi[] = {
        {"the journal of earlier saves", "fulcra salvataggio 1\n.lavoro.lock.tmpAAAAAA\t.lavoro.lock\n"},
        {"the journal of this program", "fulcra salvataggio 2\n.lavoro.lock.tmpAAAAAA\t.lavoro.lock\t1\t"
                                        "e8b7be43\nfine\t1\n"},
        {"another file of the folder", "fulcra salvataggio 1\naltro.txt.tmpAAAAAA\taltro.txt\n"},
    };
    creaLavoro();
    for (const auto &k : casi) {
        SCOPED_TRACE(k.perche);
        scriviFile(giornale(), k.riga);
        scriviFile(cartella() + ".lavoro.lock.tmpAAAAAA", "a");
        scriviFile(cartella() + "altro.txt.tmpAAAAAA", "a");
        InterfacciaLavoroFinta finestre;
        LavoroFulcra l;
        messaggi.svuota(); // the start may reopen the job already
        avvia(l, finestre);
        ASSERT_EQ(l.apriLavoro(documento()), 1);
        EXPECT_TRUE(messaggi.contiene("non può essere completato"));
        EXPECT_FALSE(esisteFile(cartella() + "altro.txt"));
        EXPECT_NE(leggiFile(cartella() + ".lavoro.lock"), "a");
        BloccoLavoro secondo;
        EXPECT_EQ(secondo.acquisisci(cartella(), radice.file("altro/")), BloccoLavoro::Esito::Occupato);
        l.chiusura();
        ::unlink((giornale() + ".danneggiato").c_str());
        ::unlink((cartella() + ".lavoro.lock.tmpAAAAAA").c_str());
        ::unlink((cartella() + "altro.txt.tmpAAAAAA").c_str());
    }
}
