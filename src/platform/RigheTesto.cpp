/*
 * Converts LF breaks to CRLF for text being written, and splits text being read into lines that
 * end in LF, CRLF or CR, keeping each line's break for aCapo().
 */
#include "platform/RigheTesto.h"

std::string conFineRigaWindows(std::string_view testo)
{
    std::string out;
    out.reserve(testo.size() + testo.size() / 16);
    for (char c : testo) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

bool RigheTesto::prossima(std::string_view &riga)
{
    if (m_inizio >= m_testo.size())
        return false;
    std::size_t fine = m_testo.find_first_of("\r\n", m_inizio);
    if (fine == std::string_view::npos)
        fine = m_testo.size();
    riga = m_testo.substr(m_inizio, fine - m_inizio);
    std::size_t dopo = fine;
    if (dopo < m_testo.size())
        dopo += m_testo.compare(dopo, 2, "\r\n") == 0 ? 2 : 1;
    m_aCapo = m_testo.substr(fine, dopo - fine);
    m_inizio = dopo;
    return true;
}
