/*
 * Sprites are clipped, then copied or blended row by row into 32-bit pixels. DrawPixels hands each
 * blended row to BlendPixels, which gives groups of eight to the AVX2 loop where it can and the
 * remainder to BlendPixelsNarrow, which takes fours and then single pixels. One row can pass
 * through all three, so a change to the formula has to be made in BlendPixel, MixHalf and MixHalf8
 * alike, or seams would show.
 */
#include "engine/sdl/pixel_blend.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Processors with AVX2 (nearly every x86 one of the last ten years) take eight pixels a step;
// the choice is made once, at the first blend.
#if defined(__x86_64__) && defined(__GNUC__)
#define FORMICARY_BLEND_AVX2 1
#include <immintrin.h>
#endif

namespace engine::sdl {
namespace {

std::uint32_t BlendPixel(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  // The two ends need their own cases because the shift by 8 divides by 256, not 255: an opaque
  // 255 would come out as 254, and a target of 100 under a clear pixel as 99.
  if (a == 0) return d;
  if (a == 255) return s;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t sc = (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
    const std::uint32_t sm = shift == 24 ? 255 : a;
    // With alpha 128, a source of 200 over a target of 100 gives 25600 >> 8 = 100 plus 12700 >> 8
    // = 49, so 149. The sum is at most 254 and cannot carry into the next channel.
    out |= (((sc * sm) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
  }
  return out;
}

#if defined(__SSE2__)
// Two pixels widened to 16 bits a channel, mixed.
__m128i MixHalf(__m128i s, __m128i d, __m128i alpha) {
  const __m128i alphaWord = _mm_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0);
  // Alpha is at most 255, so the OR turns the weight in each pixel's alpha lane into exactly 255
  // and leaves the colour lanes alone.
  const __m128i sourceWeight = _mm_or_si128(alpha, alphaWord);
  // For values of 0 to 255, XOR with 0xff equals 255 - a: 128 becomes 127.
  const __m128i targetWeight = _mm_xor_si128(alpha, _mm_set1_epi16(0xff));
  // The largest product, 255 * 255 = 65025, fits 16 bits only as an unsigned number, so the shift
  // has to be the logical one.
  return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, sourceWeight), 8),
                       _mm_srli_epi16(_mm_mullo_epi16(d, targetWeight), 8));
}
#endif

#if defined(FORMICARY_BLEND_AVX2)
// MixHalf for four pixels. The target attribute lets this one function use AVX2 instructions, so
// it may run only after HasAvx2 has said yes.
__attribute__((target("avx2"))) __m256i MixHalf8(__m256i s, __m256i d, __m256i alpha) {
  const __m256i alphaWord =
      _mm256_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0);
  const __m256i sourceWeight = _mm256_or_si256(alpha, alphaWord);
  const __m256i targetWeight = _mm256_xor_si256(alpha, _mm256_set1_epi16(0xff));
  return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s, sourceWeight), 8),
                          _mm256_srli_epi16(_mm256_mullo_epi16(d, targetWeight), 8));
}

// The four-pixel step below, eight at a time: the unpacks and the pack work within each half
// of the register, so every pixel comes back to its own place.
__attribute__((target("avx2"))) int BlendEights(const std::uint32_t* source, std::uint32_t* target,
                                                int count) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i full = _mm256_set1_epi32(255);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
    const __m256i a = _mm256_srli_epi32(s, 24);
    const __m256i clear = _mm256_cmpeq_epi32(a, zero);
    // Eight clear pixels leave the target untouched, so it is not even read.
    if (_mm256_movemask_epi8(clear) == -1) continue;
    __m256i* at = reinterpret_cast<__m256i*>(target + i);
    const __m256i opaque = _mm256_cmpeq_epi32(a, full);
    if (_mm256_movemask_epi8(opaque) == -1) {
      _mm256_storeu_si256(at, s);
      continue;
    }
    const __m256i d = _mm256_loadu_si256(at);
    // Alpha 0x80 becomes 0x00800080; the unpacks below double that again to fill all four channel
    // lanes of a pixel.
    const __m256i a16 = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
    const __m256i low = MixHalf8(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero),
                                 _mm256_unpacklo_epi32(a16, a16));
    const __m256i high = MixHalf8(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero),
                                  _mm256_unpackhi_epi32(a16, a16));
    __m256i out = _mm256_packus_epi16(low, high);
    // The mix is slightly off for opaque and clear pixels, as in BlendPixel, so these two selects
    // put back the exact source or target.
    out = _mm256_blendv_epi8(out, s, opaque);
    out = _mm256_blendv_epi8(out, d, clear);
    _mm256_storeu_si256(at, out);
  }
  // The count done is a multiple of eight; the caller finishes the rest.
  return i;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

void BlendPixelsNarrow(const std::uint32_t* source, std::uint32_t* target, int count) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi32(255);
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    const __m128i a = _mm_srli_epi32(s, 24);
    const __m128i clear = _mm_cmpeq_epi32(a, zero);
    if (_mm_movemask_epi8(clear) == 0xffff) continue;
    __m128i* at = reinterpret_cast<__m128i*>(target + i);
    const __m128i opaque = _mm_cmpeq_epi32(a, full);
    if (_mm_movemask_epi8(opaque) == 0xffff) {
      _mm_storeu_si128(at, s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(at);
    // Each pixel's alpha in the four 16-bit lanes of its channels.
    const __m128i a16 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    const __m128i low = MixHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero),
                                _mm_unpacklo_epi32(a16, a16));
    const __m128i high = MixHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero),
                                 _mm_unpackhi_epi32(a16, a16));
    __m128i out = _mm_packus_epi16(low, high);
    // SSE2 has no blend instruction, so each select is built from masks: the mix where the mask is
    // clear, the exact pixel where it is set.
    out = _mm_or_si128(_mm_andnot_si128(opaque, out), _mm_and_si128(opaque, s));
    out = _mm_or_si128(_mm_andnot_si128(clear, out), _mm_and_si128(clear, d));
    _mm_storeu_si128(at, out);
  }
#endif
  // This takes the last zero to three pixels, or the whole row in a build without SSE2.
  for (; i < count; ++i) target[i] = BlendPixel(source[i], target[i]);
}

void BlendPixels(const std::uint32_t* source, std::uint32_t* target, int count) {
#if defined(FORMICARY_BLEND_AVX2)
  if (count >= 8 && HasAvx2()) {
    const int done = BlendEights(source, target, count);
    BlendPixelsNarrow(source + done, target + done, count - done);
    return;
  }
#endif
  BlendPixelsNarrow(source, target, count);
}

void DrawPixels(const std::uint32_t* sprite, int width, int height, bool opaque,
                const PixelView& target, int x, int y, const SDL_Rect& clip) {
  // The part of the sprite inside the clip and the target, as SDL's blit clips it.
  const int left = std::max({x, clip.x, 0});
  const int top = std::max({y, clip.y, 0});
  const int right = std::min({x + width, clip.x + clip.w, target.width});
  const int bottom = std::min({y + height, clip.y + clip.h, target.height});
  // An empty overlap has to stop here, since a negative count would turn into a huge size in
  // memcpy.
  if (left >= right || top >= bottom) return;
  const int count = right - left;
  for (int row = top; row < bottom; ++row) {
    // Sprite rows are packed, `width` pixels apart. With x = -3 and left = 0, left - x skips the
    // three columns that are cut off.
    const std::uint32_t* from = sprite + static_cast<std::ptrdiff_t>(row - y) * width + (left - x);
    // The pitch is in bytes, so the row step is made on a byte pointer and only then is `left`
    // added in pixels.
    std::uint32_t* to =
        reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(target.pixels) +
                                         static_cast<std::ptrdiff_t>(row) * target.pitch) +
        left;
    if (opaque)
      std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
    else
      BlendPixels(from, to, count);
  }
}

}  // namespace engine::sdl
