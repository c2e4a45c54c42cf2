/*
 * Creates a uniquely named folder under the system temporary directory and, on destruction,
 * removes it recursively after first restoring owner permissions on its subfolders. Free helpers
 * write, read and test for files by path.
 */
#include "support/CartellaTemporanea.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

CartellaTemporanea::CartellaTemporanea()
{
    // mkdtemp replaces the six X characters in place, so the template must be a writable buffer;
    // the trailing slash added below lets file() append names directly.
    std::string tmpl = (std::filesystem::temp_directory_path() / "fulcra-test-XXXXXX").string();
    if (!::mkdtemp(tmpl.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = tmpl + "/";
}

CartellaTemporanea::~CartellaTemporanea()
{
    // Every filesystem call takes ec so the destructor never throws; an error just ends the walk
    // or leaves files behind.
    std::error_code ec;
    // Tests may leave read-only folders behind; make them writable first.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec) && !it->is_symlink(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    }
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

void scriviFile(const std::string &path, std::string_view bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string leggiFile(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool esisteFile(const std::string &path)
{
    struct stat st;
    // lstat rather than stat, so a dangling symbolic link still counts as existing.
    return ::lstat(path.c_str(), &st) == 0;
}
