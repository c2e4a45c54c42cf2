/*
 * Holds the conditions editor's rows as a vector of RigaCondizione, where grid row r is m_righe[r
 * - 1] and the header row 0 is not stored. The vector is filled from the list's conditions, or
 * holds one blank row, and condizioni() turns it back into DatiCondizione. Every edit keeps the
 * vector non-empty. A single row with an empty name stands for "no conditions", and soloRigaVuota
 * lets counts, texts and checks skip it. Each row carries its origine, so the list can match a
 * moved or renamed condition to its old position.
 */
#include "editors/GrigliaCondizioni.h"

#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "model/DurataCarico.h"
#include "model/GestTipoCondiz.h"
#include "platform/Cp1252.h"
#include "platform/Formato.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace {
// A text of the string table as the model keeps texts.
std::string testoCp1252(std::uint16_t id)
{
    const std::string utf8 = testoStringa(id);
    std::string out;
    // When the conversion to Windows-1252 fails, the UTF-8 bytes are returned as they are rather
    // than an empty text.
    return utf8ToCp1252(utf8, out) ? out : utf8;
}
} // namespace

// One element from the start, so numeroRighe() is already 2 and the blank row exists before
// anything is added.
GrigliaCondizioni::GrigliaCondizioni() : m_righe(1) {}

GrigliaCondizioni::GrigliaCondizioni(const GestCondizioni2 &condizioni)
{
    for (const Condizione2 *c : condizioni.condizioni()) {
        RigaCondizione r;
        r.nome = c->nome();
        r.nomeTipo = c->nomeTipo;
        // An unresolved type leaves descrTipo empty and sets the flag, while nomeTipo keeps the
        // name read from the condition.
        if (const TipoCondiz *t = c->tipo())
            r.descrTipo = t->descrizione;
        else
            r.tipoMancante = true;
        r.descrizione = c->descrizione;
        r.attiva = c->attiva != 0;
        r.favSfav = c->favSfav != 0;
        r.cambioSegno = c->cambioSegno != 0;
        // The position before the push: the first condition gets 0, the second 1, and so on,
        // matching the list's order.
        r.origine = int(m_righe.size());
        m_righe.push_back(std::move(r));
    }
    // An empty list still leaves the one blank row that every other method expects.
    if (m_righe.empty())
        m_righe.emplace_back();
}

// A fresh grid reads 0 here even though it has one row; after the first aggiungi that same row
// counts and the result is 1.
int GrigliaCondizioni::numeroCondizioni() const { return soloRigaVuota() ? 0 : int(m_righe.size()); }

bool GrigliaCondizioni::haCondizione(int r) const
{
    // Out-of-range r returns false before riga() indexes the vector, so callers may pass any row
    // number.
    return r >= 1 && r <= int(m_righe.size()) && !riga(r).nome.empty();
}

std::string GrigliaCondizioni::intestazione(int colonna)
{
    switch (colonna) {
    case 0: return "Nr";
    case 1: return testoStringa(20354);
    case 2: return testoStringa(20355);
    case 3: return testoStringa(20356);
    case 4: return testoStringa(20357);
    case 5: return "Att";
    case 6: return "F/S";
    case 7: return "+/-";
    default: return {};
    }
}

std::string GrigliaCondizioni::cellaUtf8(int r, int colonna) const
{
    if (r == 0)
        return intestazione(colonna);
    if (r < 1 || r > int(m_righe.size()))
        return {};
    const RigaCondizione &k = riga(r);
    // The empty row of an empty grid shows nothing at all.
    if (soloRigaVuota())
        return {};
    auto flag = [](bool b) { return std::string(b ? "X" : "-"); };
    switch (colonna) {
    case 0: return formatta("%3d", r);
    case 1: return cp1252ToUtf8(k.nome);
    case 2: return k.tipoMancante ? "Not Assigned" : cp1252ToUtf8(k.nomeTipo);
    case 3: return k.tipoMancante ? "Not Assigned" : cp1252ToUtf8(k.descrTipo);
    case 4: return cp1252ToUtf8(k.descrizione);
    case 5: return flag(k.attiva);
    case 6: return flag(k.favSfav);
    case 7: return flag(k.cambioSegno);
    default: return {};
    }
}

bool GrigliaCondizioni::controllaAggiunta() const
{
    // This is the check that reports the limit; aggiungi only refuses silently.
    if (numeroCondizioni() >= kMassimo) {
        msgErroreId(10345, kMassimo);
        return false;
    }
    return true;
}

int GrigliaCondizioni::aggiungi(const RigaCondizione &nuova, bool primaDellaCorrente, int corrente)
{
    if (numeroCondizioni() >= kMassimo)
        return 0;
    // The blank row is overwritten rather than kept above the new condition.
    if (soloRigaVuota())
        m_righe[0] = nuova;
    else
        m_righe.push_back(nuova);
    m_righe.back().origine = -1; // a condition of its own, whatever its name
    // The grid number of the row just placed. For example, with 4 rows and corrente 2, the push
    // makes r 5. The swaps then run 5↔4, 4↔3 and 3↔2, so r ends at 2 and the old rows 2 to 4
    // become 3 to 5. A corrente of 0 or below, or past the end, leaves the row last.
    int r = int(m_righe.size());
    // Exchanged upwards row by row: the rows in between move down one place.
    if (primaDellaCorrente && corrente >= 1)
        for (; r > corrente; --r)
            std::swap(m_righe[std::size_t(r - 1)], m_righe[std::size_t(r - 2)]);
    return r;
}

bool GrigliaCondizioni::modifica(int r, const RigaCondizione &nuova)
{
    if (!haCondizione(r))
        return false;
    // Saved because the assignment below overwrites origine with that of `nuova`, which
    // rigaDaInput leaves at -1.
    const int origine = m_righe[std::size_t(r - 1)].origine;
    m_righe[std::size_t(r - 1)] = nuova;
    m_righe[std::size_t(r - 1)].origine = origine;
    return true;
}

bool GrigliaCondizioni::elimina(int r)
{
    if (!haCondizione(r))
        return false;
    // The last condition is reset to a blank row instead of erased, so the vector never becomes
    // empty.
    if (m_righe.size() == 1)
        m_righe[0] = RigaCondizione{};
    else
        m_righe.erase(m_righe.begin() + (r - 1));
    return true;
}

bool GrigliaCondizioni::eliminaSelezionate(int corrente, std::vector<int> selezionate, GestCondizioni2 &condizioni)
{
    if (numeroCondizioni() == 0 || !haCondizione(corrente) || selezionate.empty())
        return false;
    // The list is asked about the current row's name only; the other selected rows are removed
    // without their own check.
    const std::string nome = riga(corrente).nome;
    if (!condizioni.controllaEliminabile(nome, false, {})) {
        msgErroreId(10420, cp1252ToUtf8(nome));
        return false;
    }
    if (domandaId(20017) != IDYES)
        return false;
    // From the bottom up, so that the rows still to go keep their places.
    std::sort(selezionate.begin(), selezionate.end(), std::greater<int>());
    // Duplicates are dropped. A second elimina of the same number would otherwise remove the row
    // that had just moved up into that place. Numbers without a condition fall through elimina as
    // no-ops.
    selezionate.erase(std::unique(selezionate.begin(), selezionate.end()), selezionate.end());
    for (int r : selezionate)
        elimina(r);
    // The deletion counts as a change of the job even if OK never comes.
    condizioni.contesto().setDirty();
    return true;
}

bool GrigliaCondizioni::spostaSu(int r)
{
    if (m_righe.size() < 2 || r <= 1 || r > int(m_righe.size()))
        return false;
    std::swap(m_righe[std::size_t(r - 1)], m_righe[std::size_t(r - 2)]);
    return true;
}

bool GrigliaCondizioni::spostaGiu(int r)
{
    if (m_righe.size() < 2 || r < 1 || r >= int(m_righe.size()))
        return false;
    std::swap(m_righe[std::size_t(r - 1)], m_righe[std::size_t(r)]);
    return true;
}

bool GrigliaCondizioni::nomeEsistente(std::string_view nome, int esclusa) const
{
    // Every row is compared, the blank row included. Since rows start at 1, an `esclusa` of 0
    // leaves none out.
    for (int r = 1; r <= int(m_righe.size()); ++r)
        if (r != esclusa && nomiUguali(riga(r).nome, nome))
            return true;
    return false;
}

bool GrigliaCondizioni::controllaAccettazione(const GestTipoCondiz &tipi, bool lavoroSenzaNome) const
{
    bool accetta = true;
    // The blank row of an empty grid counts as a row here, so an empty grid (numeroRighe 2) fails
    // this check. The failure only clears `accetta`, and the type checks still run.
    if (numeroRighe() < 3) {
        msgErroreId(20049);
        accetta = false;
    }
    // One counter per kind from CARICO_EX to CARICO_ETY, indexed by the type's offset from
    // CARICO_EX.
    std::array<int, CARICO_ETY - CARICO_EX + 1> sismiche{};
    for (int r = 1; r <= int(m_righe.size()); ++r) {
        // The empty row of an empty grid is no condition: it has no type to check.
        if (!haCondizione(r))
            continue;
        const TipoCondiz *t = tipi.cercaTipo(riga(r).nomeTipo);
        if (!t) {
            // In the untitled job the first unresolved type ends the checks: the verdict so far is
            // returned and the seismic counts are never examined.
            if (lavoroSenzaNome)
                return accetta;
            msgErroreId(20052, cp1252ToUtf8(riga(r).nome));
            return false;
        }
        if (tipoSismico(t->tipo))
            ++sismiche[std::size_t(t->tipo - CARICO_EX)];
    }
    // Any kind counted twice fails, whichever condition came first.
    for (int n : sismiche)
        if (n > 1) {
            msgErroreId(20047);
            return false;
        }
    return accetta;
}

std::vector<DatiCondizione> GrigliaCondizioni::condizioni() const
{
    std::vector<DatiCondizione> v;
    for (int r = 1; r <= int(m_righe.size()); ++r) {
        if (!haCondizione(r))
            continue;
        const RigaCondizione &k = riga(r);
        // Flags become 0 or 1, and origine goes along so the list can give a kept condition its
        // old coefficients.
        v.push_back({k.nome, k.nomeTipo, k.descrizione, std::uint8_t(k.attiva), std::uint8_t(k.favSfav),
                     std::uint8_t(k.cambioSegno), k.origine});
    }
    return v;
}

RigaCondizione GrigliaCondizioni::rigaDaInput(std::string nome, std::string descrizione, const TipoCondiz *tipo,
                                              bool attiva, bool favSfav, bool cambioSegno, bool modifica)
{
    RigaCondizione r;
    r.nome = std::move(nome);
    r.descrizione = std::move(descrizione);
    // Without a type on a new condition, both nomeTipo and descrTipo stay empty. In both branches
    // tipoMancante stays false.
    if (tipo) {
        r.nomeTipo = tipo->nome();
        r.descrTipo = tipo->descrizione;
    } else if (modifica) {
        r.nomeTipo = "N.A.";
        r.descrTipo = testoCp1252(20392);
    }
    r.attiva = attiva;
    r.favSfav = favSfav;
    r.cambioSegno = cambioSegno;
    return r;
}
