#include "blend_row.h"

#include "pixel_bytes.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zov {
namespace {

void blendPixels(QRgb* target, const QRgb* source, std::int64_t count,
                 const std::array<int, 3>& opacity) {
    for (std::int64_t i = 0; i < count; ++i) {
        auto* bytes = reinterpret_cast<std::uint8_t*>(target + i);
        const auto* from = reinterpret_cast<const std::uint8_t*>(source + i);
        for (std::size_t c = 0; c < 3; ++c)
            bytes[c] = blendByte(bytes[c], from[c], opacity[c]);
    }
}

#ifdef __SSE2__
// The blend step on eight 16-bit lanes each holding a byte. (s - d) * p lies within +-25500
// for p up to 100; its quotient by 100, rounded toward zero, is |x| * 41944 >> 22 with the sign
// put back (exact over that whole range). The sum's low byte is the result.
__m128i blendLanes(__m128i d, __m128i s, __m128i opacity) {
    const __m128i product = _mm_mullo_epi16(_mm_sub_epi16(s, d), opacity);
    const __m128i sign = _mm_srai_epi16(product, 15);
    const __m128i magnitude = _mm_sub_epi16(_mm_xor_si128(product, sign), sign);
    const __m128i quotient =
        _mm_srli_epi16(_mm_mulhi_epu16(magnitude, _mm_set1_epi16(static_cast<short>(41944))), 6);
    return _mm_add_epi16(d, _mm_sub_epi16(_mm_xor_si128(quotient, sign), sign));
}
#endif

} // namespace

void blendRow(QRgb* target, const QRgb* source, std::int64_t count,
              const std::array<int, 3>& opacity) {
    std::int64_t done = 0;
#ifdef __SSE2__
    // Lanes in memory order: blue, green, red, and the fourth byte at 0 % (it stays).
    const auto blue = static_cast<short>(opacity[0]);
    const auto green = static_cast<short>(opacity[1]);
    const auto red = static_cast<short>(opacity[2]);
    const __m128i lanes = _mm_set_epi16(0, red, green, blue, 0, red, green, blue);
    const __m128i zero = _mm_setzero_si128();
    const __m128i lowBytes = _mm_set1_epi16(0xFF);
    for (; done + 4 <= count; done += 4) {
        auto* out = reinterpret_cast<__m128i*>(target + done);
        const __m128i d = _mm_loadu_si128(out);
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + done));
        const __m128i low =
            blendLanes(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), lanes);
        const __m128i high =
            blendLanes(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), lanes);
        _mm_storeu_si128(
            out, _mm_packus_epi16(_mm_and_si128(low, lowBytes), _mm_and_si128(high, lowBytes)));
    }
#endif
    blendPixels(target + done, source + done, count - done, opacity);
}

} // namespace zov
