// The combination files a save writes, byte for byte: a job with lists of
// every shape (many pieces long, numbered beyond what the file carries,
// flags set, rows narrower than the conditions, empty) saved, each file's
// size and CRC-32 pinned. The figures are those of the record layout
// worked out apart (Python's struct and zlib.crc32 over the same rows), and
// those of the files the save wrote before it was made faster.
#include "ContestoProva.h"
#include "model/ModelloLavoro.h"
#include "platform/Formato.h"
#include "support/MessaggiRegistrati.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <zlib.h>

namespace {

void aggiungiCondizioni(ModelloLavoro &m, int n)
{
    for (int i = 1; i <= n; ++i) {
        auto c = m.condizioni.nuovaCondizione();
        c->setId(i);
        c->setNome(formatta("C%d", i));
        c->nomeTipo = "Qab";
        m.condizioni.insertEl(std::move(c));
    }
}

// Every coefficient its own, with negative values and fractions.
void riempi(GestCombinazioni2 &l, int righe, int primoId, int passoId, int colonne)
{
    for (int k = 0; k < righe; ++k) {
        const int p = l.accoda(primoId + k * passoId);
        for (int i = 0; i < colonne; ++i)
            l.setCoeff(p, i, double((k * 31 + i * 7) % 97) * 0.125 - 3.0);
        if (k % 3 == 1)
            l.setSismica(p, std::uint8_t(k % 5));
        if (k % 7 == 2)
            l.setRiservato(p, std::uint8_t(k % 11));
        if (k % 5 == 3)
            l.setRiservatoInt(p, k * 3001 - 7);
    }
}

struct Impronta
{
    std::uintmax_t dimensione;
    std::uint32_t crc;
    bool operator==(const Impronta &) const = default;
};

std::ostream &operator<<(std::ostream &o, const Impronta &i)
{
    return o << "{" << i.dimensione << ", 0x" << std::hex << i.crc << std::dec << "}";
}

Impronta improntaDi(const std::string &percorso)
{
    const std::string byte = leggiFile(percorso);
    return {byte.size(), std::uint32_t(crc32_z(0, reinterpret_cast<const Bytef *>(byte.data()), byte.size()))};
}

} // namespace

TEST(SalvataggioListe, TheSavedFilesAreThoseOfTheRecordLayout)
{
    MessaggiRegistrati messaggi;
    ContestoProva c;
    {
        ModelloLavoro m(c.contesto);
        aggiungiCondizioni(m, 50);
        auto &liste = m.combinazioni;
        // 6,000 records of 417 bytes: the list goes out in several pieces.
        riempi(liste.slu(), 6000, 1, 1, 50);
        // IDs beyond what the file carries: written numbered by position.
        riempi(liste.rara(), 40, 1, 5000, 50);
        // Rows with fewer coefficients than conditions: zeros after them.
        riempi(liste.frequente(), 25, 3, 2, 20);
        // One combination.
        riempi(liste.sld(), 1, 7, 1, 50);
        ASSERT_EQ(m.combinazioni.scriviDati(), 1);
    }
    std::map<std::string, Impronta> trovate;
    for (const auto &e : std::filesystem::directory_iterator(c.contesto.cartellaLavoro()))
        trovate[e.path().filename().string()] = improntaDi(e.path().string());
    const std::map<std::string, Impronta> attese = {
        {"dati.xed", {417, 0xeb332d77}},     {"dati.xee", {0, 0}},
        {"dati.xef", {10425, 0xd01b4154}},   {"dati.xeq", {0, 0}},
        {"dati.xer", {16680, 0xc41c147f}},   {"dati.xeu", {2502000, 0x554aa607}},
    };
    EXPECT_EQ(trovate, attese);
}
