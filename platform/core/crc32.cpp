// The resource libraries' checksum: zlib's CRC-32, and for long runs the same
// checksum folded sixteen bytes at a time with the processor's carry-less
// multiplication where it has one. An editor checks a library of about
// 280 KB at every start; zlib's byte tables take about four instructions a
// byte for it, the folding a tenth of that.
#include "platform/core/resourcelib.h"

#include <algorithm>
#include <zlib.h>

#if defined(__x86_64__)
#include <immintrin.h>
#define VLM_CRC_FOLDING 1
#endif

namespace vlm {

namespace {

// zlib's, in pieces its length type holds.
std::uint32_t TableCrc32(const unsigned char* p, std::size_t size, std::uint32_t crc)
{
    while (size > 0) {
        const uInt n = uInt(std::min<std::size_t>(size, 1u << 30));
        crc = std::uint32_t(::crc32(uLong(crc), p, n));
        p += n;
        size -= n;
    }
    return crc;
}

#ifdef VLM_CRC_FOLDING

// Bytes taken per round of the four-lane fold, and by one lane.
constexpr std::size_t kLaneBytes = 16;
constexpr std::size_t kLanes = 4;
constexpr std::size_t kRoundBytes = kLanes * kLaneBytes;

// The folding constants of the reflected IEEE polynomial (x^n mod P for the
// distances folded over, bit-reflected), and the polynomial and its Barrett
// quotient for the final reduction from 64 to 32 bits.
alignas(16) constexpr std::uint64_t kFoldRound[2] = {0x0154442bd4, 0x01c6e41596};
alignas(16) constexpr std::uint64_t kFoldLane[2] = {0x01751997d0, 0x00ccaa009e};
alignas(16) constexpr std::uint64_t kFoldWord[2] = {0x0163cd6124, 0x0000000000};
alignas(16) constexpr std::uint64_t kBarrett[2] = {0x01db710641, 0x01f7011641};

// Selectors of _mm_clmulepi64_si128: which 64-bit halves are multiplied.
constexpr int kLowByLow = 0x00;
constexpr int kHighByHigh = 0x11;
constexpr int kLowByHigh = 0x10;

#define VLM_FOLD_TARGET __attribute__((target("pclmul,sse4.1")))

VLM_FOLD_TARGET inline __m128i Load(const void* p)
{
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

// `lane` carried forward over the distance `k` stands for, added to `next`.
VLM_FOLD_TARGET inline __m128i Fold(__m128i lane, __m128i k, __m128i next)
{
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(lane, k, kLowByLow),
                                       _mm_clmulepi64_si128(lane, k, kHighByHigh)),
                         next);
}

// The CRC register (not inverted) after `size` bytes, at least one round and
// a whole number of lanes.
VLM_FOLD_TARGET std::uint32_t FoldedCrc32(const unsigned char* p, std::size_t size, std::uint32_t reg)
{
    __m128i a = _mm_xor_si128(Load(p), _mm_cvtsi32_si128(int(reg)));
    __m128i b = Load(p + kLaneBytes);
    __m128i c = Load(p + 2 * kLaneBytes);
    __m128i d = Load(p + 3 * kLaneBytes);
    p += kRoundBytes;
    size -= kRoundBytes;
    const __m128i round = _mm_load_si128(reinterpret_cast<const __m128i*>(kFoldRound));
    for (; size >= kRoundBytes; p += kRoundBytes, size -= kRoundBytes) {
        a = Fold(a, round, Load(p));
        b = Fold(b, round, Load(p + kLaneBytes));
        c = Fold(c, round, Load(p + 2 * kLaneBytes));
        d = Fold(d, round, Load(p + 3 * kLaneBytes));
    }
    // The four lanes into one, then the lanes left.
    const __m128i lane = _mm_load_si128(reinterpret_cast<const __m128i*>(kFoldLane));
    a = Fold(a, lane, b);
    a = Fold(a, lane, c);
    a = Fold(a, lane, d);
    for (; size >= kLaneBytes; p += kLaneBytes, size -= kLaneBytes)
        a = Fold(a, lane, Load(p));
    // 128 bits to 96, then to 64.
    const __m128i low32 = _mm_setr_epi32(-1, 0, -1, 0);
    a = _mm_xor_si128(_mm_srli_si128(a, 8), _mm_clmulepi64_si128(a, lane, kLowByHigh));
    const __m128i word = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kFoldWord));
    a = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(a, low32), word, kLowByLow), _mm_srli_si128(a, 4));
    // Barrett reduction to the 32-bit remainder.
    const __m128i barrett = _mm_load_si128(reinterpret_cast<const __m128i*>(kBarrett));
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(a, low32), barrett, kLowByHigh);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), barrett, kLowByLow);
    return std::uint32_t(_mm_extract_epi32(_mm_xor_si128(a, t), 1));
}

bool CanFold()
{
    static const bool can = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return can;
}

#endif // VLM_CRC_FOLDING

} // namespace

std::uint32_t Crc32(const void* data, std::size_t size, std::uint32_t crc)
{
    const auto* p = static_cast<const unsigned char*>(data);
#ifdef VLM_CRC_FOLDING
    if (size >= kRoundBytes && CanFold()) {
        // zlib's checksum is the register inverted before and after.
        const std::size_t folded = size - size % kLaneBytes;
        crc = ~FoldedCrc32(p, folded, ~crc);
        p += folded;
        size -= folded;
    }
#endif
    return TableCrc32(p, size, crc);
}

} // namespace vlm
