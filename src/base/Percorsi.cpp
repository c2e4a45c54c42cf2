/*
 * Folder and path helpers over the platform file layer: checking and creating chains of folders,
 * deleting by mask without following links, copying a file through a SaveFile, splitting paths at
 * the last '/' and '.', and resolving folders to compare them. Only creaDir shows a message.
 * copiaFile hands its reason back in a string instead.
 */
#include "base/Percorsi.h"

#include "base/Messaggi.h"
#include "platform/FileSistema.h"
#include "platform/RecordCodec.h"
#include "platform/SaveFile.h"

#include <limits>
#include <vector>

int esisteDir(const std::string &cartella)
{
    return (!cartella.empty() && eCartella(cartella, Collegamenti::Segui)) ? 1 : 0;
}

int creaDir(const std::string &cartella)
{
    std::string path = cartella;
    // A trailing '/' is dropped, but not from the root "/", so the loop's last level is the folder
    // itself.
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (esisteDir(path))
        return 1;
    // Walk the levels: "/a", "/a/b", ... up to the whole path.
    for (std::size_t i = 1; i <= path.size(); ++i) {
        // Levels are cut at each '/' and at the end. For "/a/b", i=2 gives "/a" and i=4 gives
        // "/a/b". Starting at 1 means the empty prefix before a leading '/' is never tried.
        if (i < path.size() && path[i] != '/')
            continue;
        const std::string livello = path.substr(0, i);
        if (livello.empty() || esisteDir(livello))
            continue;
        // A failed create counts as success when the level exists anyway afterwards.
        if (!creaCartella(livello) && !esisteDir(livello)) {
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
    return corrispondeModello(std::string(nome), std::string(maschera));
}

int cancellaAlbero(const std::string &cartella, std::string_view maschera, std::string_view salta)
{
    const std::string dir = conBarraFinale(cartella);
    // The folder is listed without following a link in its place: a
    // deletion never reaches what a link points to.
    std::vector<std::string> nomi;
    if (!elencaCartella(dir, Collegamenti::NonSeguire, nomi))
        return 0;
    for (const std::string &nome : nomi) {
        // Folders are matched against the mask too, so with "*.cmb" a sub-folder whose name does
        // not match is neither entered nor removed.
        if (!corrispondeMaschera(nome, maschera))
            continue;
        if (!salta.empty() && nome == salta)
            continue;
        const std::string full = dir + nome;
        // Examined without following links, so a link to a folder does not count as a folder and
        // goes to the file branch.
        const InfoVoce voce = infoVoce(full, Collegamenti::NonSeguire);
        if (!voce.esiste())
            continue;
        if (voce.cartella()) {
            // The recursion passes no salta, so the skipped name applies only in the top folder.
            // rimuoviCartella is tried even when entries remain inside, and its result is ignored.
            cancellaAlbero(full, maschera);
            rimuoviCartella(full);
        } else {
            rimuoviFile(full); // a link is removed, not what it points to
        }
    }
    return 0;
}

int copiaFile(const std::string &sorgente, const std::string &destinazione, std::string *errore)
{
    auto fail = [&](const std::string &why) {
        if (errore)
            *errore = why;
        return 0;
    };
    std::string perche;
    const InfoVoce a = infoVoce(sorgente, Collegamenti::Segui, &perche);
    if (!a.esiste())
        return fail(sorgente + ": " + perche);
    // Compared as resolved entries, so a second name or a link for the source is caught before
    // SaveFile writes to it.
    if (stessaVoce(a, infoVoce(destinazione, Collegamenti::Segui)))
        return fail(destinazione + ": a file cannot be copied onto itself");
    SaveFile out(destinazione);
    bool ok = out.open();
    // Read in 64 KiB pieces with no size limit. Once a write fails, ok stays false and the
    // callback returns false from then on.
    const LetturaFile letto = leggiFileAPezzi(
        sorgente, [](std::uintmax_t) {}, [&](std::string_view pezzo) { return ok = ok && out.write(pezzo); },
        &perche, 65536, std::numeric_limits<std::size_t>::max());
    if (letto != LetturaFile::letto)
        return fail(sorgente + ": " + perche);
    // A read failure returns before commit, so commit is reached only after every piece was read
    // and written.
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
    // The dot is sought only in the last component, so "/a.b/c" has no extension. ".cmb" gives the
    // name "" and the extension ".cmb".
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
    // Repeated trailing slashes collapse to one: "a//" becomes "a/", and "" becomes "/".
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
    // A folder that cannot be resolved is compared as given, so cartellaDentro works on the text
    // alone for folders that do not exist yet.
    const std::string reale = percorsoReale(cartella);
    return conBarraFinale(reale.empty() ? cartella : reale);
}

bool cartellaDentro(const std::string &interna, const std::string &esterna)
{
    if (interna.empty() || esterna.empty())
        return false;
    const std::string i = cartellaReale(interna), e = cartellaReale(esterna);
    // A prefix test on the resolved forms, which both end in '/'. So "/lavori/ab/" is not inside
    // "/lavori/a/", while "/lavori/a/" is inside itself.
    return i.compare(0, e.size(), e) == 0;
}
