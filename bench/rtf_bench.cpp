// Time to write a report-sized RTF document: 10,000 text lines and a table
// of 50 conditions x 1,000 combinations laid out in blocks of 19
// combinations, as the report lays out its coefficient tables.
#include "BenchUtil.h"
#include "platform/Formato.h"
#include "report/FileRtf.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

int main()
{
    char cartella[] = "/tmp/rtf_benchXXXXXX";
    if (!::mkdtemp(cartella)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string percorso = std::string(cartella) + "/Relaz.rtf";

    constexpr int kRighe = 10000, kCondizioni = 50, kCombinazioni = 1000, kPerBlocco = 19;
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
    const double costruzione = tempo.secondi();

    tempo.riparti();
    const int scritto = rtf.salvaFile();
    const double salvataggio = tempo.secondi();

    struct stat st{};
    ::stat(percorso.c_str(), &st);
    std::printf("rtf_bench: %d lines, table %d x %d cells (%d blocks)\n", kRighe, righe, colonne, blocchi);
    std::printf("  build document   %8.3f s\n", costruzione);
    std::printf("  write RTF file   %8.3f s  (%s, %.1f MiB)\n", salvataggio, scritto ? "written" : "NOT written",
                double(st.st_size) / (1024.0 * 1024.0));
    std::printf("  total            %8.3f s\n", costruzione + salvataggio);
    std::printf("  peak memory      %8.1f MiB\n", piccoMemoriaMiB());
    ::unlink(percorso.c_str());
    ::rmdir(cartella);
    return scritto ? 0 : 1;
}
