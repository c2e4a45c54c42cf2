#include "report/OutComb.h"

#include "base/Messaggi.h"
#include "editors/CombinazioniApplicate.h"
#include "editors/GrigliaValoriCaratt.h"
#include "editors/ValoriCaratteristici.h"
#include "editors/ValoriLavoro.h"
#include "model/LavoroAperto.h"
#include "platform/Cp1252.h"
#include "platform/FileSistema.h"
#include "platform/Formato.h"
#include "report/FileRtf.h"

#include <algorithm>

namespace {

constexpr std::int32_t kBianco = 0xFFFFFF;
enum Testo : std::uint16_t {
    T_DOMANDA_DIMENSIONE_RELAZIONE = 20770,
    T_VALORI_ILLEGGIBILI = 20885,
    T_APPLICATE_ILLEGGIBILI = 20886,
    T_APPLICATE_NON_RIPORTATE = 20887,
    T_RIMEDIO_APPLICATE = 20888,
};
constexpr int kLarghezza = 100; // every table spans the page

// The load-type table's layouts: NTC 2005 (A), the other codes under
// limit states (B), allowable stresses (C).
enum LayoutTipologie { LAYOUT_A, LAYOUT_B, LAYOUT_C };

struct Unione
{
    int colonna, span;
};

// A report table: the matrix filled, formatted with its widths and
// per-column paragraph styles and merged in row 0 where asked.
// Only the description column (if any) may wrap its texts.
Tabella preparaTabella(FileRtf &rtf, const MatriceTesti &testi, const std::vector<int> &larghezze,
                       const std::vector<int> &stili, int primaIntestazione, int ultimaIntestazione,
                       const std::vector<Unione> &unioni = {}, int colonnaDescrizione = -1)
{
    const int colonne = int(larghezze.size());
    Tabella tabella(int(testi.size()), colonne);
    rtf.scriviTabella(tabella, kLarghezza, larghezze, &stili, testi, primaIntestazione, ultimaIntestazione);
    for (const Unione &u : unioni)
        tabella.unisciCelle(0, u.colonna, u.span, 1);
    if (colonnaDescrizione >= 0)
        tabella.colonneACapo = {colonnaDescrizione};
    return tabella;
}

void spaziatura(FileRtf &rtf, int n) { rtf.scriviRiga(n, " "); }

const char *testoTipo(std::int32_t tipo)
{
    static const char *const testi[] = {"PP", "Perm", "Pre", "Ecc", "Var", "Ex", "Ey", "Ez", "Etx", "Ety"};
    return tipo >= 0 && tipo <= 9 ? testi[tipo] : "";
}

const char *testoSottoTipo(std::int32_t tipo, std::int32_t sottoTipo)
{
    if (tipo != CARICO_VAR)
        return "--";
    static const char *const testi[] = {"Alt", "Ven", "Nev", "Term"};
    return sottoTipo >= 0 && sottoTipo <= 3 ? testi[sottoTipo] : "";
}

std::string fattore(double v) { return formatta("%4.2f", v); }

// The columns of the load-type table: their layout, widths, heading rows
// and the cells of the first heading row that span several columns.
struct ColonneTipologie
{
    LayoutTipologie layout;
    std::vector<int> larghezze;
    int intestazioni = 3;
    std::vector<Unione> unioni;
};

ColonneTipologie colonneTipologie(const ParametriLavoro &p)
{
    ColonneTipologie c;
    c.layout = p.metodo != STATI_LIMITE ? LAYOUT_C : p.normativa == NTC2005 ? LAYOUT_A : LAYOUT_B;
    switch (c.layout) {
    case LAYOUT_A:
        c.larghezze = {9, 35};
        c.larghezze.resize(18, 3);
        c.unioni = {{4, 6}, {10, 4}, {14, 4}};
        break;
    case LAYOUT_B:
        c.larghezze = {11, 40};
        c.larghezze.resize(14, 4);
        c.unioni = {{4, 6}, {10, 4}};
        break;
    case LAYOUT_C:
        c.larghezze = {17, 62, 6, 6, 6};
        c.intestazioni = 2;
        break;
    }
    return c;
}

// The heading rows of the load-type table, as many as its columns.
void intestazioneTipologie(MatriceTesti &t, LayoutTipologie layout)
{
    if (layout == LAYOUT_C) {
        t[0][4] = "Psi";
        t[1] = {"Nome", "Descrizione", "Tipo", "TVar", "0i"};
        return;
    }
    static const char *const riga1[] = {"Nome", "Descrizione", "Tipo", "TVar", "sfav", "fav",
                                        "sfav", "fav",         "sfav", "fav",  "0i",   "1i",
                                        "2i",   "2i",          "E",    "E",    "sfav", "fav"};
    static const char *const riga2[] = {"", "", "", "", "STR", "STR", "EQU", "EQU", "GEO",
                                        "GEO", "", "", "", "sism", "SLU", "SLE", "SLE", "SLE"};
    t[0][4] = "Gamma";
    t[0][10] = "Psi";
    if (layout == LAYOUT_A)
        t[0][14] = "Gamma";
    for (std::size_t c = 0; c < t[0].size(); ++c) {
        t[1][c] = riga1[c];
        t[2][c] = riga2[c];
    }
}

// One load type's row: psi only for variable loads, gamma for all but
// the seismic ones ("--" where the factor does not apply).
void rigaTipologia(std::vector<std::string> &riga, const TipoCondiz &tipo, LayoutTipologie layout,
                   std::int32_t normativa)
{
    const bool variabile = tipo.tipo == CARICO_VAR;
    const bool sismico = tipoSismico(tipo.tipo);
    auto psi = [&](double v) { return variabile ? fattore(v) : std::string("--"); };
    auto gamma = [&](double v) { return sismico ? std::string("--") : fattore(v); };
    riga[0] = cp1252ToUtf8(tipo.nome());
    riga[1] = cp1252ToUtf8(tipo.descrizione);
    riga[2] = testoTipo(tipo.tipo);
    riga[3] = testoSottoTipo(tipo.tipo, tipo.sottoTipo);
    if (layout == LAYOUT_C) {
        riga[4] = psi(tipo.psi0);
        return;
    }
    riga[4] = gamma(tipo.gammaSfavStr);
    riga[5] = gamma(tipo.gammaFavStr);
    riga[6] = gamma(tipo.gammaSfavEqu);
    riga[7] = gamma(tipo.gammaFavEqu);
    riga[8] = gamma(tipo.gammaSfavGeo);
    riga[9] = gamma(tipo.gammaFavGeo);
    riga[10] = psi(tipo.psi0);
    riga[11] = psi(tipo.psi1);
    riga[12] = psi(tipo.psi2);
    // NTC 2008 and 2018 combine the seismic actions with psi2 itself.
    riga[13] = psi(normativa == NTC2008 || normativa == NTC2018 ? tipo.psi2 : tipo.psi2Sismico);
    if (layout == LAYOUT_A) {
        riga[14] = gamma(tipo.gammaESlu);
        riga[15] = gamma(tipo.gammaESle);
        riga[16] = gamma(tipo.gammaSfavSle);
        riga[17] = gamma(tipo.gammaFavSle);
    }
}

// The heading of a list's coefficient table by its list code.
std::uint16_t testoLista(std::int32_t codice)
{
    switch (codice) {
    case LISTA_SLU: return 20407;
    case LISTA_SLE_RARA: return 20408;
    case LISTA_SLE_FREQUENTE: return 20409;
    case LISTA_SLE_QUASI_PERMANENTE: return 20410;
    case LISTA_SLD: return 20411;
    case LISTA_SLU_ECCEZIONALE: return 20419;
    default: return 20412;
    }
}

// Lists kept across a change of the method or the code: the report says,
// where it names the method, above the tables of their coefficients and
// above the applied combinations, that they were made for another choice.
void avvisoOrigineListe(FileRtf &rtf, const DatiCombiGlob &dati, const ParametriLavoro &p)
{
    if (!dati.listeDiAltraScelta())
        return;
    rtf.scriviRiga(1, "%s",
                   caricaStringa(20703, descrizioneScelta(dati.sceltaListe()), descrizioneScelta(sceltaDaParametri(p))));
}

} // namespace

ListeRelazione ListeRelazione::sole(std::initializer_list<int> liste)
{
    unsigned bit = 0;
    for (int l : liste)
        if (l >= 0 && l < DatiCombiGlob::kNumeroListe)
            bit |= 1u << l;
    return ListeRelazione(bit);
}

OutComb::OutComb(LavoroAperto &formPrincipale) : m_form(formPrincipale) {}

OutComb::~OutComb() = default;

std::string OutComb::percorsoRelazione(int tipo) const
{
    return formatta("%s%s", m_form.contesto().cartellaLavoro(), testoStringa(tipo == RELAZIONE ? 10102 : 10101));
}

void OutComb::stampaRelazione(ListeRelazione liste)
{
    if (scriviRtf(RELAZIONE, liste) == 0)
        return;
    const std::string percorso = percorsoRelazione(RELAZIONE);
    if (m_form.contesto().opzioni().tipoEditor == 3) {
        // The program's own RTF editor: here the desktop's application for RTF.
        if (InterfacciaLavoro *i = m_form.interfaccia())
            i->apriConApplicazionePredefinita(percorso);
    } else {
        m_form.apriConEditor(percorso);
    }
}

void OutComb::impostaSoftware(std::string hostWeb, std::string programma)
{
    m_hostWeb = std::move(hostWeb);
    m_programma = std::move(programma);
}

long OutComb::contaCombinazioni(ListeRelazione liste) const
{
    const DatiCombiGlob &dati = m_form.modelloLavoro().combinazioni;
    long conta = 0;
    for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l)
        if (liste.contiene(l))
            conta += dati.lista(l).contaElementi();
    return conta;
}

OutComb::StimaRelazione OutComb::stimaRelazione(ListeRelazione liste)
{
    StimaRelazione stima;
    stima.combinazioni = contaCombinazioni(liste);

    FileRtf misura(m_form.contesto().opzioni(), std::string());
    misura.impostaSoftware(m_hostWeb, m_programma);
    misura.avviaStima();
    {
        // Warnings are for the report written: none while estimating, and
        // the next report has them however the estimate ends.
        m_stima = true;
        struct FineStima
        {
            bool &stima;
            ~FineStima() { stima = false; }
        } fine{m_stima};
        componi(misura, liste);
    }
    misura.concludiStima();
    const FileRtf::Dimensioni d = misura.dimensioni();
    stima.byte = d.byte;
    stima.megabyte = double(d.byte) / 1e6;
    stima.pagine = d.pagine;
    return stima;
}

bool OutComb::confermaDimensione(ListeRelazione liste)
{
    // Only a large report is composed for its estimate.
    if (contaCombinazioni(liste) <= kSogliaDomanda)
        return true;
    const StimaRelazione stima = stimaRelazione(liste);
    const std::string testo = caricaStringa(T_DOMANDA_DIMENSIONE_RELAZIONE, stima.combinazioni,
                                            std::max(stima.megabyte, 1.0), stima.pagine);
    return mostraTesto(testo, titoloAttenzione(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

int OutComb::scriviRtf(int tipo, ListeRelazione liste)
{
    if (!confermaDimensione(liste))
        return 0;
    const std::string percorso = percorsoRelazione(tipo);
    FileRtf rtf(m_form.contesto().opzioni(), percorso);
    rtf.impostaSoftware(m_hostWeb, m_programma);
    // Written into the file as it is composed: a large report is never
    // whole in memory. The old report stays until the new one is complete;
    // a file that cannot be started is told before anything is composed.
    if (!rtf.avviaScrittura()) {
        msgErroreId(10317, percorso);
        return 0;
    }
    componi(rtf, liste);
    return rtf.salvaFile();
}

void OutComb::componi(FileRtf &rtf, ListeRelazione liste)
{
    const OpzioniProgramma &o = m_form.contesto().opzioni();
    const ParametriLavoro &p = m_form.contesto().parametri();

    if (o.stampaIntestazione) {
        std::vector<std::string> righe;
        for (const std::string &r : o.righeIntestazione)
            righe.push_back(cp1252ToUtf8(r));
        righe.resize(10);
        rtf.scriviIntestazione(formatta("Combinazioni: %s", m_form.contesto().nomeLavoro()), righe, kLarghezza, true);
    }

    if (p.metodo == STATI_LIMITE) {
        rtf.scriviRiga(2, "Metodo adottato: Stati limite");
        rtf.scriviRiga(1, "Normativa adottata: ");
        switch (p.normativa) {
        case NTC2018: rtf.scriviRiga(0, "Norme Tecniche per le Costruzioni 2018 (D.M. 17/01/18)"); break;
        case NTC2008: rtf.scriviRiga(0, "Norme Tecniche per le Costruzioni 2008 (D.M. 14/01/08)"); break;
        case NTC2005: rtf.scriviRiga(0, "Norme Tecniche per le Costruzioni 2005"); break;
        case DM96:
            rtf.scriviRiga(0, "Decreto Ministeriale 9/01/1996 ");
            if (p.formulaSismica == 1)
                rtf.scriviRiga(0, "con Ordinanza 3274.");
            break;
        default: break;
        }
    } else {
        rtf.scriviRiga(2, "Metodo adottato: Tensioni ammissibili");
    }
    avvisoOrigineListe(rtf, m_form.modelloLavoro().combinazioni, p);
    spaziatura(rtf, 2);

    if (o.stampaTipologie)
        stampaTipologie(rtf);
    if (o.stampaCondizioni)
        stampaCondizioni(rtf);

    // Coefficients, values and applied combinations only when the lists
    // the report shows have combinations at all.
    const DatiCombiGlob &dati = m_form.modelloLavoro().combinazioni;
    bool combinazioni = false;
    for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l)
        combinazioni = combinazioni || (liste.contiene(l) && !dati.lista(l).isVuota());
    if (!combinazioni)
        return;
    if (o.stampaCoefficienti)
        stampaCoefficienti(rtf, liste);
    if (!o.stampaValoriCaratt && !o.stampaCombApplicate)
        return;
    ValoriCaratteristici valori;
    if (!leggiValoriCorrenti(valori))
        return;
    if (o.stampaValoriCaratt)
        stampaValoriCaratt(rtf, valori);
    if (o.stampaCombApplicate)
        stampaApplicate(rtf, valori, liste);
}

// ---- load types ----

void OutComb::stampaTipologie(FileRtf &rtf)
{
    const ParametriLavoro &p = m_form.contesto().parametri();
    GestTipoCondiz &tipologie = m_form.modelloLavoro().tipologie;

    rtf.scriviTitolo("Tipologie di carico e coefficienti", kLarghezza, false);

    const ColonneTipologie colonne = colonneTipologie(p);
    std::vector<int> stili = FileRtf::creaVettoreInteri(int(colonne.larghezze.size()));
    stili[0] = stili[1] = FileRtf::PARAGRAFO_SINISTRA;

    tipologie.rinumera();
    MatriceTesti t = FileRtf::creaMatriceTesti(colonne.intestazioni + tipologie.contaElementi(),
                                               int(colonne.larghezze.size()));
    intestazioneTipologie(t, colonne.layout);
    std::size_t r = std::size_t(colonne.intestazioni);
    for (const TipoCondiz *tipo : tipologie.tipologie())
        rigaTipologia(t[r++], *tipo, colonne.layout, p.normativa);

    spaziatura(rtf, 1);
    // In pieces that fit a page, each under the heading rows.
    rtf.scriviTabellaDivisa(preparaTabella(rtf, t, colonne.larghezze, stili, 0, colonne.intestazioni - 1,
                                           colonne.unioni, 1),
                            "TipCoeff", "Tipologie di carico e coefficienti (segue)");
    spaziatura(rtf, 1);
}

// ---- load conditions ----

void OutComb::stampaCondizioni(FileRtf &rtf)
{
    const GestCondizioni2 &condizioni = m_form.modelloLavoro().condizioni;
    if (condizioni.isVuota())
        return;
    spaziatura(rtf, 2);
    rtf.scriviTitolo("Condizioni di carico indipendenti (Casi di carico).", kLarghezza, false);
    rtf.scriviRiga(1, "Att: condizione attiva nel calcolo delle combinazioni in automatico.");
    rtf.scriviRiga(1, "F/S: applica i coeff. gamma favorevole e sfavorevole nel calcolo delle combinazioni in "
                      "automatico.");
    rtf.scriviRiga(1, "+/-: applica il cambio di segno al coeff. gamma nel calcolo delle combinazioni in automatico.");

    const std::vector<int> larghezze{5, 15, 15, 53, 4, 4, 4};
    MatriceTesti t = FileRtf::creaMatriceTesti(1 + condizioni.contaElementi(), 7);
    t[0] = {"N.ro", "Nome", "Tipologia", "Descrizione", "Att", "F/S", "+/-"};
    auto flag = [](std::uint8_t v) { return std::string(v ? "X" : "-"); };
    std::size_t r = 1;
    for (const Condizione2 *c : condizioni.condizioni()) {
        t[r] = {formatta("%d", int(r)),         cp1252ToUtf8(c->nome()), cp1252ToUtf8(c->nomeTipo),
                cp1252ToUtf8(c->descrizione), flag(c->attiva),          flag(c->favSfav),
                flag(c->cambioSegno)};
        ++r;
    }
    spaziatura(rtf, 1);
    rtf.scriviTabellaDivisa(preparaTabella(rtf, t, larghezze, FileRtf::creaVettoreInteri(7), 0, 0, {}, 3), "CondInd",
                            "Condizioni di carico indipendenti (Casi di carico) (segue)");
    spaziatura(rtf, 1);
}

// ---- combination coefficients ----

void OutComb::stampaCoefficienti(FileRtf &rtf, ListeRelazione scelte)
{
    const DatiCombiGlob &dati = m_form.modelloLavoro().combinazioni;
    const ParametriLavoro &p = m_form.contesto().parametri();

    spaziatura(rtf, 2);
    rtf.scriviTitolo("Combinazioni di carico - Coefficienti.", kLarghezza, false);
    rtf.scriviRiga(1, "Ogni colonna (esclusa la prima con le diciture) rappresenta una combinazione di carico.");
    avvisoOrigineListe(rtf, dati, p);

    std::vector<int> liste{DatiCombiGlob::SLU};
    if (p.metodo == STATI_LIMITE) {
        liste.insert(liste.end(), {DatiCombiGlob::FREQUENTE, DatiCombiGlob::QUASI_PERMANENTE, DatiCombiGlob::RARA});
        if (p.formulaSismica != 0)
            liste.insert(liste.end(), {DatiCombiGlob::SLD, DatiCombiGlob::ECCEZIONALE});
    }
    // Etx and Ety have coefficients when the job's combinations were made
    // so, whatever the program option says now (found once: it may look
    // at every coefficient).
    const bool torsioneNeiCoeff =
        torsioneNeiCoefficienti(dati.modoTorsioneListe(), m_form.contesto().opzioni().coeffTorsione != 0);
    for (int l : liste)
        if (scelte.contiene(l) && !dati.lista(l).isVuota())
            stampaCoeffLista(rtf, dati.lista(l), torsioneNeiCoeff);
    spaziatura(rtf, 1);
}

bool OutComb::condizioneEsclusa(std::int32_t tipoCarico, std::int32_t codiceLista, bool torsioneNeiCoeff) const
{
    const ParametriLavoro &p = m_form.contesto().parametri();
    if (tipoCarico == CARICO_EZ && (p.formulaSismica == 0 || p.metodo != STATI_LIMITE))
        return true;
    if ((tipoCarico == CARICO_ETX || tipoCarico == CARICO_ETY) && !torsioneNeiCoeff)
        return true;
    return codiceLista >= LISTA_SLE_RARA && codiceLista <= LISTA_SLE_QUASI_PERMANENTE && tipoSismico(tipoCarico);
}

std::string OutComb::testoCoefficiente(double c)
{
    return c != 0.0 ? formattaRealeSenzaSegnoZero(c, 2) : std::string("0");
}

void OutComb::stampaCoeffLista(FileRtf &rtf, const GestCombinazioni2 &lista, bool torsioneNeiCoeff)
{
    const GestCondizioni2 &condizioni = m_form.modelloLavoro().condizioni;
    const int conta = lista.contaElementi();

    spaziatura(rtf, 1);
    rtf.scriviTitoloSezione(caricaStringa(testoLista(lista.codiceLista), conta), kLarghezza,
                            m_form.contesto().opzioni().coloreSfondoIntestazioni);

    // The rows: the conditions in ID order, without those that the list
    // leaves out by their load kind. A condition whose load type is missing
    // has no kind and keeps its row.
    struct Riga
    {
        int posizione;
        std::string nome;
    };
    std::vector<Riga> righe;
    const int numeroCondizioni = condizioni.contaElementi();
    for (int j = 0; j < numeroCondizioni; ++j) {
        const Condizione2 *c = condizioni.condizioneID(j + 1);
        if (!c)
            continue;
        const TipoCondiz *tipo = condizioni.tipologie().cercaTipo(c->nomeTipo);
        if (condizioneEsclusa(tipo ? tipo->tipo : CARICO_NON_DEFINITO, lista.codiceLista, torsioneNeiCoeff))
            continue;
        righe.push_back({j, cp1252ToUtf8(c->nome())});
    }

    // Blocks of at most 19 combinations side by side (fewer when their
    // numbers do not fit the page), each a table of its own whose first row
    // is "Combinaz. ->" and the combinations' numbers; the last block keeps
    // the empty columns of a full one.
    TabellaAPezzi t;
    t.colonneEtichetta = 1;
    t.riempiUltimoBlocco = true;
    t.intestazione.assign(1 + std::size_t(std::max(conta, 0)), std::string());
    t.intestazione[0] = "Combinaz. ->";
    for (std::size_t k = 0; k < std::size_t(std::max(conta, 0)); ++k)
        t.intestazione[k + 1] = std::to_string(k + 1);
    t.righe = righe.size();
    t.testo = [&](std::size_t r, std::size_t c) {
        if (c == 0)
            return righe[r].nome;
        return testoCoefficiente(lista.coeff(int(c - 1), righe[r].posizione));
    };
    t.larghezze = {10, 90 / kCombinazioniPerBlocco};
    t.colonnePerBlocco = kCombinazioniPerBlocco;
    t.tag = "CoeCmb";
    rtf.scriviTabellaAPezzi(t);
    spaziatura(rtf, 1);
}

// ---- characteristic values ----

std::vector<std::string> OutComb::etichetteRelazione(const std::string &etichette)
{
    std::vector<std::string> t = dividiEtichette(etichette);
    if (t.size() > kMassimoEtichette)
        t.resize(kMassimoEtichette);
    for (std::string &e : t)
        e = cp1252ToUtf8(e);
    return t;
}

bool OutComb::leggiValoriCorrenti(ValoriCaratteristici &valori)
{
    // The values as the job holds them now: those accepted and not yet
    // saved too, each row with the condition it belongs to.
    std::string errore;
    switch (valoriLavoro(m_form.contesto(), m_form.modelloLavoro().condizioni, valori, errore)) {
    case StatoValori::assenti: return false;
    case StatoValori::letti: return true;
    case StatoValori::illeggibili: break;
    }
    if (!m_stima)
        msgAttenzioneId(T_VALORI_ILLEGGIBILI, percorsoValoriCorrenti(m_form.contesto()), errore);
    return false;
}

void OutComb::stampaValoriCaratt(FileRtf &rtf, const ValoriCaratteristici &v)
{
    const GestCondizioni2 &condizioni = m_form.modelloLavoro().condizioni;
    const int n = v.numCaratt;
    const std::vector<std::string> etichette = etichetteRelazione(v.etichette);

    // The rows follow the conditions by position; a row of the file beyond
    // the job's conditions shows its position in brackets.
    std::vector<std::string> nomi;
    for (int c = 0; c < v.numCondizioni; ++c) {
        const Condizione2 *k = condizioni.condizioneID(c + 1);
        nomi.push_back(k ? cp1252ToUtf8(k->nome()) : formatta("(%d)", c + 1));
    }
    const int decimali = decimaliMostrati(v.numDecimali);
    const std::size_t condizioniPerSezione = std::size_t(std::max(v.numCondizioni, 0));

    TabellaAPezzi t;
    t.colonneEtichetta = 2;
    t.intestazione.assign(std::size_t(n + 2), std::string());
    t.intestazione[0] = "Condizione";
    t.intestazione[1] = "sez";
    for (std::size_t j = 0; j < etichette.size() && j < std::size_t(n); ++j)
        t.intestazione[j + 2] = etichette[j];
    t.righe = std::size_t(std::max(v.numSezioni, 0)) * condizioniPerSezione;
    t.testo = [&](std::size_t r, std::size_t colonna) {
        const int s = int(r / condizioniPerSezione), c = int(r % condizioniPerSezione);
        if (colonna == 0)
            return nomi[std::size_t(c)];
        if (colonna == 1)
            return formatta("%d", s + 1);
        // As the dialog's grid shows it: the value kept and applied, with
        // more decimals when the job's would change it.
        return testoValoreDato(v.valore(s, c, int(colonna - 2)), decimali);
    };
    t.larghezze = {11, 4, std::max(85 / std::max(n, 1), 1)};
    t.titolo = cp1252ToUtf8(v.titolo);
    t.coloreTitolo = kBianco;
    t.tag = "DCaratt";
    rtf.scriviTabellaAPezzi(t);
    spaziatura(rtf, 1);
}

// ---- applied combinations ----

void OutComb::stampaApplicate(FileRtf &rtf, const ValoriCaratteristici &valori, ListeRelazione liste)
{
    const ParametriLavoro &p = m_form.contesto().parametri();
    const std::string percorso = m_form.contesto().cartellaLavoro() + kFileCombinazioniApplicate;
    if (!esiste(percorso, Collegamenti::Segui))
        return;
    CombinazioniApplicate applicate;
    std::string errore;
    bool valido = leggiFileCombinazioniApplicate(percorso, applicate, &errore);
    if (valido) {
        // Values and sections within the characteristic-values dialog's
        // limits, as it writes them (raised, as there, to the counts of the
        // values the job holds).
        CampiValoriCaratt campi{applicate.numCaratt, applicate.numSezioni, 0};
        campi.ammetti(valori);
        valido = campi.controlla(errore);
    }
    if (!valido) {
        if (!m_stima)
            msgAttenzioneId(T_APPLICATE_ILLEGGIBILI, percorso, errore);
        return;
    }
    if (!applicateAttuali(rtf, percorso, valori))
        return;

    const std::string titolo = cp1252ToUtf8(valori.titolo);
    const std::vector<std::string> etichette = etichetteRelazione(valori.etichette);
    spaziatura(rtf, 2);
    rtf.scriviTitoloSezione(formatta("Combinazioni di carico - %s.", titolo), kLarghezza, kBianco);
    avvisoOrigineListe(rtf, m_form.modelloLavoro().combinazioni, p);

    // The blocks in the file's order; the accidental block is not shown.
    std::vector<std::uint16_t> titoli;
    if (p.metodo == STATI_LIMITE) {
        titoli = {20414, 20415, 20416, 20417};
        if (p.formulaSismica != 0)
            titoli.push_back(20418);
    } else {
        titoli = {20413};
    }
    // A file with fewer blocks (written for another method) ends there.
    const std::vector<int> listeBlocchi = blocchiCombinazioniApplicate(p.metodo, p.formulaSismica);
    for (std::size_t b = 0; b < titoli.size() && b < applicate.blocchi.size(); ++b) {
        if (applicate.blocchi[b].conta == 0 || !liste.contiene(listeBlocchi[b]))
            continue;
        stampaTabellaApplicate(rtf, applicate, b, decimaliMostrati(valori.numDecimali), etichette,
                               testoStringa(titoli[b]));
        if (titoli[b] != 20418)
            spaziatura(rtf, 1);
    }
}

bool OutComb::applicateAttuali(FileRtf &rtf, const std::string &percorso, const ValoriCaratteristici &valori)
{
    OrigineApplicate fatte;
    std::string perche;
    if (!leggiFileOrigineApplicate(percorso, fatte)) {
        perche = "non risulta da quali dati sono state create";
    } else {
        const OrigineApplicate ora = origineApplicate(m_form.modelloLavoro().combinazioni, valori,
                                                      m_form.contesto().parametri().formulaSismica);
        const std::vector<std::string> motivi = differenzeOrigine(fatte, ora);
        if (motivi.empty())
            return true;
        perche = "dopo che sono state create ";
        for (std::size_t i = 0; i < motivi.size(); ++i)
            perche += (i == 0 ? "" : i + 1 == motivi.size() ? " e " : ", ") + motivi[i];
    }
    const std::string testo = caricaStringa(T_APPLICATE_NON_RIPORTATE, perche);
    const std::string rimedio = testoStringa(T_RIMEDIO_APPLICATE);
    spaziatura(rtf, 2);
    rtf.scriviRiga(1, "%s", testo);
    rtf.scriviRiga(1, "%s", rimedio);
    if (!m_stima)
        msgAttenzione("%s\n%s", testo, rimedio);
    return false;
}

void OutComb::stampaTabellaApplicate(FileRtf &rtf, const CombinazioniApplicate &applicate, std::size_t blocco,
                                     int decimali, const std::vector<std::string> &etichette,
                                     const std::string &titolo)
{
    const int n = applicate.numCaratt;
    const int sezioni = applicate.numSezioni;
    const int conta = applicate.blocchi[blocco].conta;

    TabellaAPezzi t;
    t.colonneEtichetta = 2;
    t.intestazione.assign(std::size_t(n + 2), std::string());
    t.intestazione[0] = "N.ro";
    t.intestazione[1] = "sez";
    for (std::size_t j = 0; j < etichette.size() && j < std::size_t(n); ++j)
        t.intestazione[j + 2] = etichette[j];
    const std::size_t perSezione = std::size_t(std::max(conta, 0));
    t.righe = std::size_t(std::max(sezioni, 0)) * perSezione;
    t.testo = [&](std::size_t r, std::size_t colonna) {
        const int s = int(r / perSezione), k = int(r % perSezione);
        if (colonna == 0)
            return formatta("%d", k + 1);
        if (colonna == 1)
            return formatta("%d", s + 1);
        return formattaRealeSenzaSegnoZero(applicate.valore(blocco, s, k, int(colonna - 2)), decimali);
    };
    t.larghezze = {6, 4, std::max(90 / std::max(n, 1), 1)};
    t.titolo = titolo;
    t.coloreTitolo = m_form.contesto().opzioni().coloreSfondoIntestazioni;
    t.tag = "DCaratt";
    spaziatura(rtf, 1);
    rtf.scriviTabellaAPezzi(t);
    spaziatura(rtf, 1);
}
