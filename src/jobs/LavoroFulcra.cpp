#include "jobs/LavoroFulcra.h"

#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "editors/CombinazioniApplicate.h"
#include "editors/FileContemporaneita.h"
#include "editors/ValoriCaratteristici.h"
#include "editors/ValoriLavoro.h"
#include "jobs/BloccoLavoro.h"
#include "jobs/CartellaLavoro.h"
#include "platform/FileSistema.h"
#include "platform/RecordCodec.h"
#include "platform/SalvataggioGruppo.h"
#include "platform/SaveFile.h"

#include <vector>

namespace {

// There, but not to be opened for reading (permissions, a damaged disk).
// Without blocking: a pipe in a file's place must not stop the program.
bool illeggibile(const std::string &percorso)
{
    return provaLettura(percorso) == ProvaLettura::NonLeggibile;
}

// The names, one a line, for a message.
std::string elencoFile(const std::vector<std::string> &nomi)
{
    std::string t;
    for (const std::string &n : nomi)
        t += "\n" + n;
    return t;
}

} // namespace

LavoroFulcra::LavoroFulcra(InterfacciaLavoro *interfaccia) : ProgGen(interfaccia), m_modello(contesto())
{
    // The characteristic values of a condition that goes go with it: told.
    m_modello.condizioni.impostaAvvisoEliminate(
        [this](const std::vector<int> &eliminate, const std::vector<std::string> &nomi) {
            return avvisoValoriEliminati(contesto(), m_modello.condizioni, eliminate, nomi);
        });
}

void LavoroFulcra::inizializzaLavoro()
{
    contesto().impostaCartellaLibreria(contesto().cartellaProgramma() + "Library/");
    assicuraDir(contesto().cartellaLibreria());
    datiDefault();
}

void LavoroFulcra::datiDefault()
{
    ParametriLavoro parametri = contesto().parametri();
    parametri.valoriNuovoLavoro();
    contesto().impostaParametri(parametri);
    m_fileDatiLavoro.dimentica();
    impostaMetodoModello(contesto().parametri().metodo);
    modelloDefault();
    impostaDatiCreazione({});
}

std::vector<std::string> LavoroFulcra::fileSalvati()
{
    std::vector<std::string> nomi = {"dati.cm2", "dati.tcd", "dati.cnd", "dati.dau", "indiceCont.din",
                                     kFileValoriCorrenti};
    for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l)
        nomi.push_back(std::string("dati.") + DatiCombiGlob::estensioneLista(l));
    nomi.push_back(kFileModoTorsione);
    nomi.push_back(kFileOrigineListe);
    return nomi;
}

int LavoroFulcra::leggiDati()
{
    // A save cut short (the program ended half-way through putting its
    // files in place) is finished first; then the temporary files that
    // writes cut short left go, unless a journal that stays still names them.
    if (riprendiSalvataggioInterrotto())
        rimuoviTemporaneiLavoro(percorsoDocumento(), fileDiLavoroPropri());
    std::vector<std::string> file = {m_modello.tipologie.percorsoFile(), m_modello.condizioni.percorsoFile(),
                                     contesto().cartellaLavoro() + "dati.dau"};
    for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l)
        file.push_back(m_modello.combinazioni.percorsoLista(l));
    for (const std::string &f : file)
        if (illeggibile(f))
            return -1;
    float versione = versioneDatiLetta();
    ParametriLavoro parametri = contesto().parametri();
    const int r = leggiFileDati(contesto().cartellaLavoro(), kEstDati, parametri, versione, &m_fileDatiLavoro);
    contesto().impostaParametri(parametri);
    impostaVersioneDatiLetta(versione);
    if (r < 1)
        return r;
    // Bytes after the job record: the record is taken, the rest told.
    if (const std::string m = messaggioFileDati(m_fileDatiLavoro); !m.empty())
        mostraTesto(m, titoloErrore(), MB_OK | MB_ICONHAND);
    impostaMetodoModello(contesto().parametri().metodo);
    leggiModello();
    leggiDatiDau();
    contesto().clearDirty();
    scriviPrecNom(percorsoDocumento());
    return 1;
}

bool LavoroFulcra::fileDelSalvataggio(const std::string &nome)
{
    // The applied combinations and their origin are put in place as a pair
    // of their own, through the same journal.
    if (nome == kFileCombinazioniApplicate || nome == kFileOrigineApplicate)
        return true;
    for (const std::string &f : fileSalvati()) {
        if (nome == f)
            return true;
        // The copy of a damaged file that the save keeps: "<file>.danneggiato", "<file>.danneggiato2"...
        const std::string copia = f + ".danneggiato";
        if (nome.compare(0, copia.size(), copia) == 0 &&
            nome.find_first_not_of("0123456789", copia.size()) == std::string::npos)
            return true;
    }
    return false;
}

bool LavoroFulcra::riprendiSalvataggioInterrotto()
{
    using Esito = SalvataggioGruppo::Ripresa::Esito;
    const SalvataggioGruppo::Ripresa r =
        SalvataggioGruppo::riprendiInterrotto(contesto().cartellaLavoro(), &fileDelSalvataggio);
    // The job opens in every case, with its files as they are now; the user
    // is told which of them may not belong together.
    std::string t;
    switch (r.esito) {
    case Esito::nessuna:
    case Esito::completata: break;
    case Esito::parziale:
        t = "L'ultimo salvataggio del lavoro era stato interrotto ed è stato completato solo in parte: questi file "
            "non sono quelli scritti da quel salvataggio (i file che dovevano sostituirli mancano o sono "
            "danneggiati) e possono non corrispondere agli altri dati del lavoro:" +
            elencoFile(r.file) + "\nControllare i dati del lavoro prima di salvarlo.";
        break;
    case Esito::danneggiata:
        t = formatta("L'ultimo salvataggio del lavoro era stato interrotto e non può essere completato: il suo "
                     "elenco dei file da sostituire (%s) è danneggiato.",
                     contesto().cartellaLavoro() + SalvataggioGruppo::kGiornale);
        t += r.giornaleConservato.empty() ? std::string("\nL'elenco non può essere spostato e resta dov'è.")
                                          : formatta("\nL'elenco è stato conservato come %s.", r.giornaleConservato);
        t += "\nIl lavoro è aperto con i file così come sono.";
        if (!r.file.empty())
            t += "\nPossono provenire dal salvataggio interrotto questi file" +
                 std::string(r.elencoIncompleto ? " (e forse altri del lavoro):" : ":") + elencoFile(r.file);
        else
            t += "\nNon è possibile sapere quali file del lavoro provengano dal salvataggio interrotto.";
        t += "\nControllare i dati del lavoro prima di salvarlo.";
        break;
    case Esito::bloccata:
        t = formatta("L'ultimo salvataggio del lavoro era stato interrotto e ora non può essere completato: "
                     "impossibile sostituire il file %s.\nIl lavoro è aperto con i file così come sono; il "
                     "salvataggio interrotto sarà completato alla prossima apertura, se possibile.",
                     contesto().cartellaLavoro() + r.fileBloccato);
        if (!r.file.empty())
            t += "\nProvengono dal salvataggio interrotto questi file:" + elencoFile(r.file);
        t += "\nControllare i dati del lavoro prima di salvarlo.";
        break;
    }
    if (!t.empty())
        mostraTesto(t, titoloAttenzione(), MB_OK | MB_ICONWARNING);
    // A journal that stays (for the next opening) still needs the
    // temporary files it names.
    const bool giornaleRimasto =
        r.esito == Esito::bloccata || (r.esito == Esito::danneggiata && r.giornaleConservato.empty());
    return !giornaleRimasto;
}

bool LavoroFulcra::scriviDati()
{
    segnaSalvataggioCompleto(false);
    // The work folder may have been removed behind the program's back; the
    // folder that holds the document is never made.
    if (creaCartellaLavoro(contesto().cartellaLavoro()) != 1)
        return false;
    // The document is always empty: writing it first changes nothing of the
    // job when the rest fails. One that is empty already only takes the time
    // of the save.
    const InfoVoce documento = infoVoce(percorsoDocumento(), Collegamenti::Segui);
    if (documento.file() && documento.dimensione == 0) {
        aggiornaDataModifica(percorsoDocumento());
    } else if (!scriviFileSicuro(percorsoDocumento(), {})) {
        msgErroreId(10317, percorsoDocumento());
        return false;
    }
    SalvataggioGruppo salvataggio(contesto().cartellaLavoro(), &fileDelSalvataggio);
    const std::string datiLavoro = percorsoFileDati(contesto().cartellaLavoro(), kEstDati);
    bool ok = m_fileDatiLavoro.preparaSalvataggio(salvataggio, datiLavoro, codificaDatiLavoro(contesto().parametri())) &&
              scriviModello(salvataggio) && scriviDatiDau(salvataggio);
    ok = ok && salvataggio.conferma();
    if (!ok) {
        // A model that failed on its own has told it already. Files put in
        // place whose folder the system did not flush are not a save either.
        if (salvataggio.nonConfermato())
            msgErroreId(20600, contesto().cartellaLavoro(), salvataggio.errore());
        else if (salvataggio.fallito())
            msgErroreId(10317, salvataggio.fileFallito());
        return false; // the job stays marked as modified
    }
    m_fileDatiLavoro.salvataggioRiuscito(datiLavoro);
    modelloSalvato();
    datiDauSalvati();
    impostaVersioneDatiLetta(1.0f);
    contesto().clearDirty();
    segnaSalvataggioCompleto(true);
    return true;
}

void LavoroFulcra::cancellaLavoro(const std::string &percorso)
{
    if (estraiNome(percorso).empty())
        return;
    // Another job found in the work folder is no part of this one.
    cancellaFileLavoro(percorso);
}

std::vector<std::string> LavoroFulcra::fileDiLavoroPropri()
{
    std::vector<std::string> fissi = fileSalvati();
    fissi.insert(fissi.end(), {kFileCombinazioniApplicate, kFileOrigineApplicate,
                               testoStringa(10101),
                               testoStringa(10102), testoStringa(10103), "risult.ris", "isdirty.cm2", "dati.nbk",
                               "Dati_cfg.cm2"});
    return fissi;
}

bool LavoroFulcra::fileDiLavoroFisso(const std::string &nome)
{
    const std::vector<std::string> fissi = fileDiLavoroPropri();
    for (const std::string &f : fissi)
        if (ugualiSenzaMaiuscole1252(nome, f))
            return true;
    return false;
}

bool LavoroFulcra::copiaLavoro(const std::string &vecchiaCartella, const std::string &vecchioNome)
{
    bool ok = true;
    std::vector<std::string> nomi;
    bool assente = false;
    if (!elencaCartella(vecchiaCartella, Collegamenti::Segui, nomi, nullptr, &assente) && !assente) {
        // The old job's files cannot be listed: the new one would miss them.
        msgErroreId(10318, vecchiaCartella);
        return false;
    }
    for (const std::string &nome : nomi) {
        const std::string sorgente = vecchiaCartella + nome;
        // Sub-folders (the backups), links, what a write in progress
        // left (the old job's lock, a journal, temporaries) and the
        // document of another job found there stay behind.
        if (fileTransitorioLavoro(nome) || !eFileRegolare(sorgente, Collegamenti::NonSeguire) ||
            lavoroCompleto(sorgente))
            continue;
        // A file named like the old job takes the new job's name; the
        // program's own work files keep theirs (a job called "current"
        // keeps its "current.krt").
        const bool rinomina = ugualiSenzaMaiuscole1252(estraiNome(nome), vecchioNome) && !fileDiLavoroFisso(nome);
        const std::string destinazione =
            contesto().cartellaLavoro() + (rinomina ? contesto().nomeLavoro() + estraiEstensione(nome) : nome);
        // The first file that cannot be copied is told, once, and ends
        // the copy.
        if (!copiaFile(sorgente, destinazione)) {
            msgErroreId(10317, destinazione);
            ok = false;
            break;
        }
    }
    // A job missing some of its files is not written under the new name.
    if (!ok)
        return false;
    return scriviDati();
}

void LavoroFulcra::cancellaRisultati()
{
    for (const std::string &nome : {testoStringa(10102), testoStringa(10101), std::string("risult.ris"),
                                   testoStringa(10103)})
        rimuoviFile(contesto().cartellaLavoro() + nome);
}

// ---- the model's files ----

void LavoroFulcra::impostaMetodoModello(std::int32_t metodo) { m_modello.combinazioni.setMetodo(metodo); }

void LavoroFulcra::modelloDefault()
{
    // Without a library file a new job starts with no load types rather
    // than with those of the job open before.
    m_modello.tipologie.eliminaTutti();
    m_modello.tipologie.dimenticaStatiFile();
    m_modello.tipologie.caricaLibDefault();
    m_modello.condizioni.eliminaTutte();
    m_modello.combinazioni.eliminaTutte();
}

void LavoroFulcra::leggiModello()
{
    // What was known of the files of the job read before goes.
    m_modello.tipologie.dimenticaStatiFile();
    m_modello.condizioni.dimenticaStatiFile();
    m_modello.condizioni.valoriSalvati(); // values accepted in the job before are not this job's
    m_modello.combinazioni.eliminaTutte();
    m_modello.tipologie.carica();
    m_modello.condizioni.leggiFileNew();
    // A refused file (10345 told it) leaves the list empty and is kept;
    // what is known of the file stays for the save.
    if (m_modello.condizioni.contaElementi() == 0)
        m_modello.condizioni.eliminaTutti(); // the numbering starts again
    else if (m_modello.condizioni.convertite())
        msgAttenzioneId(10430);
    m_modello.condizioni.assegnaTipologie();
    m_modello.combinazioni.leggiDati();
    // Conditions that every list disagrees with look cut: their file is
    // kept aside at its first overwrite.
    if (m_modello.combinazioni.condizioniTagliate())
        m_modello.condizioni.impostaStatoFile(m_modello.condizioni.percorsoFile(), GestElemBase2::StatoFile::danneggiato);
}

bool LavoroFulcra::scriviModello(SalvataggioGruppo &salvataggio)
{
    if (!(m_modello.tipologie.preparaSalvataggio(salvataggio) && m_modello.condizioni.preparaSalvataggio(salvataggio) &&
          m_modello.combinazioni.preparaSalvataggio(salvataggio)))
        return false;
    // The characteristic values accepted since the last save, or moved
    // with the conditions, in the same save as the conditions.
    if (!preparaSalvataggioValori(contesto(), m_modello.condizioni, salvataggio))
        return false;
    // The contemporaneity matrix follows conditions that moved, in the same
    // save as their new places: the one a generation left waiting, else the
    // file's (nothing to do without a file: every pair is contemporaneous
    // then). A file that is there but cannot be read (or a pipe in its
    // place) would stay by the old positions once the conditions are saved
    // in their new ones: no save.
    const GestCondizioni2 &c = m_modello.condizioni;
    const std::vector<int> &posizioni = c.posizioniContemporaneita();
    if (posizioni.empty() && !c.matriceInAttesa())
        return true;
    const std::string percorso = percorsoContemporaneita(contesto());
    MatriceContemporaneita matrice;
    std::string perche;
    if (c.matriceInAttesa())
        matrice = *c.matriceInAttesa();
    else if (!leggiMatriceContemporaneita(percorso, matrice, &perche))
        return perche.empty() || salvataggio.interrompi(percorso, perche);
    riallineaMatrice(matrice, posizioni);
    return salvataggio.scrivi(percorso, codificaMatriceContemporaneita(matrice));
}

void LavoroFulcra::modelloSalvato()
{
    m_modello.tipologie.salvataggioRiuscito();
    m_modello.condizioni.salvataggioRiuscito();
    m_modello.condizioni.matriceSalvata();
    m_modello.condizioni.valoriSalvati();
    m_modello.combinazioni.salvataggioRiuscito();
}
