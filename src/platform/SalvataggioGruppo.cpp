#include "platform/SalvataggioGruppo.h"

#include "platform/RecordCodec.h"
#include "platform/SaveFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The journal's first line; then one line "<temporary>\t<target>" a file,
// both names within the folder.
const char *const kIntestazione = "fulcra salvataggio 1";
// What SaveFile puts after the target's name.
const char *const kSuffisso = ".tmp";
constexpr std::size_t kCaratteriCasuali = 6;

SalvataggioGruppo::OsservatoreRinomina g_osservatore = nullptr;

std::string conBarra(std::string c)
{
    if (!c.empty() && c.back() != '/')
        c += '/';
    return c;
}

// The name of a file of `cartella` (empty when the path lies elsewhere).
std::string nomeIn(const std::string &cartella, const std::string &percorso)
{
    if (percorso.size() <= cartella.size() || percorso.compare(0, cartella.size(), cartella) != 0)
        return {};
    const std::string nome = percorso.substr(cartella.size());
    return nome.find('/') == std::string::npos ? nome : std::string();
}

bool nomeSemplice(const std::string &nome)
{
    return !nome.empty() && nome != "." && nome != ".." && nome.find_first_of("/\t\n") == std::string::npos;
}

// "<target>.tmpXXXXXX", as SaveFile names its temporary files.
bool temporaneoDi(const std::string &temporaneo, const std::string &destinazione)
{
    const std::string prefisso = destinazione + kSuffisso;
    if (temporaneo.size() != prefisso.size() + kCaratteriCasuali || temporaneo.compare(0, prefisso.size(), prefisso))
        return false;
    for (std::size_t i = prefisso.size(); i < temporaneo.size(); ++i) {
        const char c = temporaneo[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Makes the folder's entries (new names, renames, removals) durable.
void sincronizzaCartella(const std::string &cartella)
{
    const int fd = ::open(cartella.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string spiega(const std::string &cosa, int errore) { return cosa + ": " + std::strerror(errore); }

} // namespace

SalvataggioGruppo::SalvataggioGruppo(std::string cartella) : m_cartella(conBarra(std::move(cartella))) {}

SalvataggioGruppo::~SalvataggioGruppo() { annulla(); }

void SalvataggioGruppo::impostaOsservatoreRinomina(OsservatoreRinomina o) { g_osservatore = o; }

bool SalvataggioGruppo::fallisci(const std::string &percorso, const std::string &perche)
{
    if (!m_fallito) {
        m_fallito = true;
        m_fileFallito = percorso;
        m_errore = perche;
    }
    annulla();
    return false;
}

bool SalvataggioGruppo::scrivi(const std::string &percorso, std::string_view byte)
{
    if (m_fallito)
        return false;
    const std::string nome = nomeIn(m_cartella, percorso);
    if (!nomeSemplice(nome) || nome == kGiornale)
        return fallisci(percorso, "not a file of " + m_cartella);
    // A folder in the target's place would stop its rename half-way
    // through the group: it stops the group here, before anything changed.
    struct stat st;
    if (::lstat(percorso.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return fallisci(percorso, spiega("cannot replace " + percorso, EISDIR));
    SaveFile f(percorso);
    if (!f.write(byte) || !f.prepare())
        return fallisci(percorso, f.errorString());
    // The same target again: the later content wins.
    for (Voce &v : m_voci)
        if (v.destinazione == percorso) {
            ::unlink(v.temporaneo.c_str());
            v.temporaneo = f.release();
            return true;
        }
    m_voci.push_back({percorso, f.release()});
    return true;
}

bool SalvataggioGruppo::conferma()
{
    if (m_fallito) {
        annulla();
        return false;
    }
    if (m_voci.empty())
        return true;
    const std::string giornale = m_cartella + kGiornale;
    // An older save of the folder that was cut short comes first, so that
    // this one's files are the last to be put in place: a journal left
    // behind would otherwise put its older files over them later.
    std::string perche;
    if (!completaInterrotto(m_cartella, &perche))
        return fallisci(giornale, perche);
    const bool conGiornale = m_voci.size() > 1;
    if (conGiornale) {
        std::string testo = std::string(kIntestazione) + "\n";
        for (const Voce &v : m_voci)
            testo += nomeIn(m_cartella, v.temporaneo) + "\t" + nomeIn(m_cartella, v.destinazione) + "\n";
        SaveFile j(giornale);
        if (!j.write(testo) || !j.commit())
            return fallisci(giornale, j.errorString());
    }
    // The temporary files' names and the journal reach the disk before the
    // first old file is replaced.
    sincronizzaCartella(m_cartella);

    std::vector<Voce> voci;
    voci.swap(m_voci);
    for (std::size_t i = 0; i < voci.size(); ++i) {
        if (std::rename(voci[i].temporaneo.c_str(), voci[i].destinazione.c_str()) != 0) {
            const int errore = errno;
            m_fallito = true;
            m_fileFallito = voci[i].destinazione;
            m_errore = spiega("cannot replace " + voci[i].destinazione, errore);
            if (!conGiornale)
                ::unlink(voci[i].temporaneo.c_str());
            // With a journal the rest stays for completaInterrotto.
            return false;
        }
        if (g_osservatore)
            g_osservatore(voci[i].destinazione);
    }
    sincronizzaCartella(m_cartella);
    if (conGiornale) {
        ::unlink(giornale.c_str());
        sincronizzaCartella(m_cartella);
    }
    return true;
}

void SalvataggioGruppo::annulla()
{
    for (const Voce &v : m_voci)
        ::unlink(v.temporaneo.c_str());
    m_voci.clear();
}

bool SalvataggioGruppo::completaInterrotto(const std::string &cartellaData, std::string *errore)
{
    const std::string cartella = conBarra(cartellaData);
    const std::string giornale = cartella + kGiornale;
    std::string testo, perche;
    const LetturaFile l = leggiFileEsistente(giornale, testo, &perche, 1 << 20);
    if (l == LetturaFile::assente)
        return true;
    auto rifiuta = [&](const std::string &motivo) {
        if (errore)
            *errore = motivo;
        return false;
    };
    if (l != LetturaFile::letto)
        return rifiuta(giornale + ": " + perche);

    // Every line is checked before anything is renamed.
    std::vector<std::pair<std::string, std::string>> voci;
    std::size_t inizio = 0;
    bool intestazione = true;
    while (inizio < testo.size()) {
        const std::size_t fine = testo.find('\n', inizio);
        if (fine == std::string::npos)
            return rifiuta(giornale + ": not a whole journal");
        const std::string riga = testo.substr(inizio, fine - inizio);
        inizio = fine + 1;
        if (intestazione) {
            if (riga != kIntestazione)
                return rifiuta(giornale + ": not a journal of this program");
            intestazione = false;
            continue;
        }
        const std::size_t tab = riga.find('\t');
        const std::string temporaneo = riga.substr(0, tab);
        const std::string destinazione = tab == std::string::npos ? std::string() : riga.substr(tab + 1);
        if (!nomeSemplice(temporaneo) || !nomeSemplice(destinazione) || destinazione == kGiornale ||
            !temporaneoDi(temporaneo, destinazione))
            return rifiuta(giornale + ": not a journal of this program");
        voci.emplace_back(temporaneo, destinazione);
    }
    if (intestazione)
        return rifiuta(giornale + ": not a journal of this program");

    for (const auto &[temporaneo, destinazione] : voci) {
        const std::string t = cartella + temporaneo;
        struct stat st;
        // A temporary file that is gone was put in place already.
        if (::lstat(t.c_str(), &st) != 0)
            continue;
        if (std::rename(t.c_str(), (cartella + destinazione).c_str()) != 0)
            return rifiuta(spiega("cannot replace " + cartella + destinazione, errno));
    }
    sincronizzaCartella(cartella);
    if (::unlink(giornale.c_str()) != 0 && errno != ENOENT)
        return rifiuta(spiega("cannot remove " + giornale, errno));
    sincronizzaCartella(cartella);
    return true;
}

void SalvataggioGruppo::rimuoviTemporanei(const std::string &cartellaData, const std::vector<std::string> &nomi)
{
    const std::string cartella = conBarra(cartellaData);
    DIR *d = ::opendir(cartella.c_str());
    if (!d)
        return;
    std::vector<std::string> daTogliere;
    while (const dirent *e = ::readdir(d)) {
        const std::string nome = e->d_name;
        for (const std::string &n : nomi)
            if (temporaneoDi(nome, n)) {
                daTogliere.push_back(cartella + nome);
                break;
            }
    }
    ::closedir(d);
    for (const std::string &p : daTogliere) {
        struct stat st;
        if (::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(p.c_str());
    }
}
