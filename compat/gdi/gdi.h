/*
 * Declares the drawing calls under the platform's names and signatures. A caller makes a context,
 * creates pens, brushes, fonts, bitmaps, regions and palettes, selects them into it, draws, and at
 * the end deletes the objects and the context. Every object handle is the same gdi_object pointer,
 * so the compiler accepts any kind of object where another is expected, and only the object's
 * stored kind tells them apart.
 */
#pragma once
// The 2-D drawing calls: device contexts over 32-bit pixel buffers and
// bitmaps, drawing objects, the integer line and fill rules, blits, clip
// regions and text. Drawing into 32-bit pixels writes 0 in the fourth byte.

#include "compat/gdi/gdi_types.h"

// Device contexts.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int saved);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT kind);
// Returns FALSE for null and for an object already waiting to be deleted, and TRUE without freeing
// anything for a stock object. An object whose selection count is above zero is only marked and is
// freed by the release that brings the count to zero; any other object is freed at once, so its
// handle must not be used again.
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int which);
// The answer comes from the object's stored kind; null gives 0.
DWORD GetObjectType(HGDIOBJ object);
// With a null out it returns the bytes it would write; otherwise it copies at most size bytes and
// returns how many. A DIB section fills a whole DIBSECTION only when size has room for one, else a
// BITMAP; a font gives its LOGFONTA, a brush a LOGBRUSH with lbHatch 0, a palette only its WORD
// count of entries, and pens and regions give 0.
int GetObjectA(HGDIOBJ object, int size, LPVOID out);
// Always returns TRUE.
BOOL GdiFlush();
int GetDeviceCaps(HDC dc, int index);
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetViewportOrgEx(HDC dc, POINT* origin);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous);

// A metafile device context records nothing here: it accepts every call and
// closes to an empty picture.
HDC CreateEnhMetaFileA(HDC reference, LPCSTR file, const RECT* frame, LPCSTR description);
HENHMETAFILE CloseEnhMetaFile(HDC dc);
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
// A copy in memory (a file name is not supported: null); null for null.
HENHMETAFILE CopyEnhMetaFileA(HENHMETAFILE metafile, LPCSTR file);

// Attributes.
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous);
COLORREF GetNearestColor(HDC dc, COLORREF colour);

// Pens and brushes.
HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
HBRUSH CreatePatternBrush(HBITMAP pattern);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
DWORD GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);

// Lines and shapes. Lines leave out their end pixel; shapes fill with the
// brush and outline with the pen inside (left, top)-(right - 1, bottom - 1).
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);
BOOL GetCurrentPositionEx(HDC dc, POINT* position);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// Returns FALSE only for a null context and TRUE otherwise, even when nothing is drawn. Pixels
// whose centres fall inside the ellipse are filled with the brush, and when the pen draws, the
// inside pixels that have a side neighbour outside take the pen colour instead of the brush.
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
// Draws only the pen outline, no fill, counterclockwise on screen from the direction of the start
// point to that of the end point, both seen from the box centre. With device and logical
// coordinates equal, a box (0, 0)-(10, 10), start (10, 5) and end (5, 0) give angles 0 and a
// quarter turn, so only the top right quarter is drawn; equal points give the whole outline.
BOOL Arc(HDC dc, int left, int top, int right, int bottom, int x_start, int y_start, int x_end, int y_end);
// Fills the same sweep with the brush and draws pen lines from the centre, rounded down, to the
// rim in the start and end directions; equal points draw a whole ellipse with no lines.
BOOL Pie(HDC dc, int left, int top, int right, int bottom, int x_start, int y_start, int x_end, int y_end);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC dc, const RECT* rect);
BOOL DrawFocusRect(HDC dc, const RECT* rect);
BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
BOOL SetPixelV(HDC dc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC dc, int x, int y);

// Blits.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop);
BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sx, int sy, int source_width,
                int source_height, DWORD rop);
int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int sx, int sy, UINT start_scan,
                      UINT scan_lines, const void* bits, const BITMAPINFO* info, UINT usage);
int StretchDIBits(HDC dc, int x, int y, int width, int height, int sx, int sy, int source_width,
                  int source_height, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);

// Bitmaps.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits);
UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colours);
UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colours);

// Regions and clipping.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
int CombineRgn(HRGN destination, HRGN first, HRGN second, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, RECT* box);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
BOOL EqualRgn(HRGN first, HRGN second);
int SelectClipRgn(HDC dc, HRGN region);
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
int GetClipRgn(HDC dc, HRGN region);
int GetClipBox(HDC dc, RECT* box);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
BOOL PtVisible(HDC dc, int x, int y);
BOOL RectVisible(HDC dc, const RECT* rect);

// Palettes: kept as colour lists; an 8-bit DIB section draws through its own
// colour table.
HPALETTE CreatePalette(const LOGPALETTE* palette);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL background);
UINT RealizePalette(HDC dc);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF colour);

// Text.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strike_out, DWORD char_set, DWORD out_precision,
                  DWORD clip_precision, DWORD quality, DWORD pitch_and_family, LPCSTR face);
HFONT CreateFontIndirectA(const LOGFONTA* font);
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length);
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length,
                 const int* advances);
int DrawTextA(HDC dc, LPCSTR text, int length, RECT* rect, UINT format);
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size);
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
int GetTextFaceA(HDC dc, int size, LPSTR face);
