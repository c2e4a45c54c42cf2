#include "jobs/RipristinoArchivio.h"

#include "base/DialoghiArchivio.h"
#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "jobs/BloccoLavoro.h"
#include "jobs/CartellaLavoro.h"
#include "platform/ArchivioZip.h"
#include "platform/SaveFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kNomeFileMassimo = 255;
constexpr std::size_t kNomeLavoroMassimo = 250; // room for ".lav" and ".cmb"

std::string minuscolo(std::string s)
{
    for (auto &c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

std::string senzaBarraFinale(const std::string &cartella)
{
    std::string s = cartella;
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

// True when a job of that name lies in the folder: its document or its
// work folder (either one is enough to be overwritten).
bool esisteLavoro(const std::string &cartella, const std::string &nome)
{
    return lavoroPresente(cartella + nome + ".cmb");
}

// True when both files hold the same bytes.
bool stessiByte(const std::string &a, const std::string &b)
{
    std::FILE *fa = std::fopen(a.c_str(), "rb");
    std::FILE *fb = std::fopen(b.c_str(), "rb");
    bool uguali = fa && fb;
    std::vector<char> ba(65536), bb(65536);
    while (uguali) {
        const std::size_t na = std::fread(ba.data(), 1, ba.size(), fa);
        const std::size_t nb = std::fread(bb.data(), 1, bb.size(), fb);
        uguali = na == nb && std::memcmp(ba.data(), bb.data(), na) == 0 && !std::ferror(fa) && !std::ferror(fb);
        if (na < ba.size())
            break;
    }
    if (fa)
        std::fclose(fa);
    if (fb)
        std::fclose(fb);
    return uguali;
}

bool stessaCartella(const std::string &a, const std::string &b)
{
    if (a.empty() || b.empty())
        return false;
    struct stat sa, sb;
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return conBarraFinale(a) == conBarraFinale(b);
}

// The name of the restored job: the archive's base name when it is free or
// the user agrees to overwrite it, else what the name input gives.
bool scegliNome(const std::string &cartella, std::string &nome, DialoghiArchivio &dialoghi)
{
    if (nomeLavoroAccettabile(nome)) {
        if (!esisteLavoro(cartella, nome) || domandaId(10431) == IDYES)
            return true;
    } else {
        msgErrore("Il nome \"%s\" non è valido per un lavoro: inserire un nome di file senza cartelle né "
                  "caratteri speciali.",
                  nome);
    }
    for (;;) {
        if (!dialoghi.inputNome(caricaStringa(10466), caricaStringa(10467), 260, nome))
            return false;
        if (!nomeLavoroAccettabile(nome)) {
            msgErrore("Il nome \"%s\" non è valido per un lavoro: inserire un nome di file senza cartelle né "
                      "caratteri speciali.",
                      nome);
            continue;
        }
        if (esisteLavoro(cartella, nome) && domandaId(10431) != IDYES)
            continue;
        return true;
    }
}

} // namespace

std::string nomeVoceSicuro(const std::string &nomeArchiviato)
{
    const auto separatore = nomeArchiviato.find_last_of("/\\");
    std::string nome = separatore == std::string::npos ? nomeArchiviato : nomeArchiviato.substr(separatore + 1);
    if (nome.empty() || nome == "." || nome == ".." || nome.size() > kNomeFileMassimo)
        return {};
    for (const unsigned char c : nome)
        if (c < 0x20 || c == 0x7F || c == ':')
            return {};
    return nome;
}

bool percorsoVoceSospetto(const std::string &nomeArchiviato)
{
    const std::string &s = nomeArchiviato;
    if (!s.empty() && (s[0] == '/' || s[0] == '\\'))
        return true;
    if (s.size() >= 2 && s[1] == ':' && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z')))
        return true;
    std::size_t inizio = 0;
    for (;;) {
        const auto fine = s.find_first_of("/\\", inizio);
        if (s.compare(inizio, fine == std::string::npos ? std::string::npos : fine - inizio, "..") == 0)
            return true;
        if (fine == std::string::npos)
            return false;
        inizio = fine + 1;
    }
}

bool nomeLavoroAccettabile(const std::string &nome)
{
    return !nome.empty() && nome.size() <= kNomeLavoroMassimo && nomeVoceSicuro(nome) == nome && nome.find('/') == std::string::npos
           && nome.find('\\') == std::string::npos && minuscolo(nome) != minuscolo(testoStringa(10574));
}

RipristinoArchivio::RipristinoArchivio(LimitiRipristino limiti) : m_limiti(limiti) {}

RipristinoArchivio::~RipristinoArchivio() { pulisci(); }

bool RipristinoArchivio::fallisci(const std::string &errore)
{
    m_errore = errore;
    pulisci();
    return false;
}

void RipristinoArchivio::pulisci()
{
    if (m_temp.empty())
        return;
    // Only files this object unpacked live in its private folder.
    if (DIR *d = ::opendir(m_temp.c_str())) {
        std::vector<std::string> nomi;
        while (dirent *e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                nomi.emplace_back(e->d_name);
        ::closedir(d);
        for (const auto &n : nomi)
            ::unlink((m_temp + n).c_str());
    }
    ::rmdir(m_temp.c_str());
    m_temp.clear();
}

bool RipristinoArchivio::prepara(const std::string &percorsoZip, const std::string &cartellaLavoro)
{
    pulisci();
    m_file.clear();
    m_scartate.clear();
    m_errore.clear();
    m_cartellaLavoro = conBarraFinale(cartellaLavoro);

    LettoreZip zip;
    if (!zip.apri(percorsoZip))
        return fallisci(zip.errorString());
    const auto &voci = zip.voci();
    if (voci.size() > m_limiti.vociMassime)
        return fallisci(percorsoZip + ": too many entries");
    std::uint64_t dichiarati = 0;
    for (const auto &v : voci)
        if (v.tipo == TipoVoceZip::File)
            dichiarati += std::min<std::uint64_t>(v.dimensione, m_limiti.byteMassimi + 1);
    if (dichiarati > m_limiti.byteMassimi)
        return fallisci(percorsoZip + ": the entries are larger than allowed");

    // The private folder lies beside the work folder, on the same file
    // system, so the files can be renamed into place.
    std::string modello = senzaBarraFinale(m_cartellaLavoro) + ".ripristinoXXXXXX";
    if (!::mkdtemp(modello.data()))
        return fallisci(modello + ": " + std::strerror(errno));
    m_temp = modello + "/";

    std::uint64_t usati = 0;
    std::set<std::string> unpacked;
    for (const auto &v : voci) {
        switch (v.tipo) {
        case TipoVoceZip::Cartella:
            continue; // folders are not recreated: the entries land flat
        case TipoVoceZip::Collegamento:
            m_scartate.push_back(v.nome + " (collegamento simbolico)");
            continue;
        case TipoVoceZip::Altro:
            m_scartate.push_back(v.nome + " (voce non regolare)");
            continue;
        case TipoVoceZip::File:
            break;
        }
        const std::string nome = nomeVoceSicuro(v.nome);
        if (nome.empty()) {
            m_scartate.push_back(v.nome + " (nome non valido)");
            continue;
        }
        // Who holds a job open is no part of it.
        if (nome == BloccoLavoro::kNomeFile)
            continue;
        if (percorsoVoceSospetto(v.nome))
            m_scartate.push_back(v.nome + " (estratto come " + nome + ")");
        // Two entries of one name: the same bytes twice (as an archive that
        // holds its document twice) are one file; different ones leave no
        // way to tell which is the job's, and the archive is refused.
        const bool doppia = !unpacked.insert(nome).second;
        // ':' never survives nomeVoceSicuro, so no entry lands on this name.
        const std::string destinazione = m_temp + (doppia ? std::string(":doppia") : nome);
        std::uint64_t scritti = 0;
        if (!zip.estrai(v, destinazione, m_limiti.byteMassimi - usati, &scritti))
            return fallisci(zip.errorString());
        usati += scritti;
        if (doppia) {
            const bool uguali = stessiByte(destinazione, m_temp + nome);
            ::unlink(destinazione.c_str());
            if (!uguali)
                return fallisci("l'archivio contiene più voci diverse con il nome " + nome);
            continue;
        }
        m_file.push_back(nome);
    }
    if (m_file.empty())
        return fallisci(percorsoZip + ": the archive holds no file");
    return true;
}

bool RipristinoArchivio::completa()
{
    if (m_temp.empty())
        return fallisci("nothing to restore");
    const std::string cartella = senzaBarraFinale(m_cartellaLavoro);
    if (::mkdir(cartella.c_str(), 0777) != 0 && !(errno == EEXIST && esisteDir(cartella)))
        return fallisci(cartella + ": " + std::strerror(errno));
    for (const auto &nome : m_file) {
        const std::string destinazione = m_cartellaLavoro + nome;
        struct stat st;
        if (::lstat(destinazione.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            m_scartate.push_back(nome + " (esiste una cartella con questo nome)");
            continue;
        }
        // rename replaces whatever name is there, a link included, and
        // never writes through it.
        if (std::rename((m_temp + nome).c_str(), destinazione.c_str()) != 0)
            return fallisci(destinazione + ": " + std::strerror(errno));
    }
    pulisci();
    return true;
}

int unZippaLavoro(const std::string &cartellaProgramma, DialoghiArchivio &dialoghi, LavoroPerRipristino &lavoro,
                  const LimitiRipristino &limiti)
{
    std::string percorsoZip;
    if (!dialoghi.scegliFileDaAprire(caricaStringa(10896), caricaStringa(10895), "zip", cartellaProgramma,
                                     percorsoZip))
        return 0;
    std::string destinazione;
    if (!dialoghi.scegliCartella(caricaStringa(10474), cartellaProgramma, destinazione))
        return 0;
    destinazione = conBarraFinale(destinazione);

    std::string nome = estraiNome(percorsoZip);
    if (!scegliNome(destinazione, nome, dialoghi))
        return 0;
    const std::string cartellaLavoro = destinazione + nome + ".lav/";
    const std::string documento = destinazione + nome + ".cmb";
    // A job that another copy of the program has open is not written over.
    if (lavoro.lavoroInUsoAltrove(documento))
        return 0;

    dialoghi.cursoreAttesa(true);
    RipristinoArchivio ripristino(limiti);
    const bool pronto = ripristino.prepara(percorsoZip, cartellaLavoro);
    dialoghi.cursoreAttesa(false);
    if (!pronto) {
        msgErrore("Impossibile ripristinare il lavoro dall'archivio %s: l'archivio è danneggiato, incompleto o "
                  "supera i limiti consentiti. Nessun file è stato modificato.\n(%s)",
                  percorsoZip, ripristino.errorString());
        return 0;
    }

    // Restoring over the open job: settle its changes now, or opening the
    // restored job would offer to save the old data over it.
    if (stessaCartella(lavoro.cartellaLavoroAperta(), cartellaLavoro) && lavoro.lavoroApertoModificato()) {
        if (!lavoro.chiediSalvataggio())
            return 0;
        lavoro.scartaModifiche();
    }

    if (!ripristino.completa()) {
        msgErrore("Impossibile ripristinare il lavoro nella cartella %s.\n(%s)", cartellaLavoro,
                  ripristino.errorString());
        return 0;
    }
    std::string errore;
    if (!scriviFileSicuro(documento, "", &errore)) {
        msgErroreId(10317, documento);
        return 0;
    }
    if (!ripristino.vociScartate().empty()) {
        std::string elenco;
        for (const auto &v : ripristino.vociScartate())
            elenco += "\n" + v;
        msgAttenzione("Alcune voci dell'archivio non sono state estratte o sono state estratte senza il loro "
                      "percorso:%s",
                      elenco);
    }
    return lavoro.apriLavoroRipristinato(documento);
}
