#include "jobs/ZippaLavoro.h"

#include "base/DialoghiArchivio.h"
#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "jobs/CartellaLavoro.h"

#include <algorithm>
#include <dirent.h>
#include <set>
#include <sys/stat.h>

namespace {

std::string nomeFile(const std::string &percorso)
{
    const auto slash = percorso.rfind('/');
    return slash == std::string::npos ? percorso : percorso.substr(slash + 1);
}

bool stessoFile(const struct stat &a, const std::string &percorso)
{
    struct stat b;
    return !percorso.empty() && ::stat(percorso.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

std::vector<FileDaZippare> contenutoLavoro(const std::string &cartellaLavoro, const std::string &percorsoDocumento,
                                           const std::string &escludi)
{
    std::vector<FileDaZippare> file;
    std::set<std::string> nomi;
    struct stat st;
    if (::stat(percorsoDocumento.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        file.push_back({percorsoDocumento, nomeFile(percorsoDocumento)});
        nomi.insert(file.back().nome);
    }

    const std::string dir = conBarraFinale(cartellaLavoro);
    std::vector<std::string> elenco;
    if (DIR *d = ::opendir(dir.c_str())) {
        while (dirent *e = ::readdir(d))
            elenco.emplace_back(e->d_name);
        ::closedir(d);
    }
    std::sort(elenco.begin(), elenco.end()); // the same order on every run
    for (const auto &nome : elenco) {
        const std::string percorso = dir + nome;
        // lstat: a link in the work folder is not followed into the archive.
        if (::lstat(percorso.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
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
    return scriviArchivioZip(percorsoZip, contenutoLavoro(lavoro, percorsoDocumento, percorsoZip), kLivelloArchivio,
                             errore);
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
