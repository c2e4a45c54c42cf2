#include "jobs/CartellaLavoro.h"

#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "jobs/BloccoLavoro.h"
#include "platform/SalvataggioGruppo.h"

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

bool alfanumerico(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// `n` characters of mkstemp's alphabet from `inizio` on.
bool casuali(const std::string &s, std::size_t inizio, std::size_t n)
{
    if (s.size() < inizio + n)
        return false;
    for (std::size_t i = inizio; i < inizio + n; ++i)
        if (!alfanumerico(s[i]))
            return false;
    return true;
}

// The length of the name a temporary file is made for: "<name>.tmpXXXXXX"
// (SaveFile), or that followed by ".XXXXXX" (libzip's own file beside it);
// 0 when `nome` is neither.
std::size_t bersaglioTemporaneo(const std::string &nome)
{
    const std::string suffisso = ".tmp";
    for (const std::size_t coda : {std::size_t(6), std::size_t(6 + 1 + 6)}) {
        if (nome.size() <= suffisso.size() + coda)
            continue;
        const std::size_t base = nome.size() - coda - suffisso.size();
        if (nome.compare(base, suffisso.size(), suffisso) != 0 || !casuali(nome, base + suffisso.size(), 6))
            continue;
        if (coda == 6 || (nome[base + suffisso.size() + 6] == '.' && casuali(nome, base + suffisso.size() + 7, 6)))
            return base;
    }
    return 0;
}

// Removes the regular files of `cartella` that are temporaries of a name
// `proprio` accepts.
template <typename Filtro>
void rimuoviTemporaneiIn(const std::string &cartella, Filtro proprio)
{
    const std::string dir = conBarraFinale(cartella);
    std::vector<std::string> daTogliere;
    if (DIR *d = ::opendir(dir.c_str())) {
        while (dirent *e = ::readdir(d)) {
            const std::string nome = e->d_name;
            const std::size_t n = bersaglioTemporaneo(nome);
            if (n > 0 && proprio(nome.substr(0, n)))
                daTogliere.push_back(dir + nome);
        }
        ::closedir(d);
    }
    for (const std::string &p : daTogliere) {
        struct stat st;
        if (::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(p.c_str());
    }
}

// "<job name>_<digits>.zip", the name of one of the job's backups.
bool nomeBackup(const std::string &nome, const std::string &nomeLavoro)
{
    const std::string prefisso = nomeLavoro + "_", suffisso = ".zip";
    if (nome.size() <= prefisso.size() + suffisso.size() || nome.compare(0, prefisso.size(), prefisso) != 0 ||
        nome.compare(nome.size() - suffisso.size(), suffisso.size(), suffisso) != 0)
        return false;
    for (std::size_t i = prefisso.size(); i < nome.size() - suffisso.size(); ++i)
        if (nome[i] < '0' || nome[i] > '9')
            return false;
    return true;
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

bool fileTransitorioLavoro(const std::string &nome)
{
    return nome == BloccoLavoro::kNomeFile || nome == SalvataggioGruppo::kGiornale || bersaglioTemporaneo(nome) > 0;
}

void rimuoviTemporaneiLavoro(const std::string &documento, const std::vector<std::string> &nomiPropri)
{
    const std::string cartella = cartellaLavoroDi(documento);
    if (!cartellaLavoroCollegamento(cartella)) {
        rimuoviTemporaneiIn(cartella, [&](const std::string &n) {
            for (const std::string &p : nomiPropri)
                if (n == p)
                    return true;
            return n == SalvataggioGruppo::kGiornale || n == BloccoLavoro::kNomeFile;
        });
        const std::string nomeLavoro = estraiNome(documento);
        struct stat st;
        if (::lstat((cartella + "Backup").c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            rimuoviTemporaneiIn(cartella + "Backup/",
                                [&](const std::string &n) { return nomeBackup(n, nomeLavoro); });
    }
    const std::string nomeDocumento = documento.substr(documento.rfind('/') + 1);
    rimuoviTemporaneiIn(estraiPercorso(documento), [&](const std::string &n) { return n == nomeDocumento; });
}
