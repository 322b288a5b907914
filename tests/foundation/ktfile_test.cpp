/*
 * Exercises the buffered file stream over real files in a scratch folder, covering open modes,
 * reading, writing, seeking and truncating. It checks that the stream's position, length and
 * buffer stay consistent with the file on disk for several buffer sizes. A stream either opens its
 * own file from a path or wraps a CFile it is given, and a wrapped CFile is left to its owner.
 * Buffered bytes reach disk on flush, close or destruction, and a failure during destruction
 * becomes a message box. Further tests drive the scripted file dialog and the reference-counted
 * temporary file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "compat/CFile.h"
#include "compat/CFileDialog.h"
#include "compat/CFileException.h"
#include "compat/headless_message_box_sink.h"
#include "foundation/errors.h"
#include "foundation/file_type_entry.h"
#include "foundation/ktfile_class.h"
#include "foundation/scratch_folder.h"
#include "support/expect_zolve_error.h"

namespace {

std::string bytes_of(int n)
{
    std::string bytes;
    for (int i = 0; i < n; ++i)
        bytes.push_back(static_cast<char>(i * 7));
    return bytes;
}

}  // namespace

TEST(ktfile, open_modes)
{
    scratch_folder folder;
    // Modes 0, 4 and -1 are each refused with error 414 tagged ktfile 1267.
    for (int32_t mode : {0, 4, -1}) {
        SCOPED_TRACE(mode);
        ktfile_class file(folder.file("a").c_str());
        expect_zolve_error(414, "ktfile 1267", [&] { file.open(mode); });
    }
    ktfile_class missing(folder.file("none").c_str());
    try {
        // Mode 1 on a missing file throws a CFileException pointer, which the catcher releases
        // with Delete.
        missing.open(1);
        FAIL();
    } catch (CFileException* error) {
        EXPECT_EQ(error->m_cause, CFileException::fileNotFound);
        error->Delete();
    }
}

TEST(ktfile, buffered_write_keeps_the_tail_in_the_buffer)
{
    scratch_folder folder;
    std::string bytes = bytes_of(20000);
    {
        ktfile_class file(folder.file("out").c_str());
        file.open(2);
        file.write(20000, bytes.data());
        // Of the 20000 bytes written, 16300 are already on disk and the last 3700 wait in the
        // buffer, marked dirty. Position and length still count all 20000.
        EXPECT_EQ(file.filled, 3700);
        EXPECT_EQ(file.dirty, 1);
        EXPECT_EQ(file.tell(), 20000);
        EXPECT_EQ(folder.read("out").size(), 16300u);
        EXPECT_EQ(file.length(), 20000);
        EXPECT_STREQ(file.file_name(), "out");
        file.flush();
        EXPECT_EQ(folder.read("out"), bytes);
    }
}

TEST(ktfile, destruction_writes_what_is_left_in_the_buffer)
{
    scratch_folder folder;
    {
        ktfile_class file(folder.file("left").c_str());
        file.open(2);
        // Nothing flushes this text, so only the destructor can have written it.
        file.write_text("not flushed");
    }
    EXPECT_EQ(folder.read("left"), "not flushed");
}

TEST(ktfile, reading_buffered_and_unbuffered)
{
    scratch_folder folder;
    std::string bytes = bytes_of(40000);
    folder.write("in", bytes);
    // Buffer sizes -1, 0 and 7 must each give the same bytes and positions.
    for (int32_t buffer_size : {-1, 0, 7}) {
        SCOPED_TRACE(buffer_size);
        ktfile_class file(folder.file("in").c_str(), buffer_size);
        file.open(1);
        EXPECT_EQ(file.length(), 40000);
        std::vector<char> got(40000);
        file.read(10, got.data());
        EXPECT_EQ(file.tell(), 10);
        file.skip(5);
        EXPECT_EQ(file.tell(), 15);
        file.read(39985, got.data() + 15);
        EXPECT_EQ(std::string(got.data() + 15, 39985), bytes.substr(15));
        char more[10];
        EXPECT_THROW(file.read(10, more), eof_error) << buffer_size;
        file.seek(39995);
        // From 39995 only 5 of the 10 bytes remain, so the short read still throws eof_error.
        EXPECT_THROW(file.read(10, more), eof_error) << buffer_size;
    }
}

TEST(ktfile, writing_after_reading_drops_the_read_ahead)
{
    scratch_folder folder;
    folder.write("rw", "0123456789");
    {
        ktfile_class file(folder.file("rw").c_str());
        file.open(3);
    }
    folder.write("rw", "0123456789");
    CFile* raw = new CFile(folder.file("rw").c_str(), CFile::modeReadWrite);
    {
        // The stream wraps a CFile it did not open, and the test deletes raw itself once the
        // stream is gone. With no dot in the name, the extension is empty.
        ktfile_class file(raw);
        EXPECT_EQ(file.extension.length(), 0u);
        char two[2];
        file.read(2, two);
        EXPECT_EQ(file.tell(), 2);
        // The write must land at logical position 2, giving 01ab456789, wherever the earlier read
        // left the underlying file.
        file.write_text("ab");
        EXPECT_EQ(file.tell(), 4);
        file.flush();
        file.seek(0);
        char all[10];
        file.read(10, all);
        EXPECT_EQ(std::string(all, 10), "01ab456789");
        file.seek(8);
        // Truncating to 5 while positioned at 8 leaves 01ab4 on disk.
        file.set_length(5);
        EXPECT_EQ(file.length(), 5);
    }
    EXPECT_EQ(folder.read("rw"), "01ab4");
    delete raw;
}

TEST(ktfile, set_length_needs_an_open_file)
{
    scratch_folder folder;
    ktfile_class file(folder.file("x").c_str());
    // A stream that was never opened refuses set_length with error 414 tagged ktfile 1134.
    expect_zolve_error(414, "ktfile 1134", [&] { file.set_length(0); });
}

TEST(ktfile, short_extension_of_an_open_file)
{
    scratch_folder folder;
    folder.write("scene.v2.ZLV", "");
    CFile raw(folder.file("scene.v2.ZLV").c_str(), CFile::modeRead);
    ktfile_class file(&raw);
    // The extension is the text after the last dot, in lower case. file_name is the name without
    // its folder.
    EXPECT_STREQ(file.extension.c_str(), "zlv");
    EXPECT_STREQ(file.file_name(), "scene.v2.ZLV");
}

TEST(ktfile, temporary_file_goes_with_the_stream)
{
    file_path_class path;
    path.make_temporary();
    EXPECT_TRUE(path.exists());
    EXPECT_STREQ(file_name_part(path.c_str()), file_name_part(path.c_str()));
    EXPECT_EQ(std::string(file_name_part(path.c_str())).substr(0, 3), "zlv");
    // The temporary stream is reference counted. Once its only reference is released, the file
    // goes with it and the path no longer exists.
    ktfile_class* file = ktfile_class::ktfile_class_temporary(path);
    file->add_reference();
    file->open(3);
    file->write_int(5);
    file->release_reference();
    EXPECT_FALSE(path.exists());
}

TEST(ktfile, dialog_cancel_is_abort)
{
    clear_file_dialog_script();
    list_template<file_type_entry> types;
    types.append(file_type_entry("Zolve Documents", "zlv"));
    // Both with nothing scripted and with a scripted cancel, the dialog yields abort_error.
    EXPECT_THROW(ktfile_class::ktfile_class_from_dialog(types, 1, false), abort_error);
    script_file_dialog_cancel();
    EXPECT_THROW(ktfile_class::ktfile_class_from_dialog(types, 2, false), abort_error);
    // Mode 2 with the last argument false asks for a Save dialog. Its filter is built from the
    // entry's description and extension, and it prompts before overwriting.
    file_dialog_request request = last_file_dialog_request();
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.filter, "Zolve Documents (*.zlv)|*.zlv||");
    EXPECT_EQ(request.default_extension, "zlv");
    EXPECT_EQ(request.flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
}

TEST(ktfile, dialog_chooses_the_type_by_extension)
{
    scratch_folder folder;
    folder.write("picture.TGA", "tga!");
    list_template<file_type_entry> types;
    types.append(file_type_entry("Bitmaps", "bmp"));
    types.append(file_type_entry("Targa", "tga"));
    types.append(file_type_entry("Pictures", "pct"));
    struct case_t {
        const char* name;
        int32_t index;
    };
    // TGA matches the tga entry regardless of case and selects index 1. xyz matches no entry and
    // keeps the given index 2.
    for (case_t c : {case_t{"picture.TGA", 1}, case_t{"picture.xyz", 2}}) {
        SCOPED_TRACE(c.name);
        clear_file_dialog_script();
        script_file_dialog_answer(folder.file(c.name).c_str());
        // The fourth argument becomes the dialog's initial name.
        ktfile_class* file = ktfile_class::ktfile_class_from_dialog(types, 2, false, "start");
        EXPECT_EQ(file->type_index, c.index);
        EXPECT_STREQ(file->type_description, types[c.index].description);
        EXPECT_STREQ(file->full_path(), folder.file(c.name).c_str());
        EXPECT_STREQ(file->file_name(), c.name);
        EXPECT_EQ(last_file_dialog_request().initial_name, "start");
        delete file;
    }
    clear_file_dialog_script();
    script_file_dialog_answer(folder.file("picture.TGA").c_str());
    // With the last argument true the request is an Open dialog, and the chosen file can be read
    // at once.
    ktfile_class* file = ktfile_class::ktfile_class_from_dialog(types, 1, true);
    EXPECT_TRUE(last_file_dialog_request().open);
    char four[4];
    file->read(4, four);
    EXPECT_EQ(std::string(four, 4), "tga!");
    delete file;
}

// The full path is absolute, taken from the current folder when the file
// opens: a folder changed later does not move it.
TEST(ktfile, a_relative_path_opens_to_an_absolute_full_path)
{
    scratch_folder folder;
    std::filesystem::create_directories(folder.file("sub"));
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(folder.file("sub"));
    // canonical resolves any symbolic links in the scratch folder path, so the expected string is
    // the resolved absolute path.
    const std::string expected = std::filesystem::canonical(folder.path).string() + "/out.bin";
    struct case_t {
        const char* given;
        int32_t mode;
    };
    // The first case, mode 2, makes out.bin, so the second case, a read, finds it. The middle path
    // collapses to the same file.
    for (case_t c : {case_t{"../out.bin", 2}, case_t{"./../sub/../out.bin", 1}, case_t{"../out.bin", 3}}) {
        SCOPED_TRACE(c.given);
        ktfile_class file(c.given);
        EXPECT_EQ(file.full_path(), nullptr);
        file.open(c.mode);
        // The folder is restored before full_path is checked, which proves the path was fixed at
        // open.
        std::filesystem::current_path(was);
        EXPECT_EQ(std::string(file.full_path()), expected);
        file.close();
        EXPECT_EQ(file.full_path(), nullptr);
        std::filesystem::current_path(folder.file("sub"));
    }
    std::filesystem::current_path(was);
}

TEST(ktfile, failure_while_destroying_is_reported_not_thrown)
{
    scratch_folder folder;
    folder.write("read-only", "abc");
    headless_message_box_sink& boxes = headless_message_box_sink::instance();
    boxes.clear();
    boxes.set_echo(false);
    {
        ktfile_class file(folder.file("read-only").c_str());
        // Mode 1 opens for reading, so the buffered text below cannot be written.
        file.open(1);
        file.write_text("lost?");  // stays in the buffer: the file takes no writes
        EXPECT_EQ(boxes.shown().size(), 0u);
    }
    // The destructor's failed write shows exactly one box instead of throwing, and the file keeps
    // abc.
    EXPECT_EQ(boxes.shown().size(), 1u);
    boxes.clear();
    boxes.set_echo(true);
    EXPECT_EQ(folder.read("read-only"), "abc");
}

TEST(ktfile, close_and_open_again)
{
    scratch_folder folder;
    folder.write("again", "12345");
    ktfile_class file(folder.file("again").c_str());
    file.open(1);
    EXPECT_STREQ(file.file_name(), "again");
    file.close();
    // Closing clears the file name. Opening again starts at position 0.
    EXPECT_EQ(file.file_name(), nullptr);
    file.open(1);
    char three[3];
    file.read(3, three);
    EXPECT_EQ(std::string(three, 3), "123");
    // A null destination still advances the position, here from 3 to 5.
    file.read(2, nullptr);
    EXPECT_EQ(file.tell(), 5);
}

TEST(ktfile, flush_keeps_the_place_of_a_reader)
{
    scratch_folder folder;
    folder.write("ahead", "0123456789");
    for (int32_t buffer_size : {-1, 0, 3}) {
        SCOPED_TRACE(buffer_size);
        ktfile_class file(folder.file("ahead").c_str(), buffer_size);
        file.open(1);
        char two[2];
        file.read(2, two);
        // Flushing after a read must keep the logical position at 2, so the next read gives 23.
        file.flush();
        EXPECT_EQ(file.tell(), 2) << buffer_size;
        file.read(2, two);
        EXPECT_EQ(std::string(two, 2), "23") << buffer_size;
    }
}

TEST(ktfile, close_writes_what_is_left_in_the_buffer)
{
    scratch_folder folder;
    headless_message_box_sink& boxes = headless_message_box_sink::instance();
    boxes.clear();
    {
        ktfile_class file(folder.file("closed").c_str());
        file.open(2);
        file.write_text("kept");
        // close writes the buffer out, so the text is on disk before the file is opened again. No
        // box appears because nothing fails.
        file.close();
        EXPECT_EQ(folder.read("closed"), "kept");
        file.open(1);
        char four[4];
        file.read(4, four);
        EXPECT_EQ(std::string(four, 4), "kept");
    }
    EXPECT_EQ(boxes.shown().size(), 0u);
}

TEST(ktfile, opening_again_after_closing_a_borrowed_file_leaves_it_to_its_owner)
{
    scratch_folder folder;
    folder.write("borrowed", "xyz");
    CFile raw(folder.file("borrowed").c_str(), CFile::modeRead);
    {
        ktfile_class file(&raw);
        // After a wrapped CFile is closed, open makes the stream open and own a file of its own by
        // path. raw keeps its path.
        file.close();
        file.open(1);
        EXPECT_NE(file.file, &raw);
        EXPECT_EQ(file.owns_file, 1);
        char three[3];
        file.read(3, three);
        EXPECT_EQ(std::string(three, 3), "xyz");
    }
    EXPECT_EQ(raw.GetFilePath(), folder.file("borrowed"));
}

// The Open dialog for reading and writing, and open(3), make the file when it
// is missing but never empty the file that is there.
TEST(ktfile, reading_and_writing_keeps_the_file_it_opens)
{
    scratch_folder folder;
    folder.write("kept", "0123456789");
    list_template<file_type_entry> types;
    types.append(file_type_entry("Documents", "zlv"));
    clear_file_dialog_script();
    script_file_dialog_answer(folder.file("kept").c_str());
    ktfile_class* chosen = ktfile_class::ktfile_class_from_dialog(types, 3, true);
    EXPECT_TRUE(last_file_dialog_request().open);
    char first[4];
    chosen->read(4, first);
    EXPECT_EQ(std::string(first, 4), "0123");
    delete chosen;
    clear_file_dialog_script();
    EXPECT_EQ(folder.read("kept"), "0123456789");

    {
        ktfile_class file(folder.file("kept").c_str());
        file.open(3);
        EXPECT_EQ(file.length(), 10);
    }
    EXPECT_EQ(folder.read("kept"), "0123456789");
    {
        ktfile_class file(folder.file("new").c_str());
        file.open(3);
        file.write_text("made");
    }
    EXPECT_EQ(folder.read("new"), "made");
}

// A stream addresses 2^31 - 1 bytes: a longer file, or a position beyond
// that, is a format error rather than a wrapped-around number (sparse files
// keep this cheap).
TEST(ktfile, lengths_and_positions_beyond_int32_are_417)
{
    scratch_folder folder;
    folder.write("huge", "");
    // The length, INT32_MAX + 8, does not fit in int32, so length() must raise 417.
    std::filesystem::resize_file(folder.file("huge"), uint64_t(INT32_MAX) + 8);
    auto expect_417 = [](const std::function<void()>& f) {
        try {
            f();
            ADD_FAILURE() << "no error";
        } catch (const zolve_error& error) {
            EXPECT_EQ(error.code, 417);
        }
    };
    {
        ktfile_class file(folder.file("huge").c_str());
        file.open(1);
        expect_417([&] { file.length(); });
    }
    CFile raw(folder.file("huge").c_str(), CFile::modeRead);
    // Wrapping a CFile already positioned at INT32_MAX + 4 makes tell fail the same way.
    raw.Seek(int64_t(INT32_MAX) + 4, CFile::begin);
    ktfile_class file(&raw);
    expect_417([&] { file.tell(); });
}

// The stream keeps the file's position and length instead of asking the
// system before every read: after every kind of move they must still be
// the file's own, with any buffer size.
TEST(ktfile, position_and_length_follow_every_move)
{
    scratch_folder folder;
    for (int32_t buffer_size : {0, 5, -1}) {
        SCOPED_TRACE(buffer_size);
        // Each buffer size gets its own file, so runs never see each other's bytes.
        const std::string path = folder.file("moves" + std::to_string(buffer_size));
        ktfile_class file(path.c_str(), buffer_size);
        file.open(3);
        file.write_text("0123456789");
        EXPECT_EQ(file.length(), 10);
        EXPECT_EQ(file.tell(), 10);
        file.seek(3);
        // Overwriting at 3 gives 012ab56789: position 5, length unchanged at 10.
        file.write_text("ab");
        EXPECT_EQ(file.tell(), 5);
        EXPECT_EQ(file.length(), 10);
        char two[2];
        file.read(2, two);
        EXPECT_EQ(std::string(two, 2), "56");
        file.skip(2);
        EXPECT_EQ(file.tell(), 9);
        // At 9 only one byte remains, so skipping or reading 2 throws eof_error.
        EXPECT_THROW(file.skip(2), eof_error);
        EXPECT_THROW(file.read(2, two), eof_error);
        file.seek(10);
        file.write_text("xyz");
        EXPECT_EQ(file.length(), 13);
        // Writing xyz at 10 grew the length to 13. Truncating to 4 leaves 012a.
        file.set_length(4);
        EXPECT_EQ(file.length(), 4);
        file.seek(0);
        char four[4];
        file.read(4, four);
        EXPECT_EQ(std::string(four, 4), "012a");
        EXPECT_THROW(file.read(1, four), eof_error);
        file.close();
        EXPECT_EQ(folder.read("moves" + std::to_string(buffer_size)), "012a");

        // Opened again, the file may have changed meanwhile: asked anew.
        std::ofstream(path, std::ios::binary | std::ios::app) << "tail";
        // The length is taken afresh on open: 012a plus the appended tail makes 8.
        file.open(1);
        EXPECT_EQ(file.length(), 8);
        char eight[8];
        file.read(8, eight);
        EXPECT_EQ(std::string(eight, 8), "012atail");
    }
}
