#include "jobs/BloccoLavoro.h"

#include "base/Percorsi.h"
#include "platform/FileBloccato.h"
#include "platform/FileSistema.h"
#include "platform/Formato.h"

#include <cstdlib>

namespace {

std::string percorsoBlocco(const std::string &cartella) { return conBarraFinale(cartella) + BloccoLavoro::kNomeFile; }

TitolareBlocco titolareDa(const std::string &testo)
{
    TitolareBlocco t;
    std::string *campi[] = {&t.processo, &t.computer, &t.cartellaProgramma};
    std::size_t inizio = 0;
    for (std::string *campo : campi) {
        if (inizio >= testo.size())
            break;
        const auto fine = testo.find('\n', inizio);
        *campo = testo.substr(inizio, fine == std::string::npos ? std::string::npos : fine - inizio);
        inizio = fine == std::string::npos ? testo.size() : fine + 1;
    }
    return t;
}

bool processoInVita(const std::string &processo)
{
    char *fine = nullptr;
    const long pid = std::strtol(processo.c_str(), &fine, 10);
    if (processo.empty() || *fine != '\0' || pid <= 0 || pid > 0x7FFFFFFF)
        return false;
    return processoVivo(pid);
}

// Where the file system gives no flock, the file's content decides: a live
// process of this computer holds it, and so does any process of another
// computer, whose life cannot be seen from here.
bool occupatoDalContenuto(const TitolareBlocco &t)
{
    if (t.processo.empty())
        return false;
    if (t.computer != nomeComputer())
        return true;
    return processoInVita(t.processo);
}

} // namespace

BloccoLavoro::BloccoLavoro() = default;

BloccoLavoro::~BloccoLavoro() { rilascia(); }

BloccoLavoro::BloccoLavoro(BloccoLavoro &&altro) noexcept
    : m_file(std::move(altro.m_file)), m_percorso(std::move(altro.m_percorso)),
      m_cartella(std::move(altro.m_cartella))
{
    altro.m_percorso.clear();
    altro.m_cartella.clear();
}

BloccoLavoro &BloccoLavoro::operator=(BloccoLavoro &&altro) noexcept
{
    if (this != &altro) {
        rilascia();
        m_file = std::move(altro.m_file);
        m_percorso = std::move(altro.m_percorso);
        m_cartella = std::move(altro.m_cartella);
        altro.m_percorso.clear();
        altro.m_cartella.clear();
    }
    return *this;
}

bool BloccoLavoro::attivo() const { return m_file.aperto(); }

BloccoLavoro::Esito BloccoLavoro::acquisisci(const std::string &cartellaLavoro, const std::string &cartellaProgramma,
                                             TitolareBlocco *titolare)
{
    rilascia();
    const std::string cartella = conBarraFinale(cartellaLavoro);
    const std::string percorso = percorsoBlocco(cartella);
    // A few rounds: the holder may delete the file between our open and our
    // lock, and a new file may take its place.
    for (int giro = 0; giro < 5; ++giro) {
        FileBloccato file;
        const FileBloccato::EsitoApertura apertura = file.apri(percorso, FileBloccato::Modo::Scrittura);
        if (apertura == FileBloccato::EsitoApertura::Collegamento) {
            rimuoviFile(percorso); // a link in its place is never followed
            continue;
        }
        if (apertura != FileBloccato::EsitoApertura::Aperto) {
            // Not writable here (a read-only medium, another user's file):
            // a holder may still be seen. Another user's file that nobody
            // holds is replaced by this copy's own, where the folder allows.
            if (occupato(cartella, titolare))
                return Esito::Occupato;
            if (apertura == FileBloccato::EsitoApertura::NonAccessibile && rimuoviFile(percorso))
                continue;
            return Esito::Errore;
        }
        bool senzaFlock = false;
        const FileBloccato::EsitoBlocco blocco = file.blocca(true);
        if (blocco != FileBloccato::EsitoBlocco::Preso) {
            const TitolareBlocco t = titolareDa(file.contenuto());
            const bool assente = blocco == FileBloccato::EsitoBlocco::NonSupportato;
            if (blocco == FileBloccato::EsitoBlocco::Occupato || (assente && occupatoDalContenuto(t))) {
                if (titolare)
                    *titolare = t;
                return Esito::Occupato;
            }
            if (!assente)
                return Esito::Errore;
            senzaFlock = true;
        }
        if (!file.eNelPercorso(percorso))
            continue;
        // Readable by everyone whatever the umask: a copy of another user
        // that could not read it would take it for nobody's and delete it.
        // (Another user's file keeps its mode.)
        file.rendiLeggibileATutti();
        const std::string testo = formatta("%d\n%s\n%s\n", idProcesso(), nomeComputer(), cartellaProgramma);
        if (!file.scriviContenuto(testo) && senzaFlock) {
            // Without flock an empty file would hold nothing.
            return Esito::Errore;
        }
        m_file = std::move(file);
        m_percorso = percorso;
        m_cartella = cartella;
        return Esito::Preso;
    }
    return Esito::Errore;
}

void BloccoLavoro::rilascia()
{
    if (!m_file.aperto())
        return;
    // The file goes while the lock is still held; a copy that opened it
    // meanwhile finds, once it gets the lock, that the name no longer
    // leads to it, and starts again.
    if (m_file.eNelPercorso(m_percorso))
        rimuoviFile(m_percorso);
    m_file.chiudi();
    m_percorso.clear();
    m_cartella.clear();
}

void BloccoLavoro::cartellaRinominata(const std::string &cartellaLavoro)
{
    if (!m_file.aperto())
        return;
    m_cartella = conBarraFinale(cartellaLavoro);
    m_percorso = m_cartella + kNomeFile;
}

bool BloccoLavoro::tiene(const std::string &cartellaLavoro) const
{
    if (!m_file.aperto() || cartellaLavoro.empty())
        return false;
    const std::string cartella = conBarraFinale(cartellaLavoro);
    if (cartella == m_cartella)
        return true;
    return stessaVoce(infoVoce(cartella, Collegamenti::Segui), infoVoce(m_cartella, Collegamenti::Segui));
}

bool BloccoLavoro::occupato(const std::string &cartellaLavoro, TitolareBlocco *titolare)
{
    FileBloccato file;
    if (file.apri(percorsoBlocco(cartellaLavoro), FileBloccato::Modo::Lettura) != FileBloccato::EsitoApertura::Aperto)
        return false;
    const TitolareBlocco t = titolareDa(file.contenuto());
    const FileBloccato::EsitoBlocco blocco = file.blocca(false);
    const bool occupato = blocco == FileBloccato::EsitoBlocco::Occupato ||
                          (blocco == FileBloccato::EsitoBlocco::NonSupportato && occupatoDalContenuto(t));
    file.chiudi();
    if (occupato && titolare)
        *titolare = t;
    return occupato;
}
