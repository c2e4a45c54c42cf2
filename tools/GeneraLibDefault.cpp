// Writes the default load-type library "LibDefault.tcd" from its readable
// table (resources/library/LibDefault.txt): one load-type record
// (version 129, 222 bytes) per row, IDs 1..n in table order.
//
//   GeneraLibDefault <table> <output file>
//
// Built and run at build time; it links only the record codec, the
// Windows-1252 conversion, the number reader and the safe save.

#include "model/DurataCarico.h"
#include "platform/Cp1252.h"
#include "platform/Numeri.h"
#include "platform/RecordCodec.h"
#include "platform/SaveFile.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string_view spazi(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> campi(std::string_view riga)
{
    std::vector<std::string_view> out;
    for (;;) {
        const auto p = riga.find('|');
        out.push_back(spazi(riga.substr(0, p)));
        if (p == std::string_view::npos)
            return out;
        riga.remove_prefix(p + 1);
    }
}

bool numero(std::string_view testo, double &v)
{
    return !testo.empty() && leggiReale(testo, v);
}

int errore(int riga, const std::string &msg)
{
    std::fprintf(stderr, "LibDefault table, line %d: %s\n", riga, msg.c_str());
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <table> <output>\n", argv[0]);
        return 2;
    }
    std::string tabella, err;
    if (!readWholeFile(argv[1], tabella, &err)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], err.c_str());
        return 1;
    }
    RecordWriter w;
    std::int32_t id = 0;
    int numeroRiga = 0;
    std::string_view resto = tabella;
    while (!resto.empty()) {
        const auto fine = resto.find('\n');
        const std::string_view riga = spazi(resto.substr(0, fine));
        resto = fine == std::string_view::npos ? std::string_view() : resto.substr(fine + 1);
        ++numeroRiga;
        if (riga.empty() || riga.front() == '#')
            continue;
        const auto c = campi(riga);
        if (c.size() != 13)
            return errore(numeroRiga, "13 fields expected");
        std::string nome, descrizione;
        if (!testoPerCampo(c[0], 30, nome, err) || nome.empty())
            return errore(numeroRiga, "name: " + err);
        if (!testoPerCampo(c[3], 51, descrizione, err))
            return errore(numeroRiga, "description: " + err);
        double v[11];
        const std::size_t indici[11] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        for (int i = 0; i < 11; ++i)
            if (!numero(c[indici[i]], v[i]))
                return errore(numeroRiga, "not a number: " + std::string(c[indici[i]]));
        const std::int32_t tipo = troncaIntero(v[0]);
        const std::int32_t sottoTipo = troncaIntero(v[1]);
        const double equFav = v[2], equSfav = v[3], strFav = v[4], strSfav = v[5];
        const double geoFav = v[6], geoSfav = v[7], psi0 = v[8], psi1 = v[9], psi2 = v[10];

        w.int32(129);
        w.int32(++id);
        w.text(nome, 30);
        w.text(descrizione, 51);
        w.int32(tipo);
        w.int32(sottoTipo);
        w.int32(durataDaTipo(tipo, sottoTipo, -1));
        w.float64(1.0); // gammaE SLU
        w.float64(strFav);
        w.float64(strSfav);
        w.float64(equFav);
        w.float64(equSfav);
        w.float64(geoFav);
        w.float64(geoSfav);
        w.float64(psi0);
        w.float64(psi1);
        w.float64(psi2);
        w.float64(psi2); // psi2 of the seismic combination
        w.float64(0.0);  // psi0 of D.M. 1996
        w.float64(1.0);  // gammaE SLE
        w.float64(0.0);  // gamma fav SLE
        w.float64(1.0);  // gamma unfav SLE
        w.uint8(0);      // exclusion flag
    }
    if (!w.ok() || w.size() != std::size_t(id) * 222)
        return errore(numeroRiga, "record layout");
    if (!scriviFileSicuro(argv[2], w.data(), &err)) {
        std::fprintf(stderr, "%s: %s\n", argv[2], err.c_str());
        return 1;
    }
    return 0;
}
