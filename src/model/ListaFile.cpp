/*
 * Shared file handling for every list: reading with a size limit and damage detection, remembering
 * per work-folder file what the last reading could not take whole, telling the user, and saving
 * through a SalvataggioGruppo. Reading runs leggiFileNew → leggiFileSenzaAvvisi → leggiDalFile →
 * the derived leggiStreamNew, leaving its outcome in m_ultimaLettura and m_statiFile. Saving runs
 * scriviFileNew → preparaSalvataggio (keep the file, copy it aside, write the stream) → conferma →
 * salvataggioRiuscito. messaggioLettura only speaks of the path read last, so it must follow that
 * reading.
 */
#include "model/ListaFile.h"

#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "platform/FileSistema.h"
#include "platform/Formato.h"
#include "platform/SalvataggioGruppo.h"
#include "platform/SaveFile.h"

#include <algorithm>
#include <cstdint>

std::string ListaFile::percorsoFile() const
{
    return formatta("%s%s.%s", m_contesto.cartellaLavoro(), testoStringa(10575), m_estensione);
}

std::string ListaFile::percorsoLibDefault() const
{
    return formatta("%s%s.%s", m_contesto.cartellaLibreria(), "LibDefault", m_estensione);
}

// Only a direct child of the work folder gets a name: with folder "/w/", "/w/a.x" gives "a.x",
// while "/w/sub/a.x", "/w/" itself and "/v/a.x" give empty, as does any path when the folder is
// empty.
std::string ListaFile::nomeNelLavoro(const std::string &percorso) const
{
    const std::string &cartella = m_contesto.cartellaLavoro();
    if (cartella.empty() || percorso.size() <= cartella.size() || percorso.compare(0, cartella.size(), cartella))
        return {};
    std::string nome = percorso.substr(cartella.size());
    return nome.find('/') == std::string::npos ? nome : std::string();
}

// Only non-integro states are stored, so a foreign path or an unlisted name reads as integro.
ListaFile::StatoFile ListaFile::statoFile(const std::string &percorso) const
{
    const std::string nome = nomeNelLavoro(percorso);
    if (!nome.empty())
        for (const auto &[n, stato] : m_statiFile)
            if (n == nome)
                return stato;
    return StatoFile::integro;
}

void ListaFile::impostaStatoFile(const std::string &percorso, StatoFile stato)
{
    const std::string nome = nomeNelLavoro(percorso);
    if (nome.empty())
        return;
    // Erasing first keeps each name at most once; integro is stored as absence.
    std::erase_if(m_statiFile, [&](const auto &v) { return v.first == nome; });
    if (stato != StatoFile::integro)
        m_statiFile.emplace_back(nome, stato);
}

bool ListaFile::fileDaConservare(const std::string &percorso) const
{
    const StatoFile s = statoFile(percorso);
    // Once the list holds elements again, the save writes over the file.
    return (s == StatoFile::illeggibile || s == StatoFile::rifiutato) && listaVuota();
}

std::string ListaFile::nomeCopiaDanneggiato(const std::string &percorso)
{
    const std::string base = percorso + ".danneggiato";
    std::string nome = base;
    // Names run ".danneggiato", ".danneggiato2", ".danneggiato3"...; the entry itself is checked,
    // not what a link there points to.
    for (int k = 2; esiste(nome, Collegamenti::NonSeguire); ++k)
        nome = base + std::to_string(k);
    return nome;
}

std::string ListaFile::copiaUguale(const std::string &percorso, const std::string *dati)
{
    const InfoVoce voce = infoVoce(percorso, Collegamenti::Segui);
    if (!voce.file())
        return {};
    // The size to match is that of `dati` when given, else the file's size on disk.
    const std::uintmax_t dimensione = dati ? dati->size() : std::uintmax_t(voce.dimensione);
    std::string proprio, copia;
    const std::string base = percorso + ".danneggiato";
    std::string nome = base;
    // Same candidate names as nomeCopiaDanneggiato; the search ends at the first free one.
    for (int k = 2;; nome = base + std::to_string(k++)) {
        const InfoVoce copiaVoce = infoVoce(nome, Collegamenti::NonSeguire);
        if (!copiaVoce.esiste())
            break;
        // Only a copy of the same size is read and compared.
        if (!copiaVoce.file() || std::uintmax_t(copiaVoce.dimensione) != dimensione)
            continue;
        // The file is read at most once, and only when a candidate of the same size turns up; if
        // it can't be read, no copy can be shown equal.
        if (!dati) {
            if (leggiFileEsistente(percorso, proprio) != LetturaFile::letto)
                return {};
            dati = &proprio;
        }
        // A candidate that cannot be read is skipped and the search goes on.
        if (leggiFileEsistente(nome, copia) == LetturaFile::letto && copia == *dati)
            return nome;
    }
    return {};
}

std::string ListaFile::nomeCopiaDelFile(const std::string &percorso)
{
    const std::string uguale = copiaUguale(percorso);
    return uguale.empty() ? nomeCopiaDanneggiato(percorso) : uguale;
}

std::string ListaFile::messaggioLettura(const std::string &percorso) const
{
    const UltimaLettura &u = m_ultimaLettura;
    // A message for any other path would describe the wrong file.
    if (u.percorso != percorso)
        return {};
    const bool delLavoro = !nomeNelLavoro(percorso).empty();
    if (u.lettura == LetturaFile::illeggibile) {
        std::string t = formatta("Impossibile leggere il file: %s\n(%s)", percorso, u.motivo);
        if (delLavoro)
            t += "\nI suoi dati non sono stati caricati; salvando il lavoro il file resterà com'è finché non "
                 "vi saranno inseriti nuovi dati.";
        return t;
    }
    // A refusal is told only when the list gave a reason.
    if (u.lettura == LetturaFile::letto && u.esito == EsitoStream::rifiutato && !u.rifiuto.empty()) {
        std::string t = formatta("Il file %s non è stato caricato: %s.", percorso, u.rifiuto);
        if (delLavoro)
            t += formatta("\nSalvando il lavoro il file resterà com'è finché non vi saranno inseriti nuovi dati; "
                          "prima di sovrascriverlo, il salvataggio ne conserverà una copia: %s",
                          nomeCopiaDelFile(percorso));
        return t;
    }
    const bool danneggiato = u.esito == EsitoStream::danneggiato;
    // Whole but with a note is the "changed on the way" case; like the damaged case it names the
    // copy the next save keeps.
    if (u.lettura == LetturaFile::letto && (danneggiato || (u.esito == EsitoStream::intero && !u.nota.empty()))) {
        std::string t;
        if (danneggiato) {
            t = formatta("Il file %s è danneggiato o incompleto: ne sono stati recuperati i primi %d elementi, il "
                         "resto del file non è leggibile ed è stato ignorato.",
                         percorso, int(u.record));
            if (!u.dettaglio.empty())
                t += "\n" + u.dettaglio;
            if (!u.nota.empty())
                t += "\n" + u.nota;
        } else {
            // The text comes from the string table, filled with the path and the note.
            t = caricaStringa(20623, percorso, u.nota);
        }
        if (delLavoro)
            t += "\n" + caricaStringa(20624, nomeCopiaDelFile(percorso));
        return t;
    }
    return {};
}

int ListaFile::leggiFileSenzaAvvisi(const std::string &percorso)
{
    const std::string p = percorso.empty() ? percorsoFile() : percorso;
    // Everything is reset first, so detail or note from an earlier stream cannot leak into this
    // reading.
    m_ultimaLettura = UltimaLettura();
    m_ultimaLettura.percorso = p;
    m_dettaglioDanno.clear();
    m_notaStream.clear();
    // The size is checked before reading; the refusal is recorded as a completed reading with
    // esito rifiutato, so messaggioLettura takes its refusal branch.
    if (const InfoVoce voce = infoVoce(p, Collegamenti::Segui);
        voce.file() && std::uintmax_t(voce.dimensione) > dimensioneMassimaFile()) {
        // Larger than any file of this list: refused without reading it.
        rifiutaStream(motivoFileTroppoGrande());
        m_recordLetti = 0;
        m_ultimaLettura.lettura = LetturaFile::letto;
        m_ultimaLettura.esito = m_esitoStream;
        m_ultimaLettura.rifiuto = m_motivoRifiuto;
        impostaStatoFile(p, StatoFile::rifiutato);
        return 0;
    }
    int res = 0;
    m_ultimaLettura.lettura = leggiDalFile(p, m_ultimaLettura.motivo, res);
    switch (m_ultimaLettura.lettura) {
    case LetturaFile::assente:
        impostaStatoFile(p, StatoFile::integro);
        // leggiStreamNew with no stream empties the list and gives -1, and a missing file holds
        // nothing back.
        return leggiStreamNew(nullptr);
    case LetturaFile::illeggibile:
        // Nothing of it is known: the list stays empty, and the file stays
        // as it is at save.
        svuotaLista();
        // Clears any esito left by an earlier stream.
        m_esitoStream = EsitoStream::intero; // no stream was read
        m_recordLetti = 0;
        impostaStatoFile(p, StatoFile::illeggibile);
        return 0;
    case LetturaFile::letto: break;
    }
    m_ultimaLettura.esito = m_esitoStream;
    m_ultimaLettura.record = m_recordLetti;
    // The reason is kept only when this stream was refused, never from an earlier one.
    m_ultimaLettura.rifiuto = m_esitoStream == EsitoStream::rifiutato ? m_motivoRifiuto : std::string();
    m_ultimaLettura.dettaglio = m_dettaglioDanno;
    m_ultimaLettura.nota = m_notaStream;
    // A file read whole but changed on the way is kept aside as a damaged one.
    const bool cambiato = m_esitoStream == EsitoStream::intero && !m_notaStream.empty();
    // E.g. esito intero with a note set gives danneggiato, so the next save copies the file aside
    // before writing.
    impostaStatoFile(p, m_esitoStream == EsitoStream::rifiutato                  ? StatoFile::rifiutato
                        : m_esitoStream == EsitoStream::danneggiato || cambiato ? StatoFile::danneggiato
                                                                                 : StatoFile::integro);
    return res;
}

int ListaFile::leggiFileNew(const std::string &percorso)
{
    const std::string p = percorso.empty() ? percorsoFile() : percorso;
    const int res = leggiFileSenzaAvvisi(p);
    const std::string m = messaggioLettura(p);
    if (!m.empty())
        mostraTesto(m, titoloErrore(), MB_OK | MB_ICONHAND);
    return res;
}

LetturaFile ListaFile::leggiDalFile(const std::string &percorso, std::string &motivo, int &esito)
{
    // Never more than the largest file of the list, also when the file
    // grew since its size was checked.
    const std::uintmax_t massimo = std::min<std::uintmax_t>(dimensioneMassimaFile(), SIZE_MAX - 1);
    std::string dati;
    // The cap at SIZE_MAX - 1 keeps the cast to size_t exact; `esito` is set only when the content
    // was read, otherwise it keeps the caller's value.
    const LetturaFile l = leggiFileEsistente(percorso, dati, &motivo, std::size_t(massimo));
    if (l == LetturaFile::letto) {
        RecordReader r(dati);
        esito = leggiStreamNew(&r);
    }
    return l;
}

bool ListaFile::scriviNelSalvataggio(SalvataggioGruppo &salvataggio, const std::string &percorso)
{
    RecordWriter w;
    // A record that could not be written whole fails the save: nothing of
    // it is put in place.
    if (scriviStreamNew(&w) != 1 || !w.ok())
        return salvataggio.interrompi(percorso, "un testo non entra nel suo campo del file");
    return salvataggio.scrivi(percorso, w.data());
}

bool ListaFile::preparaSalvataggio(SalvataggioGruppo &salvataggio, const std::string &percorso)
{
    const std::string p = percorso.empty() ? percorsoFile() : percorso;
    // Nothing goes into the save, so the file stays as it is.
    if (fileDaConservare(p))
        return true;
    // A refused or damaged file is copied aside first, unless an identical copy already exists;
    // one that cannot be read now fails the whole save with the reason.
    if (statoFile(p) == StatoFile::danneggiato || statoFile(p) == StatoFile::rifiutato) {
        // The file as it is, beside it, before it is written over: what the
        // list could not take of it is not lost.
        std::string vecchio, motivo;
        switch (leggiFileEsistente(p, vecchio, &motivo)) {
        case LetturaFile::assente: break;
        case LetturaFile::letto:
            // Passing the content already read spares copiaUguale a second read of the file.
            if (copiaUguale(p, &vecchio).empty() && !salvataggio.scrivi(nomeCopiaDanneggiato(p), vecchio))
                return false;
            break;
        case LetturaFile::illeggibile: return salvataggio.interrompi(p, motivo);
        }
    }
    return scriviNelSalvataggio(salvataggio, p);
}

void ListaFile::salvataggioRiuscito(const std::string &percorso)
{
    const std::string p = percorso.empty() ? percorsoFile() : percorso;
    if (!fileDaConservare(p))
        impostaStatoFile(p, StatoFile::integro);
}

int ListaFile::scriviFileNew(const std::string &percorso)
{
    const std::string p = percorso.empty() ? percorsoFile() : percorso;
    // The group works in the file's folder: "/w/a.x" gives "/w/"; a path without '/' gives ""
    // since npos + 1 wraps to 0.
    SalvataggioGruppo salvataggio(p.substr(0, p.rfind('/') + 1));
    if (!preparaSalvataggio(salvataggio, p) || !salvataggio.conferma()) {
        // The file the group reports as failed is named when known, else the list's own path.
        msgErroreId(10317, salvataggio.fileFallito().empty() ? p : salvataggio.fileFallito());
        return 0;
    }
    // Only after conferma succeeded is the file the list's own again.
    salvataggioRiuscito(p);
    return 1;
}

bool ListaFile::conservaCopiaDanneggiata(SalvataggioGruppo &salvataggio, const std::string &percorso,
                                         std::size_t massimo)
{
    std::string vecchio, motivo;
    switch (leggiFileEsistente(percorso, vecchio, &motivo, massimo)) {
    case LetturaFile::assente: return true;
    case LetturaFile::letto:
        return !copiaUguale(percorso, &vecchio).empty() ||
               salvataggio.scrivi(nomeCopiaDanneggiato(percorso), vecchio);
    case LetturaFile::illeggibile: return salvataggio.interrompi(percorso, motivo);
    }
    // Reached only for a LetturaFile value outside the three cases.
    return false;
}
