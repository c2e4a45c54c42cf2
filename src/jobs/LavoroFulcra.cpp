#include "jobs/LavoroFulcra.h"

#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "editors/FileContemporaneita.h"
#include "jobs/BloccoLavoro.h"
#include "jobs/CartellaLavoro.h"
#include "platform/SaveFile.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// There, but not to be opened for reading (permissions, a damaged disk).
bool illeggibile(const std::string &percorso)
{
    const int fd = ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno != ENOENT;
}

} // namespace

LavoroFulcra::LavoroFulcra(InterfacciaLavoro *interfaccia) : ProgGen(interfaccia), modello(*this) {}

void LavoroFulcra::inizializzaLavoro()
{
    cartellaLibreria = cartellaProgramma + "Library/";
    assicuraDir(cartellaLibreria);
    datiDefault();
}

void LavoroFulcra::datiDefault()
{
    parametri.valoriNuovoLavoro();
    impostaMetodoModello(parametri.metodo);
    modelloDefault();
    datiCreazione.svuota();
}

int LavoroFulcra::leggiDati()
{
    std::vector<std::string> file = {modello.tipologie.percorsoFile(), modello.condizioni.percorsoFile(),
                                     cartellaLavoro + "dati.dau"};
    for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l)
        file.push_back(modello.combinazioni.percorsoLista(l));
    for (const std::string &f : file)
        if (illeggibile(f))
            return -1;
    const int r = leggiFileDati(cartellaLavoro, kEstDati, parametri, versioneDatiLetta);
    if (r < 1)
        return r;
    impostaMetodoModello(parametri.metodo);
    leggiModello();
    leggiDatiDau();
    clearDirty();
    scriviPrecNom(percorsoDocumento);
    return 1;
}

bool LavoroFulcra::scriviDati()
{
    salvataggioCompleto = false;
    // The work folder may have been removed behind the program's back; the
    // folder that holds the document is never made.
    if (creaCartellaLavoro(cartellaLavoro) != 1)
        return false;
    bool ok = true;
    if (!scriviFileSicuro(percorsoDocumento, {})) {
        msgErroreId(10317, percorsoDocumento);
        ok = false;
    }
    ok = scriviFileDati(cartellaLavoro, kEstDati, parametri) && ok;
    ok = scriviModello() && ok;
    ok = scriviDatiDau() && ok;
    if (!ok)
        return false; // the job stays marked as modified
    versioneDatiLetta = 1.0f;
    clearDirty();
    salvataggioCompleto = true;
    return true;
}

void LavoroFulcra::cancellaLavoro(const std::string &percorso)
{
    const std::string nome = estraiNome(percorso);
    if (nome.empty())
        return;
    cancellaAlbero(estraiPercorso(percorso) + nome + ".lav/", "*.*");
    ::unlink(percorso.c_str());
}

bool LavoroFulcra::copiaLavoro(const std::string &vecchiaCartella, const std::string &vecchioNome)
{
    bool ok = true;
    if (DIR *d = ::opendir(vecchiaCartella.c_str())) {
        while (dirent *e = ::readdir(d)) {
            const std::string nome = e->d_name;
            const std::string sorgente = vecchiaCartella + nome;
            struct stat st;
            // Sub-folders (the backups), links and the old job's lock stay
            // behind.
            if (nome == BloccoLavoro::kNomeFile || ::lstat(sorgente.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
                continue;
            const std::string destinazione =
                cartellaLavoro + (ugualiSenzaMaiuscole1252(estraiNome(nome), vecchioNome)
                                      ? nomeLavoro + estraiEstensione(nome)
                                      : nome);
            if (!copiaFile(sorgente, destinazione)) {
                msgErroreId(10317, destinazione);
                ok = false;
            }
        }
        ::closedir(d);
    }
    // A job missing some of its files is not written under the new name.
    if (!ok)
        return false;
    ok = scriviDati();
    dopoCopiaLavoro(vecchiaCartella);
    return ok;
}

void LavoroFulcra::cancellaRisultati()
{
    for (const std::string &nome : {testoStringa(10102), testoStringa(10101), std::string("risult.ris"),
                                   testoStringa(10103)})
        ::unlink((cartellaLavoro + nome).c_str());
}

// ---- the model's files ----

void LavoroFulcra::impostaMetodoModello(std::int32_t metodo) { modello.combinazioni.setMetodo(metodo); }

void LavoroFulcra::modelloDefault()
{
    // Without a library file a new job starts with no load types rather
    // than with those of the job open before.
    modello.tipologie.eliminaTutti();
    modello.tipologie.caricaLibDefault();
    modello.condizioni.eliminaTutte();
    modello.combinazioni.eliminaTutte();
}

void LavoroFulcra::leggiModello()
{
    modello.tipologie.carica();
    modello.condizioni.convertite = 0;
    modello.condizioni.leggiFileNew();
    // A refused file (10345 told it) leaves the list empty and is kept.
    if (modello.condizioni.contaElementi() == 0 && !modello.condizioni.fileRifiutato())
        modello.condizioni.eliminaTutte(); // the numbering starts again
    else if (modello.condizioni.convertite)
        msgAttenzioneId(10430);
    modello.condizioni.assegnaTipologie();
    modello.combinazioni.leggiDati();
}

bool LavoroFulcra::scriviModello()
{
    bool ok = modello.tipologie.salva() == 1;
    const bool condizioni = modello.condizioni.scriviFileNew() == 1;
    ok = condizioni && ok;
    // The contemporaneity matrix follows conditions that moved, once they
    // are on disk in their new places.
    GestCondizioni2 &c = modello.condizioni;
    if (condizioni && !c.posizioniContemporaneita().empty()) {
        const std::string percorso = percorsoContemporaneita(*this);
        if (riallineaFileContemporaneita(percorso, c.posizioniContemporaneita())) {
            c.contemporaneitaAllineata();
        } else {
            msgErroreId(10317, percorso);
            ok = false;
        }
    }
    ok = modello.combinazioni.scriviDati() == 1 && ok;
    return ok;
}
