/*
 * Keeps the state of one record file of the work folder from its reading to its save. leggi stores
 * the path, size and outcome, and keeps at most the first `massimo` bytes; the caller decodes them
 * and may call segnaDanneggiato. messaggio turns the stored state into the user's text.
 * preparaSalvataggio may skip the write, or first copy a damaged file beside it.
 * salvataggioRiuscito, called once the save is in place, marks the path as read only when this
 * object wrote it.
 */
#include "model/FileRecordLavoro.h"

#include "base/Messaggi.h"
#include "model/ListaFile.h"
#include "platform/FileSistema.h"
#include "platform/RecordCodec.h"
#include "platform/SalvataggioGruppo.h"

#include <algorithm>
#include <cstdint>

namespace {

// Texts of the string table.
enum : std::uint16_t {
    T_COPIA_AL_SALVATAGGIO = 20642,
    T_FILE_NON_LEGGIBILE = 20643,
};

// Pieces in which a damaged file is copied.
constexpr std::size_t kPezzo = std::size_t(1) << 20;

} // namespace

FileRecordLavoro::Stato FileRecordLavoro::leggi(const std::string &percorso, std::string &inizio, std::size_t massimo)
{
    m_percorso = percorso;
    m_dimensione = 0;
    m_motivo.clear();
    inizio.clear();
    // A file of any size is taken: only its start is read.
    const LetturaFile l = leggiFileAPezzi(
        percorso, [&](std::uintmax_t dimensione) { m_dimensione = dimensione; },
        [&](std::string_view pezzo) {
            // Each piece adds only what still fits: with massimo 100 and 60 bytes held, a
            // 4096-byte piece adds 40, and false stops the reading.
            inizio.append(pezzo.substr(0, massimo - inizio.size()));
            return inizio.size() < massimo;
        },
        &m_motivo, std::max<std::size_t>(massimo, 4096), SIZE_MAX);
    switch (l) {
    case LetturaFile::assente: m_stato = Stato::assente; break;
    case LetturaFile::illeggibile:
        m_stato = Stato::illeggibile;
        // A file that cannot be read hands back no partial start.
        inizio.clear();
        break;
    case LetturaFile::letto: m_stato = Stato::letto; break;
    }
    return m_stato;
}

void FileRecordLavoro::segnaDanneggiato()
{
    // Only a file that was read can be marked damaged.
    if (m_stato == Stato::letto)
        m_stato = Stato::danneggiato;
}

void FileRecordLavoro::dimentica()
{
    m_percorso.clear();
    m_stato = Stato::assente;
    m_dimensione = 0;
    m_motivo.clear();
}

std::string FileRecordLavoro::messaggio(const std::string &danno, const std::string &conseguenza) const
{
    std::string t;
    if (m_stato == Stato::danneggiato)
        t = danno + "\n" + caricaStringa(T_COPIA_AL_SALVATAGGIO, ListaFile::nomeCopiaDelFile(m_percorso));
    else if (m_stato == Stato::illeggibile)
        t = caricaStringa(T_FILE_NON_LEGGIBILE, m_percorso, m_motivo);
    else
        return {};
    if (!conseguenza.empty())
        t += "\n" + conseguenza;
    return t;
}

bool FileRecordLavoro::preparaSalvataggio(SalvataggioGruppo &salvataggio, const std::string &percorso,
                                          std::string_view contenuto, bool registra)
{
    m_scritto = false;
    const bool suo = m_percorso == percorso;
    // Nothing to record: an unreadable file at this path is left alone and no file is created
    // where none exists (a link is not followed); this counts as success.
    if (!registra && ((suo && m_stato == Stato::illeggibile) || !esiste(percorso, Collegamenti::NonSeguire)))
        return true;
    // The copy must be made before the new content replaces the damaged file; a failed copy fails
    // the save.
    if (suo && m_stato == Stato::danneggiato && !copiaDanneggiato(salvataggio))
        return false;
    m_scritto = salvataggio.scrivi(percorso, contenuto);
    return m_scritto;
}

bool FileRecordLavoro::copiaDanneggiato(SalvataggioGruppo &salvataggio) const
{
    // The file as it is now, beside it, before it is written over.
    const InfoVoce voce = infoVoce(m_percorso, Collegamenti::Segui);
    if (!voce.esiste())
        return true;
    if (!voce.file())
        return salvataggio.interrompi(m_percorso, "non è un file ordinario");
    if (!ListaFile::copiaUguale(m_percorso).empty())
        return true;
    // Read and written a piece at a time: a damaged file may be of any size.
    // One that can no longer be read fails the save.
    return salvataggio.scriviAPezzi(
        ListaFile::nomeCopiaDanneggiato(m_percorso), [&](const SalvataggioGruppo::Pezzo &pezzo) {
            bool copiato = true;
            const LetturaFile l = leggiFileAPezzi(
                m_percorso, [](std::uintmax_t) {},
                [&](std::string_view v) {
                    copiato = pezzo(v);
                    return copiato;
                },
                nullptr, kPezzo, SIZE_MAX);
            // The copy succeeds only when every piece was taken and the whole file was read.
            return copiato && l == LetturaFile::letto;
        });
}

void FileRecordLavoro::salvataggioRiuscito(const std::string &percorso)
{
    // A skipped or failed write leaves the state from the last reading.
    if (!m_scritto)
        return;
    m_scritto = false;
    m_percorso = percorso;
    m_stato = Stato::letto;
}
