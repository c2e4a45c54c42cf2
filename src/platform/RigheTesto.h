#pragma once
// Lines of text files. The program reads text files whose lines end in LF,
// CRLF or CR (whatever wrote them), and writes its text exports with CRLF,
// as the programs that read them expect.

#include <string>
#include <string_view>

// The line break of every text file the program writes.
inline constexpr std::string_view kFineRigaWindows = "\r\n";

// `testo` with every LF written as CRLF.
std::string conFineRigaWindows(std::string_view testo);

// The lines of a text one by one, each without its line break: LF, CRLF
// and CR each end a line. A text that ends with a line break has no empty
// line after it.
class RigheTesto
{
public:
    explicit RigheTesto(std::string_view testo) : m_testo(testo) {}

    // The next line; false once the text is over.
    bool prossima(std::string_view &riga);
    // The line break after the line last given: "\n", "\r\n" or "\r", or
    // empty for a last line that has none.
    std::string_view aCapo() const { return m_aCapo; }

private:
    std::string_view m_testo;
    std::size_t m_inizio = 0;
    std::string_view m_aCapo;
};
