#include "jobs/ZippaLavoro.h"

#include "base/DialoghiArchivio.h"
#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "jobs/CartellaLavoro.h"
#include "jobs/RegistroTemporanei.h"
#include "platform/FileSistema.h"

#include <algorithm>
#include <set>

namespace {

std::string nomeFile(const std::string &percorso)
{
    const auto slash = percorso.rfind('/');
    return slash == std::string::npos ? percorso : percorso.substr(slash + 1);
}

bool stessoFile(const InfoVoce &a, const std::string &percorso)
{
    return !percorso.empty() && stessaVoce(a, infoVoce(percorso, Collegamenti::Segui));
}

} // namespace

std::vector<FileDaZippare> contenutoLavoro(const std::string &cartellaLavoro, const std::string &percorsoDocumento,
                                           const std::string &escludi)
{
    std::vector<FileDaZippare> file;
    std::set<std::string> nomi;
    if (eFileRegolare(percorsoDocumento, Collegamenti::Segui)) {
        file.push_back({percorsoDocumento, nomeFile(percorsoDocumento)});
        nomi.insert(file.back().nome);
    }

    const std::string dir = conBarraFinale(cartellaLavoro);
    std::vector<std::string> elenco = elencaCartella(dir);
    std::sort(elenco.begin(), elenco.end()); // the same order on every run
    for (const auto &nome : elenco) {
        const std::string percorso = dir + nome;
        // A link in the work folder is not followed into the archive.
        const InfoVoce st = infoVoce(percorso, Collegamenti::NonSeguire);
        if (!st.file())
            continue;
        // The lock says who has the job open now, a journal or a temporary
        // file belongs to a write in progress: no part of the job.
        if (fileTransitorioLavoro(nome) || stessoFile(st, escludi) || !nomi.insert(nome).second)
            continue;
        file.push_back({percorso, nome});
    }
    return file;
}

bool archiviaLavoro(const std::string &percorsoZip, const std::string &cartellaProgramma,
                    const std::string &cartellaLavoro, const std::string &percorsoDocumento, std::string *errore)
{
    const std::string lavoro = conBarraFinale(cartellaLavoro);
    copiaFile(conBarraFinale(cartellaProgramma) + "Dati_cfg.cm2", lavoro + "Dati_cfg.cm2");
    // The archive is written beside the file the user chose: its temporary
    // files are noted until it is done, for the next start to remove them
    // should the program end meanwhile.
    NotaTemporaneo nota;
    return scriviArchivioZip(percorsoZip, contenutoLavoro(lavoro, percorsoDocumento, percorsoZip), kLivelloArchivio,
                             errore, [&](const std::string &temporaneo) {
                                 nota = NotaTemporaneo(cartellaProgramma, NotaTemporaneo::Tipo::File, temporaneo);
                             });
}

bool zippaLavoro(const std::string &cartellaProgramma, const std::string &cartellaLavoro,
                 const std::string &percorsoDocumento, const std::string &nomeLavoro, DialoghiArchivio &dialoghi)
{
    std::string percorsoZip;
    if (!dialoghi.scegliFileDaSalvare(caricaStringa(10893), caricaStringa(10895), "zip", cartellaProgramma,
                                      nomeLavoro + ".zip", percorsoZip))
        return false;
    dialoghi.cursoreAttesa(true);
    std::string errore;
    const bool ok = archiviaLavoro(percorsoZip, cartellaProgramma, cartellaLavoro, percorsoDocumento, &errore);
    dialoghi.cursoreAttesa(false);
    if (ok) {
        dialoghi.sceltaRiuscita();
        mostraInBarraStato(formatta("Lavoro archiviato nel file %s", percorsoZip));
    } else {
        msgErroreId(10317, percorsoZip);
    }
    return ok;
}
