/*
 * Keeps a list of elements as a chain in which each element owns its successor and points back to
 * its predecessor, plus an ID index with one slot and one count per ID. Every insertion links
 * through collegaPrima, then updates the order flag (notaOrdine) and the index
 * (registraNellIndice). Every removal unlinks the element, clears its index slot and recomputes
 * the largest ID. m_ordineID records whether IDs rise along the chain and lets insertions and
 * lookups take short cuts. A reading first collects the records, then links them in one pass by
 * file order, ID or name. verificaCoerenza checks the whole state against these rules.
 */
#include "model/GestElemBase2.h"

#include "base/CartelleProgramma.h"
#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "model/ErrVirtual.h"
#include "platform/FileSistema.h"
#include "platform/Formato.h"
#include "platform/RecordCodec.h"
#include "platform/SalvataggioGruppo.h"
#include "platform/SaveFile.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace {

// This is ASCII only: bytes outside A..Z, including Windows-1252 accented letters, compare as they
// are.
unsigned char minuscola(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

} // namespace

// Compares bytes case-insensitively; on an equal prefix the shorter name comes first. For example,
// "ab" sorts before "ABC", and "Ab" equals "aB".
int confrontaNomi(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = minuscola(static_cast<unsigned char>(a[i]));
        const unsigned char y = minuscola(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool nomiUguali(std::string_view a, std::string_view b) { return confrontaNomi(a, b) == 0; }

// The index starts with kPassoIndice empty slots and a count of 0 for each.
GestElemBase2::GestElemBase2(ContestoLavoro &contesto)
    : ListaFile(contesto), m_indice(kPassoIndice, nullptr), m_quanti(kPassoIndice, 0)
{
}

GestElemBase2::~GestElemBase2()
{
    // The elements' destructors must not see a half-destroyed list.
    eliminaTutti();
}

// ---------------------------------------------------------------- chain

std::unique_ptr<ElemBase2> &GestElemBase2::collegamentoA(const ElemBase2 *el)
{
    // Returns the owning pointer that holds el: its predecessor's successor link, or m_primo for
    // the first element.
    return el->m_prec ? el->m_prec->m_succ : m_primo;
}

ElemBase2 *GestElemBase2::collegaPrima(std::unique_ptr<ElemBase2> el, ElemBase2 *prima)
{
    // Before `prima`; at the end when it is none.
    ElemBase2 *e = el.get();
    e->m_lista = this;
    e->m_inCatena = true;
    // To append, the old last element, or m_primo when the list is empty, takes ownership.
    if (!prima) {
        e->m_prec = m_ultimo;
        (m_ultimo ? m_ultimo->m_succ : m_primo) = std::move(el);
        m_ultimo = e;
    } else {
        e->m_prec = prima->m_prec;
        // The link that owned prima now owns el, el owns prima, and prima's back pointer moves to
        // el.
        std::unique_ptr<ElemBase2> &collegamento = collegamentoA(prima);
        e->m_succ = std::move(collegamento);
        collegamento = std::move(el);
        prima->m_prec = e;
    }
    ++m_conta;
    ++m_revisione;
    return e;
}

ElemBase2 *GestElemBase2::collegaDopo(std::unique_ptr<ElemBase2> el, ElemBase2 *dopo)
{
    // Placing after `dopo` means placing before its successor; a null dopo, or the last element,
    // appends.
    return collegaPrima(std::move(el), dopo ? dopo->successivo() : nullptr);
}

std::unique_ptr<ElemBase2> GestElemBase2::scollega(ElemBase2 *el)
{
    std::unique_ptr<ElemBase2> &collegamento = collegamentoA(el);
    // el's owner gives it up to `tolto` and then takes el's successor, closing the gap. The
    // successor's back pointer, or m_ultimo, skips over el.
    std::unique_ptr<ElemBase2> tolto = std::move(collegamento);
    if (el->m_succ)
        el->m_succ->m_prec = el->m_prec;
    else
        m_ultimo = el->m_prec;
    collegamento = std::move(el->m_succ);
    el->m_prec = nullptr;
    el->m_inCatena = false;
    --m_conta;
    ++m_revisione;
    return tolto;
}

// ---------------------------------------------------------------- index

void GestElemBase2::ricostruisciIndice(std::size_t capacita)
{
    // Every element of the chain has an ID not above the largest, so the
    // entries below the new capacity stay right.
    m_indice.resize(capacita, nullptr);
    m_quanti.resize(capacita, 0);
}

void GestElemBase2::aggiornaIndice(ElemBase2 *el)
{
    const std::size_t cap = m_indice.size();
    const std::size_t massimo = std::size_t(std::max(m_idMassimo, 0));
    // The capacity must stay between the largest ID and that plus twice kPassoIndice. Outside that
    // band it is resized to largest + kPassoIndice. For example, largest ID 10 with too small a
    // capacity gives 10 + kPassoIndice slots.
    if (!(cap >= massimo && cap <= massimo + 2 * kPassoIndice))
        ricostruisciIndice(massimo + kPassoIndice);
    // IDs of 0 or less get no slot; the element registered most recently takes the slot of its ID.
    if (el && el->m_id > 0 && std::size_t(el->m_id) <= m_indice.size())
        m_indice[std::size_t(el->m_id) - 1] = el;
}

void GestElemBase2::registraNellIndice(ElemBase2 *el)
{
    // m_idMassimo must rise before aggiornaIndice runs, so that the resized capacity covers the
    // new ID.
    if (el->m_id > m_idMassimo)
        m_idMassimo = el->m_id;
    aggiornaIndice(el);
    // m_quanti counts the chain's elements of each ID, so a removal knows whether another element
    // with that ID remains.
    if (el->m_id > 0)
        ++m_quanti[std::size_t(el->m_id) - 1];
}

ElemBase2 *GestElemBase2::getElID(std::int32_t id) const
{
    // IDs outside 1..m_idMassimo or past the index give null. A slot whose element now carries a
    // different ID gives null as well.
    if (id <= 0 || id > m_idMassimo || std::size_t(id) > m_indice.size())
        return nullptr;
    ElemBase2 *e = m_indice[std::size_t(id) - 1];
    return e && e->m_id == id ? e : nullptr;
}

// ---------------------------------------------------------------- insertion

ElemBase2 *GestElemBase2::insertEl(std::unique_ptr<ElemBase2> el)
{
    if (m_ordinataPerNome)
        return insertElNome(std::move(el));
    return insertElID(std::move(el));
}

ElemBase2 *GestElemBase2::insertElID(std::unique_ptr<ElemBase2> el)
{
    if (!el || el->m_id <= 0 || el->m_id > kIDMassimo)
        return nullptr;
    // Before the first element whose ID is not smaller. While the chain is
    // in ID order, an ID above the last one goes straight to the end.
    ElemBase2 *prima = nullptr;
    // Otherwise the scan stops at the first ID that is not smaller, so a new element goes before
    // its equals. For example, in chain 1,3,3 a new 3 lands between the 1 and the first 3.
    if (!(m_ordineID && m_ultimo && m_ultimo->m_id < el->m_id)) {
        prima = m_primo.get();
        while (prima && prima->m_id < el->m_id)
            prima = prima->successivo();
    }
    ElemBase2 *e = collegaPrima(std::move(el), prima);
    // This runs after linking, because it looks at the new neighbours.
    notaOrdine(e);
    registraNellIndice(e);
    return e;
}

void GestElemBase2::notaOrdine(const ElemBase2 *el)
{
    // Only the new element's neighbours are checked. Once m_ordineID is false, it stays false
    // until rinumera or eliminaTutti resets it.
    if (el->m_prec && el->m_prec->m_id > el->m_id)
        m_ordineID = false;
    if (el->m_succ && el->m_succ->m_id < el->m_id)
        m_ordineID = false;
}

ElemBase2 *GestElemBase2::insertElNome(std::unique_ptr<ElemBase2> el)
{
    if (!el)
        return nullptr;
    ElemBase2 *prima = m_primo.get();
    // The new element goes before the first element whose name is not smaller, compared
    // case-insensitively, so a duplicate name lands before its equals.
    while (prima && confrontaNomi(prima->m_nome, el->m_nome) < 0)
        prima = prima->successivo();
    // The ID is the count plus one, whatever the position. With 3 elements the new one gets ID 4
    // even at the front, so IDs may fall along the chain.
    el->m_id = m_conta + 1;
    ElemBase2 *e = collegaPrima(std::move(el), prima);
    notaOrdine(e);
    registraNellIndice(e);
    return e;
}

ElemBase2 *GestElemBase2::insertElDopo(std::unique_ptr<ElemBase2> el, std::string_view nome)
{
    if (!el)
        return nullptr;
    ElemBase2 *dopo = m_primo.get();
    // The name match ignores case; when no element has that name, the new element is appended at
    // the end.
    while (dopo && !nomiUguali(dopo->m_nome, nome))
        dopo = dopo->successivo();
    el->m_id = m_conta + 1;
    ElemBase2 *e = dopo ? collegaDopo(std::move(el), dopo) : collegaPrima(std::move(el), nullptr);
    notaOrdine(e);
    registraNellIndice(e);
    return e;
}

// ---------------------------------------------------------------- lookup

ElemBase2 *GestElemBase2::cercaNome(std::string_view nome) const
{
    // Returns the first case-insensitive match in chain order, found by a linear walk.
    for (ElemBase2 *e = m_primo.get(); e; e = e->successivo())
        if (nomiUguali(e->m_nome, nome))
            return e;
    return nullptr;
}

ElemBase2 *GestElemBase2::elementoInPosizione(int posizione) const
{
    // Positions are 1-based along the chain, independent of IDs.
    if (posizione < 1 || posizione > m_conta)
        return nullptr;
    ElemBase2 *e = m_primo.get();
    for (int i = 1; e && i < posizione; ++i)
        e = e->successivo();
    return e;
}

std::int32_t GestElemBase2::primoIDLibero() const
{
    // Returns the first position whose element's ID differs from that position. For example, IDs
    // 1,2,4 give 3, IDs 1,2,3 give 4, and an empty list gives 1.
    std::int32_t i = 1;
    for (ElemBase2 *e = m_primo.get(); e; e = e->successivo(), ++i)
        if (e->m_id != i)
            return i;
    return i;
}

// ---------------------------------------------------------------- removal

void GestElemBase2::togliDallIndice(ElemBase2 *el)
{
    const std::int32_t id = el->m_id;
    if (id > 0 && std::size_t(id) <= m_indice.size()) {
        const std::size_t k = std::size_t(id) - 1;
        // The slot is cleared only if it held el. If m_quanti still counts another element with
        // that ID, the first such element in the chain takes the slot.
        if (m_quanti[k] > 0)
            --m_quanti[k];
        if (m_indice[k] == el) {
            m_indice[k] = nullptr;
            // Another element with the same ID stays findable.
            if (m_quanti[k] > 0)
                for (ElemBase2 *e = m_primo.get(); e; e = e->successivo())
                    if (e->m_id == id) {
                        m_indice[k] = e;
                        break;
                    }
        }
    }
}

void GestElemBase2::aggiornaMassimoDopo(std::int32_t idTolto)
{
    // Only removing an element with the largest ID lowers it. In ID order the last element holds
    // the new largest; otherwise the whole chain is scanned.
    if (idTolto != m_idMassimo)
        return;
    if (m_ordineID) {
        m_idMassimo = m_ultimo ? std::max(m_ultimo->m_id, 0) : 0;
    } else {
        m_idMassimo = 0;
        for (ElemBase2 *e = m_primo.get(); e; e = e->successivo())
            m_idMassimo = std::max(m_idMassimo, e->m_id);
    }
}

void GestElemBase2::rimuovi(ElemBase2 *el)
{
    // The order is: unlink, let the element act while it still exists (primaDiEliminare), clear
    // its slot using its ID, destroy it, then recompute the largest ID.
    std::unique_ptr<ElemBase2> tolto = scollega(el);
    el->primaDiEliminare();
    const std::int32_t id = el->m_id;
    togliDallIndice(el);
    tolto.reset();
    aggiornaMassimoDopo(id);
}

std::unique_ptr<ElemBase2> GestElemBase2::staccaEl(ElemBase2 *el)
{
    // Only an element in this list's chain is detached. The caller gets ownership, and the element
    // keeps its ID.
    if (!el || !el->m_inCatena || el->m_lista != this)
        return nullptr;
    std::unique_ptr<ElemBase2> tolto = scollega(el);
    togliDallIndice(el);
    aggiornaMassimoDopo(el->m_id);
    return tolto;
}

ElemBase2 *GestElemBase2::accodaEl(std::unique_ptr<ElemBase2> el)
{
    // Appends regardless of order, with the same ID range check as insertElID; notaOrdine clears
    // m_ordineID if the ID falls.
    if (!el || el->m_id <= 0 || el->m_id > kIDMassimo)
        return nullptr;
    ElemBase2 *e = collegaPrima(std::move(el), nullptr);
    notaOrdine(e);
    registraNellIndice(e);
    return e;
}

bool GestElemBase2::eliminaNome(std::string_view nome)
{
    for (ElemBase2 *e = m_primo.get(); e; e = e->successivo())
        if (e->m_nome == nome) {
            rimuovi(e);
            return true;
        }
    return false;
}

bool GestElemBase2::eliminaID(std::int32_t id)
{
    // Only the first element with that ID is removed.
    for (ElemBase2 *e = m_primo.get(); e; e = e->successivo())
        if (e->m_id == id) {
            rimuovi(e);
            return true;
        }
    return false;
}

bool GestElemBase2::eliminaEl(ElemBase2 *el)
{
    if (!el || !el->m_inCatena || el->m_lista != this)
        return false;
    rimuovi(el);
    return true;
}

void GestElemBase2::eliminaTutti()
{
    // One element at a time, each taking the rest of the chain off its
    // successor first, so that a long chain is not freed by recursion.
    std::unique_ptr<ElemBase2> e = std::move(m_primo);
    m_ultimo = nullptr;
    while (e) {
        std::unique_ptr<ElemBase2> succ = std::move(e->m_succ);
        e->m_inCatena = false;
        e = std::move(succ);
    }
    m_conta = 0;
    m_idMassimo = 0;
    // Slots are cleared but keep their capacity.
    std::fill(m_indice.begin(), m_indice.end(), nullptr);
    std::fill(m_quanti.begin(), m_quanti.end(), 0);
    // An empty chain counts as being in ID order.
    m_ordineID = true;
    ++m_revisione;
}

// ---------------------------------------------------------------- order

void GestElemBase2::rinumera()
{
    std::int32_t i = 0;
    // IDs become positions 1..n, so each ID has exactly one element and the chain is back in ID
    // order.
    for (ElemBase2 *e = m_primo.get(); e; e = e->successivo())
        e->m_id = ++i;
    m_idMassimo = m_conta;
    // The index grows when needed but is never shrunk here.
    if (m_indice.size() < std::size_t(m_conta))
        ricostruisciIndice(std::size_t(m_conta) + kPassoIndice);
    std::fill(m_indice.begin(), m_indice.end(), nullptr);
    std::fill(m_quanti.begin(), m_quanti.end(), 0);
    for (ElemBase2 *e = m_primo.get(); e; e = e->successivo()) {
        m_indice[std::size_t(e->m_id) - 1] = e;
        m_quanti[std::size_t(e->m_id) - 1] = 1;
    }
    m_ordineID = true;
    ++m_revisione;
}

void GestElemBase2::scambia(ElemBase2 *a, ElemBase2 *b)
{
    // a comes right before b; afterwards b comes before a, and each
    // position keeps its ID.
    const std::int32_t idA = a->m_id;
    const std::int32_t idB = b->m_id;
    ElemBase2 *prima = a->m_prec;
    // The link that owned a ends up owning b, b owns a, and a owns what b owned. Meanwhile possA
    // holds a and possB holds b.
    std::unique_ptr<ElemBase2> &collegamento = collegamentoA(a);
    std::unique_ptr<ElemBase2> possA = std::move(collegamento);
    std::unique_ptr<ElemBase2> possB = std::move(a->m_succ);
    std::unique_ptr<ElemBase2> dopo = std::move(b->m_succ);
    if (dopo)
        dopo->m_prec = a;
    else
        m_ultimo = a;
    b->m_prec = prima;
    a->m_prec = b;
    a->m_succ = std::move(dopo);
    b->m_succ = std::move(possA);
    collegamento = std::move(possB);
    // IDs stay with positions, so the rise of IDs and each ID's count are unchanged; only the two
    // slots are rewritten.
    b->m_id = idA;
    a->m_id = idB;
    if (idA > 0 && std::size_t(idA) <= m_indice.size())
        m_indice[std::size_t(idA) - 1] = b;
    if (idB > 0 && std::size_t(idB) <= m_indice.size())
        m_indice[std::size_t(idB) - 1] = a;
    ++m_revisione;
}

void GestElemBase2::spostaSu(int posizione)
{
    // The first position cannot move up.
    if (m_conta < 2 || posizione <= 1)
        return;
    ElemBase2 *e = elementoInPosizione(posizione);
    if (e && e->m_prec)
        scambia(e->m_prec, e);
}

void GestElemBase2::spostaGiu(int posizione)
{
    // The last position cannot move down.
    if (m_conta < 2 || posizione < 1 || posizione >= m_conta)
        return;
    ElemBase2 *e = elementoInPosizione(posizione);
    if (e && e->m_succ)
        scambia(e, e->successivo());
}

bool GestElemBase2::verificaCoerenza() const
{
    std::int32_t n = 0;
    std::int32_t massimo = 0;
    const ElemBase2 *prec = nullptr;
    std::vector<std::int32_t> quanti(m_indice.size(), 0);
    // Walks the chain checking back pointers, ownership, ID range, rising IDs when m_ordineID
    // claims them, and each ID's slot. It then compares the last element, the count, the largest
    // ID and the per-ID counts.
    for (const ElemBase2 *e = m_primo.get(); e; prec = e, e = e->successivo()) {
        ++n;
        if (e->m_prec != prec || !e->m_inCatena || e->m_lista != this || e->m_id <= 0)
            return false;
        // This check comes before `quanti` is indexed, because `quanti` has the index's size.
        if (std::size_t(e->m_id) > m_indice.size())
            return false;
        if (m_ordineID && prec && prec->m_id > e->m_id)
            return false;
        ++quanti[std::size_t(e->m_id) - 1];
        massimo = std::max(massimo, e->m_id);
        const ElemBase2 *voce = m_indice[std::size_t(e->m_id) - 1];
        if (!voce || voce->m_id != e->m_id)
            return false;
    }
    if (prec != m_ultimo || n != m_conta || massimo > m_idMassimo)
        return false;
    return quanti == m_quanti;
}

// ---------------------------------------------------------------- defaults

std::unique_ptr<ElemBase2> GestElemBase2::getNewPoint()
{
    // A list without an element type reports it and returns null, which stops leggiRecord at once.
    errVirtual("getNewPoint");
    return nullptr;
}

// ---------------------------------------------------------------- files

std::size_t GestElemBase2::inserisciLetti(std::vector<std::unique_ptr<ElemBase2>> &letti, bool ordineFile)
{
    std::size_t scartati = 0;
    // In file order for a list not sorted by name, each record is appended as it comes, with
    // accodaEl's ID check.
    if (ordineFile && !m_ordinataPerNome) {
        for (std::unique_ptr<ElemBase2> &e : letti)
            scartati += accodaEl(std::move(e)) == nullptr;
        letti.clear();
        return scartati;
    }
    // A list that already holds elements places each record through insertEl.
    if (m_primo) {
        // Not a reading into an emptied list: one by one.
        for (std::unique_ptr<ElemBase2> &e : letti)
            scartati += insertEl(std::move(e)) == nullptr;
        letti.clear();
        return scartati;
    }
    // The elements the list takes, with their IDs side by side so that the
    // order is worked out over contiguous keys.
    std::vector<std::unique_ptr<ElemBase2>> validi;
    std::vector<ElemBase2 *> inCatena;
    std::vector<std::int32_t> id;
    validi.reserve(letti.size());
    inCatena.reserve(letti.size());
    id.reserve(letti.size());
    bool crescenti = true;
    for (std::unique_ptr<ElemBase2> &e : letti) {
        if (m_ordinataPerNome) {
            // In a list sorted by name, read IDs are replaced: they count on from the current size
            // in file order, so 1..n in an empty list.
            e->m_id = m_conta + std::int32_t(validi.size()) + 1;
        } else if (e->m_id <= 0 || e->m_id > kIDMassimo) {
            ++scartati;
            continue;
        }
        // IDs must rise strictly, as in 1,2,5; a repeat such as 2,2 clears the flag.
        crescenti = crescenti && (id.empty() || id.back() < e->m_id);
        id.push_back(e->m_id);
        inCatena.push_back(e.get());
        validi.push_back(std::move(e));
    }
    letti.clear();
    const std::size_t n = validi.size();
    if (crescenti && !m_ordinataPerNome) {
        // Already in chain order.
        for (std::unique_ptr<ElemBase2> &e : validi)
            registraNellIndice(collegaPrima(std::move(e), nullptr));
        return scartati;
    }
    // The chain in key order; elements of the same key keep the order of
    // the file, which is the order a save writes them in, so that a save
    // followed by a reading gives back the same list.
    std::vector<std::size_t> ordine(n);
    if (m_ordinataPerNome) {
        std::iota(ordine.begin(), ordine.end(), std::size_t(0));
        // Ties in name fall back to file position, so std::sort's instability does not reorder
        // equals.
        std::sort(ordine.begin(), ordine.end(), [&](std::size_t a, std::size_t b) {
            const int c = confrontaNomi(inCatena[a]->m_nome, inCatena[b]->m_nome);
            return c < 0 || (c == 0 && a < b);
        });
    } else {
        // ID in the high half, the position in the low one.
        std::vector<std::uint64_t> chiavi(n);
        // For example, IDs 3,1,3 at positions 0,1,2 make keys 3<<32|0, 1<<32|1 and 3<<32|2.
        // Sorted, they give the order 1,0,2, so the two 3s keep file order.
        for (std::size_t i = 0; i < n; ++i)
            chiavi[i] = std::uint64_t(std::uint32_t(id[i])) << 32 | std::uint32_t(i);
        std::sort(chiavi.begin(), chiavi.end());
        for (std::size_t k = 0; k < n; ++k)
            ordine[k] = std::size_t(chiavi[k] & 0xFFFFFFFFu);
    }
    // inCatena keeps raw pointers because the entries of validi are moved out here.
    for (std::size_t k : ordine)
        collegaPrima(std::move(validi[k]), nullptr);
    // Of two equal IDs the index refers to the first one in the chain, as
    // it does after an insertion (a new element goes before its equals).
    for (auto e = inCatena.rbegin(); e != inCatena.rend(); ++e)
        registraNellIndice(*e);
    // Sorted by ID, the chain is in ID order; sorted by name, it is when
    // the positions (the IDs given) rise along it.
    for (std::size_t k = 1; k < n && m_ordinataPerNome; ++k)
        if (id[ordine[k]] < id[ordine[k - 1]]) {
            m_ordineID = false;
            break;
        }
    return scartati;
}

void GestElemBase2::leggiRecord(RecordReader &stream, int massimo, bool *oltreMassimo, bool ordineFile)
{
    std::vector<std::unique_ptr<ElemBase2>> letti;
    bool fermato = false;
    while (!stream.atEnd()) {
        // Without an element type, reading stops and counts as stopped.
        std::unique_ptr<ElemBase2> el = getNewPoint();
        if (!el) {
            fermato = true;
            break;
        }
        const std::size_t inizio = stream.pos();
        const int res = el->leggiDatiElementoVarNew(stream);
        // A record counts only if the element reports success, the stream stays good and its
        // position moved. A success without progress would repeat forever at the same place.
        const bool letto = res > 0 && stream.ok() && stream.pos() != inizio;
        // No record the program writes has an ID of 0 or less (a zero-filled
        // tail has), nor one beyond what the list reads.
        const bool idValido = el->m_id > 0 && el->m_id <= idMassimoLettura();
        if (!letto || !idValido) {
            // A readable record with a bad ID is reported with its ID; an unreadable one with the
            // element's own reason. An empty reason leaves no detail.
            std::string motivo = letto ? caricaStringa(20627, el->m_id) : el->motivoScarto();
            if (!motivo.empty())
                impostaDettaglioDanno(caricaStringa(20625, inizio, motivo));
            fermato = true;
            break;
        }
        // The limit counts elements already in the list plus those held. For example, with massimo
        // 50 and 50 held, the 51st record is read but never taken; massimo 0 or less sets no
        // limit.
        if (massimo > 0 && std::int64_t(m_conta) + std::int64_t(letti.size()) >= massimo) {
            if (oltreMassimo)
                *oltreMassimo = true;
            fermato = true;
            break;
        }
        letti.push_back(std::move(el));
    }
    const std::size_t letto = letti.size();
    // A record the list refuses is lost as much as one that cannot be read.
    const std::size_t scartati = inserisciLetti(letti, ordineFile);
    // The count is the records read minus those inserisciLetti refused; any stop or refusal marks
    // the stream as damaged.
    impostaRecordLetti(letto - scartati);
    impostaEsitoStream(fermato || scartati > 0 ? EsitoStream::danneggiato : EsitoStream::intero);
}

int GestElemBase2::leggiStreamNew(RecordReader *stream)
{
    // The list is emptied and the outcome reset first, so a null stream still leaves an empty
    // list.
    eliminaTutti();
    impostaEsitoStream(EsitoStream::intero);
    impostaRecordLetti(0);
    if (!stream)
        return -1;
    leggiRecord(*stream);
    // The result is 1 only when at least one element was taken; a whole but empty file also gives
    // -1.
    return m_conta > 0 ? 1 : -1;
}

int GestElemBase2::scriviStreamNew(RecordWriter *stream)
{
    if (!stream)
        return 0;
    // Records are written in chain order, which a later reading keeps for equal keys. The result
    // depends only on the stream state after the last record.
    for (ElemBase2 *e = m_primo.get(); e; e = e->successivo())
        e->scriviDatiElementoVarNew(*stream);
    return stream->ok() ? 1 : 0;
}

int GestElemBase2::salva() { return scriviFileNew(); }

int GestElemBase2::carica()
{
    const std::string p = percorsoFile();
    int res = 0;
    // Presence is checked without following links.
    if (esiste(p, Collegamenti::NonSeguire)) {
        // Whatever is there (a folder too) is read, and told when it cannot be.
        res = leggiFileNew(p);
        // A file that is there but was not taken (unreadable or refused) is
        // not replaced by the library's elements: they would be saved over it.
        if (statoFile(p) == StatoFile::illeggibile || statoFile(p) == StatoFile::rifiutato)
            return 0;
    }
    // No file, or a read that took nothing, falls back to the user's library.
    if (res <= 0)
        return caricaLibDefault();
    return 1;
}

int GestElemBase2::caricaLibDefault()
{
    const std::string p = percorsoLibDefault();
    // Links are followed, so a link to a regular file counts as the library being present.
    if (!eFileRegolare(p, Collegamenti::Segui)) {
        // The user's library starts as a copy of the one the program ships.
        const std::string originale = cartellaRisorse() + "Library/LibDefault." + estensione();
        // If there is no shipped library, or the folder cannot be made, the result is 0 with no
        // message.
        if (!eFileRegolare(originale, Collegamenti::Segui) || assicuraDir(estraiPercorso(p)) != 1)
            return 0;
        if (copiaFile(originale, p) != 1) {
            msgErroreId(10317, p);
            return 0;
        }
    }
    // The reading's result is not checked: once a library file exists, the result is 1.
    leggiFileNew(p);
    return 1;
}
