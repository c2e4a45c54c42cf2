#include "base/SitoProduttore.h"

SitoProduttore &sitoProduttore()
{
    static SitoProduttore s;
    return s;
}
