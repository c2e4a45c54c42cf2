/*
 * Reads and writes the two path records of the program folder through RecordReader and
 * RecordWriter, with each read capped at 64 KiB and each write going through scriviFileSicuro.
 * "Prec_nom.cm2" puts a 32-bit zero before its path field, while "nome_dir_open.cm2" holds the
 * field alone.
 */
#include "jobs/FileUltimoLavoro.h"

#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "platform/RecordCodec.h"
#include "platform/SaveFile.h"

int leggiPrecNom(const std::string &cartellaProgramma, std::string &percorso)
{
    std::string dati;
    if (readWholeFile(cartellaProgramma + "Prec_nom.cm2", dati, nullptr, 1 << 16)) {
        RecordReader r(dati);
        // These are the four bytes that scriviPrecNom writes as 0; they are skipped unread.
        r.skip(4); // no value
        std::string letto = r.text(kCampoPercorso);
        // The path is taken only when the reader is still ok after the field; otherwise the
        // untitled name of message 10574 is returned.
        if (r.ok()) {
            percorso = std::move(letto);
            return 1;
        }
    }
    percorso = testoStringa(10574);
    return 0;
}

bool scriviPrecNom(const std::string &cartellaProgramma, const std::string &percorso)
{
    RecordWriter w;
    w.int32(0);
    // A path too long for the field ends the write before any file is touched.
    if (!w.text(percorso, kCampoPercorso))
        return false;
    return scriviFileSicuro(cartellaProgramma + "Prec_nom.cm2", w.data());
}

std::string leggiDirOpen(const std::string &cartellaProgramma)
{
    std::string dati;
    if (!readWholeFile(cartellaProgramma + "nome_dir_open.cm2", dati, nullptr, 1 << 16))
        return {};
    RecordReader r(dati);
    std::string cartella = r.text(kCampoPercorso);
    if (!r.ok() || cartella.empty() || !esisteDir(cartella))
        return {};
    return cartella;
}

bool scriviDirOpen(const std::string &cartellaProgramma, const std::string &cartella)
{
    RecordWriter w;
    if (!w.text(cartella, kCampoPercorso))
        return false;
    return scriviFileSicuro(cartellaProgramma + "nome_dir_open.cm2", w.data());
}
