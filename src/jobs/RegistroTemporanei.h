#pragma once
// What the program writes outside job folders while a command runs, noted
// in the program folder (the file "temporanei_in_corso") for as long as it
// is being written, so that the next start settles what a copy that ended
// half-way left there:
//  - File: the temporary file of an archive being written
//    ("<archive>.tmpXXXXXX"), and the one libzip makes beside it
//    ("<archive>.tmpXXXXXX.XXXXXX"): removed;
//  - Cantiere: the work folder a Save as builds a folder beside
//    ("<name>.lav.salvaconnomeXXXXXX"), noted before that folder is made:
//    what it left there is finished when complete and the work folder is
//    missing, else removed, as the job's opening does
//    (recuperaCartelleCantiere);
//  - Eliminazione: the document of a job being deleted: when the document
//    has gone, the rest of its work folder goes.
// One copy of the program runs per program folder, so at start no copy is
// writing what is noted; folders that a copy holds (its lock) are left
// alone all the same. Only what is noted is touched (beside a work folder,
// only what a Save as of that job makes), never files that merely look
// like it elsewhere. A note that cannot be written does not stop the
// command: the opening of the job still clears what is beside its work
// folder.

#include <string>

class NotaTemporaneo
{
public:
    enum class Tipo { File, Cantiere, Eliminazione };

    NotaTemporaneo() = default;
    // Notes `percorso` in the registry of the program folder.
    NotaTemporaneo(const std::string &cartellaProgramma, Tipo tipo, const std::string &percorso);
    ~NotaTemporaneo(); // the note goes
    NotaTemporaneo(NotaTemporaneo &&altra) noexcept;
    NotaTemporaneo &operator=(NotaTemporaneo &&altra) noexcept;
    NotaTemporaneo(const NotaTemporaneo &) = delete;
    NotaTemporaneo &operator=(const NotaTemporaneo &) = delete;

    // Takes the note off the registry (what it named is finished or gone).
    void togli();
    // Leaves the note for the next start (what it names could not be
    // settled now).
    void lascia() { m_riga.clear(); }

private:
    std::string m_cartellaProgramma;
    std::string m_riga; // the registry's line; empty when none
};

// The registry's file name in the program folder.
inline constexpr const char *kRegistroTemporanei = "temporanei_in_corso";

// At start: settles everything noted (see above), then empties the
// registry. Notes of folders that a copy of the program holds stay.
void sistemaTemporaneiAnnotati(const std::string &cartellaProgramma);
