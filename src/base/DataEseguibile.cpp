#include "base/DataEseguibile.h"

#include <ctime>
#include <sys/stat.h>

bool dataFileEseguibile(int &giorno, int &mese, int &anno)
{
    giorno = mese = anno = 0;
    struct stat st;
    if (::stat("/proc/self/exe", &st) != 0)
        return false;
    std::tm t{};
    const std::time_t quando = st.st_mtime;
    if (!::localtime_r(&quando, &t))
        return false;
    giorno = t.tm_mday;
    mese = t.tm_mon + 1;
    anno = t.tm_year + 1900;
    return true;
}
