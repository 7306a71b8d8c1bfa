// Build-time tool: turns each bitmap strike of the packaged pixel fonts into two small TrueType
// fonts, regular and bold, whose outlines are the strike's pixels as squares, and writes them as
// byte arrays into a C++ source that the drawing layer registers at start.
//
// Why outlines: Qt draws a bitmap strike at its one size only. On a screen with a device pixel
// ratio of 2 it keeps the one-times glyphs and doubles their advances, and it has no bold for a
// bitmap font. Square outlines on a grid of whole pixels render, without antialiasing, to exactly
// the strike's pixels at its own size, to each pixel doubled at twice the size, and the bold
// face is the platform's emboldening made explicit: every glyph struck twice, one pixel apart,
// one pixel wider.
//
// Usage: make_pixel_fonts OUT.cpp [--ttf-dir DIR] FONT...

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One pixel is this many font units, so that every coordinate is a whole number of pixels at
// the strike's size and at every multiple of it, and a step of up to 31 pixels fits in a byte.
constexpr int unitsPerPixel = 8;

struct Glyph
{
    int left = 0;    // pixels from the pen position to the bitmap's first column
    int top = 0;     // pixels from the baseline up to the bitmap's first row
    int width = 0;   // bitmap columns
    int advance = 0; // pixels
    std::vector<std::vector<bool>> rows;
};

struct Strike
{
    std::string family;
    int ppem = 0;
    int ascent = 0;
    int descent = 0; // positive, below the baseline
    int lineGap = 0;
    std::vector<Glyph> glyphs;
    std::map<std::uint32_t, std::uint16_t> cmap;
};

class Bytes
{
public:
    void u8(unsigned v) { data.push_back(std::uint8_t(v)); }
    void u16(unsigned v)
    {
        u8(v >> 8 & 0xFF);
        u8(v & 0xFF);
    }
    void s16(int v) { u16(unsigned(std::uint16_t(std::int16_t(v)))); }
    void u32(std::uint32_t v)
    {
        u16(v >> 16);
        u16(v & 0xFFFF);
    }
    void tag(const char *t)
    {
        for (int i = 0; i < 4; ++i)
            u8(std::uint8_t(t[i]));
    }
    void zeros(std::size_t n) { data.insert(data.end(), n, 0); }
    void pad4()
    {
        while (data.size() % 4)
            u8(0);
    }
    void append(const Bytes &other)
    {
        data.insert(data.end(), other.data.begin(), other.data.end());
    }
    void put32(std::size_t at, std::uint32_t v)
    {
        data[at] = std::uint8_t(v >> 24);
        data[at + 1] = std::uint8_t(v >> 16);
        data[at + 2] = std::uint8_t(v >> 8);
        data[at + 3] = std::uint8_t(v);
    }
    std::size_t size() const { return data.size(); }

    std::vector<std::uint8_t> data;
};

std::uint32_t checksum(const std::vector<std::uint8_t> &d, std::size_t from, std::size_t length)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < length; i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k)
            word = word << 8 | (from + i + k < d.size() && i + k < length ? d[from + i + k] : 0);
        sum += word;
    }
    return sum;
}

bool readStrike(FT_Face face, int index, Strike &strike)
{
    if (FT_Select_Size(face, index))
        return false;
    strike.family = face->family_name;
    strike.ppem = int(face->available_sizes[index].y_ppem >> 6);
    strike.ascent = int(face->size->metrics.ascender >> 6);
    strike.descent = int(-face->size->metrics.descender >> 6);
    strike.lineGap =
        std::max(0, int(face->size->metrics.height >> 6) - strike.ascent - strike.descent);
    strike.glyphs.resize(std::size_t(face->num_glyphs));
    for (FT_Long gi = 0; gi < face->num_glyphs; ++gi) {
        if (FT_Load_Glyph(face, FT_UInt(gi), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO))
            continue;
        const FT_GlyphSlot slot = face->glyph;
        Glyph &g = strike.glyphs[std::size_t(gi)];
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = int(slot->bitmap.width);
        g.advance = int(slot->advance.x >> 6);
        for (unsigned y = 0; y < slot->bitmap.rows; ++y) {
            const unsigned char *line =
                slot->bitmap.buffer + std::ptrdiff_t(y) * slot->bitmap.pitch;
            std::vector<bool> row(slot->bitmap.width);
            for (unsigned x = 0; x < slot->bitmap.width; ++x) {
                if (slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                    row[x] = line[x / 8] & (0x80 >> (x % 8));
                else
                    row[x] = line[x] >= 128;
            }
            g.rows.push_back(std::move(row));
        }
    }
    FT_UInt gi = 0;
    for (FT_ULong c = FT_Get_First_Char(face, &gi); gi != 0; c = FT_Get_Next_Char(face, c, &gi)) {
        if (c <= 0xFFFF)
            strike.cmap[std::uint32_t(c)] = std::uint16_t(gi);
    }
    return true;
}

// The platform's emboldening of a bitmap glyph: the glyph ORed with itself one pixel to the
// right, its cell one pixel wider.
Glyph emboldened(const Glyph &g)
{
    Glyph b = g;
    b.advance = g.advance + 1;
    if (g.rows.empty())
        return b;
    b.width = g.width + 1;
    for (std::vector<bool> &row : b.rows) {
        std::vector<bool> wide(std::size_t(b.width));
        for (int x = 0; x < g.width; ++x) {
            if (row[std::size_t(x)]) {
                wide[std::size_t(x)] = true;
                wide[std::size_t(x) + 1] = true;
            }
        }
        row = std::move(wide);
    }
    return b;
}

struct Rect
{
    int x0, x1, y0, y1; // pixel columns [x0, x1), rows [y0, y1) of the bitmap
};

// Runs of set pixels, each run merged with the same run in the rows below it.
std::vector<Rect> rectanglesOf(const Glyph &g)
{
    std::vector<Rect> done;
    std::vector<Rect> open;
    for (int y = 0; y <= int(g.rows.size()); ++y) {
        std::vector<Rect> runs;
        if (y < int(g.rows.size())) {
            const std::vector<bool> &row = g.rows[std::size_t(y)];
            for (int x = 0; x < g.width;) {
                if (!row[std::size_t(x)]) {
                    ++x;
                    continue;
                }
                int end = x;
                while (end < g.width && row[std::size_t(end)])
                    ++end;
                runs.push_back({x, end, y, y + 1});
                x = end;
            }
        }
        std::vector<Rect> next;
        for (Rect run : runs) {
            auto same = std::find_if(open.begin(), open.end(), [&run](const Rect &r) {
                return r.x0 == run.x0 && r.x1 == run.x1;
            });
            if (same != open.end()) {
                run.y0 = same->y0;
                open.erase(same);
            }
            next.push_back(run);
        }
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    return done;
}

struct Box
{
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

Bytes glyphData(const Glyph &g, Box &box)
{
    Bytes out;
    const std::vector<Rect> rects = rectanglesOf(g);
    if (rects.empty())
        return out;
    // Font units, y up from the baseline.
    std::vector<std::pair<int, int>> points;
    for (const Rect &r : rects) {
        const int left = (g.left + r.x0) * unitsPerPixel;
        const int right = (g.left + r.x1) * unitsPerPixel;
        const int top = (g.top - r.y0) * unitsPerPixel;
        const int bottom = (g.top - r.y1) * unitsPerPixel;
        // Clockwise: the filled side of a TrueType contour lies on its right.
        points.insert(points.end(), {{left, top}, {right, top}, {right, bottom}, {left, bottom}});
    }
    box = {points[0].first, points[0].second, points[0].first, points[0].second};
    for (const auto &[x, y] : points) {
        box.xMin = std::min(box.xMin, x);
        box.xMax = std::max(box.xMax, x);
        box.yMin = std::min(box.yMin, y);
        box.yMax = std::max(box.yMax, y);
    }
    out.s16(int(rects.size()));
    out.s16(box.xMin);
    out.s16(box.yMin);
    out.s16(box.xMax);
    out.s16(box.yMax);
    for (std::size_t i = 0; i < rects.size(); ++i)
        out.u16(unsigned(i * 4 + 3));
    out.u16(0); // no instructions
    // Each coordinate as a delta from the point before: none when it is the same, one byte and
    // a sign in the flags when it fits, else two.
    std::vector<std::pair<int, int>> deltas;
    std::pair<int, int> last{0, 0};
    for (const auto &p : points) {
        deltas.push_back({p.first - last.first, p.second - last.second});
        last = p;
    }
    const auto flagsFor = [](int delta, unsigned shortBit, unsigned sameOrPositiveBit) {
        if (delta == 0)
            return sameOrPositiveBit;
        if (std::abs(delta) <= 255)
            return shortBit | (delta > 0 ? sameOrPositiveBit : 0u);
        return 0u;
    };
    for (const auto &[dx, dy] : deltas)
        out.u8(0x01 | flagsFor(dx, 0x02, 0x10) | flagsFor(dy, 0x04, 0x20)); // on the curve
    const auto coordinate = [&out](int delta) {
        if (delta == 0)
            return;
        if (std::abs(delta) <= 255)
            out.u8(unsigned(std::abs(delta)));
        else
            out.s16(delta);
    };
    for (const auto &delta : deltas)
        coordinate(delta.first);
    for (const auto &delta : deltas)
        coordinate(delta.second);
    return out;
}

Bytes nameTable(const std::string &family, const std::string &style)
{
    const std::string full = style == "Regular" ? family : family + " " + style;
    std::string postscript;
    for (char c : family + "-" + style) {
        if (c != ' ')
            postscript += c;
    }
    const std::vector<std::pair<int, std::string>> names{
        {1, family}, {2, style},         {3, "Pegulon:" + full},
        {4, full},   {5, "Version 1.0"}, {6, postscript}};
    Bytes strings;
    Bytes out;
    out.u16(0);
    out.u16(unsigned(names.size()));
    out.u16(unsigned(6 + 12 * names.size()));
    for (const auto &[id, text] : names) {
        const std::size_t offset = strings.size();
        for (unsigned char c : text)
            strings.u16(c); // ASCII only
        out.u16(3);
        out.u16(1);
        out.u16(0x409);
        out.u16(unsigned(id));
        out.u16(unsigned(text.size() * 2));
        out.u16(unsigned(offset));
    }
    out.append(strings);
    return out;
}

Bytes cmapTable(const std::map<std::uint32_t, std::uint16_t> &cmap)
{
    struct Segment
    {
        unsigned start, end;
        std::vector<std::uint16_t> glyphs;
    };
    std::vector<Segment> segments;
    for (const auto &[code, glyph] : cmap) {
        if (code == 0xFFFF)
            continue;
        if (segments.empty() || segments.back().end + 1 != code)
            segments.push_back({code, code, {}});
        segments.back().end = code;
        segments.back().glyphs.push_back(glyph);
    }
    segments.push_back({0xFFFF, 0xFFFF, {0}});
    const unsigned count = unsigned(segments.size());
    unsigned searchRange = 1, entrySelector = 0;
    while (searchRange * 2 <= count) {
        searchRange *= 2;
        ++entrySelector;
    }
    searchRange *= 2;

    Bytes sub;
    sub.u16(4);
    sub.u16(0); // length, set below
    sub.u16(0);
    sub.u16(count * 2);
    sub.u16(searchRange);
    sub.u16(entrySelector);
    sub.u16(count * 2 - searchRange);
    for (const Segment &s : segments)
        sub.u16(s.end);
    sub.u16(0);
    for (const Segment &s : segments)
        sub.u16(s.start);
    for (std::size_t i = 0; i < segments.size(); ++i)
        sub.u16(i + 1 == segments.size() ? 1 : 0); // idDelta: only the last segment maps to 0
    // idRangeOffset: from its own slot to the segment's glyphs in the array that follows.
    unsigned arrayIndex = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (i + 1 == segments.size()) {
            sub.u16(0);
            continue;
        }
        sub.u16(unsigned((count - i + arrayIndex) * 2));
        arrayIndex += unsigned(segments[i].glyphs.size());
    }
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        for (std::uint16_t g : segments[i].glyphs)
            sub.u16(g);
    }
    sub.data[2] = std::uint8_t(sub.size() >> 8);
    sub.data[3] = std::uint8_t(sub.size() & 0xFF);

    Bytes out;
    out.u16(0);
    out.u16(2);
    out.u16(0);
    out.u16(3);
    out.u32(20);
    out.u16(3);
    out.u16(1);
    out.u32(20);
    out.append(sub);
    return out;
}

Bytes buildFont(const Strike &strike, bool bold, const std::string &family)
{
    const int upem = strike.ppem * unitsPerPixel;
    std::vector<Glyph> glyphs = strike.glyphs;
    if (bold) {
        for (Glyph &g : glyphs)
            g = emboldened(g);
    }

    Bytes glyf, loca, hmtx;
    Box fontBox{0, 0, 0, 0};
    bool anyBox = false;
    int maxAdvance = 0, maxPoints = 0, maxContours = 0, minLsb = 0, minRsb = 0, maxExtent = 0;
    long advanceSum = 0;
    int advanceCount = 0;
    for (const Glyph &g : glyphs) {
        loca.u32(std::uint32_t(glyf.size()));
        Box box;
        const Bytes data = glyphData(g, box);
        const int advance = g.advance * unitsPerPixel;
        hmtx.u16(unsigned(std::max(0, advance)));
        hmtx.s16(data.size() ? box.xMin : 0);
        maxAdvance = std::max(maxAdvance, advance);
        if (g.advance > 0) {
            advanceSum += g.advance;
            ++advanceCount;
        }
        if (data.size()) {
            const int contours = int(rectanglesOf(g).size());
            maxContours = std::max(maxContours, contours);
            maxPoints = std::max(maxPoints, contours * 4);
            if (!anyBox) {
                fontBox = box;
                minLsb = box.xMin;
                minRsb = advance - box.xMax;
                maxExtent = box.xMax;
                anyBox = true;
            }
            fontBox.xMin = std::min(fontBox.xMin, box.xMin);
            fontBox.yMin = std::min(fontBox.yMin, box.yMin);
            fontBox.xMax = std::max(fontBox.xMax, box.xMax);
            fontBox.yMax = std::max(fontBox.yMax, box.yMax);
            minLsb = std::min(minLsb, box.xMin);
            minRsb = std::min(minRsb, advance - box.xMax);
            maxExtent = std::max(maxExtent, box.xMax);
        }
        glyf.append(data);
        glyf.pad4();
    }
    loca.u32(std::uint32_t(glyf.size()));

    const int ascent = strike.ascent * unitsPerPixel;
    const int descent = strike.descent * unitsPerPixel;
    const int lineGap = strike.lineGap * unitsPerPixel;
    const unsigned numGlyphs = unsigned(glyphs.size());

    Bytes head;
    head.u32(0x00010000);
    head.u32(0x00010000);
    head.u32(0); // checkSumAdjustment, set at the end
    head.u32(0x5F0F3CF5);
    head.u16(0x000B); // baseline at y 0, left side bearing at x 0, whole-pixel sizes
    head.u16(unsigned(upem));
    head.zeros(16); // created, modified
    head.s16(fontBox.xMin);
    head.s16(fontBox.yMin);
    head.s16(fontBox.xMax);
    head.s16(fontBox.yMax);
    head.u16(bold ? 1 : 0);
    head.u16(unsigned(strike.ppem));
    head.s16(2);
    head.s16(1); // long offsets in loca
    head.s16(0);

    Bytes hhea;
    hhea.u32(0x00010000);
    hhea.s16(ascent);
    hhea.s16(-descent);
    hhea.s16(lineGap);
    hhea.u16(unsigned(maxAdvance));
    hhea.s16(minLsb);
    hhea.s16(minRsb);
    hhea.s16(maxExtent);
    hhea.s16(1);
    hhea.s16(0);
    hhea.s16(0);
    hhea.zeros(8);
    hhea.s16(0);
    hhea.u16(numGlyphs);

    Bytes maxp;
    maxp.u32(0x00010000);
    maxp.u16(numGlyphs);
    maxp.u16(unsigned(maxPoints));
    maxp.u16(unsigned(maxContours));
    maxp.u16(0);
    maxp.u16(0);
    maxp.u16(2);
    maxp.zeros(8); // twilight points, storage, function and instruction definitions
    maxp.u16(1);   // stack elements: the one value 'prep' pushes
    maxp.zeros(6); // instruction sizes, components

    const unsigned firstChar = strike.cmap.empty() ? 0 : strike.cmap.begin()->first;
    const unsigned lastChar = strike.cmap.empty() ? 0 : strike.cmap.rbegin()->first;
    const int pixel = unitsPerPixel;
    Bytes os2;
    os2.u16(4);
    os2.s16(advanceCount ? int(advanceSum * pixel / advanceCount) : 0);
    os2.u16(bold ? 700 : 400);
    os2.u16(5);
    os2.u16(0);
    for (int i = 0; i < 2; ++i) { // subscript, superscript
        os2.s16(upem * 2 / 3);
        os2.s16(upem * 2 / 3);
        os2.s16(0);
        os2.s16(i == 0 ? descent : ascent / 2);
    }
    os2.s16(pixel);                          // strikeout size
    os2.s16(ascent * 2 / 5 / pixel * pixel); // strikeout position
    os2.s16(0);
    os2.zeros(10);       // panose
    os2.u32(0x00000003); // Basic Latin, Latin-1 Supplement
    os2.u32(0);
    os2.u32(0);
    os2.u32(0);
    os2.tag("PEGU");
    os2.u16(bold ? 0x20 : 0x40);
    os2.u16(std::min(firstChar, 0xFFFFu));
    os2.u16(std::min(lastChar, 0xFFFFu));
    os2.s16(ascent);
    os2.s16(-descent);
    os2.s16(lineGap);
    os2.u16(unsigned(ascent));
    os2.u16(unsigned(descent));
    os2.u32(0x00000001); // Latin 1
    os2.u32(0);
    os2.s16(0);
    os2.s16(0);
    os2.u16(0);
    os2.u16(32);
    os2.u16(1);

    Bytes post;
    post.u32(0x00030000);
    post.u32(0);
    post.s16(-pixel);
    post.s16(pixel);
    post.zeros(20);

    // A 'prep' that does nothing: with it the font counts as hinted, so FreeType runs its
    // (idle) bytecode hinter instead of autohinting the squares.
    Bytes prep;
    prep.u8(0xB0); // PUSHB[0] 0
    prep.u8(0x00);
    prep.u8(0x21); // POP

    const std::vector<std::pair<const char *, Bytes>> tables{
        {"OS/2", os2},
        {"cmap", cmapTable(strike.cmap)},
        {"glyf", glyf},
        {"head", head},
        {"hhea", hhea},
        {"hmtx", hmtx},
        {"loca", loca},
        {"maxp", maxp},
        {"name", nameTable(family, bold ? "Bold" : "Regular")},
        {"post", post},
        {"prep", prep},
    };

    Bytes font;
    const unsigned count = unsigned(tables.size());
    unsigned searchRange = 1, entrySelector = 0;
    while (searchRange * 2 <= count) {
        searchRange *= 2;
        ++entrySelector;
    }
    searchRange *= 16;
    font.u32(0x00010000);
    font.u16(count);
    font.u16(searchRange);
    font.u16(entrySelector);
    font.u16(count * 16 - searchRange);
    const std::size_t directory = font.size();
    font.zeros(16 * tables.size());
    std::size_t headOffset = 0;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const std::size_t offset = font.size();
        const Bytes &table = tables[i].second;
        font.append(table);
        font.pad4();
        const std::size_t entry = directory + 16 * i;
        for (int k = 0; k < 4; ++k)
            font.data[entry + std::size_t(k)] = std::uint8_t(tables[i].first[k]);
        font.put32(entry + 4, checksum(font.data, offset, table.size()));
        font.put32(entry + 8, std::uint32_t(offset));
        font.put32(entry + 12, std::uint32_t(table.size()));
        if (std::string(tables[i].first) == "head")
            headOffset = offset;
    }
    font.put32(headOffset + 8, 0xB1B0AFBA - checksum(font.data, 0, font.size()));
    return font;
}

struct Output
{
    std::string windowsName;
    std::string family;
    int pixelSize;
    bool bold;
    Bytes data;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.cpp [--ttf-dir DIR] FONT...\n", argv[0]);
        return 2;
    }
    const std::string outPath = argv[1];
    std::string ttfDir;
    std::vector<std::string> inputs;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--ttf-dir" && i + 1 < argc)
            ttfDir = argv[++i];
        else
            inputs.emplace_back(argv[i]);
    }

    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) {
        std::fprintf(stderr, "make_pixel_fonts: FreeType does not start\n");
        return 1;
    }
    std::vector<Output> outputs;
    for (const std::string &input : inputs) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, input.c_str(), 0, &face)) {
            std::fprintf(stderr, "make_pixel_fonts: cannot read %s\n", input.c_str());
            return 1;
        }
        if (face->num_fixed_sizes < 1) {
            std::fprintf(stderr, "make_pixel_fonts: %s has no bitmap strike\n", input.c_str());
            return 1;
        }
        for (int i = 0; i < face->num_fixed_sizes; ++i) {
            Strike strike;
            if (!readStrike(face, i, strike)) {
                std::fprintf(stderr, "make_pixel_fonts: cannot read strike %d of %s\n", i,
                             input.c_str());
                return 1;
            }
            // Qt knows a family at one size only; the first strike keeps the font's own name,
            // the larger ones are families of their own that TFont picks by size.
            const std::string family =
                i == 0 ? strike.family : strike.family + " " + std::to_string(strike.ppem) + "px";
            for (bool bold : {false, true})
                outputs.push_back(
                    {strike.family, family, strike.ppem, bold, buildFont(strike, bold, family)});
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);

    std::ostringstream cpp;
    cpp << "// Generated by make_pixel_fonts from the packaged pixel fonts; do not edit.\n"
           "#include \"toolkit/graphics/pixel_font_data.h\"\n\nnamespace {\n";
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        cpp << "const unsigned char face" << i << "[] = {";
        const auto &bytes = outputs[i].data.data;
        for (std::size_t k = 0; k < bytes.size(); ++k)
            cpp << (k % 24 ? "" : "\n") << unsigned(bytes[k]) << ',';
        cpp << "\n};\n";
    }
    cpp << "const PixelFontFace faces[] = {\n";
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const Output &o = outputs[i];
        cpp << "    {\"" << o.windowsName << "\", \"" << o.family << "\", " << o.pixelSize << ", "
            << (o.bold ? "true" : "false") << ", face" << i << ", sizeof face" << i << "},\n";
    }
    cpp << "};\n} // namespace\n\nstd::span<const PixelFontFace> pixelFontFaces()\n{\n"
           "    return faces;\n}\n";
    std::ofstream out(outPath, std::ios::binary);
    out << cpp.str();
    if (!out) {
        std::fprintf(stderr, "make_pixel_fonts: cannot write %s\n", outPath.c_str());
        return 1;
    }
    if (!ttfDir.empty()) {
        for (const Output &o : outputs) {
            std::string name = o.family + (o.bold ? "-Bold" : "-Regular") + ".ttf";
            std::replace(name.begin(), name.end(), ' ', '_');
            std::ofstream ttf(ttfDir + "/" + name, std::ios::binary);
            ttf.write(reinterpret_cast<const char *>(o.data.data.data()),
                      std::streamsize(o.data.size()));
        }
    }
    return 0;
}
