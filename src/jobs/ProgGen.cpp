#include "jobs/ProgGen.h"

#include "base/CartelleProgramma.h"
#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "jobs/BackupLavoro.h"
#include "jobs/CartellaLavoro.h"
#include "jobs/FileConfigurazione.h"
#include "jobs/FileUltimoLavoro.h"
#include "jobs/RegistroTemporanei.h"
#include "jobs/RipristinoArchivio.h"
#include "jobs/ZippaLavoro.h"
#include "model/GestElemBase2.h"
#include "platform/FileSistema.h"
#include "platform/Formato.h"
#include "platform/RecordCodec.h"
#include "platform/SalvataggioGruppo.h"
#include "platform/SaveFile.h"

namespace {

// Texts of the string table.
constexpr std::uint16_t kPercorsoTroppoLungo = 20778;
constexpr std::uint16_t kLavoroApertoAltrove = 20779;
constexpr std::uint16_t kTitolareBlocco = 20802;
constexpr std::uint16_t kDataSalvataggio = 20804;
constexpr std::uint16_t kNonFileLavoroDaAprire = 20780;
constexpr std::uint16_t kRipristinoInterrottoAllApertura = 20781;
constexpr std::uint16_t kNomeNonValido = 20782;
constexpr std::uint16_t kNomeRiservato = 20783;
constexpr std::uint16_t kCartellaInesistente = 20784;
constexpr std::uint16_t kCopiaSuSeStesso = 20785;
constexpr std::uint16_t kDentroUnAltroLavoro = 20786;
constexpr std::uint16_t kCollegamentoNelSalvataggio = 20787;
constexpr std::uint16_t kApertoDentroIlLavoro = 20788;
constexpr std::uint16_t kNonFileLavoroDaEliminare = 20789;
constexpr std::uint16_t kCollegamentoNellEliminazione = 20790;
constexpr std::uint16_t kEliminazioneImpossibile = 20791;
constexpr std::uint16_t kAltriLavoriConservati = 20792;
constexpr std::uint16_t kDomandaArchiviaModificato = 20793;
constexpr std::uint16_t kArchiviatoLoStatoSalvato = 20794;
constexpr std::uint16_t kEditorNonAvviatoConFile = 20795;
constexpr std::uint16_t kEditorNonAvviato = 20796;

const char *kMarcatoreAvvio = "chiusura.ok";
// "The last run did not end normally: job %s was not reopened."
constexpr std::uint16_t kUltimoLavoroNonRiaperto = 20680;

// True when both paths name the same file or folder; paths that do not
// exist are compared as texts.
bool stessoPercorso(const std::string &a, const std::string &b)
{
    const InfoVoce va = infoVoce(a, Collegamenti::Segui), vb = infoVoce(b, Collegamenti::Segui);
    if (va.esiste() && vb.esiste())
        return stessaVoce(va, vb);
    return conBarraFinale(a) == conBarraFinale(b);
}

// True when the folder `interna` is `esterna` or lies inside it.
bool dentro(const std::string &interna, const std::string &esterna)
{
    std::string ra = conBarraFinale(interna), rb = conBarraFinale(esterna);
    const std::string a = percorsoReale(interna), b = percorsoReale(esterna);
    if (!a.empty() && !b.empty()) {
        ra = conBarraFinale(a);
        rb = conBarraFinale(b);
    }
    return ra.compare(0, rb.size(), rb) == 0;
}

std::string assoluto(const std::string &path)
{
    if (path.empty() || path.front() == '/')
        return path;
    const std::string cwd = cartellaCorrente();
    if (cwd.empty())
        return path;
    return conBarraFinale(cwd) + path;
}

// " (salvato il 12/12/2026 alle 23:40)", or nothing when the date is not
// known.
std::string descrizioneUltimoSalvataggio(const DatiCreazione &d)
{
    const auto &t = d.dataUltimaModifica;
    if (t[0] <= 0)
        return {};
    return caricaStringa(kDataSalvataggio, t[2], t[1], t[0], t[3], t[4]);
}

// The filter of the job dialogs: "File Fulcra (*.cmb)".
SceltaFile sceltaDocumento(std::uint16_t titolo)
{
    SceltaFile s;
    s.titolo = testoStringa(titolo);
    s.estensione = std::string(ProgGen::kEstDocumento + 1);
    s.maschera = std::string("*") + ProgGen::kEstDocumento;
    s.descrizioneFiltro = formatta("%s %s (*%s)", testoStringa(10238), ProgGen::kNomeBreve, ProgGen::kEstDocumento);
    return s;
}

// The document path keeps a 255-byte folder field and a 255-byte recent
// record; a longer one is refused, never cut.
bool percorsoAccettabile(const std::string &percorso)
{
    if (percorso.size() <= kMaxPercorsoRecente)
        return true;
    msgErroreId(kPercorsoTroppoLungo, int(kMaxPercorsoRecente), percorso);
    return false;
}

void segnalaLavoroInUso(const std::string &documento, const TitolareBlocco &t)
{
    std::string chi;
    if (!t.processo.empty())
        chi = caricaStringa(kTitolareBlocco, t.processo, t.computer, t.cartellaProgramma);
    msgAttenzioneId(kLavoroApertoAltrove, documento, chi);
}

} // namespace

ProgGen::ProgGen(InterfacciaLavoro *interfaccia) : m_interfaccia(interfaccia)
{
    impostaCartellaProgramma(cartellaDatiUtente());
}

ProgGen::~ProgGen() { attendiBackup(); }

void ProgGen::impostaCartellaProgramma(const std::string &cartella)
{
    m_contesto.impostaCartellaProgramma(conBarraFinale(cartella));
    m_contesto.impostaCartellaLibreria(m_contesto.cartellaProgramma() + "Library/");
    m_fileConfigurazione = m_contesto.cartellaProgramma() + "Dati_cfg" + kEstDati;
}

std::string ProgGen::percorsoLavoroSenzaNome() const
{
    return m_contesto.cartellaProgramma() + testoStringa(10574) + kEstDocumento;
}

void ProgGen::impostaDocumento(const std::string &percorso)
{
    // No backup of the job left runs on behind the next one.
    attendiBackup();
    m_percorsoDocumento = percorso;
    OpzioniProgramma opzioni = m_contesto.opzioni();
    opzioni.cartellaDocumento = estraiPercorso(percorso);
    m_contesto.impostaOpzioni(opzioni);
    m_contesto.impostaNomeLavoro(estraiNome(percorso));
    m_contesto.impostaCartellaLavoro(cartellaLavoroDi(percorso));
}

void ProgGen::impostaSenzaNome()
{
    impostaDocumento(percorsoLavoroSenzaNome());
    assicuraDir(m_contesto.cartellaLavoro());
    BloccoLavoro blocco;
    prendiBlocco(m_percorsoDocumento, blocco);
    adottaBlocco(blocco);
}

bool ProgGen::prendiBlocco(const std::string &documento, BloccoLavoro &blocco)
{
    const std::string cartella = cartellaLavoroDi(documento);
    if (m_blocco.tiene(cartella))
        return true;
    // A folder that cannot hold the lock file (a read-only medium) opens
    // the job all the same: this copy cannot write there either.
    TitolareBlocco titolare;
    if (blocco.acquisisci(cartella, m_contesto.cartellaProgramma(), &titolare) != BloccoLavoro::Esito::Occupato)
        return true;
    segnalaLavoroInUso(documento, titolare);
    return false;
}

void ProgGen::adottaBlocco(BloccoLavoro &blocco)
{
    if (!m_blocco.tiene(m_contesto.cartellaLavoro()))
        m_blocco = std::move(blocco); // the lock of the job left goes
}

bool ProgGen::lavoroInUsoAltrove(const std::string &documento)
{
    const std::string cartella = cartellaLavoroDi(assoluto(documento));
    TitolareBlocco titolare;
    if (m_blocco.tiene(cartella) || !BloccoLavoro::occupato(cartella, &titolare))
        return false;
    segnalaLavoroInUso(documento, titolare);
    return true;
}

bool ProgGen::documentoApribile(const std::string &percorso)
{
    if (!documentoLavoro(percorso)) {
        msgErroreId(kNonFileLavoroDaAprire, percorso, kEstDocumento);
        return false;
    }
    return percorsoAccettabile(percorso) && !lavoroInUsoAltrove(percorso);
}

void ProgGen::completaRipristino(const std::string &documento)
{
    std::string perche;
    if (!completaRipristinoInterrotto(cartellaLavoroDi(documento), &perche))
        msgErroreId(kRipristinoInterrottoAllApertura, documento, perche);
}

void ProgGen::cancellaSenzaNome()
{
    const std::string documento = percorsoLavoroSenzaNome();
    if (m_blocco.tiene(cartellaLavoroDi(documento)))
        m_blocco.rilascia();
    cancellaLavoro(documento);
}

// ---- start-up and shutdown ----

bool ProgGen::esisteFileProg(const std::string &nome) const
{
    return esiste(m_contesto.cartellaProgramma() + nome, Collegamenti::Segui);
}

bool ProgGen::creaFileProg(const std::string &nome) const
{
    return scriviFileSicuro(m_contesto.cartellaProgramma() + nome, "");
}

void ProgGen::cancellaFileProg(const std::string &nome) const { rimuoviFile(m_contesto.cartellaProgramma() + nome); }

void ProgGen::avvio(const std::string &documento)
{
    assicuraDir(m_contesto.cartellaProgramma());
    m_fileConfigurazione = m_contesto.cartellaProgramma() + "Dati_cfg" + kEstDati;
    avvioConfigurazione();
    // A restore that the program ended half-way through is finished; what
    // writes cut short left of the program folder's own files goes (one copy
    // runs per program folder, so none of them is being written now).
    completaRipristinoRegistrato(m_contesto.cartellaProgramma());
    SalvataggioGruppo::rimuoviTemporanei(m_contesto.cartellaProgramma(),
                                         {"Dati_cfg.cm2", "Prec_nom.cm2", "nome_dir_open.cm2", "List_Prec.cm2",
                                          "ripristino_in_corso", kRegistroTemporanei});
    // What a command that ended half-way was writing outside job folders
    // (an archive, a Save as, a deletion) is finished or removed.
    sistemaTemporaneiAnnotati(m_contesto.cartellaProgramma());

    // A leftover untitled job goes.
    impostaDocumento(percorsoLavoroSenzaNome());
    cancellaLavoro(m_percorsoDocumento);

    std::string candidato;
    const bool noto = leggiPrecNom(candidato) == 1;
    const bool nominato = !documento.empty();
    if (nominato)
        candidato = assoluto(documento);
    const bool esistente = esiste(candidato, Collegamenti::Segui) && (noto || candidato != testoStringa(10574));
    // After a run that did not end normally the last job is not reopened
    // by itself (opening it may be what ended that run); the user is told.
    // A job the user names opens all the same.
    const bool finitaMale = esisteFileProg(kMarcatoreAvvio);
    const bool riapri = esistente && (nominato || !finitaMale);
    const bool trattenuto = esistente && !riapri;
    // Without the marker the next start could not tell a run that did not
    // end normally.
    if (!creaFileProg(kMarcatoreAvvio))
        msgErroreId(10317, m_contesto.cartellaProgramma() + kMarcatoreAvvio);

    if (riapri) {
        int r = -1;
        BloccoLavoro blocco;
        const bool apribile = documentoApribile(candidato);
        if (apribile)
            completaRipristino(candidato);
        if (apribile && prendiBlocco(candidato, blocco)) {
            impostaDocumento(candidato);
            inizializzaLavoro();
            r = leggiDati();
            if (r < 1)
                segnalaLetturaLavoro(r, m_versioneDatiLetta);
            else
                adottaBlocco(blocco);
        }
        if (r < 1) {
            // The job that could not be read stays on disk as it is.
            iniziaLavoroSenzaNome();
            scriviDati();
        }
    } else {
        m_contesto.clearDirty();
        impostaSenzaNome();
        aggiornaTitolo();
        inizializzaLavoro();
        scriviDati();
    }
    aggiornaTitolo();
    m_vista->aggiornaStato();
    m_avviato = true;
    if (trattenuto)
        msgAttenzioneId(kUltimoLavoroNonRiaperto, candidato);
}

void ProgGen::chiusura()
{
    attendiBackup();
    if (m_contesto.lavoroSenzaNome())
        cancellaSenzaNome();
    m_blocco.rilascia();
    cancellaFileProg(kMarcatoreAvvio);
}

// ---- job commands ----

bool ProgGen::chiediSalvataggio()
{
    attendiBackup();
    if (m_contesto.isDirty()) {
        const int r = mostraTesto(caricaStringa(10396), titoloAttenzione(), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (r == IDYES) {
            if (!salvaLavoro())
                return false;
            avviaBackup();
        } else if (r != IDNO) {
            return false;
        }
    }
    // Nothing is deleted here: the untitled job goes only once another job
    // has taken its place (the command may still be cancelled).
    return true;
}

void ProgGen::iniziaLavoroSenzaNome()
{
    impostaSenzaNome();
    aggiornaTitolo();
    inizializzaLavoro();
    m_contesto.clearDirty();
}

void ProgGen::nuovoLavoro()
{
    if (chiediSalvataggio()) {
        if (m_contesto.lavoroSenzaNome())
            cancellaSenzaNome();
        iniziaLavoroSenzaNome();
    }
    m_vista->aggiornaStato();
}

int ProgGen::apriLavoro(const std::string &percorso)
{
    // A path given (the command line, a recent job, another copy) is
    // checked before the save question: a refusal leaves everything as it
    // was.
    const std::string dato = assoluto(percorso);
    if (!dato.empty() && !documentoApribile(dato)) {
        m_vista->aggiornaStato();
        return 0;
    }
    if (!chiediSalvataggio()) {
        m_vista->aggiornaStato();
        return 0;
    }
    int aperto = 0;
    // The folder of a choice that failed is offered again by this command
    // but remembered only once a job was opened from it.
    std::string cartellaTentata;
    for (;;) {
        std::string scelto = dato;
        if (scelto.empty()) {
            SceltaFile s = sceltaDocumento(10236);
            s.cartellaIniziale = cartellaTentata.empty() ? leggiDirOpen(m_contesto.cartellaProgramma()) : cartellaTentata;
            if (s.cartellaIniziale.empty())
                s.cartellaIniziale = m_contesto.cartellaProgramma();
            scelto = m_interfaccia ? m_interfaccia->scegliFileDaAprire(s) : std::string();
            if (scelto.empty())
                break; // Cancel: the open job stays as it is, files and all
            cartellaTentata = estraiPercorso(scelto);
            if (!documentoApribile(scelto))
                continue;
        }
        const std::string vecchioDocumento = m_percorsoDocumento;
        const bool daSenzaNome = m_contesto.lavoroSenzaNome();
        // A restore of that job cut short is finished before anything of
        // its work folder is used.
        completaRipristino(scelto);
        BloccoLavoro blocco;
        if (!prendiBlocco(scelto, blocco)) {
            if (!dato.empty())
                break;
            continue;
        }
        // What a Save as over this job left when it was cut short goes
        // first (a work folder moved aside comes back, a complete copy
        // whose work folder never came takes its place).
        recuperaCartelleCantiere(cartellaLavoroDi(scelto));
        if (!blocco.tiene(cartellaLavoroDi(scelto)) && !prendiBlocco(scelto, blocco)) {
            if (!dato.empty())
                break;
            continue;
        }
        impostaDocumento(scelto);
        const int r = leggiDati();
        if (r > 0) {
            adottaBlocco(blocco);
            aggiornaTitolo();
            scriviPrecNom(m_percorsoDocumento);
            // The untitled job goes only now that another job is open.
            if (daSenzaNome && !m_contesto.lavoroSenzaNome())
                cancellaSenzaNome();
            if (dato.empty()) {
                scriviDirOpen(m_contesto.cartellaProgramma(), estraiPercorso(scelto));
                if (m_interfaccia)
                    m_interfaccia->sceltaRiuscita();
            }
            aperto = 1;
            break;
        }
        segnalaLetturaLavoro(r, m_versioneDatiLetta);
        blocco.rilascia();
        // Back to the job that was open, read again from its files.
        impostaDocumento(vecchioDocumento);
        if (leggiDati() < 1) {
            // It can no longer be read (the untitled job never written, or
            // its files gone): a clean untitled job, rather than half of
            // one job and half of another.
            iniziaLavoroSenzaNome();
        }
        if (!dato.empty())
            break;
    }
    m_vista->aggiornaStato();
    return aperto;
}

int ProgGen::riapriLavoro(int n)
{
    // Copied: the save question may change the list.
    const std::string percorso = m_recenti.voce(n);
    return percorso.empty() ? 0 : apriLavoro(percorso);
}

bool ProgGen::salvaLavoro()
{
    bool salvato;
    if (!m_contesto.lavoroSenzaNome()) {
        salvato = scriviDati();
        scriviConfigurazione();
    } else {
        salvato = salvaLavoroConNome(true);
    }
    m_vista->aggiornaStato();
    return salvato;
}

std::string ProgGen::chiediNomeSalvataggio(bool copia)
{
    SceltaFile s = sceltaDocumento(10237);
    s.nomeFile = m_contesto.lavoroSenzaNome() ? std::string() : m_contesto.nomeLavoro();
    s.cartellaIniziale = cartellaDocumento();
    for (;;) {
        std::string scelto = m_interfaccia ? m_interfaccia->scegliFileDaSalvare(s) : std::string();
        if (scelto.empty())
            return {};
        scelto = assoluto(scelto);
        // The name is completed before any check ("Ponte km 12.5" becomes
        // "Ponte km 12.5.cmb"), so the checks and the question below see
        // the files that will be written.
        if (!documentoLavoro(scelto))
            scelto += kEstDocumento;
        const std::string nome = estraiNome(scelto);
        if (nome.empty()) {
            msgErroreId(kNomeNonValido, scelto);
            continue;
        }
        if (nomeSenzanome(nome)) {
            msgErroreId(kNomeRiservato, nome);
            continue;
        }
        if (!percorsoAccettabile(scelto))
            continue;
        // The folder that holds the document is never made here: a name
        // typed with "/" would otherwise make one.
        if (!esisteDir(estraiPercorso(scelto))) {
            msgErroreId(kCartellaInesistente, estraiPercorso(scelto));
            continue;
        }
        const std::string nuovaCartella = cartellaLavoroDi(scelto);
        if (stessoPercorso(nuovaCartella, m_contesto.cartellaLavoro())) {
            // Onto itself: a plain save for a named job, never a copy.
            if (copia || m_contesto.lavoroSenzaNome()) {
                msgErroreId(kCopiaSuSeStesso);
                continue;
            }
            return scelto;
        }
        // Not inside a work folder: deleting that folder's job, or saving
        // over it, would take this one along.
        if (const std::string contenitrice = cartellaLavoroContenitrice(scelto); !contenitrice.empty()) {
            msgErroreId(kDentroUnAltroLavoro, contenitrice);
            continue;
        }
        if (cartellaLavoroCollegamento(nuovaCartella)) {
            // Emptying it would empty what the link points to.
            msgErroreId(kCollegamentoNelSalvataggio, nuovaCartella);
            continue;
        }
        if (dentro(m_contesto.cartellaLavoro(), nuovaCartella)) {
            // Emptying that work folder would delete the open job.
            msgErroreId(kApertoDentroIlLavoro, nome);
            continue;
        }
        if (lavoroInUsoAltrove(scelto))
            continue;
        // A job there, or what is left of one, is written over only after
        // the program's own question; No shows the dialog again.
        if (lavoroPresente(scelto) && domandaId(10431) != IDYES)
            continue;
        return scelto;
    }
}

bool ProgGen::salvaLavoroConNome(bool copia)
{
    // The old work folder may move or take the new one's place.
    attendiBackup();
    const std::string scelto = chiediNomeSalvataggio(copia);
    if (scelto.empty()) {
        m_vista->aggiornaStato();
        return false;
    }
    const std::string vecchiaCartella = m_contesto.cartellaLavoro();
    const std::string vecchioNome = m_contesto.nomeLavoro();
    const std::string vecchioDocumento = m_percorsoDocumento;
    const bool daSenzaNome = m_contesto.lavoroSenzaNome();
    const bool modificato = m_contesto.isDirty();
    const std::string nuovaCartella = cartellaLavoroDi(scelto);

    if (!daSenzaNome && !copia && stessoPercorso(nuovaCartella, vecchiaCartella))
        return salvaSuSeStesso();
    // The job is built in a folder beside the new work folder and takes its
    // place only once complete: a failure leaves a job that was there as it
    // was, and nothing of the new one. A job there is locked meanwhile, so
    // that no other copy opens it; the folder built holds the new job's lock.
    BloccoLavoro bloccoVecchio;
    if (!prendiBlocco(scelto, bloccoVecchio)) {
        m_vista->aggiornaStato();
        return false;
    }
    recuperaCartelleCantiere(nuovaCartella);
    // Noted before the folder is built, until it is in place or gone: a
    // program that ends meanwhile leaves it to the next start.
    NotaTemporaneo nota(m_contesto.cartellaProgramma(), NotaTemporaneo::Tipo::Cantiere, nuovaCartella);
    const std::string cantiere = creaCartellaCantiere(nuovaCartella);
    if (cantiere.empty()) {
        m_vista->aggiornaStato();
        return false;
    }
    BloccoLavoro blocco;
    blocco.acquisisci(cantiere, m_contesto.cartellaProgramma());

    if (!(costruisciNelCantiere(cantiere, scelto, vecchiaCartella, vecchioNome) &&
          mettiAlPostoCantiere(cantiere, nuovaCartella, scelto, nota))) {
        // The job open before stays open, as it was; its files were not
        // touched.
        scartaCartellaCantiere(cantiere);
        impostaDocumento(vecchioDocumento);
        if (modificato)
            m_contesto.setDirty();
        m_vista->aggiornaStato();
        return false;
    }
    nota.togli();
    adottaLavoroSalvatoConNome(scelto, nuovaCartella, blocco, bloccoVecchio);
    // The untitled job goes only now that the new job was written.
    if (daSenzaNome)
        cancellaSenzaNome();
    m_vista->aggiornaStato();
    return true;
}

bool ProgGen::salvaSuSeStesso()
{
    const bool salvato = scriviDati();
    if (salvato && m_interfaccia)
        m_interfaccia->sceltaRiuscita();
    m_vista->aggiornaStato();
    return salvato;
}

bool ProgGen::costruisciNelCantiere(const std::string &cantiere, const std::string &scelto,
                                    const std::string &vecchiaCartella, const std::string &vecchioNome)
{
    impostaDocumento(scelto);
    // Every file of the old work folder comes along (the characteristic
    // values, the applied combinations, the report...), then the job's own
    // files are written over the copies. The document is written into the
    // folder built too, and made beside the work folder at the end.
    m_contesto.impostaCartellaLavoro(cantiere);
    m_percorsoDocumento = cantiere + ".documento" + kEstDocumento;
    const bool ok = copiaLavoro(vecchiaCartella, vecchioNome);
    rimuoviFile(m_percorsoDocumento);
    impostaDocumento(scelto);
    if (!ok)
        return false;
    // A document already there that is no file cannot be replaced: stop
    // before anything moves.
    const InfoVoce documento = infoVoce(scelto, Collegamenti::NonSeguire);
    if (documento.esiste() && !documento.file()) {
        msgErroreId(10317, scelto);
        return false;
    }
    return true;
}

bool ProgGen::mettiAlPostoCantiere(const std::string &cantiere, const std::string &nuovaCartella,
                                   const std::string &scelto, NotaTemporaneo &nota)
{
    // Complete: marked so, then it takes the work folder's place, and only
    // then is the document made beside it. Cut short after the mark, the
    // next opening or start finishes these steps.
    if (!segnaCantiereCompleto(cantiere, scelto) || !sostituisciCartellaLavoro(cantiere, nuovaCartella))
        return false;
    if (concludiSalvaConNome(nuovaCartella, scelto))
        return true;
    msgErroreId(10317, scelto);
    // No document could be made: the new work folder goes back aside and
    // goes with the folder built. Where even that fails, the note stays for
    // the next start, which makes the document.
    std::string nuova = nuovaCartella;
    while (nuova.size() > 1 && nuova.back() == '/')
        nuova.pop_back();
    if (!rinomina(nuova, cantiere.substr(0, cantiere.size() - 1)))
        nota.lascia();
    return false;
}

void ProgGen::adottaLavoroSalvatoConNome(const std::string &scelto, const std::string &nuovaCartella,
                                         BloccoLavoro &blocco, BloccoLavoro &bloccoVecchio)
{
    // The new names on the disk: a flush the system refuses is told.
    if (std::string errore; !sincronizzaCartella(estraiPercorso(scelto), &errore))
        msgErroreId(20601, scelto, errore);
    blocco.cartellaRinominata(nuovaCartella);
    bloccoVecchio.rilascia();
    aggiornaDataModifica(scelto);
    adottaBlocco(blocco);
    if (m_interfaccia)
        m_interfaccia->sceltaRiuscita();
    scriviPrecNom(m_percorsoDocumento);
    aggiornaTitolo();
}

bool ProgGen::comandoSalva()
{
    m_salvataggioCompleto = false;
    const bool salvato = salvaLavoro();
    // The notice only when the backup was made too, once it is: a failed
    // backup has already said so.
    if (salvato)
        avviaBackup([completo = m_salvataggioCompleto](bool fatto) {
            if (fatto && completo)
                interfacciaMessaggi().mostraAvviso(caricaStringa(10297), 500);
        });
    return salvato;
}

bool ProgGen::salvataggioAutomatico()
{
    if (m_salvataggioInCorso || !m_contesto.isDirty())
        return false;
    m_salvataggioInCorso = true;
    const bool salvato = salvaLavoro();
    if (salvato)
        avviaBackup();
    m_salvataggioInCorso = false;
    return salvato;
}

void ProgGen::eliminaLavoro()
{
    attendiBackup();
    SceltaFile s;
    s.titolo = testoStringa(20192);
    s.estensione = std::string(kEstDocumento + 1);
    const std::string filtro = caricaStringa(20193, ".CMB", ".CMB");
    s.descrizioneFiltro = filtro.substr(0, filtro.find('|'));
    s.maschera = std::string("*") + kEstDocumento;
    const std::string scelto = m_interfaccia ? assoluto(m_interfaccia->scegliFileDaAprire(s)) : std::string();
    if (scelto.empty())
        return;
    // Only a job document: deleting a job empties the work folder named
    // after the file.
    if (!documentoLavoro(scelto)) {
        msgErroreId(kNonFileLavoroDaEliminare, scelto, kEstDocumento);
        return;
    }
    // Neither the open document nor a job whose work folder holds the open
    // job.
    if (stessoPercorso(scelto, m_percorsoDocumento) || dentro(m_contesto.cartellaLavoro(), cartellaLavoroDi(scelto))) {
        msgErroreId(10330);
        return;
    }
    if (cartellaLavoroCollegamento(cartellaLavoroDi(scelto))) {
        msgErroreId(kCollegamentoNellEliminazione, cartellaLavoroDi(scelto));
        return;
    }
    if (lavoroInUsoAltrove(scelto))
        return;
    if (mostraTesto(caricaStringa(10268, scelto), titoloAttenzione(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) ==
        IDYES) {
        // The document goes first, then the rest: a program that ends
        // half-way leaves no job, and the next start removes what is left.
        NotaTemporaneo nota(m_contesto.cartellaProgramma(), NotaTemporaneo::Tipo::Eliminazione, scelto);
        cancellaLavoro(scelto);
        // The emptied work folder goes too; one that still holds files
        // stays with them.
        rimuoviCartella(cartellaLavoroDi(scelto));
        // Files that cannot be removed are skipped; the user is told when
        // the job is still there. A work folder that keeps other jobs found
        // inside it stays for them.
        const bool documento = esiste(scelto, Collegamenti::Segui);
        const bool altriLavori = !documento && contieneLavori(cartellaLavoroDi(scelto));
        if (documento) {
            msgErroreId(kEliminazioneImpossibile, scelto);
        } else if (esiste(cartellaLavoroDi(scelto), Collegamenti::Segui) && !altriLavori) {
            // No job is left, only files that would not go.
            msgErroreId(20604, scelto, cartellaLavoroDi(scelto));
        } else {
            if (m_interfaccia)
                m_interfaccia->sceltaRiuscita();
            if (altriLavori)
                msgAttenzioneId(kAltriLavoriConservati, scelto, cartellaLavoroDi(scelto));
        }
    }
    if (aggiornaListPrec(scelto, 0) == 1)
        scriviListPrec();
    m_vista->aggiornaRiapri();
}

void ProgGen::datiCreazLavoro()
{
    std::string autore = m_datiCreazione.autore;
    std::string note = m_datiCreazione.note;
    if (!m_interfaccia || !m_interfaccia->datiCreazioneLavoro(m_datiCreazione, autore, note))
        return;
    // A change of letter case alone is not a change.
    if (ugualiSenzaMaiuscole1252(autore, m_datiCreazione.autore) &&
        ugualiSenzaMaiuscole1252(note, m_datiCreazione.note))
        return;
    m_datiCreazione.autore = autore.substr(0, kCampoAutore - 1);
    m_datiCreazione.note = note.substr(0, kCampoNote - 1);
    m_contesto.setDirty();
}

bool ProgGen::zippaLavoro(DialoghiArchivio &dialoghi)
{
    attendiBackup();
    // The archive holds the job's files: with unsaved changes the user
    // chooses first whether they go in (saved now) or not.
    bool senzaModifiche = false;
    if (m_contesto.isDirty()) {
        const int r = mostraTesto(caricaStringa(kDomandaArchiviaModificato), titoloAttenzione(),
                                  MB_YESNOCANCEL | MB_ICONQUESTION);
        if (r == IDYES) {
            if (!salvaLavoro())
                return false;
            avviaBackup();
        } else if (r == IDNO) {
            senzaModifiche = true;
        } else {
            return false;
        }
    }
    if (!::zippaLavoro(m_contesto.cartellaProgramma(), m_contesto.cartellaLavoro(), m_percorsoDocumento,
                       m_contesto.nomeLavoro(), dialoghi))
        return false;
    if (senzaModifiche)
        msgAttenzioneId(kArchiviatoLoStatoSalvato, descrizioneUltimoSalvataggio(m_datiCreazione));
    return true;
}

int ProgGen::unZippaLavoro(DialoghiArchivio &dialoghi)
{
    attendiBackup();
    const int r = ::unZippaLavoro(m_contesto.cartellaProgramma(), dialoghi, *this);
    if (r > 0)
        dialoghi.sceltaRiuscita();
    m_vista->aggiornaStato();
    return r;
}

bool ProgGen::backupLavoro()
{
    return ::backupLavoro(m_contesto.cartellaLavoro(), m_percorsoDocumento, m_contesto.nomeLavoro(),
                          m_contesto.opzioni().numMaxBackup);
}

void ProgGen::avviaBackup(std::function<void(bool)> fatto)
{
    if (!m_backup.suAltroThread()) {
        const bool ok = backupLavoro();
        if (fatto)
            fatto(ok);
        return;
    }
    m_backup.avvia(m_contesto.cartellaLavoro(), m_percorsoDocumento, m_contesto.nomeLavoro(),
                   m_contesto.opzioni().numMaxBackup, std::move(fatto));
}

// ---- recent jobs, title, last job ----

void ProgGen::aggiornaTitolo()
{
    m_titolo = titoloFinestra(kNomeBreve, m_percorsoDocumento, percorsoSenzanome(m_percorsoDocumento));
    m_vista->impostaTitoloFinestra(m_titolo);
    if (aggiornaListPrec(m_percorsoDocumento, 1) == 1)
        scriviListPrec();
    m_vista->aggiornaRiapri();
}

void ProgGen::leggiListPrec() { m_recenti.leggi(m_contesto.cartellaProgramma()); }

void ProgGen::scriviListPrec() { m_recenti.scrivi(m_contesto.cartellaProgramma()); }

std::array<VoceRiapri, kMaxRecenti> ProgGen::vociRiapri() const
{
    return vociMenuRiapri(m_recenti, m_percorsoDocumento);
}

int ProgGen::leggiPrecNom(std::string &percorso) const
{
    return ::leggiPrecNom(m_contesto.cartellaProgramma(), percorso);
}

void ProgGen::scriviPrecNom(const std::string &percorso) const
{
    ::scriviPrecNom(m_contesto.cartellaProgramma(), percorso);
}

// ---- creation data ----

bool ProgGen::scriviDatiDau(SalvataggioGruppo &salvataggio)
{
    const std::string percorso = m_contesto.cartellaLavoro() + "dati.dau";
    if (m_datiDauDanneggiato == percorso) {
        // The file read cut short, as it is, beside it before it is written over.
        if (!GestElemBase2::conservaCopiaDanneggiata(salvataggio, percorso, 1 << 20))
            return false;
    }
    if (!m_avviato)
        return salvataggio.scrivi(percorso, {});
    compilaDatiCreazione(m_datiCreazione);
    return salvataggio.scrivi(percorso, codificaDatiCreazione(m_datiCreazione));
}

void ProgGen::leggiDatiDau()
{
    m_datiDauDanneggiato.clear();
    if (leggiFileDatiCreazione(m_contesto.cartellaLavoro(), m_datiCreazione))
        m_datiDauDanneggiato = m_contesto.cartellaLavoro() + "dati.dau";
}

// ---- launches ----

void ProgGen::apriConEditor(const std::string &file)
{
    if (!esiste(m_contesto.opzioni().percorsoEditor, Collegamenti::Segui))
        msgErroreId(10341);
    else if (!esiste(file, Collegamenti::Segui))
        msgErroreId(10344);
    else if (m_interfaccia && !m_interfaccia->avviaProgramma(m_contesto.opzioni().percorsoEditor, {file}))
        // An editor that is there but does not start (not a program, no
        // rights): the file was written all the same and can be opened by hand.
        msgErroreId(kEditorNonAvviatoConFile, m_contesto.opzioni().percorsoEditor, file);
}

void ProgGen::apriEditor()
{
    if (!m_interfaccia)
        return;
    // Kind 3 is the desktop's word processor, on an empty page.
    const OpzioniProgramma &opzioni = m_contesto.opzioni();
    const std::string programma = opzioni.tipoEditor == 3 ? editorEsternoPredefinito() : opzioni.percorsoEditor;
    if (programma.empty())
        msgErroreId(10341);
    else if (!m_interfaccia->avviaProgramma(programma, {}))
        msgErroreId(kEditorNonAvviato, programma);
}

void ProgGen::apriDirInst()
{
    if (m_interfaccia)
        m_interfaccia->apriConApplicazionePredefinita(m_contesto.cartellaProgramma());
}

void ProgGen::apriDirLav()
{
    if (m_interfaccia)
        m_interfaccia->apriConApplicazionePredefinita(m_contesto.cartellaLavoro());
}

// ---- configuration ----

void ProgGen::configurazioneDefault()
{
    OpzioniProgramma opzioni = m_contesto.opzioni();
    ::configurazioneDefault(opzioni);
    m_contesto.impostaOpzioni(opzioni);
}

int ProgGen::leggiConfigurazione()
{
    OpzioniProgramma opzioni = m_contesto.opzioni();
    const int esito = leggiFileConfigurazione(m_fileConfigurazione, opzioni);
    m_contesto.impostaOpzioni(opzioni);
    return esito;
}

bool ProgGen::scriviConfigurazione() { return scriviFileConfigurazione(m_fileConfigurazione, m_contesto.opzioni()); }

void ProgGen::dialogoConfigurazione()
{
    inputOpzioniGenerali();
    if (inputOpzioniRelazione() == 1)
        scriviConfigurazione();
}

bool ProgGen::inputOpzioniGenerali()
{
    // The dialog works on a copy: Cancel leaves every option as it was.
    OpzioniProgramma copia = m_contesto.opzioni();
    if (!m_interfaccia || !m_interfaccia->opzioniGenerali(copia))
        return false;
    limitaOpzioni(copia);
    m_contesto.impostaOpzioni(std::move(copia));
    scriviConfigurazione();
    m_vista->applicaConfigurazione();
    m_vista->aggiornaStato();
    return true;
}

int ProgGen::inputOpzioniRelazione()
{
    OpzioniProgramma copia = m_contesto.opzioni();
    if (!m_interfaccia || !m_interfaccia->opzioniRelazione(copia))
        return 0;
    limitaOpzioni(copia);
    m_contesto.impostaOpzioni(std::move(copia));
    scriviConfigurazione();
    return 1;
}

void ProgGen::avvioConfigurazione()
{
    configurazioneDefault();
    if (leggiConfigurazione() == 0) {
        configurazioneDefault();
        dialogoConfigurazione();
    }
    scriviConfigurazione();
    m_vista->applicaConfigurazione();
}

// ---- job operations the program supplies ----

void ProgGen::inizializzaLavoro() { segnalaFunzioneVirtuale("ProgGen::inizializzaLavoro"); }

void ProgGen::datiDefault() { segnalaFunzioneVirtuale("ProgGen::datiDefault"); }

int ProgGen::leggiDati()
{
    segnalaFunzioneVirtuale("ProgGen::leggiDati");
    return -1;
}

bool ProgGen::scriviDati()
{
    segnalaFunzioneVirtuale("ProgGen::scriviDati");
    return false;
}

void ProgGen::cancellaLavoro(const std::string &) { segnalaFunzioneVirtuale("ProgGen::cancellaLavoro"); }

bool ProgGen::copiaLavoro(const std::string &, const std::string &)
{
    segnalaFunzioneVirtuale("ProgGen::copiaLavoro");
    return false;
}

void ProgGen::cancellaRisultati() { segnalaFunzioneVirtuale("ProgGen::cancellaRisultati"); }
