/*
 * Tests the clipboard and the OLE data source and data object built on it, using global memory
 * blocks that are copied in and read back byte for byte. Helpers copy a byte vector into a new
 * moveable block, read a block back by its full GlobalSize, and build a tiny 24-bit DIB. The tests
 * follow the open, empty, set and close order the clipboard requires, and check which calls fail
 * when it is not open or is held by another opener. They also check that enhanced metafiles and
 * blocks left on the clipboard are released, including at process exit in a death-test child.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "compat/clipboard/clipboard.h"
#include "compat/drag_drop/COleDataObject.h"
#include "compat/drag_drop/COleDataSource.h"
#include "compat/gdi/gdi.h"
#include "window_test_support.h"

namespace {

// The returned block is unlocked and stays the caller's until SetClipboardData or CacheGlobalData
// accepts it.
HGLOBAL block_of(const std::vector<uint8_t>& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

// Copies all GlobalSize bytes, so the result compares exactly with the vector that filled the
// block.
std::vector<uint8_t> bytes_of(HGLOBAL block)
{
    const uint8_t* data = static_cast<const uint8_t*>(GlobalLock(block));
    std::vector<uint8_t> bytes(data, data + GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

// A 2 x 1 24-bit DIB: the 40-byte header and one padded row.
std::vector<uint8_t> small_dib()
{
    // 40 header bytes plus one row: two 3-byte pixels make 6 bytes, padded to the 4-byte row
    // boundary at 8.
    std::vector<uint8_t> dib(40 + 8, 0);
    // Header fields are set as size 40, width 2, height 1, one plane and 24 bits per pixel;
    // compression and the rest stay zero.
    dib[0] = 40;
    dib[4] = 2;
    dib[8] = 1;
    dib[12] = 1;
    dib[14] = 24;
    // Fills the six pixel bytes with 0x10 to 0x60 so that reordered bytes would show in the round
    // trip; the two padding bytes stay zero.
    for (int i = 0; i < 6; ++i)
        dib[40 + i] = static_cast<uint8_t>(0x10 * (i + 1));
    return dib;
}

using clipboard_test = window_test;

}  // namespace

TEST_F(clipboard_test, a_registered_format_and_a_dib_round_trip_byte_for_byte)
{
    UINT native = RegisterClipboardFormatA("zolve_clipboard_format");
    // Registered formats are numbered from 0xC000 up; names match regardless of case, and the
    // stored name keeps the first spelling, 22 characters long.
    EXPECT_GE(native, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormatA("ZOLVE_CLIPBOARD_FORMAT"), native);
    EXPECT_NE(RegisterClipboardFormatA("another format"), native);
    char name[64];
    EXPECT_EQ(GetClipboardFormatNameA(native, name, sizeof name), 22);
    EXPECT_STREQ(name, "zolve_clipboard_format");

    // Includes zero bytes, so a copy that stopped at the first zero would fail the comparison.
    std::vector<uint8_t> stream{0x5A, 0x00, 0xFF, 0x10, 0x00, 0x00, 0x7F};
    std::vector<uint8_t> dib = small_dib();
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_NE(SetClipboardData(native, block_of(stream)), nullptr);
    EXPECT_NE(SetClipboardData(CF_DIB, block_of(dib)), nullptr);
    ASSERT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(native));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    // Formats enumerate in the order they were set, and 0 ends the enumeration.
    EXPECT_EQ(CountClipboardFormats(), 2);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(EnumClipboardFormats(0), native);
    EXPECT_EQ(EnumClipboardFormats(native), CF_DIB);
    EXPECT_EQ(EnumClipboardFormats(CF_DIB), 0u);
    EXPECT_EQ(bytes_of(GetClipboardData(native)), stream);
    EXPECT_EQ(bytes_of(GetClipboardData(CF_DIB)), dib);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    CloseClipboard();
}

TEST_F(clipboard_test, only_the_opener_may_change_it)
{
    HWND window = make_top(0, 0, 50, 50);
    // Reading, emptying and setting all fail while the clipboard is not open.
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);  // not open
    EXPECT_FALSE(EmptyClipboard());
    HGLOBAL refused = GlobalAlloc(GMEM_MOVEABLE, 1);
    // A refused block stays with the caller, so it is freed here.
    EXPECT_EQ(SetClipboardData(CF_TEXT, refused), nullptr);  // still the caller's
    GlobalFree(refused);
    ASSERT_TRUE(OpenClipboard(window));
    // While window holds the clipboard, a second open fails.
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_EQ(GetOpenClipboardWindow(), window);
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
    EmptyClipboard();
    // Emptying makes the opening window the owner.
    EXPECT_EQ(GetClipboardOwner(), window);
    CloseClipboard();
    // A second close fails because nothing is open.
    EXPECT_FALSE(CloseClipboard());
}

TEST_F(clipboard_test, a_data_source_puts_its_blocks_on_the_clipboard)
{
    UINT native = RegisterClipboardFormatA("zolve_clipboard_format");
    COleDataSource source;
    source.CacheGlobalData(native, block_of({1, 2, 3}));
    // Caching the same format again replaces the block cached first.
    source.CacheGlobalData(native, block_of({4, 5}));  // the newer block wins
    ASSERT_TRUE(source.SetClipboard());
    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_TRUE(data.IsDataAvailable(native));
    EXPECT_FALSE(data.IsDataAvailable(CF_DIB));
    // GetGlobalData hands back a copy, which the caller frees.
    HGLOBAL copy = data.GetGlobalData(native);
    EXPECT_EQ(bytes_of(copy), (std::vector<uint8_t>{4, 5}));
    GlobalFree(copy);
}

TEST_F(clipboard_test, an_empty_picture_beside_the_data_is_freed_with_it_and_copied_for_readers)
{
    HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The handle of an empty recorded enhanced metafile is passed as the clipboard data.
    SetClipboardData(CF_ENHMETAFILE, reinterpret_cast<HGLOBAL>(CloseEnhMetaFile(recorder)));
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    // The reader gets its own copy, so deleting it must leave the clipboard's metafile in place.
    auto copy = reinterpret_cast<HENHMETAFILE>(data.GetGlobalData(CF_ENHMETAFILE));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(DeleteEnhMetaFile(copy));
    data.Release();
    // Emptying frees the clipboard's own (the leak checker sees it).
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
}

// What is left on the clipboard when the program ends is freed with it: the
// child ends with data on the clipboard, and the leak checker (in the
// sanitized build) fails its exit when the blocks stay.
TEST(clipboard_at_exit, what_is_left_on_it_is_freed)
{
    // The threadsafe style runs the child in a freshly started process, so the parent's state and
    // threads do not carry into it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only if every clipboard step succeeded; a leak report at exit would
    // change the exit status and fail the match.
    EXPECT_EXIT(
        {
            HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
            bool ok = OpenClipboard(nullptr) && EmptyClipboard();
            ok = ok && SetClipboardData(RegisterClipboardFormatA("Zolve exit test"), block_of({1, 2, 3})) &&
                 SetClipboardData(CF_ENHMETAFILE, reinterpret_cast<HGLOBAL>(CloseEnhMetaFile(recorder)));
            ok = CloseClipboard() && ok;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
