#pragma once
// The file commands of the load-type archive manager, without widgets:
// export the selected load types into another archive file, import load
// types from one through a second manager, open one in place of the job's
// load types, save the job's load types as a file or as the default
// library "LibDefault.tcd" of the library folder.
//
// Archive files are streams of load-type records, as "dati.tcd". Every
// command takes a file only when it holds whole load-type records, each
// with its kind, classes and factors in their ranges (the factors by the
// rule of every reader of load types, the job's own file included; a file
// of another kind read as load types gives kinds and factors no one
// typed), and when it is no larger than any archive the program writes (a
// larger one is not read at all): one that cannot be read, or holds
// anything else, is reported by name, with the reason, and left alone. So
// export and import never write back a file that they could not read
// whole, and Open never replaces the job's load types with garbage. The
// import's second manager closed with Cancel writes nothing; the default
// library is replaced only after a question.

#include <functional>
#include <string>
#include <vector>

class ComandiArchivio;
class GestElemBase2;
class GestElemArcBaseNew;

class FileArchivio
{
public:
    // The import's second manager on the list read from `percorso`: its
    // modal result (1 for "&Importa"), and in `nomi` the names of the rows
    // selected in it when it closed, in grid order.
    using SecondoGestore =
        std::function<int(GestElemArcBaseNew &sorgente, const std::string &percorso, std::vector<std::string> &nomi)>;

    FileArchivio(ComandiArchivio &comandi, SecondoGestore secondoGestore = {});

    // Each returns true when the archive changed (the grid is filled again).
    // `righe`: the grid rows that hold a selected cell, in grid order.
    bool esporta(const std::vector<int> &righe);
    bool importa();
    bool apri();
    // Neither touches the job's modified mark; true when written.
    bool salvaConNome();
    // Asks first: every new job takes its load types from that file.
    bool salvaPredefinito();

    // "File <title> (*.tcd)|*.tcd" (11359).
    std::string filtro() const;

    // Reads an archive file whole into `lista` (emptied first). False, with
    // the reason in `errore`, when the file cannot be read or holds bytes
    // that are not whole records the list takes (load types with values in
    // their ranges); `lista` is then left empty.
    static bool leggiArchivioIntero(GestElemBase2 &lista, const std::string &percorso, std::string &errore);

private:
    // Asks for an archive file and reads it whole into `lista` (export
    // and import, `comando` naming the command in an internal error).
    // False when the choice is cancelled, the archive is of another kind,
    // or the file cannot be read whole (an error box says why).
    bool scegliArchivioIntero(const char *comando, GestElemBase2 &lista, std::string &percorso);
    // Copies the elements named `nomi` of `da` into `a`; a name `a` already
    // holds gets warning 10417 and a new name, or is skipped. A new element
    // takes an ID that `a`'s file carries; when `a` holds as many elements
    // as its file can (none is free), error 20757 says which one was not
    // copied.
    void copiaElementi(GestElemBase2 &da, GestElemBase2 &a, const std::vector<std::string> &nomi);

    ComandiArchivio &m_comandi;
    SecondoGestore m_secondoGestore;
};
