// The software painter at 1920 x 1080: fills, copies, halftone shrinking,
// short strings and short lines.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "compat/gdi/gdi.h"

namespace {

constexpr int width = 1920;
constexpr int height = 1080;

// A 32-bit DIB section selected into a memory DC, filled with a value derived from each pixel's
// index and masked to its low 24 bits, so fills, copies and shrinks meet varied pixels.
struct surface {
    explicit surface(int w = width, int h = height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = w;
        // A negative height makes the rows run from top to bottom.
        info.bmiHeader.biHeight = -h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, bitmap);
        // The largest surface here is 3840 x 2160 = 8,294,400 pixels, within an int index.
        for (int i = 0; i < w * h; ++i)
            static_cast<uint32_t*>(bits)[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
    }
    ~surface()
    {
        // The DC goes first, so the bitmap is no longer selected into it when it is deleted.
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    HDC dc;
    HBITMAP bitmap;
};

}  // namespace

static void gdi_fill_rect(benchmark::State& state)
{
    surface s;
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    RECT all{0, 0, width, height};
    for (auto _ : state)
        FillRect(s.dc, &all, brush);
    DeleteObject(brush);
}
BENCHMARK(gdi_fill_rect)->Unit(benchmark::kMillisecond);

static void gdi_bitblt_srccopy(benchmark::State& state)
{
    surface from, to;
    for (auto _ : state)
        BitBlt(to.dc, 0, 0, width, height, from.dc, 0, 0, SRCCOPY);
}
BENCHMARK(gdi_bitblt_srccopy)->Unit(benchmark::kMillisecond);

static void gdi_halftone_half(benchmark::State& state)
{
    surface from, to(width / 2, height / 2);
    // The stretch mode belongs to the destination DC, so it is set on to.
    SetStretchBltMode(to.dc, HALFTONE);
    for (auto _ : state)
        StretchBlt(to.dc, 0, 0, width / 2, height / 2, from.dc, 0, 0, width, height, SRCCOPY);
}
BENCHMARK(gdi_halftone_half)->Unit(benchmark::kMillisecond);

static void gdi_halftone_half_to_full_size(benchmark::State& state)
{
    // A 3840 x 2160 source is shrunk by half so the result fills a whole 1920 x 1080 surface.
    surface from(2 * width, 2 * height), to;
    SetStretchBltMode(to.dc, HALFTONE);
    for (auto _ : state)
        StretchBlt(to.dc, 0, 0, width, height, from.dc, 0, 0, 2 * width, 2 * height, SRCCOPY);
}
BENCHMARK(gdi_halftone_half_to_full_size)->Unit(benchmark::kMillisecond);

static void gdi_short_strings(benchmark::State& state)
{
    surface s;
    HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    HGDIOBJ previous = SelectObject(s.dc, font);
    SetBkMode(s.dc, TRANSPARENT);
    // The x and y steps of 37 and 13 spread the thousand strings; the margins of 60 and 20 keep
    // each ten-character string's start clear of the right and bottom edges.
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i)
            TextOutA(s.dc, (i * 37) % (width - 60), (i * 13) % (height - 20), "Value 12.5", 10);
    SelectObject(s.dc, previous);
    DeleteObject(font);
}
BENCHMARK(gdi_short_strings)->Unit(benchmark::kMillisecond);

static void gdi_short_lines(benchmark::State& state)
{
    surface s;
    for (auto _ : state)
        for (int i = 0; i < 10000; ++i) {
            int x = (i * 97) % (width - 100), y = (i * 31) % (height - 100);
            // 80 pixels long in every direction.
            int dx = (i % 3 - 1) * 80, dy = ((i / 3) % 3 - 1) * 80;
            // The one combination with no length, 0 and 0, becomes a step of 80 to the right.
            if (dx == 0 && dy == 0)
                dx = 80;
            // The start is offset by 90, so a step of -80 still ends at 10 or more.
            MoveToEx(s.dc, x + 90, y + 90, nullptr);
            // When dy is nonzero, dx is halved: a diagonal ends 40 across and 80 down or up.
            LineTo(s.dc, x + 90 + dx / (dy ? 2 : 1), y + 90 + dy);
        }
}
BENCHMARK(gdi_short_lines)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
