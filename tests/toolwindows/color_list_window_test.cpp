// The Color List window: its two lists with the empty last box, the .clt
// records byte for byte, the custom colours of EPSF files, the start-up fill,
// the Load... and Save... buttons with their remembered files and records,
// and the root's file positions over it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "compat/CFileDialog.h"
#include "compat/automation.h"
#include "compat/special_folders.h"
#include "files/preference_records.h"
#include "foundation/scratch_folder.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "foundation/string_table.h"
#include "interfaces/color_list_interface.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/root_service_hooks.h"
#include "interfaces/zolve_interface.h"
#include "platform/program_state.h"
#include "platform/tool_window_table.h"
#include "support/expect_zolve_error.h"
#include "support/script_capture.h"
#include "support/test_data.h"
#include "toolwindows/color_list_window.h"

namespace {

namespace fs = std::filesystem;

// Copies everything written so far, from the buffer start to stream_length, whatever the current
// position is. The tests can then compare the saved records byte by byte.
std::vector<uint8_t> bytes_of(memory_stream_class& stream)
{
    const auto* p = static_cast<const uint8_t*>(stream.buffer);
    return std::vector<uint8_t>(p, p + stream.stream_length);
}

std::vector<uint8_t> file_bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& path, const std::string& text)
{
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before any later line reads it.
    std::ofstream(path, std::ios::binary) << text;
}

// Each test gets a freshly created window, a scratch folder named by process id, and cleared
// remembered files. The remembered files are cleared both before and after, so one test's Load or
// Save cannot steer the next window's start-up fill.
struct color_list_test : ::testing::Test {
    // The user's own default lists stay out of these tests.
    scratch_configuration configuration;
    fs::path folder;

    void SetUp() override
    {
        reset_automation();
        load_string_table();
        clear_file_dialog_script();
        // Cleared before the window is created, so its start-up fill finds no remembered file from
        // an earlier test.
        color_list_files[0] = file_reference_class();
        color_list_files[1] = file_reference_class();
        folder = fs::temp_directory_path() / ("color_lists_" + std::to_string(getpid()));
        fs::create_directories(folder);
        // The scratch folder stands in for the program's folder, so default lists "beside the
        // program" are looked for here (see the default-lists test).
        set_program_folder(folder.c_str());
        create_color_list_window();
    }
    void TearDown() override
    {
        // The test deletes the window itself and nulls its slot, so the next SetUp creates a new
        // one.
        delete tool_window_table[colour_list_entry];
        tool_window_table[colour_list_entry] = nullptr;
        set_program_folder("");
        clear_file_dialog_script();
        color_list_files[0] = file_reference_class();
        color_list_files[1] = file_reference_class();
        fs::remove_all(folder);
        reset_automation();
    }

    static color_list& list(int32_t n) { return color_list_of(n); }
    // unchecked does no bounds test, so entry must stay below the list's count; the last index is
    // the empty box.
    static const char* name_of(int32_t n, int32_t entry) { return list(n).boxes.unchecked(entry)->label.c_str(); }
    static rgb color_of(int32_t n, int32_t entry) { return list(n).boxes.unchecked(entry)->color(); }
    static void add(int32_t n, const rgb& c, const char* name) { list(n).view->add_color(c, name); }
    // The stream is rewound after writing because the write leaves the position at the end, and
    // import_eps_colors reads from the current position.
    static void import_text(int32_t n, const std::string& text)
    {
        memory_stream_class stream;
        stream.write(int32_t(text.size()), text.data());
        stream.seek(0);
        import_eps_colors(n, stream);
    }
};

}  // namespace

TEST_F(color_list_test, each_half_starts_with_one_empty_box_and_a_colour_given_to_it_adds_the_next)
{
    color_list_window_class* window = color_list_window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(tool_window_table[colour_list_entry], window);
    char title[256];
    window->get_title(title);
    EXPECT_STREQ(title, "Color List");
    for (int32_t n : {0, 1}) {
        EXPECT_EQ(list(n).count, 1);
        EXPECT_EQ(list(n).boxes.unchecked(0)->given, 0);
    }
    // A colour dropped or chosen on the empty box.
    list(0).boxes.unchecked(0)->color_changed({0, 1, 0}, 0);
    EXPECT_EQ(list(0).count, 2);
    EXPECT_EQ(color_of(0, 0), (rgb{0, 1, 0}));
    EXPECT_EQ(list(0).boxes.unchecked(1)->given, 0);
    // The same on an entry only changes it.
    list(0).boxes.unchecked(0)->color_changed({1, 0, 0}, 0);
    EXPECT_EQ(list(0).count, 2);

    // Layout: the halves, and box i at 16 i + 1, as wide as its view less 2.
    window->size_changed(170, 100, 0);
    EXPECT_EQ(window->toolbars[1]->client_rect(), (rectangle{0, 0, 85, 15}));
    EXPECT_EQ(window->views[0]->client_rect().bottom, 86);
    const color_list_color_box_class* second = list(0).boxes.unchecked(1);
    EXPECT_EQ(second->top, 17);
    EXPECT_EQ(second->left, 1);
    EXPECT_EQ(second->height, 15);
    EXPECT_EQ(second->width, window->views[0]->client_rect().right - 2);
}

TEST_F(color_list_test, the_interface_reads_sets_and_appends_and_checks_list_and_entry)
{
    interface_pointer_template<zolve_interface> root(new zolve_interface);
    root->AddRef();
    interface_pointer_template<color_list_interface> lists(root->new_color_list_interface());
    // The second list starts with only the empty box. set_last_color fills that box, which appends
    // another, giving a count of 2.
    EXPECT_EQ(lists->get_number_of_colors(1), 1);
    lists->set_last_color(1, {0, 0, 1});
    EXPECT_EQ(lists->get_number_of_colors(1), 2);
    vec3 out;
    EXPECT_EQ(*lists->get_color(&out, 1, 0), (vec3{0, 0, 1}));
    lists->set_color(1, 0, {1, 1, 0});
    EXPECT_EQ(*lists->get_color(&out, 1, 0), (vec3{1, 1, 0}));
    EXPECT_EQ(list(1).count, 2);
    // Only lists 0 and 1 exist, so list 2 is refused. In list 1, index 1 is the empty box and
    // index 2 is past the end; both give error 414.
    expect_zolve_error(414, "source/vectors 169", [&] { lists->get_number_of_colors(2); });
    expect_zolve_error(414, "source/listtemplate 264", [&] { lists->get_color(&out, 1, 2); }, "Index out of range.");
}

TEST_F(color_list_test, a_saved_list_is_the_header_and_padded_records_and_loads_back)
{
    // The out-of-range channels are clamped when saved, so 1.5 is written as 1 and -0.25 as 0, as
    // the expected colours show.
    add(0, {0.5f, 1.5f, -0.25f}, "Sky");
    add(0, {0.2f, 0.4f, 0.6f}, nullptr);
    add(0, {1, 1, 1}, std::string(300, 'n').c_str());
    memory_stream_class stream;
    write_color_list(0, stream);
    const std::vector<uint8_t> bytes = bytes_of(stream);
    // Each record is six colour bytes and then a name block: one length byte plus the name, padded
    // to a multiple of four. "Sky" gives 6 + 4 = 10 bytes, an empty name gives 6 + 1 + 3 = 10, and
    // a 255-character name gives 6 + 256 = 262. With the 4 header bytes that makes 286.
    ASSERT_EQ(bytes.size(), 4u + 10u + 10u + (6u + 1u + 255u));  // 1 + 255 needs no padding
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 14),
              (std::vector<uint8_t>{1, 0, 0, 0, 0x80, 0x00, 0xff, 0xff, 0x00, 0x00, 3, 'S', 'k', 'y'}));
    // Byte 20 is the second record's length byte: 4 + 10 header and first-record bytes, plus 6
    // colour bytes.
    EXPECT_EQ(bytes[20], 0);  // no name: the length byte and three zero bytes
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 21, bytes.begin() + 24), (std::vector<uint8_t>{0, 0, 0}));
    // Byte 30 is the third record's length byte: 4 + 10 + 10 + 6.
    EXPECT_EQ(bytes[30], 255);  // a longer name is cut to 255

    stream.seek(0);
    // Reading into list 1 gives three read entries plus the new empty box, so the count is 4.
    read_color_list(1, stream);
    ASSERT_EQ(list(1).count, 4);
    EXPECT_STREQ(name_of(1, 0), "Sky");
    EXPECT_STREQ(name_of(1, 1), "");
    EXPECT_EQ(std::string(name_of(1, 2)), std::string(255, 'n'));
    const rgb expected[3] = {{0.5f, 1, 0}, {0.2f, 0.4f, 0.6f}, {1, 1, 1}};
    for (int32_t i = 0; i < 3; ++i) {
        // The tolerance is one 16-bit step, since colours come back from 16-bit integers.
        EXPECT_NEAR(color_of(1, i).x, expected[i].x, 1.0f / 65535);
        EXPECT_NEAR(color_of(1, i).y, expected[i].y, 1.0f / 65535);
        EXPECT_NEAR(color_of(1, i).z, expected[i].z, 1.0f / 65535);
    }
}

TEST_F(color_list_test, a_broken_last_record_keeps_the_ones_before_and_a_short_header_is_a_format_error)
{
    add(0, {1, 0, 0}, "Red");
    add(0, {0, 1, 0}, "Green");
    memory_stream_class whole;
    write_color_list(0, whole);
    const std::vector<uint8_t> bytes = bytes_of(whole);
    // The file is 4 header bytes, then 10 bytes for "Red" (6 + 1 + 3), then 14 bytes for "Green"
    // (6 + 1 + 5 padded to 8).
    ASSERT_EQ(bytes.size(), 4u + 10u + 14u);
    // Cut inside the second record, in its last padding byte, inside the first.
    const struct {
        size_t cut;
        int32_t count;
    } cases[] = {{15, 2}, {27, 2}, {12, 1}, {28, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cut);
        memory_stream_class part;
        part.write(int32_t(c.cut), bytes.data());
        part.seek(0);
        read_color_list(1, part);
        EXPECT_EQ(list(1).count, c.count);
    }
    // Three bytes cannot hold the 4-byte header. This raises error 417, and list 1 is left with
    // only its empty box.
    memory_stream_class empty_list;
    empty_list.write(3, bytes.data());
    empty_list.seek(0);
    expect_zolve_error_in(417, "colorlist", [&] { read_color_list(1, empty_list); });
    EXPECT_EQ(list(1).count, 1);
}

TEST_F(color_list_test, custom_colours_of_an_epsf_file_fill_the_list)
{
    import_text(0, "%!PS-Adobe-3.0 EPSF-3.0\r\n%%Title: x\r\n%%CMYKCustomColor: 0 0 0 1 (Black)\r\n"
                   "%%+ 0 1 1 0 (Red)\r\n%%+ 0 0 1 0 no name\r\n%%+ 0.5 0.5 (Short)\r\n"
                   "%%+ 0 0 0 0 (a (b) c)\r\n%%EndComments\r\n%%+ 1 1 1 1 (After)\r\n");
    // Four custom colours are kept, plus the empty box. The line with only two numbers ("Short")
    // is skipped, and the continuation line after %%EndComments is ignored.
    ASSERT_EQ(list(0).count, 5);
    EXPECT_EQ(color_of(0, 0), (rgb{0, 0, 0}));
    EXPECT_STREQ(name_of(0, 0), "Black");
    // Channels come from the CMYK numbers: 0 1 1 0 gives red 1, green 0, blue 0, and a black of 1
    // gives all zeros.
    EXPECT_EQ(color_of(0, 1), (rgb{1, 0, 0}));
    EXPECT_STREQ(name_of(0, 1), "Red");
    EXPECT_EQ(color_of(0, 2), (rgb{1, 1, 0}));
    EXPECT_STREQ(name_of(0, 2), "");
    EXPECT_STREQ(name_of(0, 3), "b");  // the last "(" before the first ")"

    // Not PostScript: nothing changes. PostScript without custom colours: the empty box.
    import_text(0, "%!PS-Adobe-3.0\n%%+ 0 0 0 1 (Lost)\n");
    EXPECT_EQ(list(0).count, 1);
    add(0, {0, 0, 1}, "Kept");
    // Neither the GIF text nor the empty text starts as PostScript, so "Kept" and the empty box
    // stay (count 2).
    import_text(0, "GIF89a\n%%CMYKCustomColor: 0 0 0 1 (Black)\n");
    import_text(0, "");
    EXPECT_EQ(list(0).count, 2);
    // A name whose closing parenthesis is missing takes the rest of the text.
    import_text(0, "%!PS-Adobe-2.0\n%%CMYKCustomColor: 0 0 0 0 (Open");
    EXPECT_STREQ(name_of(0, 0), "Open");
}

TEST_F(color_list_test, start_up_reads_the_remembered_file_or_forgets_it_for_the_default)
{
    add(0, {0.1f, 0.2f, 0.3f}, "Default");
    save_color_list_file(0, (folder / "rainbow.clt").c_str());
    write_file(folder / "custom.eps", "%!PS-Adobe-3.0\n%%CMYKCustomColor: 0 1 0 0 (Magenta)\n");

    // The remembered first file does not exist. The test expects its path to be forgotten and the
    // default rainbow.clt from the program folder to be read instead. The second half reads the
    // remembered EPSF file and keeps its path.
    color_list_files[0] = file_reference_class((folder / "gone.clt").c_str());
    color_list_files[1] = file_reference_class((folder / "custom.eps").c_str());
    create_color_list_window();
    EXPECT_TRUE(color_list_files[0].path.empty());
    ASSERT_EQ(list(0).count, 2);
    EXPECT_STREQ(name_of(0, 0), "Default");
    ASSERT_EQ(list(1).count, 2);
    EXPECT_STREQ(name_of(1, 0), "Magenta");
    EXPECT_FALSE(color_list_files[1].path.empty());
}

// The default lists come from the user's settings folder, else from beside the
// program; a list file in the current folder is never read.
TEST_F(color_list_test, default_lists_come_from_the_settings_folder_or_beside_the_program_never_the_current_folder)
{
    // The settings folder is the scratch configuration folder's "zolve" subfolder.
    const fs::path settings = fs::path(configuration.folder.path) / "zolve";
    const fs::path here = folder / "here";
    fs::create_directories(settings);
    fs::create_directories(here);
    const auto save_list = [this](const char* name, const fs::path& path) {
        list(0).clear();
        add(0, {0.5f, 0.5f, 0.5f}, name);
        save_color_list_file(0, path.c_str());
    };
    // Both lists exist in the current folder ("Here") and beside the program ("Shipped"), but only
    // pastel.clt exists in the settings folder ("Mine"). So the first half must come from beside
    // the program and the second from the settings folder.
    save_list("Here", here / "rainbow.clt");
    save_list("Here", here / "pastel.clt");
    save_list("Shipped", folder / "rainbow.clt");
    save_list("Shipped", folder / "pastel.clt");
    save_list("Mine", settings / "pastel.clt");
    // Cleared so the first half has no remembered file and falls back on its default list.
    color_list_files[0] = file_reference_class();

    const fs::path kept = fs::current_path();
    // The current folder is changed only around the creation and restored right after, so later
    // paths and tests are unaffected.
    fs::current_path(here);
    create_color_list_window();
    fs::current_path(kept);
    ASSERT_EQ(list(0).count, 2);
    EXPECT_STREQ(name_of(0, 0), "Shipped");
    ASSERT_EQ(list(1).count, 2);
    EXPECT_STREQ(name_of(1, 0), "Mine");
}

TEST_F(color_list_test, the_shipped_default_lists_read_as_named_colours)
{
    for (const char* name : {"rainbow.clt", "pastel.clt"}) {
        SCOPED_TRACE(name);
        // The shipped lists are found relative to the test data folder.
        const std::string path = test_data_folder() + "/../../resources/" + name;
        load_color_list_file(0, path.c_str());
        EXPECT_GE(list(0).count, 10);
        // The bound i + 1 < count skips the last, empty box, which has no name.
        for (int32_t i = 0; i + 1 < list(0).count; ++i)
            EXPECT_STRNE(name_of(0, i), "");
    }
}

TEST_F(color_list_test, save_and_load_buttons_ask_for_the_file_remember_it_and_record_it)
{
    script_capture capture;
    add(1, {1, 0.5f, 0}, "Orange");
    color_list_window_class* window = color_list_window();
    // Save is control 1 of the second half's toolbar and Load is control 0 of the first, so saving
    // acts on list 1 and loading on list 0.
    auto* save = static_cast<color_list_pushbutton_class*>(window->toolbars[1]->controls.unchecked(1));
    auto* load = static_cast<color_list_pushbutton_class*>(window->toolbars[0]->controls.unchecked(0));
    EXPECT_STREQ(save->label, "Save...");
    EXPECT_STREQ(load->label, "Load...");

    const std::string saved = (folder / "mine.clt").string();
    // The dialog's answer is scripted before the click because clicked asks for the file
    // synchronously.
    script_file_dialog_answer(saved.c_str());
    save->clicked(0);
    EXPECT_FALSE(last_file_dialog_request().open);
    EXPECT_EQ(last_file_dialog_request().initial_name, "Untitled Color List");
    // One record for "Orange": 4 header bytes, 6 colour bytes, and a length byte plus 6 name bytes
    // padded from 7 to 8.
    EXPECT_EQ(file_bytes(saved).size(), 4u + 6u + 1u + 6u + 1u);
    EXPECT_STREQ(color_list_files[1].path.c_str(), saved.c_str());

    const std::string eps = (folder / "art.EPS").string();
    write_file(eps, "%!PS-Adobe-3.0\n%%CMYKCustomColor: 1 0 0 0 (Cyan)\n");
    // Load reads a .clt file and an EPSF file through the same button. The upper-case .EPS
    // extension is still read as EPSF, and each file read becomes the remembered path.
    for (const std::string& path : {saved, eps}) {
        script_file_dialog_answer(path.c_str());
        load->clicked(0);
        EXPECT_STREQ(color_list_files[0].path.c_str(), path.c_str());
    }
    EXPECT_EQ(last_file_dialog_request().filter,
              "Color List Files (*.clt)|*.clt|Illustrator Files (*.ai)|*.ai|EPSF Files (*.eps)|*.eps||");
    ASSERT_EQ(list(0).count, 2);
    EXPECT_STREQ(name_of(0, 0), "Cyan");

    // Each click records one operation, and the save records the chosen path as its text.
    EXPECT_EQ(capture.operations(),
              (std::vector<std::string>{"save_second_color_list", "load_first_color_list", "load_first_color_list"}));
    EXPECT_EQ(capture.texts()[0], saved);
    EXPECT_EQ(capture.records()[0].mode, 2);

    // Cancel changes nothing.
    script_file_dialog_cancel();
    // A cancelled dialog throws abort_error out of clicked before anything is read.
    EXPECT_THROW(load->clicked(0), abort_error);
    EXPECT_EQ(list(0).count, 2);
}

TEST_F(color_list_test, the_roots_file_positions_write_and_read_either_list)
{
    // The hooks are cleared first and again at the end, so no other test calls these file
    // functions through the root.
    install_root_service_hooks({});
    root_service_hooks hooks;
    hooks.save_color_list = save_color_list_file;
    hooks.load_color_list = load_color_list_file;
    install_root_service_hooks(hooks);
    interface_pointer_template<zolve_interface> root(new zolve_interface);
    root->AddRef();
    add(0, {0, 0, 1}, "Blue");
    const std::string path = (folder / "root.clt").string();
    const char* text = path.c_str();
    root->save_color_list(text);
    root->load_second_color_list(text);
    // The first list (Blue plus the empty box) was written and then read into the second list,
    // which gets 2 boxes.
    ASSERT_EQ(list(1).count, 2);
    EXPECT_STREQ(name_of(1, 0), "Blue");
    add(1, {1, 1, 1}, "White");
    root->save_second_color_list(text);
    root->load_color_list(text);
    // The second list (Blue, White) replaces the first, giving 3 boxes with the empty one.
    EXPECT_EQ(list(0).count, 3);
    install_root_service_hooks({});
}

TEST_F(color_list_test, closing_hides_and_records_except_at_shutdown)
{
    script_capture capture;
    color_list_window_class* window = color_list_window();
    window->show();
    // close answers false: the window is only hidden. It stays in the table, and the close is
    // recorded as a show_color_list operation.
    EXPECT_FALSE(window->close());
    EXPECT_FALSE(window->is_visible());
    EXPECT_EQ(capture.operations(), std::vector<std::string>{"show_color_list"});
    EXPECT_EQ(color_list_window(), window);
}
