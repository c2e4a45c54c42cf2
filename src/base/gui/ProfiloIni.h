#pragma once
// The INI files of the program ("fulcra.ini", "fulcra2.ini") read and
// written leniently: a missing file,
// section or key gives the caller's default, an integer is the leading
// whole number of the value (0 when there is none), and nothing is
// reported. The files are kept by QSettings in INI format.

#include <string>

class ProfiloIni
{
public:
    // `percorso` is the whole path of the file.
    explicit ProfiloIni(std::string percorso);
    // The file `nome` in the user's configuration folder.
    static ProfiloIni configurazione(const std::string &nome);

    const std::string &percorso() const { return m_percorso; }

    int leggiIntero(const std::string &sezione, const std::string &chiave, int predefinito) const;
    std::string leggiTesto(const std::string &sezione, const std::string &chiave,
                           const std::string &predefinito) const;
    // True when the file was written.
    bool scriviIntero(const std::string &sezione, const std::string &chiave, int valore);
    bool scriviTesto(const std::string &sezione, const std::string &chiave, const std::string &valore);

private:
    std::string m_percorso;
};
