#pragma once
// The folders of a lifecycle test: a program folder "prog/" and a jobs
// folder "lavori/" in a temporary folder, all open to an unprivileged user
// (for the checks that run as one), the paths of a job by its name and the
// names a folder holds.

#include "support/CartellaTemporanea.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

class CartelleDiProva
{
public:
    CartelleDiProva()
    {
        ::chmod(radice.path().c_str(), 0755);
        ::mkdir(prog().c_str(), 0755);
        ::mkdir(lavori().c_str(), 0755);
    }

    std::string prog() const { return radice.file("prog/"); }
    std::string lavori() const { return radice.file("lavori/"); }
    std::string lavoro(const std::string &nome) const { return lavori() + nome + ".cmb"; }
    std::string cartella(const std::string &nome) const { return lavori() + nome + ".lav/"; }

    // The names in a folder, sorted, a folder's with a "/" after it.
    static std::vector<std::string> contenuto(const std::string &dir)
    {
        std::vector<std::string> nomi;
        for (const auto &e : std::filesystem::directory_iterator(dir))
            nomi.push_back(e.path().filename().string() + (e.is_directory() ? "/" : ""));
        std::sort(nomi.begin(), nomi.end());
        return nomi;
    }

    CartellaTemporanea radice;
};
