/*
 * Reads and writes the applied-combinations file and the small file beside it that records what
 * the combinations were made from. The file holds two int32 counts (values per combination,
 * sections), followed by blocks; each block is an int32 combination count and then count ×
 * sections × values doubles. The reader limits the number of blocks and sizes each block with
 * contaValori against the bytes left. The writers check a VistaCombinazioniApplicate and stream it
 * out in pieces. origineApplicate fingerprints the lists, conditions and characteristic values
 * with FNV-1a, so differenzeOrigine can tell what changed since the file was written.
 */
#include "editors/CombinazioniApplicate.h"

#include "base/ContestoLavoro.h"
#include "editors/ContaValori.h"
#include "editors/ValoriCaratteristici.h"
#include "model/DatiCombiGlob.h"
#include "model/GestCondizioni2.h"
#include "model/GestTipoCondiz.h"
#include "platform/Formato.h"
#include "platform/RecordCodec.h"
#include "platform/SalvataggioGruppo.h"
#include "platform/SaveFile.h"

#include <cmath>

namespace {
constexpr std::size_t kMassimoFile = kMassimoFileCombinazioniApplicate;
// The most blocks a method writes (limit states with a seismic variant).
constexpr std::size_t kMassimoBlocchi = 6;
// Written first in the origin file; decoding refuses any other value.
constexpr std::int32_t kVersioneOrigine = 1;
// The size of the pieces the file is written in: each write is cheap, and
// the piece is nothing beside the values.
constexpr std::size_t kBytePerPezzo = std::size_t(1) << 18;

// FNV-1a, 64 bits: the same data give the same fingerprint on every run.
class Impronta
{
public:
    void byte(const void *p, std::size_t n)
    {
        // Each byte is XORed in and then multiplied by the FNV-1a prime, wrapping modulo 2^64.
        const auto *b = static_cast<const unsigned char *>(p);
        for (std::size_t i = 0; i < n; ++i) {
            m_h ^= b[i];
            m_h *= 0x100000001B3ULL;
        }
    }
    void intero(std::int64_t v) { byte(&v, sizeof v); }
    void reale(double v)
    {
        if (v == 0.0)
            v = 0.0; // -0 and 0 apply alike
        byte(&v, sizeof v);
    }
    void testo(const std::string &t)
    {
        // The length goes in first, so that "ab" followed by "c" and "a" followed by "bc" feed
        // different bytes.
        intero(std::int64_t(t.size()));
        byte(t.data(), t.size());
    }
    std::uint64_t valore() const { return m_h; }

private:
    std::uint64_t m_h = 0xCBF29CE484222325ULL;
};

std::string cartellaDi(const std::string &percorso)
{
    // Only '/' counts as a separator. A path without one gives an empty folder, so the origin file
    // name is then used bare.
    const std::size_t barra = percorso.find_last_of('/');
    return barra == std::string::npos ? std::string() : percorso.substr(0, barra + 1);
}
} // namespace

std::vector<int> blocchiCombinazioniApplicate(std::int32_t metodo, std::int32_t formulaSismica)
{
    // Example: limit states with formula 0 give SLU, rare, frequent, quasi-permanent and
    // exceptional, five blocks. A nonzero formula adds SLD before exceptional, making six.
    std::vector<int> b{DatiCombiGlob::SLU, DatiCombiGlob::RARA, DatiCombiGlob::FREQUENTE,
                       DatiCombiGlob::QUASI_PERMANENTE};
    // Allowable stresses stop at the first four blocks.
    if (metodo == TENSIONI_AMMISSIBILI)
        return b;
    if (formulaSismica != 0)
        b.push_back(DatiCombiGlob::SLD);
    b.push_back(DatiCombiGlob::ECCEZIONALE);
    return b;
}

bool leggiCombinazioniApplicate(std::string_view dati, CombinazioniApplicate &c, std::string *errore)
{
    RecordReader r(dati);
    CombinazioniApplicate letti;
    letti.numCaratt = r.int32();
    letti.numSezioni = r.int32();
    // A short header or a negative count fails before any block is read; errore, when given, says
    // which.
    if (!r.ok() || letti.numCaratt < 0 || letti.numSezioni < 0) {
        if (errore)
            *errore = r.ok() ? formatta("numeri non validi (%d valori, %d sezioni)", letti.numCaratt,
                                        letti.numSezioni)
                             : std::string("file troppo corto");
        return false;
    }
    while (!r.atEnd()) {
        // A block may be as short as its count: without this bound every 4
        // bytes of a damaged file would become a block of its own.
        if (letti.blocchi.size() == kMassimoBlocchi) {
            if (errore)
                *errore = formatta("il file contiene più di %d blocchi", int(kMassimoBlocchi));
            return false;
        }
        BloccoApplicate b;
        b.conta = r.int32();
        std::size_t n = 0;
        // contaValori takes the block's sizes and the bytes left and yields n; a false result
        // fails the whole read.
        if (!r.ok() || !contaValori({b.conta, letti.numSezioni, letti.numCaratt}, r.remaining(), n)) {
            if (errore)
                *errore = formatta("blocco %d incompleto", int(letti.blocchi.size()) + 1);
            return false;
        }
        b.valori.resize(n);
        for (double &x : b.valori)
            x = r.float64();
        letti.blocchi.push_back(std::move(b));
    }
    // c is assigned only on success, so a failed read leaves it as it was.
    c = std::move(letti);
    return true;
}

bool leggiFileCombinazioniApplicate(const std::string &percorso, CombinazioniApplicate &c, std::string *errore)
{
    std::string dati;
    // kMassimoFile is passed to readWholeFile as the size limit.
    if (!readWholeFile(percorso, dati, errore, kMassimoFile))
        return false;
    return leggiCombinazioniApplicate(dati, c, errore);
}

bool vistaCombinazioniApplicate(const CombinazioniApplicate &c, VistaCombinazioniApplicate &vista)
{
    VistaCombinazioniApplicate v;
    v.numCaratt = c.numCaratt;
    v.numSezioni = c.numSezioni;
    for (const BloccoApplicate &b : c.blocchi) {
        std::size_t n = 0;
        // Each block must hold exactly count × sections × values doubles; the byte count given is
        // size × 8, as in the file.
        if (!contaValori({b.conta, c.numSezioni, c.numCaratt}, b.valori.size() * 8, n) || n != b.valori.size())
            return false;
        // The view points into c's vectors and is valid only while c is unchanged; false keeps
        // non-finite values as they are.
        v.blocchi.push_back({b.conta, b.valori.data(), false});
    }
    vista = std::move(v);
    return true;
}

namespace {
// The values of a block (count x S x n); false for a negative count or a
// product beyond any array.
bool valoriBlocco(const VistaCombinazioniApplicate &c, const VistaBloccoApplicate &b, std::size_t &n)
{
    if (c.numCaratt < 0 || c.numSezioni < 0 || b.conta < 0)
        return false;
    std::size_t sezioni = 0;
    // __builtin_mul_overflow guards both products, and the last bound keeps n × 8 within size_t.
    return !__builtin_mul_overflow(std::size_t(b.conta), std::size_t(c.numSezioni), &sezioni) &&
           !__builtin_mul_overflow(sezioni, std::size_t(c.numCaratt), &n) && n <= SIZE_MAX / 8;
}

bool vistaValida(const VistaCombinazioniApplicate &c)
{
    std::size_t n = 0;
    for (const VistaBloccoApplicate &b : c.blocchi)
        if (!valoriBlocco(c, b, n))
            return false;
    // Even an empty block list needs non-negative header counts.
    return c.numCaratt >= 0 && c.numSezioni >= 0;
}
} // namespace

bool scriviCombinazioniApplicateAPezzi(const VistaCombinazioniApplicate &c,
                                       const std::function<bool(std::string_view pezzo)> &pezzo)
{
    if (!vistaValida(c))
        return false;
    RecordWriter w;
    // Room for one piece plus a double, since a piece is handed on only once it reaches
    // kBytePerPezzo.
    w.data().reserve(kBytePerPezzo + 8);
    const auto consegna = [&w, &pezzo] {
        // The buffer is cleared after each hand-off, so memory use stays at about one piece.
        const bool ok = pezzo(w.data());
        w.data().clear();
        return ok;
    };
    w.int32(c.numCaratt);
    w.int32(c.numSezioni);
    for (const VistaBloccoApplicate &b : c.blocchi) {
        std::size_t n = 0;
        // vistaValida has already accepted every block, so n is set here.
        valoriBlocco(c, b, n);
        w.int32(b.conta);
        for (std::size_t i = 0; i < n; ++i) {
            // A block without a values pointer writes zeros.
            double x = b.valori ? b.valori[i] : 0.0;
            if (b.nonNumeriAZero && !std::isfinite(x))
                x = 0.0;
            w.float64(x);
            if (w.size() >= kBytePerPezzo && !consegna())
                return false;
        }
    }
    // The last partial piece is handed on; an empty remainder needs no call.
    return w.data().empty() || consegna();
}

bool scriviCombinazioniApplicate(const CombinazioniApplicate &c, std::string &dati)
{
    VistaCombinazioniApplicate vista;
    if (!vistaCombinazioniApplicate(c, vista))
        return false;
    std::string tutti;
    // Pieces are appended in order, rebuilding the whole file in memory.
    scriviCombinazioniApplicateAPezzi(vista, [&tutti](std::string_view pezzo) {
        tutti.append(pezzo);
        return true;
    });
    dati = std::move(tutti);
    return true;
}

bool scriviFileCombinazioniApplicate(const std::string &percorso, const CombinazioniApplicate &c,
                                     std::string *errore)
{
    VistaCombinazioniApplicate vista;
    if (!vistaCombinazioniApplicate(c, vista)) {
        if (errore)
            *errore = "dati non validi";
        return false;
    }
    // SaveFile opens, takes the pieces and commits. A failure at any step reports its error, or a
    // generic one when it gives none.
    SaveFile f(percorso);
    if (f.open() &&
        scriviCombinazioniApplicateAPezzi(vista, [&f](std::string_view pezzo) { return f.write(pezzo); }) &&
        f.commit())
        return true;
    if (errore)
        *errore = f.errorString().empty() ? "impossibile scrivere " + percorso : f.errorString();
    return false;
}

OrigineApplicate origineApplicate(const DatiCombiGlob &dati, const ValoriCaratteristici &valori,
                                  std::int32_t formulaSismica)
{
    OrigineApplicate o;
    o.metodo = dati.metodo();
    o.formulaSismica = formulaSismica;
    o.modoTorsione = std::int32_t(dati.modoTorsioneListe());

    const GestCondizioni2 &condizioni = dati.condizioni();
    const int n = condizioni.contaElementi();
    Impronta liste;
    // Each list adds its count and then every coefficient for every condition, so a change of
    // count, order or value changes what is hashed.
    for (int l = 0; l < DatiCombiGlob::kNumeroListe; ++l) {
        liste.intero(dati.lista(l).contaElementi());
        for (const VistaCombinazione k : dati.lista(l).combinazioni())
            for (int i = 0; i < n; ++i)
                liste.reale(k.coeff(i));
    }
    o.liste = liste.valore();

    Impronta cond;
    cond.intero(n);
    for (const Condizione2 *c : condizioni.condizioni()) {
        const TipoCondiz *t = condizioni.tipologie().cercaTipo(c->nomeTipo);
        cond.testo(c->nome());
        // A condition whose type is not found is hashed as CARICO_NON_DEFINITO.
        cond.intero(t ? t->tipo : CARICO_NON_DEFINITO);
    }
    o.condizioni = cond.valore();

    Impronta val;
    // The sizes go in before the values, so a change of layout changes what is hashed even when
    // the values are the same.
    val.intero(valori.numCaratt);
    val.intero(valori.numSezioni);
    val.intero(valori.numCondizioni);
    val.intero(valori.numDecimali);
    for (double v : valori.valori)
        val.reale(v);
    o.valori = val.valore();
    return o;
}

std::vector<std::string> differenzeOrigine(const OrigineApplicate &fatte, const OrigineApplicate &ora)
{
    std::vector<std::string> d;
    // Each differing part adds one sentence; an empty result means nothing differs.
    if (fatte.liste != ora.liste)
        d.push_back("le combinazioni di carico sono cambiate");
    if (fatte.condizioni != ora.condizioni)
        d.push_back("le condizioni di carico sono cambiate");
    if (fatte.valori != ora.valori)
        d.push_back("i valori caratteristici sono cambiati");
    if (fatte.metodo != ora.metodo)
        d.push_back("il metodo di calcolo è cambiato");
    if (fatte.formulaSismica != ora.formulaSismica)
        d.push_back("la formula di combinazione sismica è cambiata");
    if (fatte.modoTorsione != ora.modoTorsione)
        d.push_back("il modo di considerare la torsione sismica (Etx, Ety) è cambiato");
    return d;
}

std::string codificaOrigineApplicate(const OrigineApplicate &o)
{
    RecordWriter w;
    w.int32(kVersioneOrigine);
    w.int32(o.metodo);
    w.int32(o.formulaSismica);
    w.int32(o.modoTorsione);
    // Each 64-bit fingerprint is written as two int32, low half first.
    for (std::uint64_t h : {o.liste, o.condizioni, o.valori}) {
        w.int32(std::int32_t(std::uint32_t(h & 0xFFFFFFFFu)));
        w.int32(std::int32_t(std::uint32_t(h >> 32)));
    }
    return std::move(w.data());
}

bool decodificaOrigineApplicate(std::string_view dati, OrigineApplicate &o)
{
    RecordReader r(dati);
    // Another version fails at once.
    if (r.int32() != kVersioneOrigine)
        return false;
    OrigineApplicate letta;
    letta.metodo = r.int32();
    letta.formulaSismica = r.int32();
    letta.modoTorsione = r.int32();
    for (std::uint64_t *h : {&letta.liste, &letta.condizioni, &letta.valori}) {
        const auto basso = std::uint32_t(r.int32());
        const auto alto = std::uint32_t(r.int32());
        *h = std::uint64_t(alto) << 32 | basso;
    }
    // Trailing bytes fail just as short data do, and o is left untouched.
    if (!r.ok() || !r.atEnd())
        return false;
    o = letta;
    return true;
}

bool scriviFileCombinazioniApplicate(const std::string &percorso, const CombinazioniApplicate &c,
                                     const OrigineApplicate &origine, std::string *errore, std::string *fileFallito)
{
    VistaCombinazioniApplicate vista;
    // The conversion to a view checks the block sizes first; when they do not hold, the target
    // path is reported as the failed file.
    if (vistaCombinazioniApplicate(c, vista))
        return scriviFileCombinazioniApplicate(percorso, vista, origine, errore, fileFallito);
    if (errore)
        *errore = "dati non validi";
    if (fileFallito)
        *fileFallito = percorso;
    return false;
}

bool scriviFileCombinazioniApplicate(const std::string &percorso, const VistaCombinazioniApplicate &c,
                                     const OrigineApplicate &origine, std::string *errore, std::string *fileFallito)
{
    if (!vistaValida(c)) {
        if (errore)
            *errore = "dati non validi";
        if (fileFallito)
            *fileFallito = percorso;
        return false;
    }
    // The values go to the temporary file piece by piece: no copy of the
    // file is ever made in memory.
    const std::string cartella = cartellaDi(percorso);
    // Both files go through one SalvataggioGruppo, and conferma is reached only after both writes
    // succeed.
    SalvataggioGruppo gruppo(cartella);
    const auto contenuto = [&c](const SalvataggioGruppo::Pezzo &pezzo) {
        return scriviCombinazioniApplicateAPezzi(c, pezzo);
    };
    if (gruppo.scriviAPezzi(percorso, contenuto) &&
        gruppo.scrivi(cartella + kFileOrigineApplicate, codificaOrigineApplicate(origine)) && gruppo.conferma())
        return true;
    if (errore)
        *errore = gruppo.errore();
    if (fileFallito)
        *fileFallito = gruppo.fileFallito();
    return false;
}

bool leggiFileOrigineApplicate(const std::string &percorsoApplicate, OrigineApplicate &o)
{
    std::string dati;
    // The origin encoding is ten int32, 40 bytes. Anything longer or shorter fails decoding, and
    // 4096 is only the read limit.
    return readWholeFile(cartellaDi(percorsoApplicate) + kFileOrigineApplicate, dati, nullptr, 4096) &&
           decodificaOrigineApplicate(dati, o);
}
