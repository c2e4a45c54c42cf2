// The backup zipped on a worker thread: its end comes back to the caller's
// thread, a save made meanwhile changes nothing of it, closing waits for it,
// and its zip is deflated at the backup's level.
#include "ModelloDiProva.h"
#include "base/Percorsi.h"
#include "jobs/BackupLavoro.h"
#include "jobs/CartellaLavoro.h"
#include "jobs/LavoroFulcra.h"
#include "jobs/ZippaLavoro.h"
#include "platform/SaveFile.h"
#include "support/CartellaTemporanea.h"
#include "support/InterfacciaLavoroFinta.h"
#include "support/MessaggiRegistrati.h"
#include "support/ProcessoFiglio.h"
#include "support/ZipDiProva.h"

#include <gtest/gtest.h>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>
#include <zlib.h>

namespace {

using namespace std::chrono_literals;

// The caller's "event loop": tasks handed over from any thread wait in a
// queue until the test runs them on its own thread.
class CodaThread
{
public:
    BackupInCorso::Consegna consegna()
    {
        return [this](std::function<void()> f) {
            std::lock_guard<std::mutex> l(m_mutex);
            m_daThread.insert(std::this_thread::get_id());
            m_coda.push_back(std::move(f));
            m_cv.notify_all();
        };
    }
    // Waits for one task and runs it here; false when none came in time.
    bool eseguiUno(std::chrono::seconds limite = 60s)
    {
        std::function<void()> f;
        {
            std::unique_lock<std::mutex> l(m_mutex);
            if (!m_cv.wait_for(l, limite, [&] { return !m_coda.empty(); }))
                return false;
            f = std::move(m_coda.front());
            m_coda.pop_front();
        }
        f();
        return true;
    }
    std::set<std::thread::id> daThread()
    {
        std::lock_guard<std::mutex> l(m_mutex);
        return m_daThread;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<std::function<void()>> m_coda;
    std::set<std::thread::id> m_daThread;
};

// Coefficients as a large job holds them: a few values repeated, so that
// deflate has work to do (several MB, long enough for a save to come while
// the zip is written).
std::string coefficienti(std::size_t valori)
{
    const double v[] = {1.0, 1.3, 1.5, 0.0, 0.7, 0.6, 0.2, 1.35};
    std::string s(valori * sizeof(double), '\0');
    std::uint32_t x = 7;
    for (std::size_t i = 0; i < valori; ++i) {
        x = x * 1103515245u + 12345u;
        std::memcpy(&s[i * sizeof(double)], &v[(x >> 16) % 8], sizeof(double));
    }
    return s;
}

// A job "ponte" on disk with one large file.
struct Lavoro
{
    CartellaTemporanea dir;
    std::string documento = dir.file("ponte.cmb");
    std::string cartella = dir.file("ponte.lav/");
    std::string backup = dir.file("ponte.lav/Backup/");
    std::string grande = coefficienti(1'500'000);

    Lavoro()
    {
        creaDir(cartella);
        scriviFile(documento, "");
        scriviFile(cartella + "dati.cm2", "job record");
        scriviFile(cartella + "dati.xeu", grande);
    }
    std::string zip(int n) const { return nomeFileBackup(backup, "ponte", n); }
    std::set<std::string> nomiBackup() const
    {
        std::set<std::string> s;
        if (std::filesystem::exists(backup))
            for (const auto &e : std::filesystem::directory_iterator(backup))
                s.insert(e.path().filename().string());
        return s;
    }
};

// Raw deflate of `dati` at `livello` by zlib itself (as libzip calls it:
// no header, 15-bit window), for the size a zip entry written at that
// level has.
std::size_t dimensioneDeflate(const std::string &dati, int livello, int livelloMemoria)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, livello, Z_DEFLATED, -MAX_WBITS, livelloMemoria, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&z, uLong(dati.size())), '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dati.data()));
    z.avail_in = uInt(dati.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    const std::size_t n = z.total_out;
    deflateEnd(&z);
    return n;
}

// The sizes deflate gives at that level with either memory level libzip
// may choose.
std::set<std::size_t> dimensioniDeflate(const std::string &dati, int livello)
{
    return {dimensioneDeflate(dati, livello, 8), dimensioneDeflate(dati, livello, MAX_MEM_LEVEL)};
}

// The deflate option bits of the general-purpose flags of the archive's
// first entry (local header at offset 0): 0 normal, 1 maximum, 2 fast.
int opzioneDeflate(const std::string &zip)
{
    const std::string d = leggiFile(zip);
    if (d.size() < 30 || d.compare(0, 4, "PK\x03\x04") != 0)
        return -1;
    return (static_cast<unsigned char>(d[6]) >> 1) & 3;
}

} // namespace

TEST(BackupInCorso, AWorkerBackupDeliversItsEndOnTheCallersThread)
{
    Lavoro l;
    MessaggiRegistrati m;
    CodaThread coda;
    BackupInCorso b(coda.consegna());
    std::vector<std::thread::id> fine;
    b.avvia(l.cartella, l.documento, "ponte", 10, [&](bool ok) {
        EXPECT_TRUE(ok);
        fine.push_back(std::this_thread::get_id());
    });
    // The end waits for the caller's thread, whatever the worker has done.
    EXPECT_TRUE(fine.empty());
    EXPECT_TRUE(b.inCorso());
    ASSERT_TRUE(coda.eseguiUno());
    ASSERT_EQ(fine, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_FALSE(b.inCorso());
    // It was handed over by another thread.
    const auto da = coda.daThread();
    ASSERT_EQ(da.size(), 1u);
    EXPECT_NE(*da.begin(), std::this_thread::get_id());

    const auto voci = leggiZipDiProva(l.zip(1));
    EXPECT_EQ(voci.at("dati.xeu").dati, l.grande);
    EXPECT_EQ(voci.at("dati.cm2").dati, "job record");
    EXPECT_EQ(l.nomiBackup(), std::set<std::string>{"ponte_0001.zip"});
    EXPECT_TRUE(m.messaggi.empty());
}

// The files are taken when the backup starts: a save that renames new files
// over them while the zip is written changes nothing of it, and loses
// nothing itself. The next backup is queued behind the first without
// holding the save, and holds the files as that save left them.
TEST(BackupInCorso, ASaveWhileABackupRunsNeitherChangesItNorIsLost)
{
    Lavoro l;
    MessaggiRegistrati m;
    CodaThread coda;
    BackupInCorso b(coda.consegna());
    int fatti = 0;
    b.avvia(l.cartella, l.documento, "ponte", 10, [&](bool ok) { fatti += ok; });
    const std::string nuovo = coefficienti(1'200'000) + "saved";
    ASSERT_TRUE(scriviFileSicuro(l.cartella + "dati.xeu", nuovo));
    ASSERT_TRUE(scriviFileSicuro(l.cartella + "dati.cm2", "job record 2"));
    ::unlink(l.documento.c_str());
    scriviFile(l.documento, "");

    b.avvia(l.cartella, l.documento, "ponte", 10, [&](bool ok) { fatti += ok; });
    EXPECT_EQ(fatti, 0); // queued: the first's end comes through the queue
    ASSERT_TRUE(coda.eseguiUno()); // the first's end, which starts the second
    EXPECT_EQ(fatti, 1);
    b.attendi();
    EXPECT_EQ(fatti, 2);

    auto prima = leggiZipDiProva(l.zip(1));
    EXPECT_EQ(prima.at("dati.xeu").dati, l.grande);
    EXPECT_EQ(prima.at("dati.cm2").dati, "job record");
    auto dopo = leggiZipDiProva(l.zip(2));
    EXPECT_EQ(dopo.at("dati.xeu").dati, nuovo);
    EXPECT_EQ(dopo.at("dati.cm2").dati, "job record 2");
    EXPECT_EQ(leggiFile(l.cartella + "dati.xeu"), nuovo);
    EXPECT_EQ(l.nomiBackup(), (std::set<std::string>{"ponte_0001.zip", "ponte_0002.zip"}));
    EXPECT_TRUE(m.messaggi.empty());
}

// Lets the first zip written through it wait until it is opened (at most
// `limite`), the others go at once.
class Cancello
{
public:
    BackupInCorso::Scrittura scrittura(std::chrono::seconds limite = 10s)
    {
        return [this, limite](const BackupPreparato &b) {
            {
                std::unique_lock<std::mutex> l(m_mutex);
                if (m_scritture++ == 0)
                    m_cv.wait_for(l, limite, [&] { return m_aperto; });
            }
            return scriviBackup(b);
        };
    }
    void apri()
    {
        std::lock_guard<std::mutex> l(m_mutex);
        m_aperto = true;
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_aperto = false;
    int m_scritture = 0;
};

std::string contatore(std::int32_t n)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[std::size_t(i)] = char((std::uint32_t(n) >> (8 * i)) & 0xFF);
    return s;
}

// A backup asked for while a slow one runs returns at once; the two land
// in the order asked, each with the files as its save left them and the
// counter of its own number, and only the newest N stay.
TEST(BackupInCorso, ABackupAskedForWhileOneRunsIsQueuedWithoutWaiting)
{
    for (const int n : {10, 1}) {
        SCOPED_TRACE(n);
        Lavoro l;
        MessaggiRegistrati m;
        CodaThread coda;
        Cancello cancello;
        std::vector<std::pair<int, bool>> fatti;
        {
            BackupInCorso b(coda.consegna(), cancello.scrittura());
            b.avvia(l.cartella, l.documento, "ponte", n, [&](bool ok) { fatti.emplace_back(1, ok); });
            ASSERT_TRUE(scriviFileSicuro(l.cartella + "dati.cm2", "job record 2"));
            const auto t0 = std::chrono::steady_clock::now();
            b.avvia(l.cartella, l.documento, "ponte", n, [&](bool ok) { fatti.emplace_back(2, ok); });
            EXPECT_LT(std::chrono::steady_clock::now() - t0, 2s);
            EXPECT_TRUE(b.inCorso());
            EXPECT_TRUE(fatti.empty());
            // A save after the second was asked for is in neither.
            ASSERT_TRUE(scriviFileSicuro(l.cartella + "dati.cm2", "job record 3"));
            cancello.apri();
            ASSERT_TRUE(coda.eseguiUno());
            ASSERT_TRUE(coda.eseguiUno());
            EXPECT_FALSE(b.inCorso());
        }
        EXPECT_EQ(fatti, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}}));
        if (n > 1) {
            EXPECT_EQ(l.nomiBackup(), (std::set<std::string>{"ponte_0001.zip", "ponte_0002.zip"}));
            const auto prima = leggiZipDiProva(l.zip(1));
            EXPECT_EQ(prima.at("dati.cm2").dati, "job record");
            EXPECT_EQ(prima.at("dati.nbk").dati, contatore(1));
            EXPECT_EQ(prima.at("dati.xeu").dati, l.grande);
        } else {
            EXPECT_EQ(l.nomiBackup(), std::set<std::string>{"ponte_0002.zip"});
        }
        const auto dopo = leggiZipDiProva(l.zip(2));
        EXPECT_EQ(dopo.at("dati.cm2").dati, "job record 2");
        EXPECT_EQ(dopo.at("dati.nbk").dati, contatore(2));
        EXPECT_EQ(dopo.at("dati.xeu").dati, l.grande);
        EXPECT_EQ(leggiFile(l.cartella + "dati.nbk"), contatore(2));
        EXPECT_TRUE(m.messaggi.empty());
    }
}

// Closing while one backup runs and another is queued waits for both: each
// is whole, with its own files and number.
TEST(BackupInCorso, ClosingWaitsForTheQueuedBackupsToo)
{
    Lavoro l;
    MessaggiRegistrati m;
    CodaThread coda;
    Cancello cancello;
    int fatti = 0;
    {
        BackupInCorso b(coda.consegna(), cancello.scrittura());
        b.avvia(l.cartella, l.documento, "ponte", 10, [&](bool ok) { fatti += ok; });
        ASSERT_TRUE(scriviFileSicuro(l.cartella + "dati.cm2", "job record 2"));
        b.avvia(l.cartella, l.documento, "ponte", 10, [&](bool ok) { fatti += ok; });
        cancello.apri();
    }
    EXPECT_EQ(fatti, 2);
    EXPECT_EQ(l.nomiBackup(), (std::set<std::string>{"ponte_0001.zip", "ponte_0002.zip"}));
    EXPECT_EQ(leggiZipDiProva(l.zip(1)).at("dati.cm2").dati, "job record");
    EXPECT_EQ(leggiZipDiProva(l.zip(2)).at("dati.cm2").dati, "job record 2");
    EXPECT_EQ(leggiZipDiProva(l.zip(2)).at("dati.nbk").dati, contatore(2));
    while (coda.eseguiUno(1s)) {
    }
    EXPECT_TRUE(m.messaggi.empty());
}

// Closing while the zip is written waits for it: the backup is complete
// and nothing temporary stays beside it. Its end runs at the close; the
// hand-over that comes later finds nothing.
TEST(BackupInCorso, ClosingWhileABackupRunsWaitsForAWholeZip)
{
    Lavoro l;
    MessaggiRegistrati m;
    CodaThread coda;
    bool fatto = false;
    {
        BackupInCorso b(coda.consegna());
        b.avvia(l.cartella, l.documento, "ponte", 10, [&](bool ok) { fatto = ok; });
    }
    EXPECT_TRUE(fatto);
    EXPECT_EQ(l.nomiBackup(), std::set<std::string>{"ponte_0001.zip"});
    EXPECT_EQ(leggiZipDiProva(l.zip(1)).at("dati.xeu").dati, l.grande);
    ASSERT_TRUE(coda.eseguiUno());
    EXPECT_TRUE(m.messaggi.empty());
}

// A program killed while the zip is written leaves no zip under the
// backup's name, only its temporary files, which the next opening of the
// job removes.
TEST(BackupInCorso, AProgramKilledDuringTheZipLeavesNoHalfBackup)
{
    Lavoro l;
    const int r = eseguiInProcessoFiglio([&] {
        CodaThread coda;
        BackupInCorso b(coda.consegna());
        b.avvia(l.cartella, l.documento, "ponte", 10);
        std::this_thread::sleep_for(20ms);
        std::raise(SIGKILL);
        return true;
    });
    EXPECT_EQ(r, -1);
    for (const std::string &n : l.nomiBackup())
        if (n == "ponte_0001.zip")
            EXPECT_EQ(leggiZipDiProva(l.zip(1)).at("dati.xeu").dati, l.grande); // it had ended: whole
        else
            EXPECT_EQ(n.rfind("ponte_0001.zip.tmp", 0), 0u) << n;
    rimuoviTemporaneiLavoro(l.documento, LavoroFulcra::fileDiLavoroPropri());
    for (const std::string &n : l.nomiBackup())
        EXPECT_EQ(n, "ponte_0001.zip");
}

// The zip of a backup cannot be put in place: told on the caller's thread
// when the end is handed over, and `fatto` gets false.
TEST(BackupInCorso, AFailedZipIsToldWhenItsEndComesBack)
{
    Lavoro l;
    MessaggiRegistrati m;
    CodaThread coda;
    creaDir(l.zip(1) + "/");
    scriviFile(l.zip(1) + "/x", "a folder in the backup's place");
    BackupInCorso b(coda.consegna());
    int esito = -1;
    b.avvia(l.cartella, l.documento, "ponte", 10, [&](bool ok) { esito = ok; });
    EXPECT_TRUE(m.messaggi.empty());
    ASSERT_TRUE(coda.eseguiUno());
    EXPECT_EQ(esito, 0);
    ASSERT_EQ(m.messaggi.size(), 1u);
    EXPECT_NE(m.messaggi[0].testo.find(l.zip(1)), std::string::npos);
    for (const std::string &n : l.nomiBackup())
        EXPECT_EQ(n.find(".tmp"), std::string::npos) << n;
}

// A backup is deflated at its fast level (the entries' sizes are those of
// zlib at that level, not at 9; the header says "fast"); an archive the user makes at
// the usual level 6. Both unzip to the same bytes.
TEST(BackupInCorso, BackupsAreDeflatedFastAndArchivesAtTheUsualLevel)
{
    Lavoro l;
    l.grande = coefficienti(100'000); // enough for the levels to differ, quick to deflate again here
    scriviFile(l.cartella + "dati.xeu", l.grande);
    MessaggiRegistrati m;
    ASSERT_TRUE(backupLavoro(l.cartella, l.documento, "ponte", 10));
    const auto voci = leggiZipDiProva(l.zip(1));
    ASSERT_EQ(voci.at("dati.xeu").metodo, 8);
    EXPECT_EQ(voci.at("dati.xeu").dati, l.grande);
    EXPECT_EQ(dimensioniDeflate(l.grande, kLivelloBackup).count(voci.at("dati.xeu").compressa), 1u);
    EXPECT_EQ(dimensioniDeflate(l.grande, 9).count(voci.at("dati.xeu").compressa), 0u);
    EXPECT_EQ(opzioneDeflate(l.zip(1)), 2);

    CartellaTemporanea prog;
    scriviFile(prog.file("Dati_cfg.cm2"), "configuration");
    const std::string archivio = l.dir.file("archivio.zip");
    ASSERT_TRUE(archiviaLavoro(archivio, prog.path(), l.cartella, l.documento));
    const auto archiviate = leggiZipDiProva(archivio);
    EXPECT_EQ(archiviate.at("dati.xeu").dati, l.grande);
    EXPECT_EQ(dimensioniDeflate(l.grande, kLivelloArchivio).count(archiviate.at("dati.xeu").compressa), 1u);
    EXPECT_EQ(kLivelloArchivio, 6);
    EXPECT_EQ(opzioneDeflate(archivio), 0);
}

// The Save command with the backup on a worker: the notice comes only when
// the backup's end is back, and not at all when the backup failed.
TEST(BackupInCorso, TheSaveIsReportedDoneOnlyOnceItsBackupIsMade)
{
    CartellaTemporanea radice;
    MessaggiRegistrati m;
    CodaThread coda;
    InterfacciaLavoroFinta finestre;
    LavoroFulcra p(&finestre);
    p.impostaCartellaProgramma(radice.file("prog/"));
    creaDir(radice.file("prog/"));
    creaDir(radice.file("lavori/"));
    p.impostaConsegnaBackup(coda.consegna());
    p.avvio();
    riempiModello(p.modello(), 1);
    p.contesto().setDirty();
    finestre.fileDaSalvare.push_back(radice.file("lavori/ponte.cmb"));
    ASSERT_TRUE(p.comandoSalva());
    EXPECT_EQ(m.conta(MessaggioRegistrato::Avviso), 0u);
    ASSERT_TRUE(coda.eseguiUno());
    ASSERT_EQ(m.conta(MessaggioRegistrato::Avviso), 1u);
    EXPECT_EQ(m.messaggi.back().testo, "Salvataggio e backup effettuati.");
    const std::string backup = radice.file("lavori/ponte.lav/Backup/");
    EXPECT_TRUE(esisteFile(backup + "ponte_0001.zip"));

    // The next backup's name taken by a folder: saved, the failure told,
    // no notice.
    creaDir(backup + "ponte_0002.zip/");
    scriviFile(backup + "ponte_0002.zip/x", "x");
    p.contesto().setDirty();
    ASSERT_TRUE(p.comandoSalva());
    EXPECT_FALSE(p.contesto().isDirty());
    ASSERT_TRUE(coda.eseguiUno());
    EXPECT_EQ(m.conta(MessaggioRegistrato::Avviso), 1u);
    EXPECT_NE(m.messaggi.back().testo.find(backup + "ponte_0002.zip"), std::string::npos);

    // A save while a backup runs: both saves are on disk and each backup
    // holds its own.
    p.contesto().setDirty();
    ASSERT_TRUE(p.comandoSalva());
    DatiCreazione dati = p.datiCreazione();
    dati.autore = "Rossi";
    p.impostaDatiCreazione(dati);
    p.contesto().setDirty();
    ASSERT_TRUE(p.comandoSalva());
    p.chiusura(); // waits for the running backup
    EXPECT_FALSE(p.backupInCorso());
    EXPECT_TRUE(esisteFile(backup + "ponte_0003.zip"));
    EXPECT_TRUE(esisteFile(backup + "ponte_0004.zip"));
    EXPECT_NE(leggiZipDiProva(backup + "ponte_0003.zip").at("dati.dau").dati,
              leggiZipDiProva(backup + "ponte_0004.zip").at("dati.dau").dati);
    EXPECT_EQ(leggiZipDiProva(backup + "ponte_0004.zip").at("dati.dau").dati,
              leggiFile(radice.file("lavori/ponte.lav/dati.dau")));
    while (coda.eseguiUno(1s)) {
    }
    EXPECT_EQ(m.conta(MessaggioRegistrato::Avviso), 3u);
}
