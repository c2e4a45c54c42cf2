#pragma once
// Safe replacement of a file: the new content goes to a temporary file
// beside the target, which is flushed and renamed over the target only when
// everything was written. A failure at any step leaves the old file as it
// was and is reported through commit() and errorString(). After the rename
// the folder is flushed; a flush that fails makes commit() return false
// with the new content already in place.

#include <cstdio>
#include <string>
#include <string_view>

class SaveFile
{
public:
    explicit SaveFile(std::string path);
    ~SaveFile(); // discards the temporary file unless committed
    SaveFile(const SaveFile &) = delete;
    SaveFile &operator=(const SaveFile &) = delete;

    const std::string &path() const { return m_path; }
    bool open();
    bool write(std::string_view bytes);
    // Writes out, flushes and closes the temporary file without putting it
    // in place (for a group of files that are put in place together, see
    // SalvataggioGruppo); commit() does this and then the rename.
    bool prepare();
    // Hands the prepared temporary file over to the caller: it is no longer
    // discarded by this object.
    std::string release();
    bool commit();
    void discard();
    const std::string &errorString() const { return m_error; }

private:
    void fail(const std::string &what);

    std::string m_path;
    std::string m_tempPath;
    std::FILE *m_file = nullptr;
    bool m_failed = false;
    std::string m_error;
};

// Writes `bytes` into `path` through a SaveFile.
bool scriviFileSicuro(const std::string &path, std::string_view bytes, std::string *error = nullptr);
