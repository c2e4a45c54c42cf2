/*
 * Keeps a registry file in the program folder made of a header line followed by one
 * "<kind>\t<path>" line per note. A NotaTemporaneo adds its line when built and takes it off in
 * togli or its destructor. Each change rereads the whole file and rewrites it under the one mutex,
 * and the file is deleted once no line is left. At start, sistemaTemporaneiAnnotati settles each
 * noted path by its kind and rewrites the registry with whatever remains.
 */
#include "jobs/RegistroTemporanei.h"

#include "base/Percorsi.h"
#include "jobs/CartellaLavoro.h"
#include "platform/FileSistema.h"
#include "platform/RecordCodec.h"
#include "platform/SaveFile.h"

#include <mutex>
#include <vector>

namespace {

// The first line; then one line "<kind>\t<path>" a note.
const char *const kIntestazione = "fulcra temporanei 1";

// Notes are added and taken off from one thread at a time.
std::mutex g_mutex;

// These names are what sistema compares against, so renaming one makes existing notes of that kind
// fall through to its last branch and be dropped unsettled.
const char *nomeTipo(NotaTemporaneo::Tipo t)
{
    switch (t) {
    case NotaTemporaneo::Tipo::File: return "file";
    case NotaTemporaneo::Tipo::Cantiere: return "salvaconnome";
    case NotaTemporaneo::Tipo::Eliminazione: return "elimina";
    }
    return "";
}

std::string percorsoRegistro(const std::string &cartellaProgramma)
{
    return conBarraFinale(cartellaProgramma) + kRegistroTemporanei;
}

// The registry's notes, one line each (a damaged line is dropped: it names
// nothing that can be trusted).
std::vector<std::string> leggiNote(const std::string &cartellaProgramma)
{
    std::string testo;
    std::vector<std::string> righe;
    // Any result other than letto gives no notes, as if the registry were empty.
    if (leggiFileEsistente(percorsoRegistro(cartellaProgramma), testo, nullptr, 1 << 20) != LetturaFile::letto)
        return righe;
    std::size_t inizio = 0;
    bool prima = true;
    while (inizio < testo.size()) {
        const std::size_t fine = testo.find('\n', inizio);
        // A final line with no '\n' is ignored, so a write cut off mid-line never yields a partial
        // path.
        if (fine == std::string::npos)
            break; // a line cut short
        const std::string riga = testo.substr(inizio, fine - inizio);
        inizio = fine + 1;
        if (prima) {
            // A wrong header throws away every note read so far, not just that line.
            if (riga != kIntestazione)
                return {};
            prima = false;
            continue;
        }
        // Lines with no tab are dropped, which is what lets sistemaTemporaneiAnnotati split at the
        // tab without checking for npos.
        if (riga.find('\t') != std::string::npos)
            righe.push_back(riga);
    }
    return righe;
}

void scriviNote(const std::string &cartellaProgramma, const std::vector<std::string> &righe)
{
    const std::string registro = percorsoRegistro(cartellaProgramma);
    // An empty list deletes the file rather than writing a header alone.
    if (righe.empty()) {
        rimuoviFile(registro);
        return;
    }
    std::string testo = std::string(kIntestazione) + "\n";
    for (const std::string &r : righe)
        testo += r + "\n";
    // The note reaches the disk before what it names is written.
    if (scriviFileSicuro(registro, testo))
        sincronizzaCartella(cartellaProgramma);
}

bool alfanumerico(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The temporary file noted, and libzip's own files made beside it
// ("<temporary>.XXXXXX"): regular files only.
void rimuoviTemporaneo(const std::string &percorso)
{
    if (eFileRegolare(percorso, Collegamenti::NonSeguire))
        rimuoviFile(percorso);
    const auto slash = percorso.rfind('/');
    if (slash == std::string::npos)
        return;
    const std::string dir = percorso.substr(0, slash + 1);
    const std::string prefisso = percorso.substr(slash + 1) + ".";
    for (const std::string &nome : elencaCartella(dir)) {
        // Example: for "/d/a.tmpQ1" the prefix is "a.tmpQ1.", so "a.tmpQ1.x9Y2z0" (six letters or
        // digits) is removed, while "a.tmpQ1.bak" (three) and "a.tmpQ1.x9-2z0" are left.
        if (nome.size() != prefisso.size() + 6 || nome.compare(0, prefisso.size(), prefisso) != 0)
            continue;
        bool casuale = true;
        for (std::size_t i = prefisso.size(); i < nome.size(); ++i)
            casuale = casuale && alfanumerico(nome[i]);
        if (casuale && eFileRegolare(dir + nome, Collegamenti::NonSeguire))
            rimuoviFile(dir + nome);
    }
}

// True when the note was settled and may go.
bool sistema(const std::string &tipo, const std::string &percorso)
{
    // Every branch returns true, so each note read here is dropped after one attempt and restano
    // stays empty.
    if (tipo == nomeTipo(NotaTemporaneo::Tipo::File)) {
        rimuoviTemporaneo(percorso);
        return true;
    }
    if (tipo == nomeTipo(NotaTemporaneo::Tipo::Cantiere)) {
        // Finished or removed as the job's opening does; a folder that a
        // copy holds stays.
        recuperaCartelleCantiere(percorso);
        return true;
    }
    if (tipo == nomeTipo(NotaTemporaneo::Tipo::Eliminazione)) {
        completaEliminazioneInterrotta(percorso);
        return true;
    }
    return true;
}

} // namespace

NotaTemporaneo::NotaTemporaneo(const std::string &cartellaProgramma, Tipo tipo, const std::string &percorso)
    : m_cartellaProgramma(cartellaProgramma)
{
    // An empty path, or one holding '\n', would break the line format, so no note is made; m_riga
    // stays empty and togli then does nothing.
    if (percorso.empty() || percorso.find('\n') != std::string::npos)
        return;
    m_riga = std::string(nomeTipo(tipo)) + "\t" + percorso;
    // The lock covers the read and the rewrite together, so two threads adding notes cannot lose
    // each other's line.
    std::lock_guard<std::mutex> l(g_mutex);
    std::vector<std::string> righe = leggiNote(m_cartellaProgramma);
    righe.push_back(m_riga);
    scriviNote(m_cartellaProgramma, righe);
}

NotaTemporaneo::~NotaTemporaneo() { togli(); }

NotaTemporaneo::NotaTemporaneo(NotaTemporaneo &&altra) noexcept
    : m_cartellaProgramma(std::move(altra.m_cartellaProgramma)), m_riga(std::move(altra.m_riga))
{
    // Cleared so the moved-from object's destructor does not take the note off.
    altra.m_riga.clear();
}

NotaTemporaneo &NotaTemporaneo::operator=(NotaTemporaneo &&altra) noexcept
{
    if (this != &altra) {
        // This object's own note goes first, since it is about to be replaced.
        togli();
        m_cartellaProgramma = std::move(altra.m_cartellaProgramma);
        m_riga = std::move(altra.m_riga);
        altra.m_riga.clear();
    }
    return *this;
}

void NotaTemporaneo::togli()
{
    if (m_riga.empty())
        return;
    std::lock_guard<std::mutex> l(g_mutex);
    std::vector<std::string> righe = leggiNote(m_cartellaProgramma);
    for (auto it = righe.begin(); it != righe.end(); ++it)
        if (*it == m_riga) {
            righe.erase(it);
            break;
        }
    scriviNote(m_cartellaProgramma, righe);
    m_riga.clear();
}

void sistemaTemporaneiAnnotati(const std::string &cartellaProgramma)
{
    std::lock_guard<std::mutex> l(g_mutex);
    const std::vector<std::string> righe = leggiNote(cartellaProgramma);
    std::vector<std::string> restano;
    for (const std::string &riga : righe) {
        const std::size_t tab = riga.find('\t');
        if (!sistema(riga.substr(0, tab), riga.substr(tab + 1)))
            restano.push_back(riga);
    }
    // With nothing read and no file present nothing is written. A file whose header was wrong or
    // whose lines were all damaged is deleted here, because restano is empty.
    if (!righe.empty() || esiste(percorsoRegistro(cartellaProgramma), Collegamenti::NonSeguire))
        scriviNote(cartellaProgramma, restano);
}
