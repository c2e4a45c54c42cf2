#include "shell/ConsegnaLavoro.h"
#include "support/CartellaTemporanea.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

TEST(ConsegnaLavoro, OneSocketPerProgramFolderAndUser)
{
    CartellaTemporanea t;
    std::filesystem::create_directories(t.file("data/fulcra"));
    std::filesystem::create_directories(t.file("altra"));
    std::filesystem::create_directories(t.file("run"));
    const std::string a = nomeCanaleIstanza(t.file("data/fulcra/"), t.file("run"), 1000);
    // In the runtime folder, the same for the same folder however written.
    EXPECT_EQ(a.rfind(t.file("run/fulcra-"), 0), 0u) << a;
    EXPECT_EQ(a.substr(a.size() - 5), ".sock");
    EXPECT_EQ(nomeCanaleIstanza(t.file("data/fulcra"), t.file("run"), 1000), a);
    EXPECT_EQ(nomeCanaleIstanza(t.file("data/../data/fulcra/"), t.file("run/"), 1000), a);
    // Another data folder, another socket.
    EXPECT_NE(nomeCanaleIstanza(t.file("altra/"), t.file("run"), 1000), a);
    // Without a usable runtime folder: a name of this user's.
    for (const std::string &runtime : {std::string(), std::string("relativa"), t.file("manca")}) {
        const std::string b = nomeCanaleIstanza(t.file("data/fulcra/"), runtime, 1000);
        EXPECT_EQ(b.rfind("fulcra-1000-", 0), 0u) << b;
        EXPECT_EQ(b.find('/'), std::string::npos);
        EXPECT_NE(nomeCanaleIstanza(t.file("data/fulcra/"), runtime, 1001), b);
    }
    // A runtime folder too long for a socket's path.
    const std::string lunga = t.file(std::string(120, 'x'));
    std::filesystem::create_directories(lunga);
    EXPECT_EQ(nomeCanaleIstanza(t.file("data/fulcra/"), lunga, 7).rfind("fulcra-7-", 0), 0u);
}

TEST(ConsegnaLavoro, TheMessageCarriesThePathAsItIs)
{
    for (const std::string &documento :
         {std::string(), std::string("/lavori/ponte.cmb"), std::string("/a b/c\nd/€ è.cmb"), std::string(4000, 'x')}) {
        const std::string m = messaggioConsegna(documento);
        std::string letto = "?";
        EXPECT_EQ(leggiMessaggioConsegna(m, letto), LetturaConsegna::Valida);
        EXPECT_EQ(letto, documento);
        // Byte by byte it is incomplete until the last byte.
        for (std::size_t n = 0; n < m.size(); ++n)
            ASSERT_EQ(leggiMessaggioConsegna(m.substr(0, n), letto), LetturaConsegna::Incompleta) << n;
    }
    EXPECT_EQ(messaggioConsegna("/x.cmb"), "FULCRA/1 6\n/x.cmb");
    struct Caso
    {
        std::string dati;
    } nonValidi[] = {
        {"GET / HTTP/1.0\r\n"}, {"FULCRA/2 6\n/x.cmb"}, {"FULCRA/1 6\n/x.cmbX"}, {"FULCRA/1 -1\n"},
        {"FULCRA/1 \n"},        {"FULCRA/1 12345\n"},   {"FULCRA/1 99999"},      {"FULCRA/1 6x\n/x.cmb"},
        {"FULCRA/1 9000\n"},    {std::string("FULCRA/1 3\n/\0x", 14)},
        {"FULCRA/1 1\n" + std::string(9000, 'y')},
    };
    for (const Caso &c : nonValidi) {
        std::string letto = "?";
        EXPECT_EQ(leggiMessaggioConsegna(c.dati, letto), LetturaConsegna::NonValida) << c.dati;
        EXPECT_EQ(letto, "");
    }
}

TEST(ConsegnaLavoro, AHandedOverJobWaitsForAFreeMoment)
{
    EXPECT_TRUE(consegnaEseguibile(true, false, 0, false));
    EXPECT_FALSE(consegnaEseguibile(false, false, 0, false)); // start-up not finished
    EXPECT_FALSE(consegnaEseguibile(true, true, 0, false));   // a dialog is open
    EXPECT_FALSE(consegnaEseguibile(true, false, 1, false));  // a command runs
    EXPECT_FALSE(consegnaEseguibile(true, false, 0, true));   // the auto-save runs
}

// The path is handed only to a socket of the same user: a plain file or a
// socket of another user in the socket's place is not one.
TEST(ConsegnaLavoro, APathGoesOnlyToASocketOfTheSameUser)
{
    CartellaTemporanea t;
    const std::string percorso = t.file("s.sock");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    ASSERT_LT(percorso.size(), sizeof a.sun_path);
    std::copy(percorso.begin(), percorso.end(), a.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    EXPECT_TRUE(canaleDellUtente(percorso, ::getuid()));
    EXPECT_FALSE(canaleDellUtente(percorso, ::getuid() + 1));
    EXPECT_FALSE(canaleDellUtente(t.file("manca.sock"), ::getuid()));
    std::filesystem::create_directories(t.file("cartella"));
    EXPECT_FALSE(canaleDellUtente(t.file("cartella"), ::getuid()));
    ::close(fd);
}
