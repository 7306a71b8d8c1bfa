/*
 * Combines blocks of 32-bit pixels under a raster operation. The entry point turns the operation
 * code into a lambda once per call, and two templates run that lambda over the rows, so the
 * destination's depth is not tested again for each pixel. Codes without a case of their own are
 * worked out from their truth table.
 */
#include "toolkit/graphics/rasterop.h"

#include "toolkit/graphics/pixeltarget.h"
#include "toolkit/graphics/tcanvas.h"

namespace {

constexpr std::uint32_t alpha = 0xFF000000;

template <bool FiveBits, typename Op>
void combineRows(std::uint32_t *dst, qsizetype dstStride, const std::uint32_t *src,
                 qsizetype srcStride, int width, int height, Op op)
{
    for (int y = 0; y < height; ++y) {
        std::uint32_t *d = dst + y * dstStride;
        const std::uint32_t *s = src + y * srcStride;
        for (int x = 0; x < width; ++x) {
            // The operation also runs on the alpha bits, and ~s turns an opaque alpha into 0, so
            // the plain branch sets them again afterwards.
            if constexpr (FiveBits)
                d[x] = widened555(op(s[x], d[x]));
            else
                d[x] = op(s[x], d[x]) | alpha;
        }
    }
}

template <typename Op>
void combine(std::uint32_t *dst, qsizetype dstStride, const std::uint32_t *src, qsizetype srcStride,
             int width, int height, bool fiveBits, Op op)
{
    if (fiveBits)
        combineRows<true>(dst, dstStride, src, srcStride, width, height, op);
    else
        combineRows<false>(dst, dstStride, src, srcStride, width, height, op);
}

} // namespace

void rasterCopy(std::uint32_t *dst, qsizetype dstStride, const std::uint32_t *src,
                qsizetype srcStride, int width, int height, std::uint32_t rop,
                std::uint32_t pattern, bool fiveBits)
{
    if (width <= 0 || height <= 0)
        return;
    switch (rop) {
    case SRCCOPY:
        combine(dst, dstStride, src, srcStride, width, height, fiveBits,
                [](std::uint32_t s, std::uint32_t) { return s; });
        return;
    case NOTSRCCOPY:
        combine(dst, dstStride, src, srcStride, width, height, fiveBits,
                [](std::uint32_t s, std::uint32_t) { return ~s; });
        return;
    case SRCAND:
        combine(dst, dstStride, src, srcStride, width, height, fiveBits,
                [](std::uint32_t s, std::uint32_t d) { return s & d; });
        return;
    // Byte 2 is 0x44, with bits 2 and 6 set: both mean S = 1 and D = 0, once for each value of P,
    // which is why the pattern can be ignored here.
    case SRCERASE:
        combine(dst, dstStride, src, srcStride, width, height, fiveBits,
                [](std::uint32_t s, std::uint32_t d) { return s & ~d; });
        return;
    case SRCPAINT:
        combine(dst, dstStride, src, srcStride, width, height, fiveBits,
                [](std::uint32_t s, std::uint32_t d) { return s | d; });
        return;
    default:
        break;
    }
    const unsigned table = rop >> 16 & 0xFF;
    combine(dst, dstStride, src, srcStride, width, height, fiveBits,
            [table, pattern](std::uint32_t s, std::uint32_t d) {
                // Each set table bit adds the pixels' bits that match its P, S, D combination. For
                // 0x66, bits 1 and 5 give ~s & d, bits 2 and 6 give s & ~d, and together they make
                // s ^ d.
                std::uint32_t result = 0;
                for (unsigned index = 0; index < 8; ++index) {
                    if (!(table >> index & 1))
                        continue;
                    const std::uint32_t p = index & 4 ? pattern : ~pattern;
                    result |= p & (index & 2 ? s : ~s) & (index & 1 ? d : ~d);
                }
                return result;
            });
}
