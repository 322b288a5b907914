/*
 * Draws the shared glyphs through the emission wrappers (gl_begin, emit_vertex, gl_color and the
 * scopes), so each one goes to OpenGL, to a software sink or to the measured box, as the current
 * mode decides. A point marker is a 5- or 3-pixel point, sometimes with a smaller
 * background-coloured point drawn over it. The cube, the horizon and the circles are plain vertex
 * lists. Bitmap text uses wglUseFontBitmapsA. For the window's own context, the display lists are
 * kept in a map keyed by context, font bytes and character. A second map holds each context's
 * font, so a repaint can draw without opening a graphics context.
 */
#include "platform/gl_glyphs.h"

#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "compat/gdi/gdi.h"
#include "compat/gl/wgl.h"
#include "foundation/vec3.h"
#include "foundation/vec4.h"
#include "platform/gl_scopes.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktwindow_class.h"

namespace {

void point_at(const vec3& p, float size, const rgb* colour)
{
    // The earlier point size comes back when the scope ends, so a marker leaves the size as it
    // found it.
    gl_point_size_scope size_scope(size);
    // With no colour, the point takes whatever colour is current; this is how unhighlighted
    // markers draw.
    if (colour)
        gl_color(*colour);
    gl_begin(GL_POINTS);
    emit_vertex(p);
    gl_end();
}

void point4_at(const vec4& p, float size, const rgb* colour)
{
    gl_point_size_scope size_scope(size);
    if (colour)
        gl_color(*colour);
    gl_begin(GL_POINTS);
    emit_vertex4(p);
    gl_end();
}

}  // namespace

void draw_point_marker(const vec3& p, bool highlight)
{
    // While measuring, only the position matters: the point grows the measured box, and no size or
    // colour is set.
    if (measuring_mode) {
        emit_vertex(p);
        return;
    }
    // Holds the colour as it was before the markers change it, whether that colour is OpenGL's or
    // the sink's.
    gl_color_scope colour;
    const float size = marker_large ? 5.0f : 3.0f;
    if (marker_active) {
        // An active marker is a single point, and its size still follows marker_large.
        point_at(p, size, highlight ? &marker_colors.active : nullptr);
        return;
    }
    // Example: a highlighted, large, inactive marker is a 5-pixel point in the inactive colour
    // with a 3-pixel background point over its middle, which leaves a ring 1 pixel wide.
    point_at(p, size, highlight ? &marker_colors.inactive : nullptr);
    // A hollow-looking large marker.
    if (highlight && marker_large)
        point_at(p, 3.0f, &marker_colors.background);
}

void draw_point_marker4(const vec4& p, bool highlight)
{
    if (measuring_mode) {
        emit_vertex4(p);
        return;
    }
    gl_color_scope colour;
    // For large markers, the 5-pixel point takes the active colour whenever it is highlighted, and
    // a highlighted inactive one also gets the 3-pixel background centre.
    if (marker_large) {
        point4_at(p, 5.0f, highlight ? &marker_colors.active : nullptr);
        if (!marker_active && highlight)
            point4_at(p, 3.0f, &marker_colors.background);
        return;
    }
    // Small markers take the active or inactive colour only when highlighted; otherwise the
    // current colour stays.
    const rgb* c = nullptr;
    if (highlight)
        c = marker_active ? &marker_colors.active : &marker_colors.inactive;
    point4_at(p, 3.0f, c);
}

void draw_unit_cube()
{
    // First the faces at x = -1 and x = 1 as loops (eight edges), then the four edges along x that
    // join their corners: twelve edges in all.
    for (float x : {-1.0f, 1.0f}) {
        gl_begin(GL_LINE_LOOP);
        emit_vertex({x, -1, -1});
        emit_vertex({x, 1, -1});
        emit_vertex({x, 1, 1});
        emit_vertex({x, -1, 1});
        gl_end();
    }
    gl_begin(GL_LINES);
    for (float y : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) {
            emit_vertex({-1, y, z});
            emit_vertex({1, y, z});
        }
    gl_end();
}

void draw_horizon()
{
    // Eight directions around the xz plane, 45 degrees apart. With w = 0 they are points at
    // infinity, so a projection maps them to where the horizon lies.
    static constexpr float directions[8][3] = {{1, 0, 0},  {1, 0, 1},   {0, 0, 1},  {-1, 0, 1},
                                               {-1, 0, 0}, {-1, 0, -1}, {0, 0, -1}, {1, 0, -1}};
    gl_begin(GL_LINES);
    // The even indices are the four axis directions ±x and ±z: rays from the origin out to
    // infinity.
    for (int i = 0; i < 8; i += 2) {
        emit_vertex4({0, 0, 0, 1});
        emit_vertex4({directions[i][0], directions[i][1], directions[i][2], 0});
    }
    gl_end();
    gl_begin(GL_LINE_LOOP);
    // The loop through all eight points at infinity traces the horizon itself.
    for (const auto& d : directions)
        emit_vertex4({d[0], d[1], d[2], 0});
    gl_end();
}

void draw_gl_char(ktwindow_class& window, char character)
{
    // A one-character list is made, drawn and deleted on each call; nothing is kept, unlike on
    // draw_gl_text's own-context path.
    const GLuint list = glGenLists(1);
    {
        ktgraphic_context_class context(window);
        // The bitmap comes from the font selected in the window's device context. If making it
        // fails, nothing is drawn, but the list is still deleted below.
        if (wglUseFontBitmapsA(context.device, static_cast<unsigned char>(character), 1, list)) {
            glCallList(list);
            glFlush();
        }
    }
    glDeleteLists(list, 1);
}

namespace {

// The glyph lists made in a window's own context, by font and character:
// made once instead of on every paint. They go with the context.
struct glyph_key {
    HGLRC context;
    std::string font;  // the LOGFONT's bytes
    unsigned char character;
    bool operator<(const glyph_key& other) const
    {
        // Lexicographic order over context, font bytes and then character, as std::map needs.
        return std::tie(context, font, character) < std::tie(other.context, other.font, other.character);
    }
};

std::map<glyph_key, GLuint>& glyph_lists()
{
    // Built on first use; in this code, entries leave only through forget_gl_glyphs.
    static std::map<glyph_key, GLuint> lists;
    return lists;
}

// The font each context's glyphs were made in. A window's device context
// starts with the default font every time it is opened, so once read the
// font stays that of its window's glyphs.
std::map<HGLRC, std::string>& context_fonts()
{
    static std::map<HGLRC, std::string> fonts;
    return fonts;
}

// Draws the text from the kept lists when every glyph of it is there; false
// (nothing drawn) when one is missing.
bool draw_kept_glyphs(HGLRC context, const char* text)
{
    const auto font = context_fonts().find(context);
    if (font == context_fonts().end())
        return false;
    glyph_key key{context, font->second, 0};
    GLuint lists[256];
    int32_t count = 0;
    for (const char* c = text; *c; ++c) {
        key.character = static_cast<unsigned char>(*c);
        const auto found = glyph_lists().find(key);
        // All or nothing: the lists are collected before any is called, so a missing glyph, or
        // text past 256 characters, leaves nothing half-drawn, and the caller can draw the whole
        // text again. Example: with 'a' kept and 'b' not, "ab" answers false and draws nothing.
        if (found == glyph_lists().end() || count == 256)
            return false;
        lists[count++] = found->second;
    }
    for (int32_t i = 0; i < count; ++i)
        glCallList(lists[i]);
    return true;
}

std::string font_of(HDC dc)
{
    LOGFONTA font{};
    HGDIOBJ selected = GetCurrentObject(dc, OBJ_FONT);
    // Any failure to read the whole LOGFONTA answers an empty string, which draw_gl_text takes as
    // having no font.
    if (!selected || GetObjectA(selected, sizeof font, &font) != static_cast<int>(sizeof font))
        return {};
    // The raw bytes of the whole LOGFONTA are the key, so two fonts that differ in any field get
    // separate glyph lists.
    return std::string(reinterpret_cast<const char*>(&font), sizeof font);
}

}  // namespace

void draw_gl_text(ktwindow_class& window, const char* text)
{
    const HGLRC context = wglGetCurrentContext();
    // Other contexts (offscreens) come and go unseen: their glyphs are made anew.
    if (!context || context != window.gl_context) {
        for (const char* c = text; *c; ++c)
            draw_gl_char(window, *c);
        return;
    }
    // Empty text in the window's own context draws nothing and skips the flush.
    if (!*text)
        return;
    // A paint draws the same labels again: no graphic context, no font read.
    if (draw_kept_glyphs(context, text)) {
        glFlush();
        return;
    }
    // Held in an optional so it can be released before the fallback below, where draw_gl_char
    // opens its own graphics context for each character.
    std::optional<ktgraphic_context_class> graphics(std::in_place, window);
    glyph_key key{context, font_of(graphics->device), 0};
    if (key.font.empty()) {
        graphics.reset();
        for (const char* c = text; *c; ++c)
            draw_gl_char(window, *c);
        return;
    }
    // Stored before any glyph is made, so that draw_kept_glyphs can find this context's font on
    // the next paint.
    context_fonts()[context] = key.font;
    for (const char* c = text; *c; ++c) {
        key.character = static_cast<unsigned char>(*c);
        auto found = glyph_lists().find(key);
        if (found == glyph_lists().end()) {
            const GLuint list = glGenLists(1);
            // A glyph that cannot be made is skipped and not kept. The text then never becomes
            // fully kept, so each paint comes back through this path.
            if (!wglUseFontBitmapsA(graphics->device, key.character, 1, list)) {
                glDeleteLists(list, 1);
                continue;
            }
            found = glyph_lists().emplace(key, list).first;
        }
        glCallList(found->second);
    }
    // One flush for the text: the pixels are the same as with one per character.
    glFlush();
}

void forget_gl_glyphs(HGLRC context)
{
    auto& lists = glyph_lists();
    // erase answers the next iterator, which keeps the walk valid while this context's entries are
    // removed. The lists themselves are not deleted here.
    for (auto i = lists.begin(); i != lists.end();)
        i = i->first.context == context ? lists.erase(i) : std::next(i);
    context_fonts().erase(context);
}

const vec3* unit_circle(int32_t plane)
{
    // Built once, on the first call, and shared by every caller.
    static const struct circles {
        vec3 points[3][16];
        circles()
        {
            for (int i = 0; i < 16; ++i) {
                // i·π/8 for i from 0 to 15 covers a full turn. Example: i = 4 gives a = π/2, sin 1
                // and cos 0, so circle 0's point is (0, 1, 0).
                const float a = static_cast<float>(i) * 3.14159265f / 8.0f;
                const float s = std::sin(a), c = std::cos(a);
                points[0][i] = {0, s, c};
                points[1][i] = {s, 0, c};
                points[2][i] = {s, c, 0};
            }
        }
    } table;
    // A plane outside 0 to 2 gets circle 0.
    return table.points[plane < 0 || plane > 2 ? 0 : plane];
}
