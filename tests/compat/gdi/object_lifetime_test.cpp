/*
 * Checks how the GDI layer keeps objects alive and where it sends drawing. A pen deleted while
 * selected still draws. A brush held only by a saved state still fills. Stock objects ignore
 * deletion and report their kind. An enhanced metafile context accepts drawing and closes. A
 * surface context writes into a caller's pixel array and raises its dirty flag. Canvas pixels read
 * as 0x00RRGGBB, so RGB(255, 0, 0) shows as 0x00FF0000.
 */
#include "compat/gdi/surface_dc.h"
#include "gdi_canvas.h"

#include <gtest/gtest.h>

TEST(object_lifetime, a_deleted_selected_object_lives_until_deselected)
{
    gdi_canvas c(4, 4);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    // The earlier pen is kept so the deleted pen can be deselected at the end of the test.
    HGDIOBJ previous = SelectObject(c.dc, pen);
    EXPECT_TRUE(DeleteObject(pen));
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 2, 0);  // still draws with it (the sanitizer watches the memory)
    EXPECT_EQ(c.at(0, 0), 0x00FF0000u);
    SelectObject(c.dc, previous);
}

TEST(object_lifetime, objects_held_by_a_saved_state_stay_until_it_goes)
{
    gdi_canvas c(4, 4);
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    SelectObject(c.dc, brush);
    // The saved state still holds the green brush after it is swapped out and deleted; RestoreDC
    // with -1 brings back the latest save, so the rectangle fills green.
    SaveDC(c.dc);
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    RestoreDC(c.dc, -1);
    Rectangle(c.dc, 0, 0, 4, 4);
    EXPECT_EQ(c.at(1, 1), 0x0000FF00u);
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
}

TEST(object_lifetime, stock_objects_survive_deletion_and_kinds_are_known)
{
    HGDIOBJ pen = GetStockObject(BLACK_PEN);
    // Deleting a stock object reports success yet leaves it usable, as the next line shows.
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), OBJ_PEN);
    EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_GUI_FONT)), OBJ_FONT);
    EXPECT_EQ(GetObjectType(GetStockObject(NULL_BRUSH)), OBJ_BRUSH);
    EXPECT_EQ(GetStockObject(9), nullptr);
    HRGN region = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(GetObjectType(region), OBJ_REGION);
    DeleteObject(region);
}

TEST(object_lifetime, a_metafile_context_accepts_drawing_and_closes_empty)
{
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    Rectangle(dc, 0, 0, 10, 10);
    TextOutA(dc, 0, 0, "x", 1);
    HENHMETAFILE picture = CloseEnhMetaFile(dc);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(DeleteEnhMetaFile(picture));
}

TEST(object_lifetime, a_surface_context_draws_into_the_given_pixels)
{
    uint32_t pixels[3 * 2] = {};
    bool dirty = false;
    pixel_surface surface{3, 2, 3, pixels};
    HDC dc = create_surface_dc(surface, &dirty);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 3);
    RECT r{1, 1, 3, 2};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_TRUE(dirty);
    // Rows are 3 pixels long, so (1,1) is index 4, inside the filled rectangle, and (0,1) is index
    // 3, just left of it.
    EXPECT_EQ(pixels[4], 0x00FFFFFFu);
    EXPECT_EQ(pixels[3], 0u);
    DeleteDC(dc);
}
