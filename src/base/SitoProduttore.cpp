/*
 * Keeps the process's single maker-site settings value, which impostaSitoProduttore replaces
 * whole.
 */
#include "base/SitoProduttore.h"

namespace {
SitoProduttore g_sito;
} // namespace

const SitoProduttore &sitoProduttore() { return g_sito; }

void impostaSitoProduttore(SitoProduttore sito) { g_sito = std::move(sito); }
