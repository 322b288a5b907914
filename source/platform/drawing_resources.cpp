// The drawing resources every context shares: fonts, pattern brushes and the
// DrawDib switch.

#include <cstdio>

#include "compat/bitmap_resources.h"
#include "compat/cursors.h"
#include "compat/gdi/gdi.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"

namespace {

constexpr BYTE device_precision = 5;

// Index by kind: 0 uses resource strings 3 and 4; 1 is fixed pitch from strings 5 and 6; 2 is
// Arial at the small size; 3 copies the default GUI font's face at 12 pixels.
HFONT fonts[4] = {};

struct pattern_entry {
    HBITMAP bitmap = nullptr;
    HBRUSH brush = nullptr;
};
pattern_entry patterns[5];
// Resource ids for the five pattern slots, in the same order as pattern_brush indexes.
constexpr int pattern_ids[5] = {147, 148, 149, 150, 230};

bool drawdib_open = false;

// A size string: a word, then the height ("small_font_size 10").
int font_height(int32_t string_index)
{
    char word[64];
    int height = 0;
    // A string that does not parse gives height 0, which CreateFontA treats as the default height.
    if (std::sscanf(resource_text(string_index), "%63s %d", word, &height) != 2)
        return 0;
    return height;
}

HFONT make_font(const char* face, int height, BYTE pitch)
{
    // A negative height asks for that character height rather than that cell height.
    return CreateFontA(-height, 0, 0, 0, FW_DONTCARE, 0, 0, 0, DEFAULT_CHARSET, device_precision,
                       CLIP_DEFAULT_PRECIS, PROOF_QUALITY, pitch, face);
}

}  // namespace

void create_shared_fonts()
{
    // The fonts from any earlier call are deleted first.
    delete_shared_fonts();
    const int small = font_height(4);
    fonts[0] = make_font(resource_text(3), small, DEFAULT_PITCH);
    LOGFONTA gui{};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    LOGFONTA message{};
    message.lfHeight = -12;
    message.lfCharSet = DEFAULT_CHARSET;
    // The copy stops one short of LF_FACESIZE, so the zero-initialised last byte always ends the
    // face name.
    for (int i = 0; i < LF_FACESIZE - 1 && gui.lfFaceName[i]; ++i)
        message.lfFaceName[i] = gui.lfFaceName[i];
    fonts[3] = CreateFontIndirectA(&message);
    fonts[2] = make_font("Arial", small, DEFAULT_PITCH);
    fonts[1] = make_font(resource_text(5), font_height(6), FIXED_PITCH);
}

void delete_shared_fonts()
{
    for (HFONT& font : fonts) {
        if (font)
            DeleteObject(font);
        font = nullptr;
    }
}

gdi_object* shared_font(int32_t kind)
{
    // An out-of-range kind gives nullptr.
    return kind >= 0 && kind < 4 ? fonts[kind] : nullptr;
}

void create_pattern_brushes()
{
    for (int i = 0; i < 5; ++i) {
        pattern_entry& p = patterns[i];
        if (p.brush)
            DeleteObject(p.brush);
        if (p.bitmap)
            DeleteObject(p.bitmap);
        // If the bitmap fails to load, both the bitmap and the brush stay null.
        p.bitmap = LoadBitmapA(nullptr, MAKEINTRESOURCEA(pattern_ids[i]));
        p.brush = p.bitmap ? CreatePatternBrush(p.bitmap) : nullptr;
    }
}

void delete_pattern_brushes()
{
    for (pattern_entry& p : patterns) {
        if (p.brush)
            DeleteObject(p.brush);
        if (p.bitmap)
            DeleteObject(p.bitmap);
        p = {};
    }
}

// An index outside 0 to 4 gives nullptr.
gdi_object* pattern_brush(int32_t index)
{
    return index >= 0 && index < 5 ? patterns[index].brush : nullptr;
}

void open_drawdib()
{
    // This only sets the flag that drawdib_is_open reports.
    drawdib_open = true;
}

void close_drawdib()
{
    drawdib_open = false;
}

bool drawdib_is_open()
{
    return drawdib_open;
}
