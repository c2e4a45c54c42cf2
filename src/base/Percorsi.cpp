#include "base/Percorsi.h"

#include "base/Messaggi.h"
#include "platform/SaveFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

int esisteDir(const std::string &cartella)
{
    struct stat st;
    return (!cartella.empty() && ::stat(cartella.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ? 1 : 0;
}

int creaDir(const std::string &cartella)
{
    std::string path = cartella;
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (esisteDir(path))
        return 1;
    // Walk the levels: "/a", "/a/b", ... up to the whole path.
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/')
            continue;
        const std::string livello = path.substr(0, i);
        if (livello.empty() || esisteDir(livello))
            continue;
        if (::mkdir(livello.c_str(), 0777) != 0 && !esisteDir(livello)) {
            msgErroreId(10327, livello);
            return -1;
        }
    }
    return 1;
}

int assicuraDir(const std::string &cartella)
{
    if (esisteDir(cartella))
        return 1;
    return creaDir(cartella) == 1 ? 1 : -1;
}

bool corrispondeMaschera(std::string_view nome, std::string_view maschera)
{
    if (maschera == "*.*" || maschera == "*")
        return true;
    return ::fnmatch(std::string(maschera).c_str(), std::string(nome).c_str(), FNM_PERIOD) == 0;
}

int cancellaAlbero(const std::string &cartella, std::string_view maschera, std::string_view salta)
{
    const std::string dir = conBarraFinale(cartella);
    // The folder is opened without following a link in its place: a
    // deletion never reaches what a link points to.
    const std::string senzaBarra = dir.size() > 1 ? dir.substr(0, dir.size() - 1) : dir;
    const int fd = ::open(senzaBarra.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return 0;
    DIR *d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return 0;
    }
    while (dirent *e = ::readdir(d)) {
        const std::string nome = e->d_name;
        if (nome == "." || nome == ".." || !corrispondeMaschera(nome, maschera))
            continue;
        if (!salta.empty() && nome == salta)
            continue;
        const std::string full = dir + nome;
        struct stat st;
        if (::lstat(full.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            cancellaAlbero(full, maschera);
            ::rmdir(full.c_str());
        } else {
            ::unlink(full.c_str()); // a link is removed, not what it points to
        }
    }
    ::closedir(d);
    return 0;
}

int copiaFile(const std::string &sorgente, const std::string &destinazione, std::string *errore)
{
    auto fail = [&](const std::string &why) {
        if (errore)
            *errore = why;
        return 0;
    };
    struct stat a, b;
    if (::stat(sorgente.c_str(), &a) != 0)
        return fail(sorgente + ": " + std::strerror(errno));
    if (::stat(destinazione.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino)
        return fail(destinazione + ": a file cannot be copied onto itself");
    std::FILE *in = std::fopen(sorgente.c_str(), "rb");
    if (!in)
        return fail(sorgente + ": " + std::strerror(errno));
    SaveFile out(destinazione);
    char buf[65536];
    bool ok = out.open();
    while (ok) {
        const std::size_t n = std::fread(buf, 1, sizeof buf, in);
        if (n > 0)
            ok = out.write(std::string_view(buf, n));
        if (n < sizeof buf) {
            if (std::ferror(in)) {
                std::fclose(in);
                return fail(sorgente + ": read error");
            }
            break;
        }
    }
    std::fclose(in);
    if (!ok || !out.commit())
        return fail(out.errorString());
    return 1;
}

std::string estraiPercorso(std::string_view p)
{
    const auto slash = p.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(p.substr(0, slash + 1));
}

std::string estraiNome(std::string_view p)
{
    const auto slash = p.rfind('/');
    std::string_view name = slash == std::string_view::npos ? p : p.substr(slash + 1);
    const auto dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::string estraiEstensione(std::string_view p)
{
    const auto slash = p.rfind('/');
    std::string_view name = slash == std::string_view::npos ? p : p.substr(slash + 1);
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

std::string conBarraFinale(std::string_view cartella)
{
    std::string s(cartella);
    while (s.size() > 1 && s.back() == '/' && s[s.size() - 2] == '/')
        s.pop_back();
    if (s.empty() || s.back() != '/')
        s += '/';
    return s;
}

std::string cartellaReale(const std::string &cartella)
{
    if (cartella.empty())
        return {};
    char buf[PATH_MAX];
    return conBarraFinale(::realpath(cartella.c_str(), buf) ? std::string_view(buf) : std::string_view(cartella));
}

bool cartellaDentro(const std::string &interna, const std::string &esterna)
{
    if (interna.empty() || esterna.empty())
        return false;
    const std::string i = cartellaReale(interna), e = cartellaReale(esterna);
    return i.compare(0, e.size(), e) == 0;
}
