/*
 * Writes a file's new content into a temporary file beside it, which mkstemp names
 * "<path>.tmpXXXXXX". prepare() flushes and closes that file. Then commit() renames it over the
 * target, or release() hands its name to the caller. write() and prepare() call open(), so the
 * file is opened only when first needed. The first failure's message is kept, and every later step
 * then fails. discard(), which the destructor runs, closes and unlinks any temporary file still
 * held.
 */
#include "platform/SaveFile.h"

#include "platform/FileSistema.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

SaveFile::SaveFile(std::string path) : m_path(std::move(path)) {}

SaveFile::~SaveFile() { discard(); }

void SaveFile::fail(const std::string &what)
{
    // Only the first failure's reason is kept, and errno must still hold that failure's code when
    // this runs.
    if (!m_failed)
        m_error = what + ": " + std::strerror(errno);
    m_failed = true;
}

bool SaveFile::open()
{
    if (m_file)
        return true;
    if (m_failed)
        return false;
    std::string tmpl = m_path + ".tmpXXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        fail("cannot create a temporary file beside " + m_path);
        return false;
    }
    m_tempPath = tmpl;
    // mkstemp makes the file private; give it the mode a plain new file
    // would have, or the mode of the file it replaces.
    struct stat st;
    mode_t mode;
    if (::stat(m_path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        // The umask can only be read by setting it, so it is set back at once.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    m_file = ::fdopen(fd, "wb");
    if (!m_file) {
        fail("cannot open " + m_tempPath);
        ::close(fd);
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
        return false;
    }
    return true;
}

bool SaveFile::write(std::string_view bytes)
{
    if (!open())
        return false;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) {
        fail("cannot write " + m_path);
        return false;
    }
    return true;
}

bool SaveFile::prepare()
{
    // No open file but a temporary name means prepare() already succeeded, so commit() after
    // prepare() just returns true here.
    if (!m_file && !m_tempPath.empty() && !m_failed)
        return true; // prepared already
    if (!open())
        return false;
    if (!m_failed && std::fflush(m_file) != 0)
        fail("cannot write " + m_path);
    // An EINVAL from fsync is ignored: the file then does not support syncing.
    if (!m_failed && ::fsync(::fileno(m_file)) != 0 && errno != EINVAL)
        fail("cannot flush " + m_path);
    if (std::fclose(m_file) != 0 && !m_failed)
        fail("cannot close " + m_path);
    m_file = nullptr;
    if (m_failed) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
        return false;
    }
    return true;
}

std::string SaveFile::release()
{
    std::string t;
    // Only a prepared, closed temporary file is handed over; after that this object no longer
    // unlinks it.
    if (!m_file)
        t.swap(m_tempPath);
    return t;
}

bool SaveFile::commit()
{
    if (!prepare())
        return false;
    if (std::rename(m_tempPath.c_str(), m_path.c_str()) != 0) {
        fail("cannot replace " + m_path);
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
        return false;
    }
    m_tempPath.clear();
    modificaFatta(m_path);
    // The rename is on the disk only once its folder is: a flush that the
    // system refuses fails the commit, with the new content in place.
    const auto barra = m_path.rfind('/');
    // A path without a slash lies in the current folder.
    const std::string cartella = barra == std::string::npos ? std::string(".") : m_path.substr(0, barra + 1);
    if (!sincronizzaCartella(cartella)) {
        fail("cannot flush the folder of " + m_path);
        return false;
    }
    return true;
}

void SaveFile::discard()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

bool scriviFileSicuro(const std::string &path, std::string_view bytes, std::string *error)
{
    SaveFile f(path);
    const bool ok = f.write(bytes) && f.commit();
    if (!ok && error)
        *error = f.errorString();
    return ok;
}
