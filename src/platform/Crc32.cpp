#include "platform/Crc32.h"

#include <zlib.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define FULCRA_CRC_PCLMUL 1
#include <immintrin.h>
#endif

namespace {

// zlib's, over a piece of any length.
std::uint32_t crcZlib(std::uint32_t crc, const unsigned char *p, std::size_t n)
{
    return std::uint32_t(crc32_z(crc, p, n));
}

#ifdef FULCRA_CRC_PCLMUL

// Folding by carry-less multiplication (Gopal et al., "Fast CRC Computation
// for Generic Polynomials Using PCLMULQDQ", Intel 2009), for the reflected
// polynomial. Folding 128 bits across a distance of D bits takes the
// constants x^(D+32) and x^(D-32) mod P(x), bit-reflected and shifted left
// by one: D = 2048 (kL1, kL2: four 512-bit registers), 512 (kK1, kK2: four
// 128-bit ones), 128 (kK3, kK4); then 64 and 32 bits (kK5) and Barrett's
// reduction by P' and mu.
constexpr long long kL1 = 0x11542778a, kL2 = 0x1322d1430;
constexpr long long kK1 = 0x154442bd4, kK2 = 0x1c6e41596;
constexpr long long kK3 = 0x1751997d0, kK4 = 0x0ccaa009e;
constexpr long long kK5 = 0x163cd6124;
constexpr long long kP = 0x1db710641, kMu = 0x1f7011641;

#define FULCRA_PCLMUL __attribute__((target("pclmul,sse4.1")))
#define FULCRA_VPCLMUL __attribute__((target("avx512f,vpclmulqdq,pclmul,sse4.1")))

FULCRA_PCLMUL inline __m128i piega(__m128i x, __m128i k, __m128i dati)
{
    const __m128i basso = _mm_clmulepi64_si128(x, k, 0x00);
    const __m128i alto = _mm_clmulepi64_si128(x, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(basso, alto), dati);
}

FULCRA_PCLMUL inline __m128i carica(const unsigned char *p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
}

// Four 128-bit registers (64 consecutive bytes) folded into one, then the
// rest (a multiple of 16 bytes), then reduced to the 32 bits of the CRC.
FULCRA_PCLMUL inline std::uint32_t concludi(__m128i x1, __m128i x2, __m128i x3, __m128i x4, const unsigned char *p,
                                            std::size_t n)
{
    const __m128i k34 = _mm_set_epi64x(kK4, kK3);
    x1 = piega(x1, k34, x2);
    x1 = piega(x1, k34, x3);
    x1 = piega(x1, k34, x4);
    for (; n >= 16; p += 16, n -= 16)
        x1 = piega(x1, k34, carica(p));
    // 128 bits to 64 (adding 32 zero bits), then to 32 + 32.
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(k34, x1, 0x01));
    const __m128i maschera = _mm_set_epi32(0, 0, 0, -1);
    const __m128i alti = _mm_srli_si128(x1, 4);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, maschera), _mm_set_epi64x(0, kK5), 0x00), alti);
    // Barrett's reduction, 64 bits to 32.
    const __m128i pmu = _mm_set_epi64x(kMu, kP);
    __m128i t = _mm_and_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, maschera), pmu, 0x10), maschera);
    t = _mm_clmulepi64_si128(t, pmu, 0x00);
    return std::uint32_t(_mm_extract_epi32(_mm_xor_si128(t, x1), 1));
}

// The register state of the CRC (not inverted) after `n` bytes, n >= 64 and
// a multiple of 16.
FULCRA_PCLMUL std::uint32_t piegaPclmul(std::uint32_t stato, const unsigned char *p, std::size_t n)
{
    __m128i x1 = _mm_xor_si128(carica(p), _mm_cvtsi32_si128(int(stato)));
    __m128i x2 = carica(p + 16), x3 = carica(p + 32), x4 = carica(p + 48);
    p += 64;
    n -= 64;
    const __m128i k12 = _mm_set_epi64x(kK2, kK1);
    while (n >= 64) {
        x1 = piega(x1, k12, carica(p));
        x2 = piega(x2, k12, carica(p + 16));
        x3 = piega(x3, k12, carica(p + 32));
        x4 = piega(x4, k12, carica(p + 48));
        p += 64;
        n -= 64;
    }
    return concludi(x1, x2, x3, x4, p, n);
}

FULCRA_VPCLMUL inline __m512i piega512(__m512i x, __m512i k, __m512i dati)
{
    // The two products and the data, exclusive-or'ed in one instruction.
    return _mm512_ternarylogic_epi64(_mm512_clmulepi64_epi128(x, k, 0x00), _mm512_clmulepi64_epi128(x, k, 0x11),
                                     dati, 0x96);
}

// The same with four registers of 512 bits (256 bytes a turn), n >= 256 and
// a multiple of 16.
FULCRA_VPCLMUL std::uint32_t piegaVpclmul(std::uint32_t stato, const unsigned char *p, std::size_t n)
{
    __m512i z1 = _mm512_xor_si512(_mm512_loadu_si512(p), _mm512_zextsi128_si512(_mm_cvtsi32_si128(int(stato))));
    __m512i z2 = _mm512_loadu_si512(p + 64), z3 = _mm512_loadu_si512(p + 128), z4 = _mm512_loadu_si512(p + 192);
    p += 256;
    n -= 256;
    const __m512i kl = _mm512_set_epi64(kL2, kL1, kL2, kL1, kL2, kL1, kL2, kL1);
    while (n >= 256) {
        z1 = piega512(z1, kl, _mm512_loadu_si512(p));
        z2 = piega512(z2, kl, _mm512_loadu_si512(p + 64));
        z3 = piega512(z3, kl, _mm512_loadu_si512(p + 128));
        z4 = piega512(z4, kl, _mm512_loadu_si512(p + 192));
        p += 256;
        n -= 256;
    }
    const __m512i k12 = _mm512_set_epi64(kK2, kK1, kK2, kK1, kK2, kK1, kK2, kK1);
    z1 = piega512(z1, k12, z2);
    z1 = piega512(z1, k12, z3);
    z1 = piega512(z1, k12, z4);
    alignas(64) __m128i corsie[4];
    _mm512_store_si512(corsie, z1);
    return concludi(corsie[0], corsie[1], corsie[2], corsie[3], p, n);
}

enum class Via { zlib, pclmul, vpclmul };

Via cercaVia()
{
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("pclmul") || !__builtin_cpu_supports("sse4.1"))
        return Via::zlib;
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("vpclmulqdq"))
        return Via::vpclmul;
    return Via::pclmul;
}

Via via()
{
    static const Via v = cercaVia();
    return v;
}

#endif

} // namespace

bool crc32Veloce()
{
#ifdef FULCRA_CRC_PCLMUL
    return via() != Via::zlib;
#else
    return false;
#endif
}

std::uint32_t aggiornaCrc32(std::uint32_t crc, const void *dati, std::size_t n)
{
    const auto *p = static_cast<const unsigned char *>(dati);
#ifdef FULCRA_CRC_PCLMUL
    // Short pieces are not worth the set-up of the folding.
    if (n >= 256) {
        const Via v = via();
        const std::size_t blocchi = n & ~std::size_t(15);
        if (v == Via::vpclmul && n >= 1024)
            crc = ~piegaVpclmul(~crc, p, blocchi);
        else if (v != Via::zlib)
            crc = ~piegaPclmul(~crc, p, blocchi);
        if (v != Via::zlib) {
            p += blocchi;
            n -= blocchi;
        }
    }
#endif
    return crcZlib(crc, p, n);
}
