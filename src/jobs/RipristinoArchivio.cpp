#include "jobs/RipristinoArchivio.h"

#include "base/DialoghiArchivio.h"
#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "jobs/BloccoLavoro.h"
#include "jobs/CartellaLavoro.h"
#include "platform/ArchivioZip.h"
#include "platform/FileSistema.h"
#include "platform/RecordCodec.h"
#include "platform/SaveFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

namespace {

// Texts of the string table.
constexpr std::uint16_t kNomeLavoroNonValido = 20773;
constexpr std::uint16_t kRipristinoNonCompletabile = 20774;
constexpr std::uint16_t kArchivioNonRipristinabile = 20775;
constexpr std::uint16_t kRipristinoNonRiuscito = 20776;
constexpr std::uint16_t kVociNonEstratte = 20777;
constexpr std::uint16_t kRipristinoInSospeso = 20801;

// Beside the work folder "<name>.lav" a restore keeps, while it runs:
//  "<name>.lav.ripristinoXXXXXX"  the archive being unpacked: not yet the job's;
//  "<name>.lav.ripristino"        unpacked whole: from here on the restore is
//                                 finished, also by the next start or opening;
//  "<name>.lav.sostituita"        the old work folder, set aside, whose
//                                 sub-folders and lock go back into the new one
//                                 before its files are deleted.
const char *const kSuffissoPronta = ".ripristino";
const char *const kSuffissoSostituita = ".sostituita";
// In the program folder: the document of a restore under way, for the next
// start.
const char *const kRegistro = "ripristino_in_corso";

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

std::string cartellaSopra(const std::string &cartella)
{
    const auto slash = cartella.rfind('/');
    return slash == std::string::npos ? std::string("./") : cartella.substr(0, slash + 1);
}

bool esistePercorso(const std::string &percorso)
{
    return esiste(percorso, Collegamenti::NonSeguire);
}

// A folder itself, not a link to one.
bool cartellaVera(const std::string &percorso)
{
    return eCartella(percorso, Collegamenti::NonSeguire);
}

std::vector<std::string> vociDi(const std::string &cartella) { return elencaCartella(cartella); }

// Makes the folder's new names, renames and removals durable.
void sincronizza(const std::string &cartella) { sincronizzaCartella(cartella); }

// Removes a folder the restore made or set aside: its files and links (a
// link is removed, never followed), then the folder itself, which stays
// when something else is left in it.
void rimuoviCartellaPropria(const std::string &cartella)
{
    const std::string dir = conBarraFinale(cartella);
    for (const std::string &n : vociDi(dir)) {
        const InfoVoce voce = infoVoce(dir + n, Collegamenti::NonSeguire);
        if (voce.esiste() && !voce.cartella())
            rimuoviFile(dir + n);
    }
    rimuoviCartella(cartella);
}

// "<work folder>.ripristinoXXXXXX", as mkdtemp names the unpacking folder.
bool cartellaTemporaneaDi(const std::string &nome, const std::string &nomeCartella)
{
    const std::string prefisso = nomeCartella + kSuffissoPronta;
    if (nome.size() != prefisso.size() + 6 || nome.compare(0, prefisso.size(), prefisso) != 0)
        return false;
    for (std::size_t i = prefisso.size(); i < nome.size(); ++i) {
        const char c = nome[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Puts the folder unpacked whole in the work folder's place, the old one
// (when there is one) set aside. False, with nothing changed, when a rename
// fails.
bool scambia(const std::string &cartella, std::string &perche)
{
    const std::string pronta = cartella + kSuffissoPronta;
    const std::string sostituita = cartella + kSuffissoSostituita;
    const bool vecchia = esistePercorso(cartella);
    if (vecchia) {
        if (esistePercorso(sostituita)) {
            perche = sostituita + ": " + std::strerror(EEXIST);
            return false;
        }
        if (std::string errore; !rinomina(cartella, sostituita, &errore)) {
            perche = cartella + ": " + errore;
            return false;
        }
    }
    if (std::string errore; !rinomina(pronta, cartella, &errore)) {
        perche = cartella + ": " + errore;
        if (vecchia)
            rinomina(sostituita, cartella);
        return false;
    }
    sincronizza(cartellaSopra(cartella));
    return true;
}

// The old work folder set aside: its sub-folders (the backups, and
// whatever else lives there), the documents of jobs found there and the lock of the copy that has the job open
// go into the new work folder, then its files are deleted. What cannot be
// moved keeps it in place, so nothing of it is lost.
void sistemaSostituita(const std::string &cartella)
{
    const std::string sostituita = cartella + kSuffissoSostituita;
    if (!cartellaVera(sostituita))
        return;
    if (!esistePercorso(cartella)) {
        // No new folder took its place: the old one goes back.
        rinomina(sostituita, cartella);
        return;
    }
    const std::string da = sostituita + "/", a = conBarraFinale(cartella);
    // Chosen before anything moves: a job found there is its document and
    // its work folder beside it, and both go.
    std::vector<std::string> conservati;
    for (const std::string &n : vociDi(da))
        if (n == BloccoLavoro::kNomeFile || cartellaVera(da + n) || lavoroCompleto(da + n))
            conservati.push_back(n);
    for (const std::string &n : conservati)
        if (!esistePercorso(a + n))
            rinomina(da + n, a + n);
    sincronizza(a);
    rimuoviCartellaPropria(sostituita);
    sincronizza(cartellaSopra(cartella));
}

// Finishes a restore of the folder whose archive was unpacked whole.
bool completaPronta(const std::string &cartella, std::string &perche)
{
    // An old folder left from an earlier restore first, so that this one's
    // can be set aside.
    sistemaSostituita(cartella);
    if (cartellaVera(cartella + kSuffissoPronta) && !scambia(cartella, perche))
        return false;
    sistemaSostituita(cartella);
    return true;
}

bool stessaCartella(const std::string &a, const std::string &b)
{
    if (a.empty() || b.empty())
        return false;
    const InfoVoce va = infoVoce(a, Collegamenti::Segui), vb = infoVoce(b, Collegamenti::Segui);
    if (va.esiste() && vb.esiste())
        return stessaVoce(va, vb);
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
        msgErroreId(kNomeLavoroNonValido, nome);
    }
    for (;;) {
        if (!dialoghi.inputNome(caricaStringa(10466), caricaStringa(10467), 260, nome))
            return false;
        if (!nomeLavoroAccettabile(nome)) {
            msgErroreId(kNomeLavoroNonValido, nome);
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
    for (const auto &n : elencaCartella(m_temp))
        rimuoviFile(m_temp + n);
    rimuoviCartella(m_temp);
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
    if (!entroILimiti(percorsoZip, voci) || !creaCartellaPrivata())
        return false;
    std::uint64_t usati = 0;
    std::set<std::string> estratte;
    for (const auto &v : voci)
        if (!estraiVoce(zip, v, estratte, usati))
            return false;
    if (m_file.empty())
        return fallisci("l'archivio non contiene alcun file del lavoro" + elencoScartate(voci));
    return true;
}

bool RipristinoArchivio::entroILimiti(const std::string &percorsoZip, const std::vector<VoceZip> &voci)
{
    if (voci.size() > m_limiti.vociMassime)
        return fallisci(percorsoZip + ": too many entries");
    std::uint64_t dichiarati = 0;
    for (const auto &v : voci) {
        if (v.tipo != TipoVoceZip::File)
            continue;
        if (v.dimensione > m_limiti.byteMassimi)
            return fallisci("la voce \"" + v.nome + "\" supera la dimensione consentita");
        dichiarati += v.dimensione;
        if (dichiarati > m_limiti.byteMassimi)
            return fallisci("la voce \"" + v.nome + "\" porta le voci oltre la dimensione consentita");
    }
    return true;
}

bool RipristinoArchivio::creaCartellaPrivata()
{
    // The private folder lies beside the work folder, on the same file
    // system, so that it can take the work folder's place by a rename.
    std::string modello, errore;
    if (!creaCartellaUnica(senzaBarraFinale(m_cartellaLavoro) + kSuffissoPronta, modello, &errore))
        return fallisci(modello + ": " + errore);
    m_temp = modello + "/";
    return true;
}

bool RipristinoArchivio::estraiVoce(LettoreZip &zip, const VoceZip &v, std::set<std::string> &estratte,
                                    std::uint64_t &usati)
{
    switch (v.tipo) {
    case TipoVoceZip::Cartella:
        return true; // folders are not recreated: the entries land flat
    case TipoVoceZip::Collegamento:
        m_scartate.push_back(v.nome + " (collegamento simbolico)");
        return true;
    case TipoVoceZip::Altro:
        m_scartate.push_back(v.nome + " (voce non regolare)");
        return true;
    case TipoVoceZip::File:
        break;
    }
    const std::string nome = nomeVoceSicuro(v.nome);
    if (nome.empty()) {
        m_scartate.push_back(v.nome + " (nome non valido)");
        return true;
    }
    // Who holds a job open, a save journal and the temporary files of a
    // write in progress are no part of a job.
    if (fileTransitorioLavoro(nome))
        return true;
    if (percorsoVoceSospetto(v.nome))
        m_scartate.push_back(v.nome + " (estratto come " + nome + ")");
    // Two entries of one name: the same bytes twice (as an archive that
    // holds its document twice) are one file; different ones leave no
    // way to tell which is the job's, and the archive is refused.
    const bool doppia = !estratte.insert(nome).second;
    // ':' never survives nomeVoceSicuro, so no entry lands on this name.
    const std::string destinazione = m_temp + (doppia ? std::string(":doppia") : nome);
    std::uint64_t scritti = 0;
    if (!zip.estrai(v, destinazione, m_limiti.byteMassimi - usati, &scritti))
        return fallisci("la voce \"" + v.nome + "\" non può essere estratta: " + zip.errorString());
    usati += scritti;
    if (doppia) {
        const bool uguali = stessoContenuto(destinazione, m_temp + nome);
        rimuoviFile(destinazione);
        return uguali || fallisci("l'archivio contiene più voci diverse con il nome " + nome);
    }
    m_file.push_back(nome);
    return true;
}

std::string RipristinoArchivio::elencoScartate(const std::vector<VoceZip> &voci) const
{
    std::string elenco;
    for (const auto &v : m_scartate)
        elenco += (elenco.empty() ? ": " : ", ") + v;
    for (const auto &v : voci)
        if (v.tipo == TipoVoceZip::Cartella)
            elenco += (elenco.empty() ? ": " : ", ") + v.nome + " (cartella)";
    return elenco;
}

bool RipristinoArchivio::completa()
{
    if (m_temp.empty())
        return fallisci("nothing to restore");
    const std::string cartella = senzaBarraFinale(m_cartellaLavoro);
    std::string perche;
    // A restore of this folder cut short earlier is settled first.
    if (!completaPronta(cartella, perche))
        return fallisci(perche);
    if (cartellaLavoroCollegamento(cartella))
        return fallisci(cartella + ": la cartella di lavoro è un collegamento simbolico");
    // The sub-folders of the work folder stay: an entry of such a name
    // gives way.
    std::vector<std::string> file;
    for (const auto &nome : m_file) {
        if (cartellaVera(m_cartellaLavoro + nome)) {
            rimuoviFile(m_temp + nome);
            m_scartate.push_back(nome + " (esiste una cartella con questo nome)");
            continue;
        }
        file.push_back(nome);
    }
    m_file = std::move(file);

    // Every file unpacked reached the disk (LettoreZip::estrai); once the
    // folder's names did too, its rename to "<work folder>.ripristino" makes
    // the restore one that the next start or opening finishes.
    if (std::string errore; !sincronizzaCartella(m_temp, &errore))
        return fallisci(m_temp + ": " + errore);
    const std::string temp = senzaBarraFinale(m_temp);
    const std::string pronta = cartella + kSuffissoPronta;
    if (std::string errore; !rinomina(temp, pronta, &errore))
        return fallisci(pronta + ": " + errore);
    sincronizza(cartellaSopra(cartella));
    if (!scambia(cartella, perche)) {
        // Nothing replaced: the folder becomes a temporary one again (one
        // rename, so that no start finishes it half-removed) and goes.
        if (rinomina(pronta, temp))
            return fallisci(perche);
        m_temp.clear(); // left for the next start or opening to finish
        m_inSospeso = true;
        m_errore = perche;
        return false;
    }
    m_temp.clear();
    sistemaSostituita(cartella);
    return true;
}

bool completaRipristinoInterrotto(const std::string &cartellaLavoro, std::string *errore)
{
    const std::string cartella = senzaBarraFinale(cartellaLavoro);
    const std::string sopra = cartellaSopra(cartella);
    const std::string nome = cartella.substr(cartella.rfind('/') + 1); // npos + 1 == 0
    // Unpacked in part: never the job's.
    for (const std::string &n : vociDi(sopra))
        if (cartellaTemporaneaDi(n, nome) && cartellaVera(sopra + n))
            rimuoviCartellaPropria(sopra + n);
    std::string perche;
    if (!completaPronta(cartella, perche)) {
        if (errore)
            *errore = perche;
        return false;
    }
    return true;
}

bool completaRipristinoRegistrato(const std::string &cartellaProgramma)
{
    const std::string registro = conBarraFinale(cartellaProgramma) + kRegistro;
    std::string testo;
    if (leggiFileEsistente(registro, testo, nullptr, 4096) != LetturaFile::letto)
        return true;
    const std::string documento = testo.substr(0, testo.find('\n'));
    if (!documento.empty() && documento.front() == '/' && documentoLavoro(documento)) {
        const std::string cartella = cartellaLavoroDi(documento);
        std::string perche;
        if (!completaRipristinoInterrotto(cartella, &perche)) {
            msgErroreId(kRipristinoNonCompletabile, documento, perche);
            return false;
        }
        // The document follows the work folder: a restore cut short before
        // it was written leaves a job without it.
        if (cartellaVera(senzaBarraFinale(cartella)) && !esiste(documento, Collegamenti::NonSeguire) &&
            !scriviFileSicuro(documento, "")) {
            msgErroreId(10317, documento);
            return false;
        }
    }
    rimuoviFile(registro);
    return true;
}

namespace {

// What the user chose for a restore.
struct SceltaRipristino
{
    std::string percorsoZip;
    std::string cartellaLavoro; // "<destination><name>.lav/"
    std::string documento;      // "<destination><name>.cmb"
};

// The archive, the destination folder and the job's name; false on Cancel
// or when another copy of the program has that job open (it is not
// written over).
bool scegliRipristino(const std::string &cartellaProgramma, DialoghiArchivio &dialoghi,
                      LavoroPerRipristino &lavoro, SceltaRipristino &scelta)
{
    if (!dialoghi.scegliFileDaAprire(caricaStringa(10896), caricaStringa(10895), "zip", cartellaProgramma,
                                     scelta.percorsoZip))
        return false;
    std::string destinazione;
    if (!dialoghi.scegliCartella(caricaStringa(10474), cartellaProgramma, destinazione))
        return false;
    destinazione = conBarraFinale(destinazione);
    std::string nome = estraiNome(scelta.percorsoZip);
    if (!scegliNome(destinazione, nome, dialoghi))
        return false;
    scelta.cartellaLavoro = destinazione + nome + ".lav/";
    scelta.documento = destinazione + nome + ".cmb";
    return !lavoro.lavoroInUsoAltrove(scelta.documento);
}

// The note of a restore under way in the program folder, so that the next
// start finishes or undoes it (its document included) when the program
// ends half-way through; it goes when the command ends, unless it must
// stay for the next start.
class NotaRipristino
{
public:
    explicit NotaRipristino(const std::string &cartellaProgramma)
        : m_percorso(conBarraFinale(cartellaProgramma) + kRegistro)
    {
    }
    ~NotaRipristino()
    {
        if (m_scritta && !m_resta)
            rimuoviFile(m_percorso);
    }
    NotaRipristino(const NotaRipristino &) = delete;
    NotaRipristino &operator=(const NotaRipristino &) = delete;

    // False, told, when it cannot be written.
    bool scrivi(const std::string &documento)
    {
        m_scritta = scriviFileSicuro(m_percorso, documento + "\n");
        if (!m_scritta)
            msgErroreId(10317, m_percorso);
        return m_scritta;
    }
    void resta(bool r) { m_resta = r; }

private:
    std::string m_percorso;
    bool m_scritta = false;
    bool m_resta = false;
};

// Unpacks the archive beside the work folder, the hourglass shown; a
// refusal is told.
bool estraiArchivio(RipristinoArchivio &ripristino, const SceltaRipristino &scelta, DialoghiArchivio &dialoghi)
{
    dialoghi.cursoreAttesa(true);
    const bool pronto = ripristino.prepara(scelta.percorsoZip, scelta.cartellaLavoro);
    dialoghi.cursoreAttesa(false);
    if (!pronto)
        msgErroreId(kArchivioNonRipristinabile, scelta.percorsoZip, ripristino.errorString());
    return pronto;
}

// Restoring over the open job: its changes are settled now, or opening the
// restored job would offer to save the old data over it. False when the
// user cancels.
bool risolviModificheAperto(LavoroPerRipristino &lavoro, bool sulLavoroAperto)
{
    if (!sulLavoroAperto || !lavoro.lavoroApertoModificato())
        return true;
    if (!lavoro.chiediSalvataggio())
        return false;
    lavoro.scartaModifiche();
    return true;
}

void avvisaVociScartate(const RipristinoArchivio &ripristino)
{
    if (ripristino.vociScartate().empty())
        return;
    std::string elenco;
    for (const auto &v : ripristino.vociScartate())
        elenco += "\n" + v;
    msgAttenzioneId(kVociNonEstratte, elenco);
}

} // namespace

int unZippaLavoro(const std::string &cartellaProgramma, DialoghiArchivio &dialoghi, LavoroPerRipristino &lavoro,
                  const LimitiRipristino &limiti)
{
    SceltaRipristino scelta;
    if (!scegliRipristino(cartellaProgramma, dialoghi, lavoro, scelta))
        return 0;
    NotaRipristino nota(cartellaProgramma);
    if (!nota.scrivi(scelta.documento))
        return 0;
    RipristinoArchivio ripristino(limiti);
    if (!estraiArchivio(ripristino, scelta, dialoghi))
        return 0;
    const bool sulLavoroAperto = stessaCartella(lavoro.cartellaLavoroAperta(), scelta.cartellaLavoro);
    if (!risolviModificheAperto(lavoro, sulLavoroAperto))
        return 0;
    if (!ripristino.completa()) {
        // A restore left half-way stays noted, so that the next start
        // finishes it with its document.
        nota.resta(ripristino.inSospeso());
        msgErroreId(kRipristinoNonRiuscito, scelta.cartellaLavoro, ripristino.errorString(),
                    ripristino.inSospeso() ? testoStringa(kRipristinoInSospeso) : std::string());
        return 0;
    }
    // The archive's files replaced the open job's: a dirty marker among
    // them is not a change made here.
    if (sulLavoroAperto && lavoro.lavoroApertoModificato())
        lavoro.scartaModifiche();
    if (!scriviFileSicuro(scelta.documento, "")) {
        msgErroreId(10317, scelta.documento);
        return 0;
    }
    avvisaVociScartate(ripristino);
    return lavoro.apriLavoroRipristinato(scelta.documento);
}
