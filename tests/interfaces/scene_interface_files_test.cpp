// The scene interface's file imports and pose export: by path or through the
// dialogs, each import reported to the script interface with its path.

#include "interfaces/scene_interface.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "compat/CFileDialog.h"
#include "files/shape_stream.h"
#include "foundation/errors.h"
#include "foundation/file_path_class.h"
#include "foundation/memory_stream_class.h"
#include "foundation/string_table.h"
#include "interfaces/interface_factories.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"
#include "support/model_seams_environment.h"
#include "support/modified_document.h"
#include "support/part_tree.h"
#include "support/script_capture.h"
#include "support/test_data.h"

namespace {

// Runs the scene interface's imports by path and through the open dialog, and a pose export and
// import. The script capture shows which operations were recorded and with what path. SetUp
// attaches a modified_document and sets the global script_mode to execute. TearDown releases the
// interface, detaches the document, clears the dialog script, resets script_mode to 0 and deletes
// the one temporary file at path. The pose and shape tests both reuse that file.
struct scene_interface_files_test : ::testing::Test {
    figure_class figure;
    modified_document document;
    scene_interface* scene = nullptr;
    script_capture capture;
    std::string path = ::testing::TempDir() + "scene_interface_files_test";

    void SetUp() override
    {
        load_string_table();
        clear_file_dialog_script();
        figure.document = &document;
        scene = make_scene_interface(&figure);
        script_mode = script_mode_execute;
    }
    void TearDown() override
    {
        // make_scene_interface returns a raw interface pointer, so it is released by hand here.
        scene->Release();
        figure.document = nullptr;
        clear_file_dialog_script();
        script_mode = 0;
        std::remove(path.c_str());
    }
    static std::string data(const char* name) { return test_data_folder() + "/" + name; }
};

}  // namespace

TEST_F(scene_interface_files_test, a_dxf_file_by_path_is_imported_and_recorded_with_its_path)
{
    const std::string drawing = data("dxf/r12_layers.dxf");
    const file_path_class file(drawing.c_str());
    // The import leaves one selected shape directly under the root. Its record is stored in record
    // mode while the global mode stays execute.
    scene->import_dxf(&file);
    ASSERT_EQ(figure.selection.count, 1);
    EXPECT_EQ(figure.selection[0]->parent(), figure.root_part.get());
    EXPECT_TRUE(document.modified);
    EXPECT_EQ(capture.operations(), std::vector<std::string>{"import_dxf"});
    EXPECT_EQ(capture.texts()[0], drawing);
    EXPECT_EQ(capture.records()[0].mode, script_mode_record);
    EXPECT_EQ(script_mode, script_mode_execute);
}

TEST_F(scene_interface_files_test, without_a_path_the_open_dialog_asks_and_cancel_ends_it)
{
    script_file_dialog_cancel();
    // A cancelled open dialog ends the import with abort_error, records nothing and leaves the
    // document unmodified.
    EXPECT_THROW(scene->import_dxf(nullptr), abort_error);
    const file_dialog_request request = last_file_dialog_request();
    EXPECT_TRUE(request.open);
    EXPECT_NE(request.filter.find("DXF Files (*.dxf)"), std::string::npos);
    EXPECT_TRUE(capture.records().empty());
    EXPECT_FALSE(document.modified);
}

TEST_F(scene_interface_files_test, a_pose_exported_by_path_imports_onto_parts_of_the_same_name)
{
    part_tree_builder tree;
    tree.owner = &figure;
    part_class* arm = tree.add_part(figure.root_part.get(), "|arm");
    // The "|arm" part gets a rotator joint at 0.5 before export; it is then reset to 0 so the
    // import has to restore it by name.
    arm->joint.set_type(false, joint_rotator);
    arm->joint.set_scalar(0.5f);
    figure.selection = shape_list::from_shape(arm);
    const file_path_class file(path.c_str());
    scene->export_pose(&file);
    EXPECT_TRUE(capture.records().empty());  // exports by path are not recorded

    arm->joint.set_scalar(0.0f);
    scene->import_pose(&file);
    EXPECT_EQ(arm->joint.scalar(), 0.5f);
    EXPECT_EQ(capture.operations(), std::vector<std::string>{"import_pose"});
}

TEST_F(scene_interface_files_test, shapes_import_in_binary_and_text_form)
{
    part_tree_builder tree;
    tree.owner = &figure;
    sphere_class* ball = tree.add_sphere(figure.root_part.get(), "_ball");
    for (bool text : {false, true}) {
        SCOPED_TRACE(text);
        {
            memory_stream_class stream;
            // The 0x1000 flag selects the text form, which import_text reads, and 0 selects the
            // binary form that import_shapes reads.
            write_shape_stream(stream, figure, shape_list::from_shape(ball), text ? 0x1000 : 0);
            std::FILE* out = std::fopen(path.c_str(), "wb");
            ASSERT_NE(out, nullptr);
            std::vector<char> bytes(static_cast<size_t>(stream.length()));
            stream.seek(0);
            // The stream is rewound before reading so that all of its bytes reach the file.
            stream.read(stream.length(), bytes.data());
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
        }
        const int32_t before = static_cast<int32_t>(children_of(figure.root_part.get()).size());
        const file_path_class file(path.c_str());
        const uint8_t ignore = 1;
        if (text)
            scene->import_text(&file);
        else
            scene->import_shapes(&file, &ignore);
        // Each import adds one child under the root and selects the shape named "_ball".
        EXPECT_EQ(static_cast<int32_t>(children_of(figure.root_part.get()).size()), before + 1);
        EXPECT_STREQ(figure.selection[0]->name.c_str(), "_ball");
    }
    EXPECT_EQ(capture.operations(), (std::vector<std::string>{"import_shapes", "import_text"}));
}
