#pragma once
// A set of files of one folder replaced together or not at all (a job's
// files at a save).
//
// scrivi() writes each new content at once into a temporary file beside its
// target ("<target>.tmpXXXXXX"), flushed to the disk; nothing is put in
// place yet. conferma() puts them all in place only when every one was
// written:
//  1. the journal "salvataggio_in_corso" is written in the folder (itself
//     safely: whole, flushed, then renamed into place), naming each
//     temporary file, its target, and the size and CRC-32 of the content;
//  2. each temporary file is renamed over its target;
//  3. the journal is removed.
// A failure before step 1 (a full disk, a target that is a folder, a folder
// that cannot be written) removes every temporary file and leaves every old
// file as it was.
//
// Dying between two renames: the journal is still there and every file it
// names was written whole before it, so the next completion on the folder
// (the job's next opening, or the start of the next save in that folder)
// finishes the renames: the folder holds the whole new set, never half of
// it. Rolling forward rather than back needs no copy of the old files. A
// temporary file that is gone counts as put in place only when the file in
// its target's place has the size and CRC the journal gives; a temporary
// file is put in place only when it has them. The completion renames only
// onto the names its caller admits (the files a save writes), never onto
// the job's lock or any other file. A rename that fails by itself after
// step 1 (an I/O error) stops there, is reported, and leaves the journal for
// the same completion.
//
// A group of one file needs no journal: its one rename is atomic. Every
// group first finishes a save of its folder that was cut short. The folder
// is flushed before the first rename and after the last: a flush that fails
// before replaces nothing, one that fails after makes conferma() return
// false with nonConfermato().

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class SalvataggioGruppo
{
public:
    static constexpr const char *kGiornale = "salvataggio_in_corso";

    // May a journal put a file onto this name of the folder?
    using NomeAmmesso = std::function<bool(const std::string &nome)>;

    // `ammesso`: the names beside the group's own files that a journal left
    // in the folder may put files onto (none when not given).
    explicit SalvataggioGruppo(std::string cartella, NomeAmmesso ammesso = {});
    ~SalvataggioGruppo(); // removes the temporary files unless confirmed
    SalvataggioGruppo(const SalvataggioGruppo &) = delete;
    SalvataggioGruppo &operator=(const SalvataggioGruppo &) = delete;

    const std::string &cartella() const { return m_cartella; }

    // Writes the new content of `percorso` (a file of the group's folder)
    // beside it. False when it could not be written: the group has failed,
    // every later scrivi() and conferma() fail too.
    bool scrivi(const std::string &percorso, std::string_view byte);
    // The same with the content given piece by piece: `contenuto` hands
    // each piece in order to the function it gets (false from it: stop, the
    // group has failed) and returns false when it could not make them all.
    using Pezzo = std::function<bool(std::string_view pezzo)>;
    bool scriviAPezzi(const std::string &percorso, const std::function<bool(const Pezzo &)> &contenuto);
    // Puts every file written in place (see above). False on a failure,
    // with no old file replaced unless the journal was already written.
    bool conferma();
    // Removes every temporary file; the group is empty again.
    void annulla();
    // Fails the group from outside (a file that its content depends on could
    // not be read): false, with that file and the reason.
    bool interrompi(const std::string &percorso, const std::string &perche) { return fallisci(percorso, perche); }

    bool fallito() const { return m_fallito; }
    // conferma() put every file in place, but the flush of the folder
    // failed: the system did not confirm that the renames reached the disk.
    bool nonConfermato() const { return m_nonConfermato; }
    // The file that could not be written or put in place, and why.
    const std::string &fileFallito() const { return m_fileFallito; }
    const std::string &errore() const { return m_errore; }

    // Finishes a save of the folder that was cut short after its journal
    // was written (nothing to do without a journal), all or nothing: false,
    // with the reason and nothing renamed, when the journal cannot be read,
    // is not a whole one of this program, names a target that `ammesso`
    // refuses, or names a file that is neither its temporary nor already in
    // place; false too when a rename fails.
    static bool completaInterrotto(const std::string &cartella, const NomeAmmesso &ammesso,
                                   std::string *errore = nullptr);

    // What the opening of the folder's job made of a save cut short.
    struct Ripresa
    {
        enum class Esito {
            nessuna,    // no journal
            completata, // every file of the save is in place
            parziale,   // put in place what could be; `file` are not the save's
            danneggiata, // the journal is damaged: nothing renamed, journal set aside
            bloccata,   // a rename failed: the journal stays for the next time
        };
        Esito esito = Esito::nessuna;
        // parziale: the files that are not those the save wrote (their
        // temporary file is gone or damaged). danneggiata, bloccata: the files
        // that are, or may be, those of the save cut short.
        std::vector<std::string> file;
        // danneggiata: the journal did not name every file of the save.
        bool elencoIncompleto = false;
        // danneggiata: where the journal was set aside (empty: it stayed).
        std::string giornaleConservato;
        // bloccata: the file that could not be put in place.
        std::string fileBloccato;
        std::string errore; // the reason, for the log
    };
    // The opening's completion: never stops the opening. Puts in place every
    // file of the journal that is whole and admitted, tells what is not; a
    // damaged journal renames nothing and is set aside as
    // "salvataggio_in_corso.danneggiato".
    static Ripresa riprendiInterrotto(const std::string &cartella, const NomeAmmesso &ammesso);
    // Removes the temporary files that a save cut short before its journal
    // left beside the files named (names within the folder).
    static void rimuoviTemporanei(const std::string &cartella, const std::vector<std::string> &nomi);

private:
    struct Voce
    {
        std::string destinazione;
        std::string temporaneo;
        std::uint64_t dimensione = 0;
        std::uint32_t crc = 0;
    };
    bool fallisci(const std::string &percorso, const std::string &perche);

    std::string m_cartella;
    NomeAmmesso m_ammesso;
    std::vector<Voce> m_voci;
    bool m_fallito = false;
    bool m_nonConfermato = false;
    std::string m_fileFallito;
    std::string m_errore;
};
