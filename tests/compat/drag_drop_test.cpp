/*
 * Tests the drag-and-drop layer: registered COleDropTarget objects, WM_DROPFILES delivery to
 * windows that accept files, reading of HDROP blocks, and COleDataSource::DoDragDrop driven by
 * injected input. recording_target logs each enter, over, leave and drop call in order and copies
 * the dropped paths, so tests compare these sequences and points. A drag runs its own loop over
 * input that is already queued, so each test injects the whole gesture before calling DoDragDrop.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "compat/clipboard/clipboard.h"
#include "compat/drag_drop/COleDataObject.h"
#include "compat/drag_drop/COleDataSource.h"
#include "compat/drag_drop/COleDropTarget.h"
#include "compat/drag_drop/dropped_files.h"
#include "compat/keyboard.h"
#include "compat/modal_loop.h"
#include "window_test_support.h"

namespace {

// Records what it is told and takes copies of CF_HDROP and a test format.
class recording_target : public COleDropTarget {
public:
    // The names of the callbacks received, in the order they arrived.
    std::vector<std::string> calls;
    std::vector<std::string> files;
    POINT drop_point{};
    // The effect returned for acceptable data. Setting it to DROPEFFECT_NONE makes the target
    // refuse the drop.
    DROPEFFECT answer = DROPEFFECT_COPY;

    DROPEFFECT OnDragEnter(HWND, COleDataObject* data, DWORD, POINT) override
    {
        calls.push_back("enter");
        // Only file lists and text are accepted; any other format is refused.
        return data->IsDataAvailable(CF_HDROP) || data->IsDataAvailable(CF_TEXT) ? answer : DROPEFFECT_NONE;
    }
    DROPEFFECT OnDragOver(HWND, COleDataObject* data, DWORD, POINT) override
    {
        calls.push_back("over");
        return data->IsDataAvailable(CF_HDROP) || data->IsDataAvailable(CF_TEXT) ? answer : DROPEFFECT_NONE;
    }
    void OnDragLeave(HWND) override { calls.push_back("leave"); }
    BOOL OnDrop(HWND, COleDataObject* data, DROPEFFECT, POINT point) override
    {
        calls.push_back("drop");
        drop_point = point;
        if (HGLOBAL drop = data->GetGlobalData(CF_HDROP)) {
            // An index of 0xFFFFFFFF asks for the number of paths instead of a name.
            UINT count = DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0);
            for (UINT index = 0; index < count; ++index) {
                char path[512];
                DragQueryFileA(drop, index, path, sizeof path);
                files.push_back(path);
            }
            // The block GetGlobalData returned is freed here by the target.
            GlobalFree(drop);
        }
        return TRUE;
    }
};

using drag_drop_test = window_test;

// Builds a NUL-terminated CF_TEXT block and unlocks it before returning, so the block can be
// handed to CacheGlobalData.
HGLOBAL text_block(const char* text)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
    std::memcpy(GlobalLock(block), text, std::strlen(text) + 1);
    GlobalUnlock(block);
    return block;
}

}  // namespace

TEST_F(drag_drop_test, an_injected_file_drop_reaches_the_registered_target)
{
    HWND top = make_top(100, 100, 300, 200);
    HWND child = make_child(top, 10, 10, 100, 100, WS_VISIBLE);
    recording_target target;
    ASSERT_TRUE(target.Register(top));
    // Registering the same window a second time fails.
    EXPECT_FALSE(target.Register(top));
    // Dropped on a child: the nearest registered ancestor takes it, in its own coordinates.
    EXPECT_TRUE(inject_file_drop(child, {"/tmp/a shape.shp"}, POINT{5, 6}));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"enter", "over", "drop"}));
    EXPECT_EQ(target.files, (std::vector<std::string>{"/tmp/a shape.shp"}));
    EXPECT_EQ(target.drop_point.x, 15);
    EXPECT_EQ(target.drop_point.y, 16);

    target.calls.clear();
    target.answer = DROPEFFECT_NONE;
    // Once the target refuses, the drag ends with leave instead of drop, and the injection reports
    // failure.
    EXPECT_FALSE(inject_file_drop(child, {"/tmp/x"}, POINT{1, 1}));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"enter", "over", "leave"}));

    target.Revoke();
    // After Revoke no window in the chain takes the drop.
    EXPECT_FALSE(inject_file_drop(child, {"/tmp/x"}, POINT{1, 1}));
}

TEST_F(drag_drop_test, a_window_that_accepts_files_gets_wm_dropfiles)
{
    HWND top = make_top(0, 0, 200, 200);
    // Before DragAcceptFiles the window has no way to receive a drop, so the injection fails.
    EXPECT_FALSE(inject_file_drop(top, {"/a"}, POINT{1, 1}));
    DragAcceptFiles(top, TRUE);
    ASSERT_TRUE(inject_file_drop(top, {"/a/one.png", "/b/two.png"}, POINT{7, 8}));
    // WM_DROPFILES is posted, so it appears in the log only after the queue is pumped.
    run_until_idle();
    std::vector<logged_message> drops = messages(top, WM_DROPFILES);
    ASSERT_EQ(drops.size(), 1u);
    HDROP drop = reinterpret_cast<HDROP>(drops[0].wparam);
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0), 2u);
    // With no buffer, the call returns the length of "/b/two.png": 10 characters.
    EXPECT_EQ(DragQueryFileA(drop, 1, nullptr, 0), 10u);
    char path[6];
    // A 6-byte buffer holds 5 characters plus the NUL, and the call returns the 5 that were
    // copied.
    EXPECT_EQ(DragQueryFileA(drop, 1, path, sizeof path), 5u);  // cut to the buffer
    EXPECT_STREQ(path, "/b/tw");
    // An index past the last path returns 0.
    EXPECT_EQ(DragQueryFileA(drop, 2, path, sizeof path), 0u);
    POINT point;
    EXPECT_TRUE(DragQueryPoint(drop, &point));
    EXPECT_EQ(point.x, 7);
    EXPECT_EQ(point.y, 8);
    DragFinish(drop);
}

TEST_F(drag_drop_test, a_malformed_drop_block_is_read_within_its_bounds)
{
    struct row {
        std::vector<uint8_t> bytes;
        UINT count;
    };
    // A 20-byte DROPFILES header whose first field gives the list offset as 20, right after the
    // header.
    std::vector<uint8_t> header{20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> unterminated = header;
    for (char c : std::string("/no/end"))
        unterminated.push_back(static_cast<uint8_t>(c));
    std::vector<uint8_t> far_offset = header;
    far_offset[0] = 0xFF;
    far_offset[1] = 0xFF;
    // A 3-byte block shorter than the header, an offset of 0xFFFF past the end, and a header with
    // no list each count 0. A name that runs to the block's end without a terminator still counts
    // as 1.
    for (const row& r : {row{{1, 2, 3}, 0}, row{far_offset, 0}, row{header, 0}, row{unterminated, 1}}) {
        SCOPED_TRACE(r.bytes.size());
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, r.bytes.size());
        std::memcpy(GlobalLock(block), r.bytes.data(), r.bytes.size());
        GlobalUnlock(block);
        EXPECT_EQ(DragQueryFileA(block, 0xFFFFFFFFu, nullptr, 0), r.count);
        GlobalFree(block);
    }
}

TEST_F(drag_drop_test, a_drag_ends_with_the_drop_on_the_target_under_the_pointer)
{
    HWND source_window = make_top(0, 0, 100, 100);
    HWND target_window = make_top(200, 0, 100, 100);
    recording_target target;
    ASSERT_TRUE(target.Register(target_window));

    struct row {
        bool escape;
        DROPEFFECT result;
        std::vector<std::string> calls;
    };
    // A plain release drops with COPY. Escape before the release cancels: the target gets leave
    // and the result is NONE.
    for (const row& r : {row{false, DROPEFFECT_COPY, {"enter", "over", "drop"}},
                         row{true, DROPEFFECT_NONE, {"enter", "over", "leave"}}}) {
        SCOPED_TRACE(r.escape);
        target.calls.clear();
        // The press is pumped before the drag starts, while the moves and the release stay queued
        // for the drag loop.
        inject_mouse_down(screen_point_of(source_window, 10, 10));
        run_until_idle();
        inject_mouse_move(screen_point_of(source_window, 50, 50));
        inject_mouse_move(screen_point_of(target_window, 20, 20));
        inject_mouse_move(screen_point_of(target_window, 30, 25));
        if (r.escape)
            inject_key(VK_ESCAPE);
        inject_mouse_up(screen_point_of(target_window, 30, 25));
        COleDataSource source;
        source.CacheGlobalData(CF_TEXT, text_block("dragged"));
        // Both effects are allowed, and the target answers COPY.
        EXPECT_EQ(source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE), r.result);
        EXPECT_EQ(target.calls, r.calls);
        run_until_idle();
    }
    // These values come from the first row only, since the escape row never reaches OnDrop. They
    // are in the target window's own coordinates.
    EXPECT_EQ(target.drop_point.x, 30);
    EXPECT_EQ(target.drop_point.y, 25);
}

// No button input is queued. The target gets enter for the pointer's position, then leave, and the
// cancel is recorded in the modal log.
TEST_F(drag_drop_test, a_drag_without_a_release_ends_as_none_and_is_logged)
{
    HWND target_window = make_top(200, 0, 100, 100);
    recording_target target;
    target.Register(target_window);
    inject_mouse_move(screen_point_of(target_window, 20, 20));
    COleDataSource source;
    source.CacheGlobalData(CF_TEXT, text_block("x"));
    EXPECT_EQ(source.DoDragDrop(), DROPEFFECT_NONE);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"enter", "leave"}));
    ASSERT_EQ(modal_log().size(), 1u);
    EXPECT_EQ(modal_log()[0], "Cancel: drag");
}

namespace {

// A target that, once the pointer is over it, has its window closed by a
// message the drag loop dispatches (a timer, a posted notice).
recording_target* closing_target = nullptr;
HWND closing_target_window = nullptr;

// On WM_USER it deletes the target, then destroys its window. The delete must come first so the
// target is gone before its window is.
LRESULT closer_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_USER) {
        delete closing_target;  // revokes itself
        closing_target = nullptr;
        DestroyWindow(closing_target_window);
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

class target_closed_while_over : public recording_target {
public:
    HWND closer = nullptr;
    // Each time the pointer moves over the target, it posts the closing notice, which the drag
    // loop then dispatches.
    DROPEFFECT OnDragOver(HWND window, COleDataObject* data, DWORD keys, POINT point) override
    {
        PostMessageA(closer, WM_USER, 0, 0);
        return recording_target::OnDragOver(window, data, keys, point);
    }
};

}  // namespace

TEST_F(drag_drop_test, a_target_gone_during_the_drag_is_told_nothing_more)
{
    WNDCLASSA closer_class{};
    closer_class.lpfnWndProc = closer_procedure;
    closer_class.lpszClassName = "drop target closer";
    RegisterClassA(&closer_class);
    // A hidden popup whose only job is to receive the posted WM_USER.
    HWND closer = CreateWindowExA(0, "drop target closer", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                  nullptr);
    HWND source_window = make_top(0, 0, 100, 100);
    closing_target_window = make_top(200, 0, 100, 100);
    auto* target = new target_closed_while_over;
    target->closer = closer;
    closing_target = target;
    ASSERT_TRUE(target->Register(closing_target_window));
    inject_mouse_down(screen_point_of(source_window, 10, 10));
    run_until_idle();
    inject_mouse_move(screen_point_of(closing_target_window, 20, 20));
    inject_mouse_move(screen_point_of(closing_target_window, 30, 25));
    inject_mouse_up(screen_point_of(closing_target_window, 30, 25));
    COleDataSource source;
    source.CacheGlobalData(CF_TEXT, text_block("dragged"));
    // With the target deleted in the middle of the drag, DoDragDrop reports NONE. The test also
    // checks that closer_procedure did run.
    EXPECT_EQ(source.DoDragDrop(DROPEFFECT_COPY), DROPEFFECT_NONE);
    EXPECT_EQ(closing_target, nullptr);
    DestroyWindow(closer);
}
