// A plug-in built apart (tests/plugins_so/script_session) builds a scene in
// centimetres through a script interface it asks the root for: shapes made
// at once and over several calls, a joint, a walk and a move in the tree, a
// save and a text export. The reopened document and the recorded calls are
// checked here.

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "files/document_reader.h"
#include "foundation/ktfile_class.h"
#include "foundation/mat4.h"
#include "foundation/string_table.h"
#include "interfaces/root_service_hooks.h"
#include "interfaces/zolve_interface.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/world_matrices.h"
#include "script/script_interface.h"
#include "script/script_interface_execution.h"
#include "support/document_figure.h"
#include "support/loaded_module.h"
#include "support/script_capture.h"

namespace {

using session_function = void (*)(zolve_interface* root, int32_t mode, const char* document, const char* text);

// The fixture installs root service hooks whose new_script_interface makes script interfaces, and
// sets the figure's first unit to centimetres. TearDown restores the hooks saved at construction
// and removes the two temporary files.
struct script_session_test : document_figure_test {
    root_service_hooks saved_hooks = installed_root_service_hooks();
    std::string document_path = ::testing::TempDir() + "script_session_t.zlv";
    std::string text_path = ::testing::TempDir() + "script_session_t.txt";

    void SetUp() override
    {
        document_figure_test::SetUp();
        // Only the script interface hook is replaced; every other hook keeps its saved value.
        root_service_hooks hooks = saved_hooks;
        hooks.new_script_interface = make_script_interface;
        install_root_service_hooks(hooks);
        script_root();
        make_global_script_interface();
        figure.settings.units[0].unit = 1;  // centimetres
    }
    void TearDown() override
    {
        install_root_service_hooks(saved_hooks);
        std::remove(document_path.c_str());
        std::remove(text_path.c_str());
        document_figure_test::TearDown();
    }
    // Loads the module, finds run_script_session and calls it with a new root that carries one
    // reference.
    void run(int32_t mode)
    {
        loaded_module module(SCRIPT_SESSION_MODULE);
        zolve_interface* root = new zolve_interface;
        root->AddRef();
        auto session = module.find<session_function>("run_script_session");
        ASSERT_NE(session, nullptr);
        try {
            session(root, mode, document_path.c_str(), text_path.c_str());
        } catch (...) {
            root->Release();
            throw;
        }
        root->Release();
    }
    static std::vector<std::string> names(shape_class* part)
    {
        std::vector<std::string> out;
        // Child names are kept in the order that children() yields them, so two trees can be
        // compared as sequences.
        for (shape_class* child : children(part))
            out.emplace_back(child->name.c_str());
        return out;
    }
    static shape_class* named(shape_class* part, const char* name)
    {
        for (shape_class* child : children(part))
            if (child->name == name)
                return child;
        return nullptr;
    }
};

TEST_F(script_session_test, a_module_builds_saves_and_exports_a_scene)
{
    run(script_mode_execute);
    // The session leaves the mode word as it was given, with execute only.
    EXPECT_EQ(script_mode, script_mode_execute);

    // The disk, stepped to from the ball, moved below the line's joint.
    const std::vector<std::string> built = names(figure.root_part.get());
    ASSERT_GE(built.size(), 5u);
    EXPECT_EQ(built[0], "ball");
    shape_class* ball = named(figure.root_part.get(), "ball");
    ASSERT_NE(ball, nullptr);
    // Row 3 of the world matrix holds the translation, which is expected at 10, 20, 30 in
    // centimetres.
    const mat4 world = ball->transformation * shape_world_matrix(ball);
    EXPECT_NEAR(world.m[3][0], 10.0f, 1e-3f);
    EXPECT_NEAR(world.m[3][1], 20.0f, 1e-3f);
    EXPECT_NEAR(world.m[3][2], 30.0f, 1e-3f);

    figure_class reopened;
    {
        // The saved document is read into a separate figure, so the comparisons below check the
        // file and not the live scene.
        ktfile_class file(document_path.c_str());
        file.open(1);
        load_document(reopened, file, false);
    }
    EXPECT_EQ(names(reopened.root_part.get()), built);
    shape_class* again = named(reopened.root_part.get(), "ball");
    ASSERT_NE(again, nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(again->transformation.element(i), ball->transformation.element(i), 1e-4f) << i;

    // For the text export, only that the file exists and can be opened is checked.
    std::ifstream text(text_path);
    EXPECT_TRUE(text.good());
}

TEST_F(script_session_test, executing_and_recording_reports_the_creations)
{
    script_capture capture;
    // With both bits set, script_capture collects each reported operation name while the module
    // runs.
    run(script_mode_execute | script_mode_record);
    const std::vector<std::string> calls = capture.operations();
    for (const char* made : {"create_sphere", "create_disk", "begin_closed_line", "begin_contour",
                             "begin_polygon_mesh", "create_rotator_joint"})
        EXPECT_NE(std::find(calls.begin(), calls.end(), made), calls.end()) << made;
}

}  // namespace
