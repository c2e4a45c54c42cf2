// Calls of formatta whose format does not fit the arguments: none of them
// may build. FormatoInCompilazione.cmake compiles this file once per CASO;
// CASO 0 is a call that fits and must build.
#include "platform/Formato.h"

#include <string>

std::string prova()
{
#if CASO == 0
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
#endif
}
