#include "jobs/BackupLavoro.h"

#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "jobs/ZippaLavoro.h"
#include "platform/FileSistema.h"
#include "platform/Formato.h"
#include "platform/RecordCodec.h"
#include "platform/SaveFile.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <thread>
#include <utility>

namespace {

// The number of a backup file name "<job name>_NNNN.zip" written by
// nomeFileBackup, or -1 for any other name. The largest int32 is not taken:
// no backup can be numbered after it.
std::int64_t numeroBackup(const std::string &nome, const std::string &nomeLavoro)
{
    const std::string prefisso = nomeLavoro + "_";
    const std::string suffisso = ".zip";
    if (nome.size() <= prefisso.size() + suffisso.size() || nome.compare(0, prefisso.size(), prefisso) != 0
        || nome.compare(nome.size() - suffisso.size(), suffisso.size(), suffisso) != 0)
        return -1;
    const std::string cifre = nome.substr(prefisso.size(), nome.size() - prefisso.size() - suffisso.size());
    if (cifre.size() > 10 || !std::all_of(cifre.begin(), cifre.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    const std::int64_t n = std::stoll(cifre);
    if (n >= std::numeric_limits<std::int32_t>::max() || formatta("%04d", n) != cifre)
        return -1;
    return n;
}

// The backups of the job lying in the folder (plain files only), newest
// first, each as its number and file name. The folder is read once rather
// than trying every number, which a large counter would make slow.
std::vector<std::pair<std::int64_t, std::string>> backupPresenti(const std::string &cartellaBackup,
                                                                 const std::string &nomeLavoro)
{
    std::vector<std::pair<std::int64_t, std::string>> presenti;
    for (const std::string &nome : elencaCartella(cartellaBackup)) {
        const std::int64_t n = numeroBackup(nome, nomeLavoro);
        if (n >= 0 && eFileRegolare(cartellaBackup + nome, Collegamenti::NonSeguire))
            presenti.emplace_back(n, nome);
    }
    std::sort(presenti.begin(), presenti.end(), std::greater<>());
    return presenti;
}

} // namespace

int limitaNumMaxBackup(int numMaxBackup)
{
    return std::clamp(numMaxBackup, 1, 1000);
}

std::int32_t leggiContatoreBackup(const std::string &fileContatore)
{
    std::string dati;
    if (!readWholeFile(fileContatore, dati, nullptr, 4096))
        return 0;
    RecordReader r(dati);
    const std::int32_t c = r.int32();
    if (!r.ok() || c < 0 || c == std::numeric_limits<std::int32_t>::max())
        return 0;
    return c;
}

std::string nomeFileBackup(const std::string &cartellaBackup, const std::string &nomeLavoro, std::int32_t numero)
{
    return formatta("%s%s_%04d.zip", conBarraFinale(cartellaBackup), nomeLavoro, numero);
}

std::int32_t contatoreInPasso(std::int32_t contatore, std::int32_t ultimoPresente, int numMaxBackup)
{
    if (contatore < ultimoPresente || std::int64_t(contatore) > std::int64_t(ultimoPresente) + numMaxBackup)
        return ultimoPresente;
    return contatore;
}

namespace {

// The first half of a backup's first step: the backup folder made sure, the
// counter moved on and written, the zip's name. False when the folder
// cannot be made (told).
bool numeraBackup(BackupPreparato &b, const std::string &lavoro)
{
    if (assicuraDir(b.cartellaBackup) != 1)
        return false; // creaDir has told the user

    // The counter is written before the zip, so the backup carries it.
    const std::string fileContatore = lavoro + "dati.nbk";
    const auto presenti = backupPresenti(b.cartellaBackup, b.nomeLavoro);
    const std::int32_t ultimo = presenti.empty() ? 0 : std::int32_t(presenti.front().first);
    const std::int32_t contatore = contatoreInPasso(leggiContatoreBackup(fileContatore), ultimo, b.numMaxBackup) + 1;
    RecordWriter w;
    w.int32(contatore);
    if (!scriviFileSicuro(fileContatore, w.data()))
        msgErroreId(10317, fileContatore);
    b.percorsoZip = nomeFileBackup(b.cartellaBackup, b.nomeLavoro, contatore);
    return true;
}

BackupPreparato backupDelLavoro(const std::string &lavoro, const std::string &nomeLavoro, int numMaxBackup)
{
    BackupPreparato b;
    b.cartellaBackup = lavoro + "Backup/";
    b.nomeLavoro = nomeLavoro;
    b.numMaxBackup = limitaNumMaxBackup(numMaxBackup);
    return b;
}

// A queued backup opened its files before its number was taken: its
// counter entry is opened again now, so the zip carries its own number.
void riapriContatore(BackupPreparato &b, const std::string &lavoro)
{
    const std::string fileContatore = lavoro + "dati.nbk";
    std::vector<FileDaZippare> contatore{{fileContatore, "dati.nbk"}};
    if (!eFileRegolare(fileContatore, Collegamenti::NonSeguire) || !apriFileDaZippare(contatore))
        return; // the counter could not be written: told, the old one goes in
    for (FileDaZippare &f : b.file)
        if (f.nome == "dati.nbk") {
            f = contatore.front();
            return;
        }
    b.file.push_back(contatore.front());
}

} // namespace

BackupPreparato preparaBackup(const std::string &cartellaLavoro, const std::string &percorsoDocumento,
                              const std::string &nomeLavoro, int numMaxBackup)
{
    const std::string lavoro = conBarraFinale(cartellaLavoro);
    BackupPreparato b = backupDelLavoro(lavoro, nomeLavoro, numMaxBackup);
    if (!numeraBackup(b, lavoro))
        return b;
    b.file = contenutoLavoro(lavoro, percorsoDocumento);
    if (!apriFileDaZippare(b.file)) {
        msgErroreId(10317, b.percorsoZip);
        b.file.clear();
        return b;
    }
    b.pronto = true;
    return b;
}

bool scriviBackup(const BackupPreparato &backup, std::string *errore)
{
    if (!backup.pronto || !scriviArchivioZip(backup.percorsoZip, backup.file, kLivelloBackup, errore))
        return false;
    // Only the backups the new one pushes past N go: whatever the counter
    // said, the newest N present remain.
    const auto dopo = backupPresenti(backup.cartellaBackup, backup.nomeLavoro);
    for (std::size_t i = std::size_t(backup.numMaxBackup); i < dopo.size(); ++i)
        rimuoviFile(backup.cartellaBackup + dopo[i].second);
    return true;
}

bool backupLavoro(const std::string &cartellaLavoro, const std::string &percorsoDocumento,
                  const std::string &nomeLavoro, int numMaxBackup)
{
    const BackupPreparato b = preparaBackup(cartellaLavoro, percorsoDocumento, nomeLavoro, numMaxBackup);
    if (!b.pronto)
        return false; // told already
    if (!scriviBackup(b)) {
        msgErroreId(10317, b.percorsoZip);
        return false;
    }
    return true;
}

// ---- the backup on a worker thread ----

struct BackupInCorso::Stato
{
    BackupPreparato backup;
    Fatto fatto;
    std::thread lavoro;
    // A queued backup: its work folder, and whether its files opened.
    std::string cartellaLavoro;
    bool aperti = false;
    // Written by the worker, read on the caller's thread after the join.
    bool riuscito = false;
    bool concluso = false;
};

BackupInCorso::BackupInCorso(Consegna consegna, Scrittura scrittura)
    : m_consegna(std::move(consegna)), m_scrittura(std::move(scrittura))
{
    if (!m_scrittura)
        m_scrittura = [](const BackupPreparato &b) { return scriviBackup(b); };
}

BackupInCorso::~BackupInCorso() { attendi(); }

void BackupInCorso::avvia(const std::string &cartellaLavoro, const std::string &percorsoDocumento,
                          const std::string &nomeLavoro, int numMaxBackup, Fatto fatto)
{
    auto stato = std::make_shared<Stato>();
    stato->fatto = std::move(fatto);
    if (m_stato || !m_coda.empty()) {
        // One runs: this one waits its turn (the counter and the pruning
        // need the zip before in place) with the files as they are now.
        stato->cartellaLavoro = conBarraFinale(cartellaLavoro);
        stato->backup = backupDelLavoro(stato->cartellaLavoro, nomeLavoro, numMaxBackup);
        stato->backup.file = contenutoLavoro(stato->cartellaLavoro, percorsoDocumento);
        stato->aperti = apriFileDaZippare(stato->backup.file);
        if (!stato->aperti)
            stato->backup.file.clear();
        m_coda.push_back(std::move(stato));
        return;
    }
    // Running from here: a backup asked for while this one tells the user
    // something is queued behind it.
    m_stato = stato;
    stato->backup = preparaBackup(cartellaLavoro, percorsoDocumento, nomeLavoro, numMaxBackup);
    if (!stato->backup.pronto) {
        stato->concluso = true;
        m_stato.reset();
        if (stato->fatto)
            stato->fatto(false);
        avviaProssimo();
        return;
    }
    scrivi(stato);
}

void BackupInCorso::scrivi(const std::shared_ptr<Stato> &stato)
{
    m_stato = stato;
    if (!m_consegna) {
        stato->riuscito = m_scrittura(stato->backup);
        concludi(stato);
        return;
    }
    // The worker touches only the state it was given and the files; its
    // end comes back through `consegna`, which finds the state gone when
    // attendi() has already run that end here.
    stato->lavoro = std::thread([this, stato, scrittura = m_scrittura, consegna = m_consegna] {
        try {
            stato->riuscito = scrittura(stato->backup);
        } catch (...) {
            stato->riuscito = false;
        }
        stato->backup.file.clear(); // the job's files closed now
        std::weak_ptr<Stato> debole = stato;
        consegna([this, debole] {
            if (auto s = debole.lock())
                concludi(s);
        });
    });
}

void BackupInCorso::avviaProssimo()
{
    while (!m_stato && !m_coda.empty()) {
        const std::shared_ptr<Stato> stato = m_coda.front();
        m_coda.pop_front();
        m_stato = stato;
        BackupPreparato &b = stato->backup;
        if (numeraBackup(b, stato->cartellaLavoro)) {
            if (stato->aperti) {
                riapriContatore(b, stato->cartellaLavoro);
                b.pronto = true;
                scrivi(stato);
                return;
            }
            msgErroreId(10317, b.percorsoZip);
        }
        stato->concluso = true;
        b.file.clear();
        m_stato.reset();
        if (stato->fatto)
            stato->fatto(false);
    }
}

void BackupInCorso::attendi()
{
    while (m_stato || !m_coda.empty()) {
        if (auto stato = m_stato)
            concludi(stato);
        else
            avviaProssimo();
    }
}

void BackupInCorso::concludi(const std::shared_ptr<Stato> &stato)
{
    if (stato->concluso) {
        if (m_stato == stato)
            m_stato.reset();
        return;
    }
    if (stato->lavoro.joinable())
        stato->lavoro.join();
    stato->concluso = true;
    if (m_stato == stato)
        m_stato.reset();
    stato->backup.file.clear();
    // The next one's zip is under way while this one's end is told.
    avviaProssimo();
    if (!stato->riuscito)
        msgErroreId(10317, stato->backup.percorsoZip);
    if (stato->fatto)
        stato->fatto(stato->riuscito);
}
