// Time to write a report-sized RTF document: 10,000 text lines and a table
// of 50 conditions x 1,000 combinations laid out in blocks of 19
// combinations, as the report lays out its coefficient tables. Each run
// builds the document and writes it in a child process of its own (its
// peak memory its own). Reference: the same number of bytes of RTF table
// text written in 64 KiB pieces through the save path's file (SaveFile:
// flushed, closed, renamed into place). The two take turns, R rounds
// (first argument, default 5); the medians and the median of the ratios
// of each round are printed.
#include "BenchUtil.h"
#include "platform/Formato.h"
#include "platform/SaveFile.h"
#include "report/FileRtf.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kRighe = 10000, kCondizioni = 50, kCombinazioni = 1000, kPerBlocco = 19;

struct Figure
{
    double costruzione = 0, salvataggio = 0, piccoMiB = 0, byte = 0;
    int righe = 0, colonne = 0, blocchi = 0;
};

Figure scriviDocumento(const std::string &percorso)
{
    Figure f;
    OpzioniProgramma opzioni;
    Cronometro tempo;
    FileRtf rtf(opzioni, percorso, 1, 64, true, 47, 3);
    rtf.scriviIntestazione("Combinazioni: prova", {"STUDIO TECNICO", "Via", "Progetto", "---"}, 100, true);
    for (int i = 0; i < kRighe; ++i)
        rtf.scriviRiga(1, "Riga %d: coefficiente \xC2\xA5g = %5.2f, citt\xC3\xA0 {%s}", i, 1.3 + i % 7, "x");

    const int blocchi = (kCombinazioni + kPerBlocco - 1) / kPerBlocco;
    const int righe = blocchi * (kCondizioni + 1) + (blocchi - 1);
    const int colonne = kPerBlocco + 1;
    MatriceTesti testi = FileRtf::creaMatriceTesti(righe + 10, colonne);
    std::vector<int> larghezze(std::size_t(colonne), 90 / kPerBlocco);
    larghezze[0] = 10;
    const std::vector<int> stili = FileRtf::creaVettoreInteri(colonne);
    int r = 0;
    for (int b = 0; b < blocchi; ++b) {
        if (b > 0)
            ++r;
        testi[std::size_t(r)][0] = "Combinaz. ->";
        for (int k = 0; k < kPerBlocco && b * kPerBlocco + k < kCombinazioni; ++k)
            testi[std::size_t(r)][std::size_t(k + 1)] = formatta("%5d", b * kPerBlocco + k + 1);
        ++r;
        for (int c = 0; c < kCondizioni; ++c, ++r) {
            testi[std::size_t(r)][0] = formatta("Cond%d", c + 1);
            for (int k = 0; k < kPerBlocco && b * kPerBlocco + k < kCombinazioni; ++k)
                testi[std::size_t(r)][std::size_t(k + 1)] = formatta("%5s", formatta("%5.2f", 1.5 - (c + k) % 3));
        }
    }
    rtf.scriviTitoloSezione("Combinazioni SLU: 1000", 100, opzioni.coloreSfondoIntestazioni);
    Tabella tabella(righe, colonne);
    rtf.scriviTabella(tabella, 100, larghezze, &stili, testi, 0, -1);
    rtf.aggiungiTabella(std::move(tabella), "CoeCmb");
    f.costruzione = tempo.secondi();

    tempo.riparti();
    const int scritto = rtf.salvaFile();
    f.salvataggio = tempo.secondi();
    f.piccoMiB = piccoMemoriaMiB();
    struct stat st{};
    if (scritto && ::stat(percorso.c_str(), &st) == 0)
        f.byte = double(st.st_size);
    f.righe = righe;
    f.colonne = colonne;
    f.blocchi = blocchi;
    ::unlink(percorso.c_str());
    return f;
}

// The least work of the write: `byte` bytes of table text through SaveFile
// in 64 KiB pieces, committed.
Figure scriviRiferimento(const std::string &percorso, double byte)
{
    Figure f;
    Cronometro t;
    f.byte = scriviTestoRtf(percorso, byte);
    f.salvataggio = t.secondi();
    f.piccoMiB = piccoMemoriaMiB();
    ::unlink(percorso.c_str());
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    const int giri = std::max(argc > 1 ? std::atoi(argv[1]) : 5, 1);
    char cartella[] = "/tmp/rtf_benchXXXXXX";
    if (!::mkdtemp(cartella)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string percorso = std::string(cartella) + "/Relaz.rtf";
    const std::string piano = std::string(cartella) + "/piano.rtf";

    Figure documento, riferimento;
    std::vector<double> costruzioni, totali, picchi;
    const Alternanza a = alterna(
        giri,
        [&](int) {
            documento = inProcessoProprio([&] { return scriviDocumento(percorso); });
            costruzioni.push_back(documento.costruzione);
            totali.push_back(documento.costruzione + documento.salvataggio);
            picchi.push_back(documento.piccoMiB);
            return documento.salvataggio;
        },
        [&](int) {
            // The size of the first document, before any reference runs.
            const double byte = documento.byte > 0 ? documento.byte : 40.0 * 1048576.0;
            riferimento = inProcessoProprio([&] { return scriviRiferimento(piano, byte); });
            return riferimento.salvataggio;
        });
    ::rmdir(cartella);

    const double rif = a.medianaRiferimento(), totale = medianaDi(totali);
    std::printf("rtf_bench: %d lines, table %d x %d cells (%d blocks); medians of %d rounds taking turns\n", kRighe,
                documento.righe, documento.colonne, documento.blocchi, giri);
    std::printf("  build document   %8.3f s\n", medianaDi(costruzioni));
    std::printf("  write RTF file   %8.3f s  (%s, %.1f MiB)\n", a.medianaPercorso(),
                documento.byte > 0 ? "written" : "NOT written", documento.byte / 1048576.0);
    std::printf("  total            %8.3f s\n", totale);
    std::printf("  reference        %8.3f s  (%.1f MiB of RTF table text through SaveFile in 64 KiB pieces, "
                "flushed, closed, renamed)\n",
                rif, riferimento.byte / 1048576.0);
    std::printf("  write / reference %.2f x (median of the rounds' ratios), total / reference %.2f x\n",
                a.medianaRapporti(), rif > 0 ? totale / rif : 0.0);
    std::printf("  peak memory      %8.1f MiB (reference %.1f MiB)\n", medianaDi(picchi), riferimento.piccoMiB);
    return documento.byte > 0 && riferimento.byte > 0 ? 0 : 1;
}
