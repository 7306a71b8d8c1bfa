#pragma once

#include <QtGlobal>

#include <cstdint>

// Combines a block of source pixels into a block of destination pixels (32-bit, 0xAARRGGBB)
// bit by bit under a ternary raster operation: result bit = bit (P*4 + S*2 + D) of byte 2 of
// `rop`, with P the pattern (brush) pixel. The alpha byte is forced to 0xFF; with `fiveBits`
// (a 16-bit destination) each result is cut to the colour a 5-5-5 pixel shows. Source and
// destination blocks must not overlap.
void rasterCopy(std::uint32_t *dst, qsizetype dstStride, const std::uint32_t *src,
                qsizetype srcStride, int width, int height, std::uint32_t rop,
                std::uint32_t pattern, bool fiveBits);
