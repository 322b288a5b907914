// The selection tool's own commands: Modify Control Points, Select All and
// the texture-mapping switch.
#include "tools/normal_click_handler_class.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/string_table.h"
#include "platform/command_state_buffer.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "script/script_edit_recorder.h"
#include "support/figure_selection.h"
#include "support/script_capture.h"
#include "tools/modifier_class.h"

namespace {

class normal_click_handler_test : public testing::Test {
protected:
    void SetUp() override
    {
        install_script_edit_recorder();
        tool_ = new normal_click_handler_class(&figure_);
    }
    normal_click_handler_class* current() const
    {
        return dynamic_cast<normal_click_handler_class*>(figure_.current_click_handler.get());
    }

    figure_class figure_;
    normal_click_handler_class* tool_ = nullptr;
};

TEST_F(normal_click_handler_test, modify_control_points_names_itself_and_installs_the_modify_tool)
{
    load_string_table();
    command_state_buffer forward, backward;
    tool_->modify_control_points(true, &forward);
    tool_->modify_control_points(false, &backward);
    EXPECT_EQ(forward.enabled, 1);
    EXPECT_STREQ(forward.text, "&Modify Control Points\tCtrl+M");
    EXPECT_EQ(backward.enabled, 0);
    EXPECT_EQ(current(), tool_);

    tool_->modify_control_points(false, nullptr);
    auto* modify = dynamic_cast<modifier_class*>(figure_.current_click_handler.get());
    ASSERT_NE(modify, nullptr);
    EXPECT_TRUE(figure_.current_tool_query());
    EXPECT_TRUE(modify->shows_control_points());
    EXPECT_FALSE(modify->uses_cursor_hit());
}

TEST_F(normal_click_handler_test, select_all_selects_the_root_part_once)
{
    auto* sphere = new sphere_class(&figure_);
    figure_.root_part->insert_child(sphere, -1);
    select_shapes(figure_, {sphere});
    command_state_buffer state;
    tool_->select_all(&state);
    EXPECT_EQ(state.enabled, 1);
    EXPECT_EQ(selected_shapes(figure_), std::vector<shape_class*>{sphere});

    script_capture capture;
    tool_->select_all(nullptr);
    EXPECT_EQ(selected_shapes(figure_), std::vector<shape_class*>{figure_.root_part.get()});
    EXPECT_EQ(script_capture::operations(), std::vector<std::string>{"select_root"});
    tool_->select_all(nullptr);
    EXPECT_EQ(script_capture::records().size(), 1u);
}

TEST_F(normal_click_handler_test, mapping_mode_makes_the_tool_take_presses)
{
    EXPECT_FALSE(tool_->takes_presses());
    tool_->set_mapping_mode(true);
    EXPECT_TRUE(tool_->takes_presses());
    EXPECT_TRUE(tool_->is_mapping_mode());
}

}  // namespace
