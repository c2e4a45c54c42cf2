/*
 * Turns the program options into the little-endian configuration record and back, and finds a
 * default external editor on PATH. codificaConfigurazione always writes the current version's
 * layout, field by field. decodificaConfigurazione must read the same fields in the same order,
 * and reads only the groups whose version threshold the file's version reaches. It decodes into a
 * copy and changes the caller's options only after the end mark checks out, defaults fill the
 * missing fields and limitaOpzioni has clamped everything. scriviFileConfigurazione and
 * leggiFileConfigurazione wrap these two with the file I/O.
 */
#include "jobs/FileConfigurazione.h"

#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "jobs/OpzioniGenerali.h"
#include "platform/Cp1252.h"
#include "platform/FileSistema.h"
#include "platform/RecordCodec.h"
#include "platform/SaveFile.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::size_t kCampoPercorsoCfg = 256;
constexpr std::size_t kCampoIntestazione = 80;
constexpr std::size_t kCampoFont = 100;
constexpr std::int32_t kCostante345 = 345;

// A regular file, with links followed, that is also executable.
bool programmaEseguibile(const std::string &path)
{
    return eFileRegolare(path, Collegamenti::Segui) && eseguibile(path);
}

// Splits PATH on ':' and returns the first absolute entry that holds an executable of that name.
// With PATH "bin:/usr/bin", "bin" is skipped and "/usr/bin/<programma>" is tried. An unset or
// empty PATH gives "".
std::string cercaNelPath(std::string_view programma)
{
    const char *env = std::getenv("PATH");
    std::string_view path = env ? env : "";
    while (!path.empty()) {
        const auto colon = path.find(':');
        const std::string_view dir = path.substr(0, colon);
        // With no colon left this is the last entry and the loop ends. An empty entry, as in
        // "a::b", gives an empty dir, which the test below skips.
        path = colon == std::string_view::npos ? std::string_view() : path.substr(colon + 1);
        if (dir.empty() || dir.front() != '/')
            continue; // a relative PATH entry would depend on the current folder
        const std::string candidato = conBarraFinale(dir) + std::string(programma);
        if (programmaEseguibile(candidato))
            return candidato;
    }
    return {};
}

std::int32_t limita(std::int32_t v, std::int32_t minimo, std::int32_t massimo)
{
    return std::clamp(v, minimo, massimo);
}

// Any nonzero byte becomes 1, so 0xFF reads as 1.
std::uint8_t interruttore(std::uint8_t v) { return v != 0 ? 1 : 0; }

// Only 24-bit RGB values pass; a negative value or 0x1000000 takes the default.
std::int32_t colore(std::int32_t v, std::int32_t predefinito)
{
    return (v >= 0 && v <= 0xFFFFFF) ? v : predefinito;
}

} // namespace

std::string editorEsternoPredefinito()
{
    // The order is the preference: the first program found on PATH wins.
    for (const char *p : {"lowriter", "libreoffice", "abiword"}) {
        std::string trovato = cercaNelPath(p);
        if (!trovato.empty())
            return trovato;
    }
    return {};
}

void configurazioneDefault(OpzioniProgramma &o)
{
    // The defaults are those of OpzioniProgramma; the last import folder,
    // the stress unit and the reserved values stay as they were.
    OpzioniProgramma d;
    // These three fields are moved out of the old options before they are overwritten wholesale.
    d.cartellaImport = std::move(o.cartellaImport);
    d.unitaTensioni = o.unitaTensioni;
    d.riservati = o.riservati;
    o = std::move(d);
    // The editor is not a member default; it is looked up on PATH each time the defaults are
    // applied.
    o.percorsoEditor = editorEsternoPredefinito();
    for (int i = 0; i < 4; ++i) {
        // The heading lines are stored as Windows-1252 bytes; a text the
        // table holds that 1252 cannot store leaves the line empty.
        std::string riga;
        // One string-table text per heading line, at consecutive ids. A line of 80 bytes or more
        // would fill the whole field, so it is cleared too.
        if (!utf8ToCp1252(testoStringa(std::uint16_t(10884 + i)), riga) || riga.size() >= kCampoIntestazione)
            riga.clear();
        o.righeIntestazione[std::size_t(i)] = riga;
    }
}

// The result and `out` depend only on w.ok(): `out` is left untouched when it is false. `errore`
// names only the first text that did not fit.
bool codificaConfigurazione(const OpzioniProgramma &o, std::string &out, std::string *errore)
{
    RecordWriter w;
    auto testo = [&](const std::string &t, std::size_t campo, const char *nome) {
        if (!w.text(t, campo) && errore && errore->empty())
            *errore = std::string(nome) + ": testo troppo lungo per il campo di " + std::to_string(campo) + " byte";
    };
    // Cleared first so that the lambda's empty check keeps the first failure of this call, not one
    // from an earlier call.
    if (errore)
        errore->clear();
    w.int32(kVersioneConfigurazione);
    w.float32(kVersioneDatiLavoro);
    w.float32(kVersioneDatiConfigurazione);
    testo(o.percorsoEditor, kCampoPercorsoCfg, "percorsoEditor");
    testo(o.cartellaDocumento, kCampoPercorsoCfg, "cartellaDocumento");
    w.int32(o.righePerPagina);
    w.int32(o.margineNumeroPagina);
    w.uint8(o.numeraPagine);
    w.int32(o.primaPagina);
    w.int32(o.margineSinistro);
    w.int32(o.tipoEditor);
    testo(o.cartellaImport, kCampoPercorsoCfg, "cartellaImport");
    w.int32(o.unitaForza);
    // Written as is; the reader skips it.
    w.int32(kCostante345);
    for (std::int32_t v : o.riservati)
        w.int32(v);
    for (const auto &riga : o.righeIntestazione)
        testo(riga, kCampoIntestazione, "righeIntestazione");
    w.uint8(o.stampaIntestazione);
    w.uint8(o.stampaTipologie);
    w.uint8(o.stampaCondizioni);
    w.uint8(o.stampaCoefficienti);
    w.uint8(o.stampaCombApplicate);
    // Two zero bytes, matched by r.skip(2) on read.
    w.zeros(2);
    w.int32(o.unitaTensioni);
    w.int32(o.tema);
    // Four bytes that repeat neighbouring fields, as every file of this
    // layout has them: the characteristic-values switch, the
    // applied-combinations switch and the first two bytes of heading line 1.
    // Only the first one is read back.
    const std::string &riga1 = o.righeIntestazione[0];
    w.uint8(o.stampaValoriCaratt);
    w.uint8(o.stampaCombApplicate);
    w.uint8(riga1.size() > 0 ? std::uint8_t(riga1[0]) : 0);
    w.uint8(riga1.size() > 1 ? std::uint8_t(riga1[1]) : 0);
    w.int32(o.limiteCombinazioni);
    // These 4 + 100 zero bytes are what r.skip(4 + 100) passes over for version 130 and later.
    w.int32(0);
    w.zeros(100);
    w.int32(o.minutiSalvataggio);
    w.int32(o.numMaxBackup);
    w.uint8(o.coeffTorsione);
    // Written one attribute at a time across all the fonts (every name, then every size, style and
    // colour), not font by font; the reader follows the same order.
    for (const auto &f : o.fontRelazione)
        testo(f.nome, kCampoFont, "fontRelazione");
    for (const auto &f : o.fontRelazione)
        w.int32(f.dimensione);
    for (const auto &f : o.fontRelazione)
        w.uint8(f.stile);
    for (const auto &f : o.fontRelazione)
        w.int32(f.colore);
    w.int32(o.coloreSfondoIntestazioni);
    w.int32(o.coloreSfondoTabelle);
    w.int32(o.coloreLineeTabelle);
    w.uint8(o.centraTabelle);
    w.int16(kFineConfigurazione);
    if (!w.ok())
        return false;
    out = w.data();
    return true;
}

int decodificaConfigurazione(std::string_view dati, OpzioniProgramma &opzioni)
{
    RecordReader r(dati);
    const std::int32_t versione = r.int32();
    // A version number above 138 is not refused: such a file is read with every field of the
    // current layout.
    if (!r.ok() || r.float32() != kVersioneDatiLavoro || r.float32() != kVersioneDatiConfigurazione)
        return 0;

    // Decoding into a copy leaves `opzioni` untouched on every return of 0. Fields that the file's
    // version lacks start from the caller's current values.
    OpzioniProgramma o = opzioni;
    o.percorsoEditor = r.text(kCampoPercorsoCfg);
    o.cartellaDocumento = r.text(kCampoPercorsoCfg);
    o.righePerPagina = r.int32();
    o.margineNumeroPagina = r.int32();
    o.numeraPagine = r.uint8();
    o.primaPagina = r.int32();
    o.margineSinistro = r.int32();
    o.tipoEditor = r.int32();
    o.cartellaImport = r.text(kCampoPercorsoCfg);
    o.unitaForza = r.int32();
    r.int32(); // the constant 345
    for (std::int32_t &v : o.riservati)
        v = r.int32();
    for (auto &riga : o.righeIntestazione)
        riga = r.text(kCampoIntestazione);
    o.stampaIntestazione = r.uint8();
    o.stampaTipologie = r.uint8();
    o.stampaCondizioni = r.uint8();
    o.stampaCoefficienti = r.uint8();
    o.stampaCombApplicate = r.uint8();
    r.skip(2);
    o.unitaTensioni = r.int32();
    o.tema = r.int32();
    // The groups are cumulative. A version-131 file yields the switch plus three bytes, the limit
    // plus 104 bytes, then the autosave minutes; after these the end mark is expected.
    if (versione >= 129) {
        // Only the characteristic-values switch lives here; the other three
        // bytes repeat fields read above.
        o.stampaValoriCaratt = r.uint8();
        r.skip(3);
    }
    if (versione >= 130) {
        o.limiteCombinazioni = r.int32();
        r.skip(4 + 100);
    }
    if (versione >= 131)
        o.minutiSalvataggio = r.int32();
    if (versione >= 132)
        o.numMaxBackup = r.int32();
    if (versione >= 133)
        o.coeffTorsione = r.uint8();
    if (versione >= 135) {
        for (auto &f : o.fontRelazione)
            f.nome = r.text(kCampoFont);
        for (auto &f : o.fontRelazione)
            f.dimensione = r.int32();
        for (auto &f : o.fontRelazione)
            f.stile = r.uint8();
        for (auto &f : o.fontRelazione)
            f.colore = r.int32();
        o.coloreSfondoIntestazioni = r.int32();
        o.coloreSfondoTabelle = r.int32();
        o.coloreLineeTabelle = r.int32();
        o.centraTabelle = r.uint8();
    }
    // The mark is read right after the last group of the file's version, so a layout that does not
    // match the version misaligns it and the file is refused.
    if (r.int16() != kFineConfigurazione || !r.ok())
        return 0;

    // Fields an older version did not hold.
    const OpzioniProgramma predefinite;
    if (versione < 129)
        o.stampaValoriCaratt = predefinite.stampaValoriCaratt;
    if (versione < 131)
        o.minutiSalvataggio = predefinite.minutiSalvataggio;
    if (versione < 132) {
        o.numMaxBackup = predefinite.numMaxBackup;
        o.coeffTorsione = predefinite.coeffTorsione;
    }
    // Before 136, the font settings are reset to the report style, even those read at version 135.
    if (versione < 136)
        o.stileRelazioneDefault();
    // Files before 138 get 8000, whatever limit they stored from version 130 on.
    if (versione < 138)
        o.limiteCombinazioni = 8000;
    // Clamping comes after the upgrade, so read values and defaults alike end up in range.
    limitaOpzioni(o);
    opzioni = std::move(o);
    return 1;
}

// Each general-options field is clamped to its own range from limitiCampoOpzioni, through the get
// and set helpers.
void limitaOpzioni(OpzioniProgramma &o)
{
    const OpzioniProgramma predefinite;
    // The seven numbers of the general options dialog, in its ranges.
    for (int c = 0; c < NUM_CAMPI_OPZIONI_GENERALI; ++c) {
        const auto campo = CampoOpzioniGenerali(c);
        const LimitiCampo &l = limitiCampoOpzioni(campo);
        impostaCampoOpzioni(o, campo, limita(valoreCampoOpzioni(o, campo), std::int32_t(l.minimo),
                                             std::int32_t(l.massimo)));
    }
    o.numeraPagine = interruttore(o.numeraPagine);
    // Any editor type other than 2 or 3 becomes 3.
    if (o.tipoEditor != 2 && o.tipoEditor != 3)
        o.tipoEditor = 3;
    o.coeffTorsione = interruttore(o.coeffTorsione);
    // The theme is held within 0..3: 7 becomes 3 and -1 becomes 0.
    o.tema = limita(o.tema, 0, 3);
    // The options dialog offers two choices for each unit: kg weight (1)
    // or newton (anything else), N/mm² (0) or MPa (anything else).
    o.unitaForza = o.unitaForza == 1 ? 1 : 0;
    o.unitaTensioni = o.unitaTensioni != 0 ? 1 : 0;
    for (std::uint8_t *s : {&o.stampaIntestazione, &o.stampaTipologie, &o.stampaCondizioni,
                            &o.stampaCoefficienti, &o.stampaValoriCaratt, &o.stampaCombApplicate,
                            &o.centraTabelle})
        *s = interruttore(*s);
    for (std::size_t i = 0; i < o.fontRelazione.size(); ++i) {
        FontRelazione &f = o.fontRelazione[i];
        // Whole point sizes, kept within 1..1638 points.
        f.dimensione = limita(f.dimensione, 1, 1638);
        // Only the four style bits survive; any other bit is cleared.
        f.stile &= STILE_GRASSETTO | STILE_CORSIVO | STILE_SOTTOLINEATO | STILE_BARRATO;
        // A bad colour falls back to the default of the font at the same index.
        f.colore = colore(f.colore, predefinite.fontRelazione[i].colore);
    }
    // The colour dialog gives plain RGB values; anything else takes the default.
    o.coloreSfondoIntestazioni = colore(o.coloreSfondoIntestazioni, predefinite.coloreSfondoIntestazioni);
    o.coloreSfondoTabelle = colore(o.coloreSfondoTabelle, predefinite.coloreSfondoTabelle);
    o.coloreLineeTabelle = colore(o.coloreLineeTabelle, predefinite.coloreLineeTabelle);
}

bool scriviFileConfigurazione(const std::string &path, const OpzioniProgramma &opzioni)
{
    std::string dati;
    // An overlong text and a failed write both produce the same message 10317.
    if (!codificaConfigurazione(opzioni, dati) || !scriviFileSicuro(path, dati)) {
        msgErroreId(10317, path);
        return false;
    }
    return true;
}

int leggiFileConfigurazione(const std::string &path, OpzioniProgramma &opzioni)
{
    std::string dati;
    // A valid file is 1760 bytes; anything much larger is not ours.
    if (!readWholeFile(path, dati, nullptr, 1 << 16))
        return 0;
    return decodificaConfigurazione(dati, opzioni);
}
