/*
 * Encodes and decodes the 84-byte job data record (the seismic factors, the code, the formula
 * variant, the method and three option switches) and reads it from the work folder through
 * FileRecordLavoro. Older record versions are upgraded and the result is checked for range before
 * the caller's parameters change. The creation record "dati.dau" holds the program's file date,
 * version and last save time, followed by the author and notes; a short record is kept up to the
 * cut. It also offers a Windows-1252 case-insensitive compare.
 */
#include "jobs/FileDatiLavoro.h"

#include "base/DataEseguibile.h"
#include "base/Messaggi.h"
#include "base/VersioneProgramma.h"
#include "jobs/FileConfigurazione.h"
#include "model/GestElemBase2.h"
#include "platform/OraLocale.h"
#include "platform/RecordCodec.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

// Texts of the string table.
constexpr std::uint16_t kDatiCreazioneIlleggibili = 20771;
constexpr std::uint16_t kDatiCreazioneDanneggiati = 20772;

// Texts of the string table.
enum : std::uint16_t { T_DATI_LAVORO_CON_CODA = 20641 };

// Only these four formula variants are accepted; any other makes decodificaDatiLavoro return 0
// after the upgrade.
bool variantePrevista(std::int32_t v) { return v == 0 || v == 1 || v == 2 || v == 7; }

// One option byte and three bytes without meaning.
void scriviOpzione(RecordWriter &w, std::uint8_t v)
{
    // Each switch is stored as a normalized byte padded to four bytes.
    w.uint8(v != 0 ? 1 : 0);
    w.zeros(3);
}

std::uint8_t leggiOpzione(RecordReader &r)
{
    const std::uint8_t v = r.uint8();
    r.skip(3);
    return v != 0 ? 1 : 0;
}

// Cuts the text at the first NUL, then to campo - 1 bytes so a terminator fits: with campo 4,
// "abcdef" becomes "abc".
std::string taglia(const std::string &s, std::size_t campo)
{
    std::string t = s.substr(0, s.find('\0'));
    if (t.size() >= campo)
        t.resize(campo - 1);
    return t;
}

// Windows-1252 lowercase: A–Z and 0xC0–0xDE move up by 0x20, but 0xD7 (×) stays, and four letters
// have their own pairs. 0xDF falls outside the range and is unchanged.
unsigned char minuscola1252(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    switch (c) {
    case 0x8A: return 0x9A; // Š
    case 0x8C: return 0x9C; // Œ
    case 0x8E: return 0x9E; // Ž
    case 0x9F: return 0xFF; // Ÿ
    default: return c;
    }
}

} // namespace

// The sizes add up to 4+4+8+4+4+4+4+4+4+12+8+24 = 84 bytes, the record size the reader requires.
std::string codificaDatiLavoro(const ParametriLavoro &p)
{
    RecordWriter w;
    w.float32(kVersioneDatiLavoro);
    w.int32(kVersioneRecordLavoro);
    w.float64(p.gammaSismicoDM96);
    w.int32(p.normativa);
    w.int32(p.formulaSismica);
    scriviOpzione(w, p.opzioneAnnullaVariabili);
    scriviOpzione(w, p.opzioneOmettiFavorevoli);
    w.int32(p.metodo);
    scriviOpzione(w, p.opzioneG1G2Insieme);
    w.zeros(12);
    w.float64(p.gammaSismicoOrd);
    w.zeros(24);
    return w.data();
}

// Returns 0 with versioneDati = 0 when even the first float is missing. A newer data version or a
// NaN also gives 0 but keeps the value read, so the caller can tell a newer file apart.
int decodificaDatiLavoro(std::string_view dati, ParametriLavoro &parametri, float &versioneDati)
{
    RecordReader r(dati);
    versioneDati = r.float32();
    if (!r.ok()) {
        versioneDati = 0.0f;
        return 0;
    }
    // The self-comparison is false only for NaN.
    if (versioneDati > kVersioneDatiLavoro || !(versioneDati == versioneDati))
        return 0;
    // Every version of the record has the same 84 bytes; a shorter file
    // was cut and its values cannot be trusted.
    if (dati.size() < kDimensioneDatiLavoro)
        return 0;

    // Decoding into a copy leaves `parametri` unchanged on every return of 0.
    ParametriLavoro p = parametri;
    const std::int32_t v = r.int32();
    p.gammaSismicoDM96 = r.float64();
    p.normativa = r.int32();
    p.formulaSismica = r.int32();
    p.opzioneAnnullaVariabili = leggiOpzione(r);
    p.opzioneOmettiFavorevoli = leggiOpzione(r);
    p.metodo = r.int32();
    p.opzioneG1G2Insieme = leggiOpzione(r);
    r.skip(12);
    p.gammaSismicoOrd = r.float64();
    r.skip(24);
    if (!r.ok())
        return 0;

    // Fields that older record versions did not fill yet.
    if (v < 126) {
        if (p.normativa == NTC2018)
            p.formulaSismica = 7;
        else if (p.normativa == NTC2005 || p.normativa == DM96)
            p.formulaSismica = 1;
        else if (p.normativa == NTC2008 && !variantePrevista(p.formulaSismica))
            p.formulaSismica = 2; // the variant of NTC 2008, for a value those programs left unset
    }
    if (v < 127) {
        p.gammaSismicoOrd = 1.0;
        p.opzioneAnnullaVariabili = 1;
    }
    if (v < 128)
        p.opzioneOmettiFavorevoli = 0;
    if (v < 129)
        p.metodo = STATI_LIMITE;
    if (v < 130)
        p.opzioneG1G2Insieme = 0;

    // Checked after the upgrade, so upgraded values must pass as well; a normativa outside
    // DM96..NTC2018 is refused.
    if (p.normativa < DM96 || p.normativa > NTC2018 || !variantePrevista(p.formulaSismica) ||
        (p.metodo != STATI_LIMITE && p.metodo != TENSIONI_AMMISSIBILI) || !std::isfinite(p.gammaSismicoDM96) ||
        !std::isfinite(p.gammaSismicoOrd))
        return 0;
    parametri = p;
    return 1;
}

std::string percorsoFileDati(const std::string &cartellaLavoro, std::string_view estensione)
{
    // The base name comes from string text 10575. "dat" and ".dat" give the same path, because the
    // dot is added only when it is missing.
    std::string path = cartellaLavoro + testoStringa(10575);
    if (estensione.empty() || estensione.front() != '.')
        path += '.';
    path += estensione;
    return path;
}

int leggiFileDati(const std::string &cartellaLavoro, std::string_view estensione, ParametriLavoro &parametri,
                  float &versioneDati, FileRecordLavoro *file)
{
    versioneDati = 0.0f;
    // A local file object is used when the caller passes none; only a caller's own object can see
    // the size or the damage mark afterwards.
    FileRecordLavoro proprio;
    FileRecordLavoro &f = file ? *file : proprio;
    std::string dati;
    // The record is 84 bytes; a larger file is read only as far as needed.
    if (f.leggi(percorsoFileDati(cartellaLavoro, estensione), dati, kDimensioneDatiLavoro) !=
        FileRecordLavoro::Stato::letto)
        return -1;
    const int r = decodificaDatiLavoro(dati, parametri, versioneDati);
    // A file longer than 84 bytes still decodes but is marked as damaged, for messaggioFileDati to
    // report.
    if (r == 1 && f.dimensione() > kDimensioneDatiLavoro)
        f.segnaDanneggiato();
    return r;
}

std::string messaggioFileDati(const FileRecordLavoro &file)
{
    const std::uintmax_t dimensione = file.dimensione();
    // The bytes beyond 84, or 0 when the file is not larger: a 100-byte file gives 16.
    const auto inPiu = std::int64_t(dimensione - std::min<std::uintmax_t>(dimensione, kDimensioneDatiLavoro));
    return file.messaggio(caricaStringa(T_DATI_LAVORO_CON_CODA, file.percorso(), inPiu));
}

void segnalaLetturaLavoro(int risultato, float versioneDati)
{
    // A refused record gives 10401 when its data version is newer and 10400 otherwise; a read
    // failure gives 10399; success shows nothing.
    if (risultato == 0)
        msgAttenzioneId(versioneDati > kVersioneDatiLavoro ? 10401 : 10400);
    else if (risultato < 0)
        msgAttenzioneId(10399);
}

std::string codificaDatiCreazione(const DatiCreazione &d)
{
    RecordWriter w;
    // 3 + 4 + 6 int32, which is 13 numbers or 52 bytes, come before the author and notes fields.
    for (std::int32_t v : d.dataFileProgramma)
        w.int32(v);
    for (std::int32_t v : d.versioneProgramma)
        w.int32(v);
    for (std::int32_t v : d.dataUltimaModifica)
        w.int32(v);
    // taglia makes each text fit its field with a terminator.
    w.text(taglia(d.autore, kCampoAutore), kCampoAutore);
    w.text(taglia(d.note, kCampoNote), kCampoNote);
    return w.data();
}

bool decodificaDatiCreazione(std::string_view bytes, DatiCreazione &d)
{
    // Cleared first so that nothing of earlier content survives a short record.
    d.svuota();
    // A record cut short keeps what is before the cut: every whole number,
    // and the texts up to the cut; a number the cut splits stays 0.
    std::string record(bytes.substr(0, kDimensioneDatiCreazione));
    const std::size_t numeri = 52; // the 13 int32 before the author
    // A cut inside the numbers drops the partial one: 30 bytes become 28, so seven numbers are
    // read and the rest stay 0.
    if (record.size() < numeri)
        record.resize(record.size() / 4 * 4);
    // The zero padding lets the reader always take a full record.
    record.resize(kDimensioneDatiCreazione, '\0');
    RecordReader r(record);
    for (std::int32_t &v : d.dataFileProgramma)
        v = r.int32();
    for (std::int32_t &v : d.versioneProgramma)
        v = r.int32();
    for (std::int32_t &v : d.dataUltimaModifica)
        v = r.int32();
    d.autore = r.text(kCampoAutore);
    d.note = r.text(kCampoNote);
    // True only for a full record; a shorter one still fills `d`.
    return bytes.size() >= kDimensioneDatiCreazione;
}

void compilaDatiCreazione(DatiCreazione &d)
{
    leggiVersioneProgramma();
    const VersioneProgramma &v = versioneProgramma();
    d.versioneProgramma = {v.major, v.minor, v.release, v.build};

    int giorno = 0, mese = 0, anno = 0;
    // On failure the date stays 0/0/0 and error 10318 is shown.
    if (!dataFileEseguibile(giorno, mese, anno))
        msgErroreId(10318, "/proc/self/exe");
    d.dataFileProgramma = {giorno, mese, anno};

    const std::time_t ora = std::time(nullptr);
    std::tm o{};
    oraLocale(ora, o);
    // Stored year first, down to the second, unlike dataFileProgramma, which is stored day first.
    d.dataUltimaModifica = {o.tm_year + 1900, o.tm_mon + 1, o.tm_mday, o.tm_hour, o.tm_min, o.tm_sec};
}

bool leggiFileDatiCreazione(const std::string &cartellaLavoro, DatiCreazione &dati)
{
    const std::string path = cartellaLavoro + "dati.dau";
    std::string bytes, motivo;
    // A file that is there but cannot be read is not a missing one: told.
    if (leggiFileEsistente(path, bytes, &motivo, 1 << 20) == LetturaFile::illeggibile)
        msgErroreId(kDatiCreazioneIlleggibili, path, motivo);
    // An empty file holds no creation data; a shorter one than the record
    // was cut.
    if (decodificaDatiCreazione(bytes, dati) || bytes.empty())
        return false;
    msgErroreId(kDatiCreazioneDanneggiati, path, GestElemBase2::nomeCopiaDelFile(path));
    return true;
}

// Copies the fields one by one: the last save time is year first, the file date day first.
UltimoSalvataggio ultimoSalvataggio(const DatiCreazione &d)
{
    UltimoSalvataggio s;
    s.anno = d.dataUltimaModifica[0];
    s.mese = d.dataUltimaModifica[1];
    s.giorno = d.dataUltimaModifica[2];
    s.ora = d.dataUltimaModifica[3];
    s.minuto = d.dataUltimaModifica[4];
    s.secondo = d.dataUltimaModifica[5];
    s.major = d.versioneProgramma[0];
    s.minor = d.versioneProgramma[1];
    s.release = d.versioneProgramma[2];
    s.build = d.versioneProgramma[3];
    s.giornoFile = d.dataFileProgramma[0];
    s.meseFile = d.dataFileProgramma[1];
    s.annoFile = d.dataFileProgramma[2];
    return s;
}

// The lengths must match; then each byte is compared after minuscola1252.
bool ugualiSenzaMaiuscole1252(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (minuscola1252((unsigned char)a[i]) != minuscola1252((unsigned char)b[i]))
            return false;
    return true;
}
