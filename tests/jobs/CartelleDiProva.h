#pragma once
// The folders of a lifecycle test: a program folder "prog/" and a jobs
// folder "lavori/" in a temporary folder, all open to an unprivileged user
// (for the checks that run as one), and the paths of a job by its name.

#include "support/CartellaTemporanea.h"

#include <string>
#include <sys/stat.h>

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

    CartellaTemporanea radice;
};
