// The setting files' dialogs: kinds and default names, safe saves in either
// form, and the paths reported to the script interface in record mode.

#include "files/setting_file_commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "compat/CFileDialog.h"
#include "foundation/errors.h"
#include "foundation/string_table.h"
#include "scene/camera_class.h"
#include "scene/figure_class.h"
#include "scene/motion_snapshot.h"
#include "support/model_seams_environment.h"
#include "support/script_capture.h"

namespace {

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, because the
// two stream iterators then compare equal at once.
std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test runs in execute mode with a cleared file-dialog script. Dialogs are answered by
// queueing a path built from the fixture's folder stem.
struct setting_file_commands_test : ::testing::Test {
    figure_class figure;  // the active figure
    // Collects the operations the commands report, with their texts and records, for the checks
    // below.
    script_capture capture;
    // answer appends the extension, so every kind's file shares this stem in the test's temporary
    // folder.
    std::string folder = ::testing::TempDir() + "setting_file_commands_test";
    std::string path;  // the file of the test, with the extension of its kind

    void SetUp() override
    {
        // The string table is loaded before any dialog is shown, so the filters and default names
        // can come from it.
        load_string_table();
        clear_file_dialog_script();
        script_mode = script_mode_execute;
    }
    void TearDown() override
    {
        clear_file_dialog_script();
        // Script mode is set back to 0 after each test, so the global mode set in SetUp does not
        // carry into later tests.
        script_mode = 0;
        // The result is ignored, so a test that never created its file does not fail here.
        std::remove(path.c_str());
    }
    void answer(const char* extension)
    {
        // For "cmr" the path is the stem plus ".cmr". The same path is kept for TearDown and
        // queued as the next dialog answer.
        path = folder + "." + extension;
        script_file_dialog_answer(path.c_str());
    }
    // The save and load commands act on the figure's current camera.
    camera_class& camera() { return *figure.cameras.current_camera(); }
};

}  // namespace

// Pose is the only kind without a default name. Its row holds nullptr and is checked for a null
// result instead of a string.
TEST_F(setting_file_commands_test, each_file_kind_has_its_name_extension_and_default_name)
{
    const struct {
        setting_file_kind kind;
        const char* name;
        const char* extension;
        const char* default_name;
    } cases[] = {
        {setting_file_kind::surface, "Surface Files", "sfc", "Untitled Surface"},
        {setting_file_kind::camera, "Camera Files", "cmr", "Untitled Camera"},
        {setting_file_kind::background, "Background Files", "bgr", "Untitled BG"},
        {setting_file_kind::distant_light, "Distant Light Files", "dlt", "Untitled Light"},
        {setting_file_kind::correction, "Correction Files", "cor", "Untitled Correction"},
        {setting_file_kind::motion, "Motion", "mtn", "untitled"},
        {setting_file_kind::pose, "Pose Files", "pse", nullptr},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The entry's description and extension are what the dialog filter is built from.
        const file_type_entry type = setting_file_type(row.kind);
        EXPECT_STREQ(type.description, row.name);
        EXPECT_STREQ(type.extension.c_str(), row.extension);
        if (row.default_name) {
            EXPECT_STREQ(setting_file_default_name(row.kind), row.default_name);
        }
        else
            EXPECT_EQ(setting_file_default_name(row.kind), nullptr);
    }
}

TEST_F(setting_file_commands_test, a_saved_camera_is_reported_in_record_mode_and_loads_back)
{
    *camera().position = vec3(7, 8, 9);
    answer("cmr");
    // The position 7, 8, 9 set above is what the later load must bring back after the camera is
    // zeroed.
    save_camera_file(0);
    const file_dialog_request request = last_file_dialog_request();
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.initial_name, "Untitled Camera");
    EXPECT_NE(request.filter.find("Camera Files (*.cmr)"), std::string::npos);
    // One save reports exactly one operation, and its text is the chosen path.
    ASSERT_EQ(capture.operations(), std::vector<std::string>{"save_camera_file"});
    EXPECT_EQ(capture.texts()[0], path);
    // The save is reported in record mode although the test runs in execute mode, and the global
    // mode is put back afterwards.
    EXPECT_EQ(capture.records()[0].mode, script_mode_record);
    EXPECT_EQ(script_mode, script_mode_execute);  // put back

    *camera().position = vec3(0, 0, 0);
    answer("cmr");
    // Loading uses an open dialog, unlike the save above, and a successful load restores the saved
    // position.
    EXPECT_TRUE(load_camera_file());
    EXPECT_TRUE(last_file_dialog_request().open);
    EXPECT_EQ(*camera().position, vec3(7, 8, 9));
    // The load is appended after the save, so the capture lists both in call order.
    EXPECT_EQ(capture.operations(), (std::vector<std::string>{"save_camera_file", "load_camera_file"}));
    EXPECT_EQ(capture.texts()[1], path);
}

TEST_F(setting_file_commands_test, the_text_form_offers_text_files_and_loads_back)
{
    *camera().position = vec3(1, 2, 3);
    answer("txt");
    // Saved with these options, the dialog offers Text Files and the file begins with an XML
    // declaration. load_camera_file reads that form back.
    save_camera_file(0x1000);
    EXPECT_NE(last_file_dialog_request().filter.find("Text Files (*.txt)"), std::string::npos);
    // rfind from position 0 checks only for a prefix: it returns 0 when the file starts with
    // "<?xml".
    EXPECT_EQ(contents(path).rfind("<?xml", 0), 0u);
    *camera().position = vec3(0, 0, 0);
    answer("txt");
    load_camera_file();
    EXPECT_EQ(*camera().position, vec3(1, 2, 3));

    // Other kinds keep their own kind in text form.
    std::remove(path.c_str());
    answer("bgr");
    // With the same options, a background file still lists its own Background Files filter.
    save_background_file(0x1000);
    EXPECT_NE(last_file_dialog_request().filter.find("Background Files (*.bgr)"), std::string::npos);
}

TEST_F(setting_file_commands_test, a_cancelled_dialog_writes_and_reports_nothing)
{
    // The file gets known contents before the dialog is cancelled, so an overwrite would show in
    // the check below.
    path = folder + ".dlt";
    {
        std::ofstream old(path, std::ios::binary);
        old << "old";
    }
    script_file_dialog_cancel();
    // Cancelling raises abort_error rather than returning, and the old bytes stay.
    EXPECT_THROW(save_distant_light_file(0), abort_error);
    EXPECT_EQ(contents(path), "old");
    // No script record is made either, so nothing is reported for a cancelled dialog.
    EXPECT_TRUE(capture.records().empty());
}

TEST_F(setting_file_commands_test, motion_files_are_not_reported)
{
    // A motion of one point whose time of 2.0 must survive the save and load.
    motion_object motion(1);
    motion[0].time = 2.0;
    answer("mtn");
    save_motion_file(motion, 0);
    // The motion kind's default name is the lowercase "untitled" from the kind table.
    EXPECT_EQ(last_file_dialog_request().initial_name, "untitled");
    motion_object read;
    answer("mtn");
    load_motion_file(read);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].time, 2.0);
    // Unlike the setting kinds, motion saves and loads leave the capture empty.
    EXPECT_TRUE(capture.records().empty());
}

TEST_F(setting_file_commands_test, a_surface_file_is_reported_before_it_is_read)
{
    path = folder + ".sfc";
    {
        // An empty file makes the read fail at its first head with eof_error.
        std::ofstream empty(path, std::ios::binary);
    }
    script_file_dialog_answer(path.c_str());
    rgb color;
    bool has_color = true;
    EXPECT_THROW(load_surface_file(color, has_color), eof_error);
    // The operation is captured even though the read threw, so the report comes before the file is
    // read.
    EXPECT_EQ(capture.operations(), std::vector<std::string>{"load_surface_file"});
}
