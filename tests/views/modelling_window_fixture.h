#pragma once
// A new figure in its modelling window (800 x 600 client, Shared layout),
// headless, with a tool that holds an operation (selected shapes show their
// handles, as under the MODIFY tool).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "compat/automation.h"
#include "foundation/ktthread_class.h"
#include "foundation/preference_values.h"
#include "platform/cursors.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/tool_mode_notice.h"
#include "support/snapshot.h"
#include "views/figure_window_class.h"

class handle_showing_tool : public tool_mode_notice {
public:
    using tool_mode_notice::tool_mode_notice;
    bool has_pending_operation() override { return pending; }
    void set_mapping_mode(bool) override {}
    bool is_mapping_mode() override { return mapping; }
    bool pending = true;
    bool mapping = false;
};

// A new figure shown in its own 800 x 600 modelling window, painted; a
// derived fixture may give the figure a tool first.
class figure_window_fixture : public testing::Test {
protected:
    void SetUp() override
    {
        adopt_main_thread();
        reset_automation();
        load_cursors();
        figure_ = new figure_class;
        window_ = new figure_window_class(figure_);
        figure_->figure_window.owned_pointer_reset(window_);
        figure_->selection.count = 0;
        install_tool();
        window_->move_client_to(0, 0);
        window_->set_client_size(800, 600, 0);
        window_->show();
        run_until_idle();
    }
    void TearDown() override
    {
        delete figure_;
        reset_automation();
        preference_values = preference_values_record{};
    }
    virtual void install_tool() {}
    template <typename Shape> Shape* add(Shape* shape, part_class* part = nullptr)
    {
        (part ? part : figure_->root_part.get())->insert_child(shape, -1);
        return shape;
    }
    void select(shape_class* shape) { figure_->selection.append(shape); }
    // Saved for a look when ZOLVE_PNG_DIR names a folder.
    void save(const char* name)
    {
        save_snapshot(window_->host_window(), name, false);
    }

    figure_class* figure_ = nullptr;
    figure_window_class* window_ = nullptr;
};

// With a tool that holds an operation: selected shapes show their handles.
class modelling_window_test : public figure_window_fixture {
protected:
    void install_tool() override
    {
        tool_ = new handle_showing_tool(figure_);
        figure_->current_click_handler.owned_pointer_reset(tool_);
    }

    handle_showing_tool* tool_ = nullptr;
};
