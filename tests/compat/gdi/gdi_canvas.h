/*
 * Gives tests two scope-bound helpers. gdi_canvas owns a bitmap, its memory context and a pointer
 * into its pixels, so pixels can be set and read directly as 0x00RRGGBB words. selected_object
 * selects a pen or brush and undoes that at scope end. Both forbid copying, since each copy's
 * destructor would delete the same handles again.
 */
#pragma once
// A memory device context over a 32-bit top-down DIB section, for looking at
// the pixels drawing leaves.

#include "compat/gdi/gdi.h"

#include <cstdint>
#include <string>
#include <vector>

struct gdi_canvas {
    gdi_canvas(int width, int height, uint32_t background = 0x00FFFFFF) : w(width), h(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height makes the DIB top-down, so row y starts at bits + y * w, as at()
        // assumes.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* memory = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
        bits = static_cast<uint32_t*>(memory);
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, bitmap);
        // Writes memory directly after selection; the default fill is white.
        fill(background);
    }
    ~gdi_canvas()
    {
        // The context goes first so the bitmap is no longer selected when it is deleted.
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    gdi_canvas(const gdi_canvas&) = delete;
    gdi_canvas& operator=(const gdi_canvas&) = delete;

    // No bounds check: x must be in 0..w-1 and y in 0..h-1.
    uint32_t& at(int x, int y) { return bits[y * w + x]; }
    void fill(uint32_t value)
    {
        for (int i = 0; i < w * h; ++i)
            bits[i] = value;
    }
    std::vector<uint32_t> snapshot() const { return std::vector<uint32_t>(bits, bits + w * h); }
    // The pixels that differ from the value, as "x,y" strings in row order.
    std::vector<std::string> pixels_not(uint32_t value) const
    {
        std::vector<std::string> out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (bits[y * w + x] != value)
                    out.push_back(std::to_string(x) + "," + std::to_string(y));
        return out;
    }
    int count_not(uint32_t value) const
    {
        int n = 0;
        for (int i = 0; i < w * h; ++i)
            n += bits[i] != value;
        return n;
    }

    int w;
    int h;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    uint32_t* bits = nullptr;
};

// A pen or brush selected for one test's scope.
struct selected_object {
    // Members initialise in declaration order, so dc and object are set before previous records
    // what was selected.
    selected_object(HDC d, HGDIOBJ o) : dc(d), object(o), previous(SelectObject(d, o)) {}
    ~selected_object()
    {
        // The old object is selected back before deletion, so the object is not selected when
        // deleted.
        SelectObject(dc, previous);
        DeleteObject(object);
    }
    selected_object(const selected_object&) = delete;
    selected_object& operator=(const selected_object&) = delete;
    HDC dc;
    HGDIOBJ object;
    HGDIOBJ previous;
};
