#pragma once
// A temporary folder removed with everything in it at the end of a test.

#include <filesystem>
#include <string>
#include <string_view>

class CartellaTemporanea
{
public:
    CartellaTemporanea();
    ~CartellaTemporanea();
    CartellaTemporanea(const CartellaTemporanea &) = delete;
    CartellaTemporanea &operator=(const CartellaTemporanea &) = delete;

    // The folder, ending in "/".
    const std::string &path() const { return m_path; }
    std::string file(std::string_view name) const { return m_path + std::string(name); }

private:
    std::string m_path;
};

// Small file helpers for tests.
void scriviFile(const std::string &path, std::string_view bytes);
std::string leggiFile(const std::string &path);
bool esisteFile(const std::string &path);
