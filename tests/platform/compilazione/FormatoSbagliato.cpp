// Calls of formatta, of the message boxes and of the report's lines whose
// format does not fit the arguments: none of them may build.
// FormatoInCompilazione.cmake compiles this file once per CASO; CASO 0 holds
// calls that fit and must build.
#include "base/Messaggi.h"
#include "platform/Formato.h"
#include "report/FileRtf.h"

#include <string>

std::string prova(FileRtf &rtf)
{
#if CASO == 0
    msgErrore("Impossibile aprire il file %s", "a");
    rtf.scriviRiga(1, "%d) %s", 1, "b");
    return formatta("%s: %d di %.*f", "a", 1, 2, 3.0);
#elif CASO == 1
    return formatta("%d", "testo");
#elif CASO == 2
    return formatta("%s", 3);
#elif CASO == 3
    return formatta("%d %d", 1);
#elif CASO == 4
    return formatta("%d", 1, 2);
#elif CASO == 5
    return formatta("%d", 2.5);
#elif CASO == 6
    return formatta("%.*f", 1.0, 2);
#elif CASO == 7
    return formatta("%q", 1);
#elif CASO == 8
    msgErrore("Impossibile aprire il file %s", 3);
    return {};
#elif CASO == 9
    rtf.scriviRiga(1, "%d) %s", 1);
    return {};
#endif
}
