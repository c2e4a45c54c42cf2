#pragma once
// What the model, the generator, the editors and the report read of the
// open job: the job parameters, the program options, the folders of the
// program and of the job, and the dirty marker. The open job (ProgGen)
// owns one; tests build one on a temporary folder.

#include "base/OpzioniProgramma.h"

#include <cstdint>
#include <string>
#include <string_view>

// Building codes.
enum Normativa : std::int32_t { DM96 = 0, NTC2005 = 1, NTC2008 = 2, NTC2018 = 3 };
// Methods.
enum Metodo : std::int32_t { TENSIONI_AMMISSIBILI = 0, STATI_LIMITE = 1 };

// The parameters stored with the job.
struct ParametriLavoro
{
    std::int32_t normativa = NTC2018;
    // 0 D.M. 1996; 1 D.M. 1996 with Ordinanza 3274, or NTC 2005; 2 NTC 2008; 7 NTC 2018.
    std::int32_t formulaSismica = 7;
    std::int32_t metodo = STATI_LIMITE;
    double gammaSismicoDM96 = 1.5;
    double gammaSismicoOrd = 1.0;
    std::uint8_t opzioneAnnullaVariabili = 1;
    std::uint8_t opzioneOmettiFavorevoli = 0;
    std::uint8_t opzioneG1G2Insieme = 0;

    // A new job takes the current code and method; the seismic gammas and
    // the three generation options stay those of the job open before it.
    void valoriNuovoLavoro()
    {
        normativa = NTC2018;
        formulaSismica = 7;
        metodo = STATI_LIMITE;
    }
};

class ContestoLavoro
{
public:
    virtual ~ContestoLavoro() = default;

    const ParametriLavoro &parametri() const { return m_parametri; }
    void impostaParametri(const ParametriLavoro &parametri) { m_parametri = parametri; }
    // Program options (configuration file); the generator reads
    // opzioni().coeffTorsione and opzioni().limiteCombinazioni.
    const OpzioniProgramma &opzioni() const { return m_opzioni; }
    void impostaOpzioni(const OpzioniProgramma &opzioni) { m_opzioni = opzioni; }
    static constexpr std::int32_t kLimiteMinimo = 100;
    static constexpr std::int32_t kLimiteMassimo = 1000000;

    // Folders, each ending in "/" (a setter adds it); empty while not set.
    const std::string &cartellaProgramma() const { return m_cartellaProgramma; }
    const std::string &cartellaLavoro() const { return m_cartellaLavoro; }
    const std::string &cartellaLibreria() const { return m_cartellaLibreria; }
    void impostaCartellaProgramma(std::string_view cartella);
    void impostaCartellaLavoro(std::string_view cartella);
    void impostaCartellaLibreria(std::string_view cartella);
    // Name of the open job (the document's base name); "Senzanome" (string
    // 10574) for the untitled job.
    const std::string &nomeLavoro() const { return m_nomeLavoro; }
    void impostaNomeLavoro(std::string_view nome) { m_nomeLavoro = nome; }
    // True for the untitled job: its name in any letter case.
    bool lavoroSenzaNome() const;

    std::int32_t getNormativa() const { return m_parametri.normativa; }
    std::int32_t getFormulaSismica() const { return m_parametri.formulaSismica; }
    std::int32_t getMetodo() const { return m_parametri.metodo; }

    // The unsaved-changes state: an in-memory flag and the marker file
    // "isdirty.cm2" in the work folder, which outlives the program. A marker
    // that cannot be created is reported once; the flag still holds.
    void setDirty();
    bool isDirty();
    void clearDirty();
    bool modificato() const { return m_modificato; }
    std::string fileMarcatore() const;
    // Called each time the unsaved-changes state turns (the main window
    // marks its title).
    virtual void modificatoCambiato(bool /*modificato*/) {}

    // "<work folder><name>" when n < 0, else "<work folder><name><n>".
    std::string nomeFileLavoro(std::string_view nome, int n) const;

private:
    void impostaModificato(bool modificato);

    ParametriLavoro m_parametri;
    OpzioniProgramma m_opzioni;
    std::string m_cartellaProgramma;
    std::string m_cartellaLavoro;
    std::string m_cartellaLibreria;
    std::string m_nomeLavoro;

    bool m_modificato = false;
    bool m_marcatoreSegnalato = false;
};
