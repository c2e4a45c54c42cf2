#include "jobs/CartellaLavoro.h"

#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "jobs/BloccoLavoro.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string senzaBarraFinale(std::string s)
{
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

} // namespace

bool documentoLavoro(const std::string &percorso)
{
    const auto slash = percorso.rfind('/');
    const std::string nomeFile = slash == std::string::npos ? percorso : percorso.substr(slash + 1);
    if (nomeFile.size() <= 4)
        return false;
    const std::string estensione = nomeFile.substr(nomeFile.size() - 4);
    return estensione == ".cmb" || estensione == ".CMB";
}

std::string cartellaLavoroDi(const std::string &documento)
{
    return estraiPercorso(documento) + estraiNome(documento) + ".lav/";
}

bool lavoroPresente(const std::string &documento)
{
    struct stat st;
    return ::lstat(documento.c_str(), &st) == 0 ||
           ::lstat(senzaBarraFinale(cartellaLavoroDi(documento)).c_str(), &st) == 0;
}

bool cartellaLavoroCollegamento(const std::string &cartella)
{
    struct stat st;
    return ::lstat(senzaBarraFinale(cartella).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

int creaCartellaLavoro(const std::string &cartella)
{
    const std::string percorso = senzaBarraFinale(cartella);
    if (esisteDir(percorso))
        return 1;
    if (::mkdir(percorso.c_str(), 0777) != 0) {
        msgErroreId(10327, percorso);
        return -1;
    }
    return 1;
}

void svuotaCartellaLavoro(const std::string &cartella)
{
    if (cartellaLavoroCollegamento(cartella))
        return;
    const std::string dir = conBarraFinale(cartella);
    std::vector<std::string> nomi;
    if (DIR *d = ::opendir(dir.c_str())) {
        while (dirent *e = ::readdir(d)) {
            const std::string nome = e->d_name;
            if (nome != "." && nome != ".." && nome != "Backup" && nome != BloccoLavoro::kNomeFile)
                nomi.push_back(nome);
        }
        ::closedir(d);
    }
    for (const std::string &nome : nomi) {
        const std::string percorso = dir + nome;
        struct stat st;
        if (::lstat(percorso.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            cancellaAlbero(percorso, "*.*");
            ::rmdir(percorso.c_str());
        } else {
            ::unlink(percorso.c_str());
        }
    }
}
