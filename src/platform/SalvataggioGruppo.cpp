#include "platform/SalvataggioGruppo.h"

#include "platform/Crc32.h"
#include "platform/FileSistema.h"
#include "platform/RecordCodec.h"
#include "platform/SaveFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The journal's first line; then one line
// "<temporary>\t<target>\t<size>\t<crc>" a file (both names within the
// folder, the size in decimal, the CRC-32 of the content in 8 hex digits);
// then "fine\t<number of files>", so that a journal cut at the end of a
// line is known for one.
const char *const kIntestazione = "fulcra salvataggio 2";
const char *const kFine = "fine";
// The journal of earlier saves: "<temporary>\t<target>" lines only.
const char *const kIntestazione1 = "fulcra salvataggio 1";
const char *const kSuffissoDanneggiato = ".danneggiato";
// What SaveFile puts after the target's name.
const char *const kSuffisso = ".tmp";
constexpr std::size_t kCaratteriCasuali = 6;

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

std::string spiega(const std::string &cosa, int errore) { return cosa + ": " + std::strerror(errore); }
std::string spiega(const std::string &cosa, const std::string &perche) { return cosa + ": " + perche; }

// CRC-32 (the one of zip and PNG), over pieces of the content in turn:
// folded by carry-less multiplication where the processor can, so that the
// checksum of a large file costs little beside writing it.
std::uint32_t aggiornaCrc(std::uint32_t crc, const char *dati, std::size_t n) { return aggiornaCrc32(crc, dati, n); }

struct Impronta
{
    std::uint64_t dimensione = 0;
    std::uint32_t crc = 0;
    bool operator==(const Impronta &) const = default;
};

// Size and CRC of a regular file (not through a link); false when there is
// none or it cannot be read whole.
bool improntaFile(const std::string &percorso, Impronta &impronta)
{
    const int fd = ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    impronta = {};
    std::vector<char> pezzo(1 << 16);
    while (ok) {
        const ssize_t n = ::read(fd, pezzo.data(), pezzo.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        impronta.crc = aggiornaCrc(impronta.crc, pezzo.data(), std::size_t(n));
        impronta.dimensione += std::uint64_t(n);
    }
    ::close(fd);
    return ok;
}

std::string esadecimale(std::uint32_t v)
{
    char testo[9];
    std::snprintf(testo, sizeof testo, "%08x", unsigned(v));
    return testo;
}

bool numeroDecimale(const std::string &s, std::uint64_t &v)
{
    if (s.empty() || s.size() > 19)
        return false;
    v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + std::uint64_t(c - '0');
    }
    return true;
}

bool numeroEsadecimale(const std::string &s, std::uint32_t &v)
{
    if (s.size() != 8)
        return false;
    v = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            return false;
        v = v << 4 | std::uint32_t(d);
    }
    return true;
}

std::vector<std::string> dividi(const std::string &riga)
{
    std::vector<std::string> campi;
    std::size_t inizio = 0;
    for (;;) {
        const std::size_t tab = riga.find('\t', inizio);
        campi.push_back(riga.substr(inizio, tab - inizio));
        if (tab == std::string::npos)
            return campi;
        inizio = tab + 1;
    }
}

// One file of a journal.
struct VoceGiornale
{
    std::string temporaneo;
    std::string destinazione;
    bool conImpronta = false; // the journal of earlier saves has none
    Impronta impronta;
};

// A journal as read: the lines that are sound, up to the first that is not.
struct Giornale
{
    std::vector<VoceGiornale> voci;
    bool intero = false;
    std::string difetto; // why it is not whole
};

Giornale leggiGiornale(const std::string &testo, const SalvataggioGruppo::NomeAmmesso &ammesso)
{
    Giornale g;
    auto difetto = [&](const std::string &perche) {
        g.difetto = perche;
        return g;
    };
    std::vector<std::string> righe;
    std::size_t inizio = 0;
    while (inizio < testo.size()) {
        const std::size_t fine = testo.find('\n', inizio);
        if (fine == std::string::npos) {
            righe.push_back(testo.substr(inizio));
            break;
        }
        righe.push_back(testo.substr(inizio, fine - inizio));
        inizio = fine + 1;
    }
    const bool tagliato = testo.empty() || testo.back() != '\n';
    if (righe.empty() || (righe[0] != kIntestazione && righe[0] != kIntestazione1))
        return difetto("not a journal of this program");
    const bool conImpronta = righe[0] == kIntestazione;
    bool chiuso = false;
    for (std::size_t i = 1; i < righe.size(); ++i) {
        if (tagliato && i + 1 == righe.size())
            return difetto("a journal cut short");
        const std::vector<std::string> campi = dividi(righe[i]);
        if (conImpronta && campi.size() == 2 && campi[0] == kFine) {
            std::uint64_t n;
            if (!numeroDecimale(campi[1], n) || n != g.voci.size() || i + 1 != righe.size())
                return difetto("a journal whose end does not match its lines");
            chiuso = true;
            break;
        }
        VoceGiornale v;
        v.conImpronta = conImpronta;
        if (campi.size() != (conImpronta ? 4u : 2u))
            return difetto("a line that is not one of a journal");
        v.temporaneo = campi[0];
        v.destinazione = campi[1];
        if (!nomeSemplice(v.temporaneo) || !nomeSemplice(v.destinazione) ||
            v.destinazione == SalvataggioGruppo::kGiornale || !temporaneoDi(v.temporaneo, v.destinazione))
            return difetto("a line that is not one of a journal");
        if (conImpronta && (!numeroDecimale(campi[2], v.impronta.dimensione) || !numeroEsadecimale(campi[3], v.impronta.crc)))
            return difetto("a line that is not one of a journal");
        if (!ammesso || !ammesso(v.destinazione))
            return difetto("a target that a save does not write: " + v.destinazione);
        g.voci.push_back(std::move(v));
    }
    if (conImpronta && !chiuso)
        return difetto("a journal cut short");
    if (tagliato)
        return difetto("a journal cut short");
    g.intero = true;
    return g;
}

// What is to be done with each file of a whole journal.
enum class StatoVoce { daRinominare, inPosto, nonNuovo };

std::vector<StatoVoce> esamina(const std::string &cartella, const Giornale &g)
{
    std::vector<StatoVoce> stati;
    bool temporaneoVisto = false;
    for (const VoceGiornale &v : g.voci) {
        const std::string t = cartella + v.temporaneo;
        struct stat st;
        StatoVoce s;
        if (::lstat(t.c_str(), &st) == 0) {
            // A temporary file that is not the one written stays out.
            Impronta i;
            const bool valido = S_ISREG(st.st_mode) && (!v.conImpronta || (improntaFile(t, i) && i == v.impronta));
            s = valido ? StatoVoce::daRinominare : StatoVoce::nonNuovo;
            temporaneoVisto = true;
        } else if (v.conImpronta) {
            // Gone: put in place already only when the file there is its content.
            Impronta i;
            s = improntaFile(cartella + v.destinazione, i) && i == v.impronta ? StatoVoce::inPosto
                                                                              : StatoVoce::nonNuovo;
        } else {
            // Without sizes the renames done are known by their order: the
            // files are put in place in the journal's order.
            s = temporaneoVisto ? StatoVoce::nonNuovo : StatoVoce::inPosto;
        }
        stati.push_back(s);
    }
    return stati;
}

// "<file>.danneggiato", numbered after the copies already there.
std::string nomeConservato(const std::string &percorso)
{
    const std::string base = percorso + kSuffissoDanneggiato;
    std::string nome = base;
    struct stat st;
    for (int k = 2; ::lstat(nome.c_str(), &st) == 0; ++k)
        nome = base + std::to_string(k);
    return nome;
}

bool rimuoviGiornale(const std::string &cartella, std::string *errore)
{
    const std::string giornale = cartella + SalvataggioGruppo::kGiornale;
    sincronizzaCartella(cartella);
    if (::unlink(giornale.c_str()) != 0 && errno != ENOENT) {
        if (errore)
            *errore = spiega("cannot remove " + giornale, errno);
        return false;
    }
    sincronizzaCartella(cartella);
    return true;
}

} // namespace

SalvataggioGruppo::SalvataggioGruppo(std::string cartella, NomeAmmesso ammesso)
    : m_cartella(conBarra(std::move(cartella))), m_ammesso(std::move(ammesso))
{
}

SalvataggioGruppo::~SalvataggioGruppo() { annulla(); }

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
    return scriviAPezzi(percorso, [byte](const Pezzo &pezzo) { return pezzo(byte); });
}

bool SalvataggioGruppo::scriviAPezzi(const std::string &percorso, const std::function<bool(const Pezzo &)> &contenuto)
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
    std::uint32_t crc = 0;
    std::uint64_t dimensione = 0;
    const bool scritto = f.open() && contenuto([&](std::string_view pezzo) {
        crc = aggiornaCrc(crc, pezzo.data(), pezzo.size());
        dimensione += pezzo.size();
        return f.write(pezzo);
    });
    if (!scritto || !f.prepare())
        return fallisci(percorso, f.errorString().empty() ? "cannot write " + percorso : f.errorString());
    // The same target again: the later content wins.
    for (Voce &v : m_voci)
        if (v.destinazione == percorso) {
            ::unlink(v.temporaneo.c_str());
            v = {percorso, f.release(), dimensione, crc};
            return true;
        }
    m_voci.push_back({percorso, f.release(), dimensione, crc});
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
    // Its files may go onto this group's files and those its owner admits.
    std::vector<std::string> propri;
    for (const Voce &v : m_voci)
        propri.push_back(nomeIn(m_cartella, v.destinazione));
    const NomeAmmesso ammesso = [&](const std::string &nome) {
        return std::find(propri.begin(), propri.end(), nome) != propri.end() || (m_ammesso && m_ammesso(nome));
    };
    std::string perche;
    if (!completaInterrotto(m_cartella, ammesso, &perche))
        return fallisci(giornale, perche);
    const bool conGiornale = m_voci.size() > 1;
    if (conGiornale) {
        std::string testo = std::string(kIntestazione) + "\n";
        for (const Voce &v : m_voci)
            testo += nomeIn(m_cartella, v.temporaneo) + "\t" + nomeIn(m_cartella, v.destinazione) + "\t" +
                     std::to_string(v.dimensione) + "\t" + esadecimale(v.crc) + "\n";
        testo += std::string(kFine) + "\t" + std::to_string(m_voci.size()) + "\n";
        SaveFile j(giornale);
        if (!j.write(testo) || !j.commit()) {
            // A journal put in place whose folder could not be flushed goes
            // too: no old file was replaced.
            ::unlink(giornale.c_str());
            return fallisci(giornale, j.errorString());
        }
    }
    // The temporary files' names and the journal reach the disk before the
    // first old file is replaced; a folder whose flush fails replaces none.
    if (std::string errore; !sincronizzaCartella(m_cartella, &errore)) {
        if (conGiornale)
            ::unlink(giornale.c_str());
        return fallisci(m_cartella, spiega("cannot flush the folder " + m_cartella, errore));
    }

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
        modificaFatta(voci[i].destinazione);
    }
    // Every file is in place. A flush of the folder that fails means the
    // renames may not be on the disk: the save is not confirmed, and says so.
    std::string nonSincronizzata;
    const bool sincronizzata = sincronizzaCartella(m_cartella, &nonSincronizzata);
    if (conGiornale) {
        // The files it names are in place: a journal left would only stand
        // in the way of the next save.
        ::unlink(giornale.c_str());
        sincronizzaCartella(m_cartella);
    }
    if (!sincronizzata) {
        m_fallito = true;
        m_nonConfermato = true;
        m_fileFallito = m_cartella;
        m_errore = nonSincronizzata; // the system's own words: the folder is fileFallito()
        return false;
    }
    return true;
}

void SalvataggioGruppo::annulla()
{
    for (const Voce &v : m_voci)
        ::unlink(v.temporaneo.c_str());
    m_voci.clear();
}

bool SalvataggioGruppo::completaInterrotto(const std::string &cartellaData, const NomeAmmesso &ammesso,
                                           std::string *errore)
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
    // Everything is checked before anything is renamed.
    const Giornale g = leggiGiornale(testo, ammesso);
    if (!g.intero)
        return rifiuta(giornale + ": " + g.difetto);
    const std::vector<StatoVoce> stati = esamina(cartella, g);
    for (std::size_t i = 0; i < stati.size(); ++i)
        if (stati[i] == StatoVoce::nonNuovo)
            return rifiuta(giornale + ": " + cartella + g.voci[i].destinazione + " is not the file that save wrote");
    for (std::size_t i = 0; i < stati.size(); ++i)
        if (stati[i] == StatoVoce::daRinominare &&
            std::rename((cartella + g.voci[i].temporaneo).c_str(), (cartella + g.voci[i].destinazione).c_str()) != 0)
            return rifiuta(spiega("cannot replace " + cartella + g.voci[i].destinazione, errno));
    return rimuoviGiornale(cartella, errore);
}

SalvataggioGruppo::Ripresa SalvataggioGruppo::riprendiInterrotto(const std::string &cartellaData,
                                                                 const NomeAmmesso &ammesso)
{
    const std::string cartella = conBarra(cartellaData);
    const std::string giornale = cartella + kGiornale;
    Ripresa r;
    std::string testo, perche;
    const LetturaFile l = leggiFileEsistente(giornale, testo, &perche, 1 << 20);
    if (l == LetturaFile::assente)
        return r;
    const Giornale g = l == LetturaFile::letto ? leggiGiornale(testo, ammesso) : Giornale{{}, false, perche};

    if (!g.intero) {
        // Nothing is renamed by a journal that is not whole. The files of
        // its sound lines that may have been put in place are told: those
        // with the content it gives, or (without sizes) with no temporary.
        r.esito = Ripresa::Esito::danneggiata;
        r.errore = giornale + ": " + g.difetto;
        r.elencoIncompleto = true;
        for (const VoceGiornale &v : g.voci) {
            Impronta i;
            struct stat st;
            const bool forse = v.conImpronta ? improntaFile(cartella + v.destinazione, i) && i == v.impronta
                                             : ::lstat((cartella + v.temporaneo).c_str(), &st) != 0;
            if (forse)
                r.file.push_back(v.destinazione);
        }
        const std::string conservato = nomeConservato(giornale);
        if (std::rename(giornale.c_str(), conservato.c_str()) == 0) {
            r.giornaleConservato = conservato;
            sincronizzaCartella(cartella);
        }
        return r;
    }

    const std::vector<StatoVoce> stati = esamina(cartella, g);
    std::vector<std::string> nuovi;
    for (std::size_t i = 0; i < stati.size(); ++i) {
        const VoceGiornale &v = g.voci[i];
        if (stati[i] == StatoVoce::nonNuovo) {
            r.file.push_back(v.destinazione);
            continue;
        }
        if (stati[i] == StatoVoce::daRinominare &&
            std::rename((cartella + v.temporaneo).c_str(), (cartella + v.destinazione).c_str()) != 0) {
            // The journal stays: the next opening tries again.
            r.esito = Ripresa::Esito::bloccata;
            r.errore = spiega("cannot replace " + cartella + v.destinazione, errno);
            r.fileBloccato = v.destinazione;
            r.file = nuovi;
            sincronizzaCartella(cartella);
            return r;
        }
        nuovi.push_back(v.destinazione);
    }
    r.esito = r.file.empty() ? Ripresa::Esito::completata : Ripresa::Esito::parziale;
    if (!rimuoviGiornale(cartella, &r.errore) && r.esito == Ripresa::Esito::completata) {
        // Every file is in place; the journal that stays finds them so
        // again next time.
        r.errore.clear();
    }
    return r;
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
