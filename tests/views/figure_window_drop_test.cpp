// Files dropped on the modelling window: shape files are imported at the 3-D
// cursor, anything else is reported and the rest still come.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "compat/clipboard/clipboard.h"
#include "compat/drag_drop/COleDataObject.h"
#include "compat/drag_drop/COleDropTarget.h"
#include "compat/drag_drop/dropped_files.h"
#include "compat/headless_message_box_sink.h"
#include "files/document_writer.h"
#include "foundation/string_table.h"
#include "modelling_window_fixture.h"
#include "scene/child_range.h"
#include "scene/shape_list.h"
#include "scene/sphere_class.h"
#include "scene/world_matrices.h"
#include "support/shape_file.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a private folder and a cleared message-box recorder, and removes both after the
// test.
class figure_window_drop_test : public figure_window_fixture {
protected:
    // The string table is loaded so reported messages contain resource texts. The folder name
    // carries the process id, so runs that overlap do not share files. Echo is turned off so the
    // recorded boxes are not also printed.
    void SetUp() override
    {
        figure_window_fixture::SetUp();
        load_string_table();
        folder_ = fs::path(::testing::TempDir()) / ("drop_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        sink().clear();
        sink().set_echo(false);
    }
    // Echo is turned back on before the folder is removed, so later tests see the recorder as they
    // expect.
    void TearDown() override
    {
        sink().clear();
        sink().set_echo(true);
        fs::remove_all(folder_);
        figure_window_fixture::TearDown();
    }
    static headless_message_box_sink& sink() { return headless_message_box_sink::instance(); }

    // Writes a sphere shape file with the given name and returns its path. Only the contents make
    // it a shape file, whatever the extension.
    std::string shape_file(const fs::path& path, const char* name)
    {
        return write_sphere_shape_file(path.string(), name);
    }
    std::string text_file(const fs::path& path, const char* text)
    {
        std::ofstream(path) << text;
        return path.string();
    }
    // Lists the root part's direct children in order, so the test can check both what was imported
    // and the order.
    std::vector<std::string> names_under_root() const
    {
        std::vector<std::string> names;
        for (shape_class* child : children(figure_->root_part.get()))
            names.emplace_back(child->name.c_str());
        return names;
    }
    // Drops the paths at client point (200, 150), as a person dropping files from the shell would.
    bool drop(const std::vector<std::string>& paths)
    {
        return inject_file_drop(window_->host_window(), paths, POINT{200, 150});
    }

    fs::path folder_;
};

}  // namespace

// Six files are dropped. The two real shape files are imported in order, and right.ZLV shows the
// extension's case does not matter. The shape stream named .bmp, the text file named .zlv, the
// saved document and the missing file are each reported. That gives four boxes, and the valid
// files still import.
TEST_F(figure_window_drop_test, only_shape_files_are_imported_and_every_other_file_is_reported)
{
    figure_class document;
    auto* inside = new sphere_class(&document);
    inside->rename("inside_document");
    document.root_part->insert_child(inside, -1);
    const std::string document_path = (folder_ / "whole.zlv").string();
    save_document_file(document, document_path.c_str(), 0);

    const std::vector<std::string> paths = {
        shape_file(folder_ / "left.zlv", "left"),
        shape_file(folder_ / "right.ZLV", "right"),
        shape_file(folder_ / "renamed.bmp", "renamed"),  // a shape stream under another kind's name
        text_file(folder_ / "notes.zlv", "not a shape file at all"),
        document_path,  // a document, not a shape file
        (folder_ / "missing.zlv").string(),
    };
    EXPECT_TRUE(drop(paths));
    EXPECT_EQ(names_under_root(), (std::vector<std::string>{"left", "right"}));

    const std::vector<shown_message_box> boxes = sink().shown();
    ASSERT_EQ(boxes.size(), 4u);
    // The first three boxes must each contain resource text 417 and their own path, in drop order.
    // The fourth, for the missing file, is only counted.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(paths[i + 2]);
        EXPECT_NE(boxes[i].text.find(resource_text(417)), std::string::npos);
        EXPECT_NE(boxes[i].text.find(paths[i + 2]), std::string::npos);
    }
}

// Twelve folders of 60 characters each add more than 700 characters to the path. The file must
// still import under its own name with no message box.
TEST_F(figure_window_drop_test, a_file_whose_path_is_longer_than_any_fixed_buffer_still_imports)
{
    fs::path deep = folder_;
    for (int i = 0; i < 12; ++i)
        deep /= std::string(60, static_cast<char>('a' + i));
    fs::create_directories(deep);
    const std::string path = shape_file(deep / "far.zlv", "far");
    ASSERT_GT(path.size(), 700u);
    EXPECT_TRUE(drop({path}));
    EXPECT_EQ(names_under_root(), (std::vector<std::string>{"far"}));
    EXPECT_TRUE(sink().shown().empty());
}

TEST_F(figure_window_drop_test,
       a_dropped_shape_file_lands_selected_at_the_drop_point_and_other_data_is_refused)
{
    COleDataObject text;
    // A block of four zeroed bytes offered as CF_TEXT. The window must refuse it both on enter and
    // on drop.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4);
    text.hold_global_data(CF_TEXT, block);
    EXPECT_EQ(window_->drag_enter(&text, point{10, 10}), DROPEFFECT_NONE);
    EXPECT_FALSE(window_->drop(&text, point{10, 10}));

    // The dropped ball must be the whole selection. Its origin, mapped through its transformation
    // and view matrix, must equal the cursor. Because the cursor is not at the world origin, this
    // shows the drop point moved the cursor before the import.
    EXPECT_TRUE(drop({shape_file(folder_ / "ball.zlv", "ball")}));
    ASSERT_EQ(figure_->selection.count, 1);
    shape_class* ball = figure_->selection[0];
    EXPECT_STREQ(ball->name.c_str(), "ball");
    // The drop point moved the cursor first, as the pointer does.
    EXPECT_EQ(transform_point(vec3(0, 0, 0), ball->transformation * shape_view_matrix(ball)),
              figure_->cursor.position);
    EXPECT_NE(figure_->cursor.position, vec3(0, 0, 0));
}
