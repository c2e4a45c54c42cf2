// The lock of an open job: two holders exclude each other, a lock left by a
// process that ended is taken over, and the lock file is never followed or
// left behind.
#include "base/Percorsi.h"
#include "jobs/BloccoLavoro.h"
#include "support/CartellaTemporanea.h"
#include "support/SenzaPrivilegi.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string computer()
{
    char h[256] = {};
    ::gethostname(h, sizeof h - 1);
    return h;
}

struct Cartelle
{
    CartellaTemporanea dir;
    std::string lavoro = dir.file("ponte.lav/");
    std::string blocco = lavoro + ".lavoro.lock";
    Cartelle() { creaDir(lavoro); }
};

} // namespace

TEST(BloccoLavoro, TwoHoldersExcludeEachOther)
{
    Cartelle c;
    BloccoLavoro a, b;
    EXPECT_FALSE(BloccoLavoro::occupato(c.lavoro));
    ASSERT_EQ(a.acquisisci(c.lavoro, "/dati/a/"), BloccoLavoro::Esito::Preso);
    EXPECT_TRUE(a.attivo());
    EXPECT_TRUE(a.tiene(c.lavoro));
    EXPECT_TRUE(a.tiene(c.dir.file("ponte.lav"))); // with or without the "/"
    EXPECT_FALSE(a.tiene(c.dir.path()));
    EXPECT_EQ(leggiFile(c.blocco), std::to_string(::getpid()) + "\n" + computer() + "\n/dati/a/\n");

    TitolareBlocco t;
    EXPECT_EQ(b.acquisisci(c.lavoro, "/dati/b/", &t), BloccoLavoro::Esito::Occupato);
    EXPECT_FALSE(b.attivo());
    EXPECT_EQ(t.processo, std::to_string(::getpid()));
    EXPECT_EQ(t.computer, computer());
    EXPECT_EQ(t.cartellaProgramma, "/dati/a/");
    TitolareBlocco visto;
    EXPECT_TRUE(BloccoLavoro::occupato(c.lavoro, &visto));
    EXPECT_EQ(visto.cartellaProgramma, "/dati/a/");

    // Moved, the lock stays held; released, the file goes and b may take it.
    BloccoLavoro spostato = std::move(a);
    EXPECT_FALSE(a.attivo());
    EXPECT_TRUE(spostato.tiene(c.lavoro));
    EXPECT_EQ(b.acquisisci(c.lavoro, "/dati/b/"), BloccoLavoro::Esito::Occupato);
    spostato.rilascia();
    EXPECT_FALSE(esisteFile(c.blocco));
    EXPECT_FALSE(BloccoLavoro::occupato(c.lavoro));
    EXPECT_FALSE(esisteFile(c.blocco)); // the probe creates nothing
    ASSERT_EQ(b.acquisisci(c.lavoro, "/dati/b/"), BloccoLavoro::Esito::Preso);
    EXPECT_EQ(leggiFile(c.blocco), std::to_string(::getpid()) + "\n" + computer() + "\n/dati/b/\n");
    {
        BloccoLavoro fine = std::move(b);
    } // the end of its holder releases it
    EXPECT_FALSE(esisteFile(c.blocco));
}

// A lock file whose holder is gone: one naming a process that does not
// exist, one of a process that ended without releasing it (a crash), and
// one with no content at all.
TEST(BloccoLavoro, AStaleLockIsTakenOver)
{
    {
        Cartelle c;
        scriviFile(c.blocco, "999999999\n" + computer() + "\n/dati/vecchi/\n");
        EXPECT_FALSE(BloccoLavoro::occupato(c.lavoro));
        BloccoLavoro b;
        ASSERT_EQ(b.acquisisci(c.lavoro, "/dati/b/"), BloccoLavoro::Esito::Preso);
        EXPECT_EQ(leggiFile(c.blocco), std::to_string(::getpid()) + "\n" + computer() + "\n/dati/b/\n");
    }
    {
        Cartelle c;
        const pid_t figlio = ::fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            // Takes the lock and ends at once without releasing it.
            BloccoLavoro *b = new BloccoLavoro;
            ::_exit(b->acquisisci(c.lavoro, "/dati/figlio/") == BloccoLavoro::Esito::Preso ? 0 : 1);
        }
        int stato = 0;
        ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
        ASSERT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
        EXPECT_EQ(leggiFile(c.blocco).substr(0, std::to_string(figlio).size() + 1), std::to_string(figlio) + "\n");
        BloccoLavoro b;
        EXPECT_EQ(b.acquisisci(c.lavoro, "/dati/b/"), BloccoLavoro::Esito::Preso);
    }
    {
        Cartelle c;
        scriviFile(c.blocco, "");
        BloccoLavoro b;
        EXPECT_EQ(b.acquisisci(c.lavoro, "/dati/b/"), BloccoLavoro::Esito::Preso);
    }
}

// A process of this program that is still running holds it, also across
// processes.
TEST(BloccoLavoro, ALiveProcessHoldsIt)
{
    Cartelle c;
    int pronto[2], fine[2];
    ASSERT_EQ(::pipe(pronto), 0);
    ASSERT_EQ(::pipe(fine), 0);
    const pid_t figlio = ::fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        BloccoLavoro *b = new BloccoLavoro;
        const char esito = b->acquisisci(c.lavoro, "/dati/figlio/") == BloccoLavoro::Esito::Preso ? 'y' : 'n';
        (void)!::write(pronto[1], &esito, 1);
        char x;
        (void)!::read(fine[0], &x, 1);
        ::_exit(0);
    }
    char esito = 0;
    ASSERT_EQ(::read(pronto[0], &esito, 1), 1);
    ASSERT_EQ(esito, 'y');
    TitolareBlocco t;
    BloccoLavoro b;
    EXPECT_EQ(b.acquisisci(c.lavoro, "/dati/b/", &t), BloccoLavoro::Esito::Occupato);
    EXPECT_EQ(t.processo, std::to_string(figlio));
    EXPECT_EQ(t.cartellaProgramma, "/dati/figlio/");
    EXPECT_TRUE(BloccoLavoro::occupato(c.lavoro));
    (void)!::write(fine[1], "x", 1);
    int stato = 0;
    ::waitpid(figlio, &stato, 0);
    EXPECT_EQ(b.acquisisci(c.lavoro, "/dati/b/"), BloccoLavoro::Esito::Preso);
    for (int fd : {pronto[0], pronto[1], fine[0], fine[1]})
        ::close(fd);
}

// A link in place of the lock file is replaced, never written through;
// another user's stale file in a shared folder is replaced; a folder that
// cannot hold the file gives no lock and no failure to open.
TEST(BloccoLavoro, TheLockFileItsLinksAndItsFolder)
{
    Cartelle c;
    scriviFile(c.dir.file("sentinella"), "keep");
    ASSERT_EQ(::symlink(c.dir.file("sentinella").c_str(), c.blocco.c_str()), 0);
    BloccoLavoro b;
    ASSERT_EQ(b.acquisisci(c.lavoro, "/dati/b/"), BloccoLavoro::Esito::Preso);
    EXPECT_EQ(leggiFile(c.dir.file("sentinella")), "keep");
    struct stat st;
    ASSERT_EQ(::lstat(c.blocco.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    b.rilascia();

    EXPECT_EQ(b.acquisisci(c.dir.file("manca.lav/"), "/dati/b/"), BloccoLavoro::Esito::Errore);
    EXPECT_FALSE(esisteFile(c.dir.file("manca.lav")));

    // Another user's lock file that nobody holds, in a folder everyone
    // writes (a shared one): replaced by this user's own.
    ::chmod(c.dir.path().c_str(), 0755);
    ::chmod(c.lavoro.c_str(), 0777);
    scriviFile(c.blocco, "999999999\naltro\n/dati/altro/\n");
    ::chmod(c.blocco.c_str(), 0644);
    const bool condivisa = eseguiSenzaPrivilegi([&] {
        BloccoLavoro x;
        return x.acquisisci(c.lavoro, "/dati/x/") == BloccoLavoro::Esito::Preso &&
               leggiFile(c.blocco).find("/dati/x/") != std::string::npos;
    });
    EXPECT_TRUE(condivisa);
    ::unlink(c.blocco.c_str());

    ::chmod(c.lavoro.c_str(), 0555);
    const bool ok = eseguiSenzaPrivilegi([&] {
        BloccoLavoro x;
        return x.acquisisci(c.lavoro, "/dati/x/") == BloccoLavoro::Esito::Errore && !x.attivo();
    });
    ::chmod(c.lavoro.c_str(), 0755);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(esisteFile(c.blocco));
}

// Another user holding the lock in a shared folder, whatever that user's
// umask: the lock file can be read by everyone, so this user sees the job
// held, by whom, and never deletes that user's file.
TEST(BloccoLavoro, AnotherUsersLockIsSeenWhateverItsUmask)
{
    Cartelle c;
    ::chmod(c.dir.path().c_str(), 0755);
    ::chmod(c.lavoro.c_str(), 0777);
    const mode_t umaskPrima = ::umask(077);
    BloccoLavoro a;
    const BloccoLavoro::Esito preso = a.acquisisci(c.lavoro, "/dati/a/");
    ::umask(umaskPrima);
    ASSERT_EQ(preso, BloccoLavoro::Esito::Preso);
    const bool visto = eseguiSenzaPrivilegi([&] {
        BloccoLavoro x;
        TitolareBlocco t;
        return BloccoLavoro::occupato(c.lavoro) &&
               x.acquisisci(c.lavoro, "/dati/x/", &t) == BloccoLavoro::Esito::Occupato &&
               t.cartellaProgramma == "/dati/a/";
    });
    EXPECT_TRUE(visto);
    EXPECT_EQ(leggiFile(c.blocco), std::to_string(::getpid()) + "\n" + computer() + "\n/dati/a/\n");
    a.rilascia();
    ::chmod(c.lavoro.c_str(), 0755);
}
