/*
 * Carries out the archive manager's commands on a GestElemArcBaseNew, finding the element of grid
 * row r at archive position r and asking the user through DialoghiArchivio and the message
 * helpers. salvaCopia must run first: it records whether the undo copy was written, together with
 * the archive's assignments, and eliminaCopia and annulla act only when that copy exists. Commands
 * that change the archive set the current name and mark the job modified through the archive's
 * work context. nuovo, modifica and duplica hand the editing to the element's own
 * inputPropElemento, where a result of 1 means the user confirmed.
 */
#include "editors/ComandiArchivio.h"

#include "base/ContestoLavoro.h"
#include "base/DialoghiArchivio.h"
#include "base/Messaggi.h"
#include "base/ValidazioneCampi.h"
#include "platform/Cp1252.h"
#include "platform/FileSistema.h"
#include "platform/Formato.h"

#include <cstdio>
#include <memory>

namespace {

// Asks whether to delete an element that other elements are assigned to. The assigned names are
// converted to UTF-8 and joined with ", ". Because No is the default button, a plain Enter keeps
// the element. Returns the button the user pressed.
int domandaAssegnato(const std::string &nome, const std::vector<std::string> &assegnati)
{
    std::string elenco;
    for (const std::string &a : assegnati)
        elenco += (elenco.empty() ? "" : ", ") + cp1252ToUtf8(a);
    return mostraTesto(caricaStringa(20756, cp1252ToUtf8(nome), elenco),
                       titoloAttenzione(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
}

} // namespace

ComandiArchivio::ComandiArchivio(GestElemArcBaseNew &archivio, DialoghiArchivio &dialoghi, bool selectMode)
    : m_archivio(archivio), m_dialoghi(dialoghi), m_selectMode(selectMode)
{
}

ElemArcBaseNew *ComandiArchivio::elementoRiga(int riga) const
{
    // The dynamic_cast gives null both for an empty position and for an element of another kind,
    // so callers treat either as a row without an element.
    return dynamic_cast<ElemArcBaseNew *>(m_archivio.elementoInPosizione(riga));
}

std::string ComandiArchivio::nomeRiga(int riga) const
{
    const ElemBase2 *e = m_archivio.elementoInPosizione(riga);
    // An empty row yields an empty name rather than failing.
    return e ? e->nome() : std::string();
}

std::vector<std::string> ComandiArchivio::nomiRighe(const std::vector<int> &righe) const
{
    std::vector<std::string> nomi;
    for (int r : righe)
        if (const ElemBase2 *e = m_archivio.elementoInPosizione(r))
            nomi.push_back(e->nome());
    return nomi;
}

void ComandiArchivio::impostaNomeCorrente(const std::string &nome)
{
    m_archivio.impostaNomeCorrente(nome);
}

void ComandiArchivio::segnaModificato() { m_archivio.contesto().setDirty(); }

// ---- undo copy ----

bool ComandiArchivio::salvaCopia()
{
    // Only a return of 1 counts as written. The flag gates both eliminaCopia and annulla, so a
    // copy left by an earlier manager is never removed or read back by this one.
    m_copiaScritta = m_archivio.salvaArchivioPrec() == 1;
    // A rename renames the elements that name the renamed one: the undo
    // gives back what they named with the archive.
    m_assegnazioni = m_archivio.assegnazioni();
    return m_copiaScritta;
}

void ComandiArchivio::eliminaCopia()
{
    if (!m_copiaScritta)
        return;
    rimuovi(m_archivio.percorsoArchivioPrec());
    // Cleared so that a second call does not remove the file again.
    m_copiaScritta = false;
}

bool ComandiArchivio::annulla()
{
    if (!m_copiaScritta)
        return false;
    m_archivio.ripristinaArchivioPrec();
    // Assignments are restored after the archive, so what remains are the ones salvaCopia
    // recorded.
    m_archivio.ripristinaAssegnazioni(m_assegnazioni);
    return true;
}

// ---- commands ----

bool ComandiArchivio::nuovo(int riga)
{
    // The anchor name is taken before the new element exists; insertElDopo places the element
    // after it.
    const std::string dopo = nomeRiga(riga);
    std::unique_ptr<ElemBase2> nuovo = m_archivio.getNewPoint();
    auto *el = dynamic_cast<ElemArcBaseNew *>(nuovo.get());
    if (!el)
        return false;
    el->impostaValoriDefault();
    std::string nome;
    // The loop ends only on a name that is free or one the user agrees to replace. Any editor
    // result other than 1 abandons the new element, which the unique_ptr then frees.
    for (;;) {
        if (el->inputPropElemento(0, nome, true) != 1)
            return false;
        if (ElemBase2 *esistente = m_archivio.cercaNome(nome)) {
            // No sends the user back to the editor with the name as typed.
            if (domandaId(10376) != IDYES)
                continue;
            // Yes deletes the existing element before the insertion, so the archive never holds
            // the name twice.
            m_archivio.eliminaEl(esistente);
        }
        break;
    }
    el->setNome(nome);
    m_archivio.insertElDopo(std::move(nuovo), dopo);
    impostaNomeCorrente(nome);
    segnaModificato();
    return true;
}

bool ComandiArchivio::modifica(int riga)
{
    impostaNomeCorrente(nomeRiga(riga));
    ElemArcBaseNew *el = elementoRiga(riga);
    // A row without an element turns Modify into New after that row.
    if (!el)
        return nuovo(riga);
    std::string nome = el->nome();
    // Only the editor's result goes back to the caller; the job's modified mark is left to the
    // editor.
    return el->inputPropElemento(0, nome, false) == 1;
}

bool ComandiArchivio::duplica(int riga, bool rinomina)
{
    impostaNomeCorrente(nomeRiga(riga));
    ElemArcBaseNew *sorgente = elementoRiga(riga);
    if (!sorgente)
        return false;
    const std::string vecchio = sorgente->nome();
    // A rename first asks question 10422 about the old name. Anything but Yes stops before the
    // name input.
    if (rinomina && domandaErroreId(10422, cp1252ToUtf8(vecchio)) != IDYES)
        return false;
    const std::optional<std::string> nuovoNome = inputNuovoNome();
    if (!nuovoNome)
        return false;
    if (rinomina)
        m_archivio.controllaEliminabile(vecchio, true, *nuovoNome);
    impostaNomeCorrente(*nuovoNome);
    segnaModificato();

    auto *el = dynamic_cast<ElemArcBaseNew *>(m_archivio.cercaNome(*nuovoNome));
    // Records whether the target was made here. On cancel, a created target is deleted while a
    // pre-existing one gets its data back.
    const bool creato = !el;
    if (!el) {
        std::unique_ptr<ElemBase2> nuovo = m_archivio.getNewPoint();
        el = dynamic_cast<ElemArcBaseNew *>(nuovo.get());
        if (!el)
            return true;
        el->setNome(*nuovoNome);
        m_archivio.insertElDopo(std::move(nuovo), vecchio);
    }
    if (el == sorgente) {
        // The name differs from the old one only in letter case: the
        // element is the source itself, which a rename simply renames.
        if (rinomina)
            sorgente->setNome(*nuovoNome);
        return true;
    }
    // A Duplicate onto an element that is there already keeps that
    // element's data until its editor says OK: cancelling gives it back.
    std::unique_ptr<ElemBase2> precedente;
    if (!rinomina && !creato) {
        // A spare element from getNewPoint keeps the target's old data for the cancel path.
        precedente = m_archivio.getNewPoint();
        if (!precedente)
            return true;
        precedente->copiaDa(*el);
    }
    // The target takes the source's data; a rename then deletes the source, leaving its data under
    // the new name only.
    el->copiaDa(*sorgente);
    if (rinomina) {
        m_archivio.eliminaEl(sorgente);
    } else {
        std::string nome = el->nome();
        // Only OK marks the job again; Cancel restores the saved data, or removes a target created
        // here.
        if (el->inputPropElemento(0, nome, false) == 1)
            segnaModificato();
        else if (precedente)
            el->copiaDa(*precedente);
        else
            m_archivio.eliminaEl(el);
    }
    return true;
}

bool ComandiArchivio::elimina(const std::vector<int> &righe)
{
    if (m_archivio.isVuota() || righe.empty() || domandaId(10419) != IDYES)
        return false;
    // The elements of the rows as the grid shows them now; the names go to
    // the archive's check, in grid order.
    std::vector<ElemBase2 *> elementi;
    // Elements are collected before any deletion, so that later rows are not looked up after
    // earlier deletions have changed the positions.
    for (int r : righe)
        if (ElemBase2 *e = m_archivio.elementoInPosizione(r))
            elementi.push_back(e);
    bool eliminati = false;
    for (ElemBase2 *e : elementi) {
        const std::string nome = e->nome();
        // An element the archive refuses to delete gives error 10420, and the loop goes on with
        // the rest.
        if (!m_archivio.controllaEliminabile(nome, false, std::string())) {
            msgErroreId(10420, cp1252ToUtf8(nome));
            continue;
        }
        // Conditions that use it would be left naming a load type that is
        // no longer there: the user decides, knowing which.
        const std::vector<std::string> assegnati = m_archivio.assegnatiA(nome);
        if (!assegnati.empty() && domandaAssegnato(nome, assegnati) != IDYES)
            continue;
        m_archivio.eliminaEl(e);
        eliminati = true;
    }
    // Every deletion declined or refused: nothing changed.
    if (!eliminati)
        return false;
    // The current name is cleared because it may name an element that was just deleted.
    impostaNomeCorrente(std::string());
    segnaModificato();
    return true;
}

int ComandiArchivio::sposta(int riga, bool su)
{
    const int n = m_archivio.contaElementi();
    // Example: with 5 rows, row 1 cannot go up and row 5 cannot go down. Both return 0, as does
    // any row outside 1..n or an archive with fewer than 2 elements.
    if (n < 2 || riga < 1 || riga > n || (su && riga == 1) || (!su && riga == n))
        return 0;
    if (su)
        m_archivio.spostaSu(riga);
    else
        m_archivio.spostaGiu(riga);
    segnaModificato();
    // The row the element now stands in, for the grid to select.
    return su ? riga - 1 : riga + 1;
}

bool ComandiArchivio::seleziona(int riga)
{
    if (!m_selectMode || !elementoRiga(riga))
        return false;
    impostaNomeCorrente(nomeRiga(riga));
    return true;
}

std::optional<std::string> ComandiArchivio::inputNuovoNome(const GestElemBase2 &confronto)
{
    // Starts from the current name, converted to UTF-8 for the dialog; on each further round the
    // user's last text is offered again.
    std::string nome = cp1252ToUtf8(m_archivio.nomeCorrente());
    for (;;) {
        if (!m_dialoghi.inputNome(caricaStringa(10452), caricaStringa(10453), kLunghezzaNuovoNome, nome))
            return std::nullopt;
        std::string byte;
        const bool convertito = utf8ToCp1252(nome, byte);
        // The existing-name question comes before the character checks; No asks again with the
        // typed name.
        if (convertito && confronto.cercaNome(byte) && domandaId(10416) != IDYES)
            continue;
        // Text that cannot be converted to Windows-1252, is empty, is longer than 29 bytes or uses
        // a character outside the allowed set ends the input with error 10340 instead of asking
        // again.
        if (!convertito || byte.empty() || byte.size() > std::size_t(kLunghezzaNuovoNome) ||
            !caratteriValidi(byte, kCaratteriNuovoNome)) {
            msgErroreId(10340);
            return std::nullopt;
        }
        return byte;
    }
}
