// The model's change notices as the modelling window answers them: which
// tool windows are flagged and which panes repaint.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "scene/change_notice.h"
#include "scene/skin_change_notice.h"
#include "scene/sphere_class.h"
#include "views/change_notifications.h"
#include "views/modelling_window_fixture.h"

namespace {

// Builds on the modelling window fixture. It puts a fresh window_class in each tool window table
// entry under test, so the notices reach windows whose refresh_pending flags can be read.
class change_notifications_test : public modelling_window_test {
protected:
    void SetUp() override
    {
        modelling_window_test::SetUp();
        install_change_notifications();
        for (int32_t entry : entries_) {
            windows_.push_back(std::make_unique<window_class>(0, nullptr));
            tool_window_table[entry] = windows_.back().get();
        }
        // Flags raised during setup are cleared, so each test starts with none.
        clear_flags();
    }
    void TearDown() override
    {
        // The table entries are cleared before the windows are destroyed, so the global table
        // holds no pointer to a freed window.
        for (int32_t entry : entries_)
            tool_window_table[entry] = nullptr;
        windows_.clear();
        modelling_window_test::TearDown();
    }
    void clear_flags()
    {
        for (int32_t entry : entries_)
            tool_window_table[entry]->refresh_pending = 0;
        window_->dirty_pane_mask = 0;
    }
    // The entries whose windows were flagged.
    std::vector<int32_t> flagged() const
    {
        std::vector<int32_t> out;
        for (int32_t entry : entries_)
            if (tool_window_table[entry]->refresh_pending)
                out.push_back(entry);
        return out;
    }

    // Every tool window the tests check; flagged() reports in this order.
    const std::vector<int32_t> entries_{background_entry, surface_entry,    camera_entry, distant_light_entry,
                                        correction_entry, backdrop_entry, skin_entry,   motion_entry};
    std::vector<std::unique_ptr<window_class>> windows_;
};

TEST_F(change_notifications_test, each_notice_flags_its_windows_on_the_active_figure)
{
    auto* sphere = add(new sphere_class(figure_));
    struct row {
        const char* name;
        void (*notify)(figure_class*, shape_class*);
        std::vector<int32_t> windows;
        int32_t panes;
    };
    // With no operation pending, only the motion, motion point and pose notices repaint every pane
    // (-1). The camera notice repaints pane bit 3 alone.
    tool_->pending = false;
    const row rows[] = {
        {"name", [](figure_class* f, shape_class* s) { notify_shape_name_changed(f, s); }, {surface_entry, motion_entry}, 0},
        {"motion", [](figure_class* f, shape_class*) { notify_motion_changed(f); }, {motion_entry}, -1},
        {"motion point", [](figure_class* f, shape_class*) { notify_motion_point_changed(f); }, {motion_entry}, -1},
        {"sequence", [](figure_class* f, shape_class*) { notify_sequence_changed(f); }, {motion_entry}, 0},
        {"points", [](figure_class* f, shape_class*) { notify_points_changed(f); }, {skin_entry, motion_entry}, 0},
        {"camera", [](figure_class* f, shape_class*) { notify_camera_changed(f); }, {camera_entry}, 1 << 3},
        {"backdrop", [](figure_class* f, shape_class*) { notify_backdrop_changed(f); }, {backdrop_entry}, 0},
        {"correction", [](figure_class* f, shape_class*) { notify_correction_changed(f); }, {correction_entry}, 0},
        {"background", [](figure_class* f, shape_class*) { notify_background_changed(f); }, {background_entry}, 0},
        {"surface window", [](figure_class* f, shape_class*) { notify_surface_window_changed(f); }, {surface_entry}, 0},
        {"transformed", [](figure_class* f, shape_class* s) { notify_shape_transformed(f, s); }, {surface_entry}, 0},
        {"pose", [](figure_class* f, shape_class*) { notify_pose_changed(f); }, {motion_entry}, -1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        clear_flags();
        r.notify(figure_, sphere);
        EXPECT_EQ(flagged(), r.windows);
        EXPECT_EQ(window_->dirty_pane_mask, r.panes);
    }
    // With an operation pending the sequence and point notices repaint too.
    tool_->pending = true;
    clear_flags();
    notify_sequence_changed(figure_);
    EXPECT_EQ(window_->dirty_pane_mask, -1);
}

TEST_F(change_notifications_test, an_inactive_figure_flags_nothing_but_recomputes_its_camera_panes)
{
    auto* sphere = add(new sphere_class(figure_));
    figure_class other;  // now the active figure
    ASSERT_NE(active_figure(), figure_);
    notify_shape_name_changed(figure_, sphere);
    notify_motion_changed(figure_);
    // After the unit scale is raised to 5000, the camera notice must still recompute pane 1's
    // scale, which the check expects to double.
    figure_->settings.units[0].scale1000 = 5000;
    const float before = figure_->panes.panes[1].scale[0];
    notify_camera_changed(figure_);
    EXPECT_TRUE(flagged().empty());
    EXPECT_EQ(window_->dirty_pane_mask, 0);
    EXPECT_FLOAT_EQ(figure_->panes.panes[1].scale[0], before * 2.0f);
}

TEST_F(change_notifications_test, a_surface_change_repaints_only_in_mapping_mode)
{
    auto* sphere = add(new sphere_class(figure_));
    notify_surface_changed(figure_, sphere);
    EXPECT_EQ(window_->dirty_pane_mask, 0);
    // Only with mapping on does the surface notice mark every pane dirty.
    tool_->mapping = true;
    notify_surface_changed(figure_, sphere);
    EXPECT_EQ(window_->dirty_pane_mask, -1);
}

TEST_F(change_notifications_test, a_skin_change_flags_the_skin_window_for_the_active_shape_only)
{
    auto* first = add(new sphere_class(figure_));
    auto* second = add(new sphere_class(figure_));
    // first becomes the active shape, so a skin notice for second flags nothing.
    select(first);
    notify_skin_changed(figure_, second);
    EXPECT_TRUE(flagged().empty());
    notify_skin_changed(figure_, first);
    EXPECT_EQ(flagged(), std::vector<int32_t>{skin_entry});
}

}  // namespace
