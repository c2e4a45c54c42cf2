#include "jobs/CartellaLavoro.h"

#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "jobs/BloccoLavoro.h"
#include "platform/FileSistema.h"
#include "platform/RecordCodec.h"
#include "platform/SalvataggioGruppo.h"
#include "platform/SaveFile.h"

#include <cctype>
#include <cerrno>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Texts of the string table.
constexpr std::uint16_t kCartellaNonCreata = 20797;
constexpr std::uint16_t kCartellaNonSostituita = 20798;

std::string senzaBarraFinale(std::string s)
{
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

bool alfanumerico(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// `n` characters of mkstemp's alphabet from `inizio` on.
bool casuali(const std::string &s, std::size_t inizio, std::size_t n)
{
    if (s.size() < inizio + n)
        return false;
    for (std::size_t i = inizio; i < inizio + n; ++i)
        if (!alfanumerico(s[i]))
            return false;
    return true;
}

// The length of the name a temporary file is made for: "<name>.tmpXXXXXX"
// (SaveFile), or that followed by ".XXXXXX" (libzip's own file beside it);
// 0 when `nome` is neither.
std::size_t bersaglioTemporaneo(const std::string &nome)
{
    const std::string suffisso = ".tmp";
    for (const std::size_t coda : {std::size_t(6), std::size_t(6 + 1 + 6)}) {
        if (nome.size() <= suffisso.size() + coda)
            continue;
        const std::size_t base = nome.size() - coda - suffisso.size();
        if (nome.compare(base, suffisso.size(), suffisso) != 0 || !casuali(nome, base + suffisso.size(), 6))
            continue;
        if (coda == 6 || (nome[base + suffisso.size() + 6] == '.' && casuali(nome, base + suffisso.size() + 7, 6)))
            return base;
    }
    return 0;
}

// Removes the regular files of `cartella` that are temporaries of a name
// `proprio` accepts.
template <typename Filtro>
void rimuoviTemporaneiIn(const std::string &cartella, Filtro proprio)
{
    const std::string dir = conBarraFinale(cartella);
    std::vector<std::string> daTogliere;
    for (const std::string &nome : elencaCartella(dir)) {
        const std::size_t n = bersaglioTemporaneo(nome);
        if (n > 0 && proprio(nome.substr(0, n)))
            daTogliere.push_back(dir + nome);
    }
    for (const std::string &p : daTogliere)
        if (eFileRegolare(p, Collegamenti::NonSeguire))
            rimuoviFile(p);
}

// "<job name>_<digits>.zip", the name of one of the job's backups.
bool nomeBackup(const std::string &nome, const std::string &nomeLavoro)
{
    const std::string prefisso = nomeLavoro + "_", suffisso = ".zip";
    if (nome.size() <= prefisso.size() + suffisso.size() || nome.compare(0, prefisso.size(), prefisso) != 0 ||
        nome.compare(nome.size() - suffisso.size(), suffisso.size(), suffisso) != 0)
        return false;
    for (std::size_t i = prefisso.size(); i < nome.size() - suffisso.size(); ++i)
        if (nome[i] < '0' || nome[i] > '9')
            return false;
    return true;
}

} // namespace

bool documentoLavoro(const std::string &percorso)
{
    const auto slash = percorso.rfind('/');
    const std::string nomeFile = slash == std::string::npos ? percorso : percorso.substr(slash + 1);
    if (nomeFile.size() <= 4)
        return false;
    const std::string estensione = nomeFile.substr(nomeFile.size() - 4);
    return estensione == ".cmb" || estensione == ".CMB";
}

std::string cartellaLavoroDi(const std::string &documento)
{
    return estraiPercorso(documento) + estraiNome(documento) + ".lav/";
}

bool lavoroPresente(const std::string &documento)
{
    return esiste(documento, Collegamenti::NonSeguire) ||
           esiste(senzaBarraFinale(cartellaLavoroDi(documento)), Collegamenti::NonSeguire);
}

bool cartellaLavoroCollegamento(const std::string &cartella)
{
    return eCollegamento(senzaBarraFinale(cartella));
}

int creaCartellaLavoro(const std::string &cartella)
{
    const std::string percorso = senzaBarraFinale(cartella);
    if (esisteDir(percorso))
        return 1;
    if (!creaCartella(percorso)) {
        msgErroreId(10327, percorso);
        return -1;
    }
    return 1;
}

namespace {

const char *kSuffissoCantiere = ".salvaconnome";
const char *kSuffissoVecchia = ".sostituita";

bool terminaCon(const std::string &s, const char *fine)
{
    const std::size_t n = std::char_traits<char>::length(fine);
    if (s.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != fine[i])
            return false;
    return true;
}

std::vector<std::string> voci(const std::string &cartella) { return elencaCartella(conBarraFinale(cartella)); }

bool cartellaVera(const std::string &percorso)
{
    return eCartella(senzaBarraFinale(percorso), Collegamenti::NonSeguire);
}

// True when `nome` in `dir` is the work folder of a job whose document
// lies beside it.
bool cartellaDiLavoroCompleto(const std::string &dir, const std::string &nome)
{
    if (!terminaCon(nome, ".lav") || !cartellaVera(dir + nome))
        return false;
    const std::string base = dir + nome.substr(0, nome.size() - 4);
    return lavoroCompleto(base + ".cmb") || lavoroCompleto(base + ".CMB");
}

// True when the entry of a work folder must outlive it: the backups, a job
// found there (its document or its work folder), a folder holding a job.
bool daConservare(const std::string &cartella, const std::string &nome)
{
    const std::string dir = conBarraFinale(cartella);
    if (nome == "Backup" || cartellaDiLavoroCompleto(dir, nome))
        return true;
    if (documentoLavoro(nome))
        return lavoroCompleto(dir + nome);
    return cartellaVera(dir + nome) && contieneLavori(dir + nome);
}

// Deletes what the folder holds but the jobs inside it; true when all went.
bool cancellaSalvandoLavori(const std::string &cartella, std::vector<std::string> &conservati)
{
    const std::string dir = conBarraFinale(cartella);
    bool vuota = true;
    for (const std::string &nome : voci(dir)) {
        const std::string percorso = dir + nome;
        const InfoVoce voce = infoVoce(percorso, Collegamenti::NonSeguire);
        if (!voce.esiste())
            continue;
        if (documentoLavoro(nome) && lavoroCompleto(percorso)) {
            conservati.push_back(percorso);
            vuota = false;
        } else if (cartellaDiLavoroCompleto(dir, nome)) {
            vuota = false; // kept with its document
        } else if (voce.cartella()) {
            if (cancellaSalvandoLavori(percorso, conservati))
                rimuoviCartella(percorso);
            else
                vuota = false;
        } else {
            rimuoviFile(percorso); // a link is removed, not what it points to
        }
    }
    return vuota;
}

// Moves the entries to keep from one folder into another that lacks them;
// the names moved.
std::vector<std::string> trasferisciConservati(const std::string &da, const std::string &a)
{
    // Chosen before anything moves: a job's document and its work folder
    // are told apart by each other.
    std::vector<std::string> conservati;
    for (const std::string &nome : voci(da))
        if (daConservare(da, nome))
            conservati.push_back(nome);
    std::vector<std::string> spostati;
    for (const std::string &nome : conservati) {
        if (esiste(conBarraFinale(a) + nome, Collegamenti::NonSeguire))
            continue;
        if (rinomina(conBarraFinale(da) + nome, conBarraFinale(a) + nome))
            spostati.push_back(nome);
    }
    return spostati;
}

// True while the folder still holds something to keep (backups, jobs).
bool restaDaConservare(const std::string &cartella)
{
    for (const std::string &nome : voci(cartella))
        if (daConservare(cartella, nome))
            return true;
    return false;
}

// Empties and removes a folder left beside a work folder, unless something
// to keep is still there (it could not move): that waits for the next try.
void rimuoviSeVuotaDaConservare(const std::string &cartella)
{
    if (restaDaConservare(cartella))
        return;
    std::vector<std::string> restano;
    if (cancellaSalvandoLavori(cartella, restano))
        rimuoviCartella(cartella);
}

// The document's file name that a complete folder built names in its mark;
// "" when the folder is not complete, or its mark is not one for the work
// folder `nomeCartella` ("<name>.lav").
std::string documentoCantiere(const std::string &cartella, const std::string &nomeCartella)
{
    std::string nome;
    if (leggiFileEsistente(conBarraFinale(cartella) + kCantiereCompleto, nome, nullptr, 4096) != LetturaFile::letto)
        return {};
    if (nome.find('/') != std::string::npos || !documentoLavoro(nome) || estraiNome(nome) + ".lav" != nomeCartella)
        return {};
    return nome;
}

// Exchanges two folders in one step where the file system can; elsewhere
// the old one is moved aside first. The old folder's path afterwards.
bool scambiaCartelle(const std::string &nuova, const std::string &vecchia, std::string &vecchiaOra,
                     std::string &errore)
{
    switch (scambiaVoci(nuova, vecchia, &errore)) {
    case EsitoScambio::Scambiate:
        vecchiaOra = nuova;
        return true;
    case EsitoScambio::Errore:
        return false;
    case EsitoScambio::NonPossibile:
        break;
    }
    std::string modello;
    if (!creaCartellaUnica(vecchia + kSuffissoVecchia, modello, &errore) || !rinomina(vecchia, modello, &errore)) {
        rimuoviCartella(modello);
        return false;
    }
    if (!rinomina(nuova, vecchia, &errore)) {
        rinomina(modello, vecchia);
        return false;
    }
    vecchiaOra = modello;
    return true;
}

} // namespace

namespace {

std::string contenitriceNelTesto(const std::string &percorso)
{
    std::string dir = senzaBarraFinale(percorso);
    for (auto slash = dir.rfind('/'); slash != std::string::npos && slash > 0; slash = dir.rfind('/')) {
        dir.resize(slash);
        if (terminaCon(dir, ".lav"))
            return dir + "/";
    }
    return {};
}

} // namespace

std::string cartellaLavoroContenitrice(const std::string &percorso)
{
    // The path as written, then with its folders' links resolved.
    const std::string scritta = contenitriceNelTesto(percorso);
    if (!scritta.empty() || !esisteDir(estraiPercorso(percorso)))
        return scritta;
    return contenitriceNelTesto(cartellaReale(estraiPercorso(percorso)) + "x");
}

bool lavoroCompleto(const std::string &documento)
{
    if (!documentoLavoro(documento))
        return false;
    const InfoVoce voce = infoVoce(documento, Collegamenti::NonSeguire);
    return voce.esiste() && !voce.cartella() && cartellaVera(cartellaLavoroDi(documento));
}

bool contieneLavori(const std::string &cartella)
{
    const std::string dir = conBarraFinale(cartella);
    for (const std::string &nome : voci(dir)) {
        const std::string percorso = dir + nome;
        if (documentoLavoro(nome) ? lavoroCompleto(percorso) : cartellaVera(percorso) && contieneLavori(percorso))
            return true;
    }
    return false;
}

std::vector<std::string> cancellaFileLavoro(const std::string &documento)
{
    std::vector<std::string> conservati;
    // The document goes first, in one step: from then on there is no job
    // to open, only files that go one by one (a kill half-way leaves no
    // job made of some old files and some missing). A document that stays
    // keeps the whole job.
    if (!rimuoviFile(documento) && esiste(documento, Collegamenti::NonSeguire))
        return conservati;
    sincronizzaCartella(estraiPercorso(documento));
    const std::string cartella = cartellaLavoroDi(documento);
    if (!cartellaLavoroCollegamento(cartella))
        cancellaSalvandoLavori(cartella, conservati);
    return conservati;
}

void completaEliminazioneInterrotta(const std::string &documento)
{
    // A document there is a job whole (the deletion never began, or a job
    // was made again under that name).
    const std::string cartella = cartellaLavoroDi(documento);
    if (esiste(documento, Collegamenti::NonSeguire) || !cartellaVera(cartella) || cartellaLavoroCollegamento(cartella) ||
        BloccoLavoro::occupato(cartella))
        return;
    std::vector<std::string> conservati;
    if (cancellaSalvandoLavori(cartella, conservati))
        rimuoviCartella(senzaBarraFinale(cartella));
}

std::string creaCartellaCantiere(const std::string &cartella)
{
    std::string modello, errore;
    if (!creaCartellaUnica(senzaBarraFinale(cartella) + kSuffissoCantiere, modello, &errore)) {
        msgErroreId(kCartellaNonCreata, senzaBarraFinale(cartella) + kSuffissoCantiere + "…", errore);
        return {};
    }
    impostaPermessiCartellaNuova(modello);
    return modello + "/";
}

bool sostituisciCartellaLavoro(const std::string &cantiere, const std::string &cartella)
{
    const std::string nuova = senzaBarraFinale(cantiere);
    const std::string vecchia = senzaBarraFinale(cartella);
    const InfoVoce voce = infoVoce(vecchia, Collegamenti::NonSeguire);
    std::string errore;
    if (!voce.esiste()) {
        if (rinomina(nuova, vecchia, &errore))
            return true;
    } else if (!voce.cartella()) {
        errore = std::strerror(ENOTDIR);
    } else {
        std::string vecchiaOra;
        if (scambiaCartelle(nuova, vecchia, vecchiaOra, errore)) {
            // The backups and jobs of the old folder move into the new one
            // only once it is in place: a kill before leaves them in the old
            // folder, which the next opening or Save as brings back.
            trasferisciConservati(vecchiaOra, vecchia);
            rimuoviSeVuotaDaConservare(vecchiaOra);
            return true;
        }
    }
    msgErroreId(kCartellaNonSostituita, vecchia, errore);
    return false;
}

void scartaCartellaCantiere(const std::string &cantiere)
{
    std::vector<std::string> restano;
    if (!cantiere.empty() && cancellaSalvandoLavori(cantiere, restano))
        rimuoviCartella(senzaBarraFinale(cantiere));
}

bool segnaCantiereCompleto(const std::string &cantiere, const std::string &documento)
{
    const std::string segno = cantiere + kCantiereCompleto;
    std::string errore;
    const std::string nome = documento.substr(documento.rfind('/') + 1);
    if (!scriviFileSicuro(segno, nome, &errore)) {
        msgErroreId(10317, segno);
        return false;
    }
    // Every file of the job and the mark on the disk before the folder moves.
    if (!sincronizzaCartella(cantiere, &errore)) {
        msgErroreId(20600, cantiere, errore);
        return false;
    }
    return true;
}

bool concludiSalvaConNome(const std::string &cartella, const std::string &documento, std::string *errore)
{
    // The work folder first, then its document: a document is never without
    // its work folder.
    const InfoVoce voce = infoVoce(documento, Collegamenti::NonSeguire);
    if (!(voce.file() && voce.dimensione == 0)) {
        std::string perche;
        if (!scriviFileSicuro(documento, {}, &perche) && !voce.esiste()) {
            if (errore)
                *errore = perche;
            return false;
        }
    }
    rimuoviFile(conBarraFinale(cartella) + kCantiereCompleto);
    return true;
}

void recuperaCartelleCantiere(const std::string &cartella)
{
    const std::string lavoro = senzaBarraFinale(cartella);
    const auto slash = lavoro.rfind('/');
    if (slash == std::string::npos)
        return;
    const std::string dir = lavoro.substr(0, slash + 1);
    const std::string nome = lavoro.substr(slash + 1);
    auto cantiereDi = [&](const std::string &voce) {
        return voce.size() == nome.size() + std::strlen(kSuffissoCantiere) + 6 &&
               voce.compare(0, nome.size() + std::strlen(kSuffissoCantiere), nome + kSuffissoCantiere) == 0;
    };
    // A folder built complete whose work folder never came (a Save as cut
    // short between its last steps) takes the work folder's place: the
    // Save as is finished rather than its finished copy thrown away. One
    // that cannot be put there stays, and is told.
    std::vector<std::string> completiRimasti;
    if (!esiste(lavoro, Collegamenti::NonSeguire)) {
        for (const std::string &voce : voci(dir)) {
            const std::string percorso = dir + voce;
            if (!cantiereDi(voce) || !cartellaVera(percorso) || BloccoLavoro::occupato(percorso + "/"))
                continue;
            const std::string documento = documentoCantiere(percorso, nome);
            if (documento.empty())
                continue;
            std::string errore;
            if (esiste(lavoro, Collegamenti::NonSeguire) || !rinomina(percorso, lavoro, &errore)) {
                if (errore.empty())
                    errore = std::strerror(EEXIST);
                msgErroreId(20602, dir + documento, errore, percorso);
                completiRimasti.push_back(voce);
                continue;
            }
            sincronizzaCartella(dir);
            msgAttenzioneId(20603, dir + documento);
        }
    }
    for (const std::string &voce : voci(dir)) {
        const bool cantiere = cantiereDi(voce);
        const bool vecchia = voce.size() == nome.size() + std::strlen(kSuffissoVecchia) + 6 &&
                             voce.compare(0, nome.size() + std::strlen(kSuffissoVecchia), nome + kSuffissoVecchia) == 0;
        const std::string percorso = dir + voce;
        if ((!cantiere && !vecchia) || !cartellaVera(percorso) || BloccoLavoro::occupato(percorso + "/"))
            continue;
        if (std::find(completiRimasti.begin(), completiRimasti.end(), voce) != completiRimasti.end())
            continue;
        // An old work folder moved aside whose replacement never came goes
        // back; otherwise its backups and jobs return to the work folder.
        if (vecchia && !esiste(lavoro, Collegamenti::NonSeguire) && rinomina(percorso, lavoro))
            continue;
        if (cartellaVera(lavoro))
            trasferisciConservati(percorso, lavoro);
        rimuoviSeVuotaDaConservare(percorso);
    }
    // A work folder in place whose document was not yet made beside it.
    if (cartellaVera(lavoro)) {
        const std::string documento = documentoCantiere(lavoro, nome);
        std::string errore;
        if (!documento.empty() && !concludiSalvaConNome(lavoro, dir + documento, &errore))
            msgErroreId(20602, dir + documento, errore, lavoro);
        else if (documento.empty())
            rimuoviFile(conBarraFinale(lavoro) + kCantiereCompleto);
    }
}

bool fileTransitorioLavoro(const std::string &nome)
{
    return nome == BloccoLavoro::kNomeFile || nome == SalvataggioGruppo::kGiornale || nome == kCantiereCompleto ||
           bersaglioTemporaneo(nome) > 0;
}

void rimuoviTemporaneiLavoro(const std::string &documento, const std::vector<std::string> &nomiPropri)
{
    const std::string cartella = cartellaLavoroDi(documento);
    if (!cartellaLavoroCollegamento(cartella)) {
        rimuoviTemporaneiIn(cartella, [&](const std::string &n) {
            for (const std::string &p : nomiPropri)
                if (n == p)
                    return true;
            return n == SalvataggioGruppo::kGiornale || n == BloccoLavoro::kNomeFile;
        });
        const std::string nomeLavoro = estraiNome(documento);
        if (eCartella(cartella + "Backup", Collegamenti::NonSeguire))
            rimuoviTemporaneiIn(cartella + "Backup/",
                                [&](const std::string &n) { return nomeBackup(n, nomeLavoro); });
    }
    const std::string nomeDocumento = documento.substr(documento.rfind('/') + 1);
    rimuoviTemporaneiIn(estraiPercorso(documento), [&](const std::string &n) { return n == nomeDocumento; });
}
