// An effector exports the scene it renders: through its rendering context it
// walks the figure with an exporter, which asks the context for the shape
// being visited; before and after the walk the context has no exporter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/errors.h"
#include "interfaces/effector_interface.h"
#include "interfaces/exporter_interface.h"
#include "interfaces/rendering_context_interface.h"
#include "interfaces/shape_interface.h"
#include "plugins/effector_bridge.h"
#include "plugins/plugin_host_seams.h"
#include "plugins/plugin_registry.h"
#include "render/rendering_plugins.h"
#include "scene/shape_class.h"
#include "support/render_starter.h"
#include "support/starter_scene.h"

namespace {

// Given to both the registered entry and the effect stored in the rendering setting, so the render
// picks this effector; the fixture's destructor removes entries with it.
constexpr int32_t exporting_effector_id = 0x7e0082;

// Defaults are the opposite of what the test expects, so a step that never ran fails its check.
struct report {
    std::vector<std::string> visited;  // names through get_current_shape
    std::vector<std::string> named;    // names through get_current_shape_interface
    bool exporter_during = false, exporter_before = true, exporter_after = true;
    int refused_before = 0, refused_after = 0, wrong_kind_refused = 0;
};

class visiting_exporter : public exporter_interface {
public:
    visiting_exporter(rendering_context_interface* context, report& seen) : context_(context), seen_(seen) {}
    // Called for each shape the walk visits; reads the same shape two ways so the names can be
    // compared, and releases the interface it was handed.
    int32_t enter_shape(void*) override
    {
        seen_.exporter_during = context_->get_exporter() != nullptr;
        seen_.visited.emplace_back(context_->get_current_shape()->name.c_str());
        shape_interface* shape = context_->get_current_shape_interface();
        // A null name is recorded as an empty string.
        seen_.named.emplace_back(shape->get_name() ? shape->get_name() : "");
        shape->Release();
        return 0;
    }

private:
    rendering_context_interface* context_;
    report& seen_;
};

class exporting_effector : public effector_interface {
public:
    explicit exporting_effector(report& seen) : seen_(seen) {}
    void begin_rendering(unknown_interface* context, stream_interface*, void*) override
    {
        context_ = static_cast<rendering_context_interface*>(context);
    }
    // Probes the context before the walk, starts the walk with a counted exporter, then probes
    // again after it returns.
    void process_image(void*) override
    {
        seen_.exporter_before = context_->get_exporter() != nullptr;
        seen_.refused_before = refused([&] { context_->get_current_shape(); });
        // Passing the effector itself, not an exporter, must be refused with an error code.
        seen_.wrong_kind_refused = refused([&] { context_->export_rendered_scene(this); });
        auto* exporter = new visiting_exporter(context_, seen_);
        exporter->AddRef();
        context_->export_rendered_scene(exporter);
        exporter->Release();
        seen_.exporter_after = context_->get_exporter() != nullptr;
        seen_.refused_after = refused([&] { context_->get_current_shape_interface(); });
    }

private:
    // Returns the code of a zolve_error thrown by the call, or 0 when it returns normally.
    template <class Call> static int refused(Call call)
    {
        try {
            call();
        } catch (const zolve_error& error) {
            return error.code;
        }
        return 0;
    }
    rendering_context_interface* context_ = nullptr;
    report& seen_;
};

struct rendered_scene_export : ::testing::Test, starter_scene {
    rendered_scene_export()
    {
        adopt_main_thread();
        install_plugin_host_seams();
        add_grey_sphere();
        // The test expects this name on the last shape visited.
        figure.root_part->first_child()->rename("ball");
        light_from(eye - target);
    }
    // Removes the effector entries from the shared list, last to first so removal does not shift
    // unvisited indexes.
    ~rendered_scene_export() override
    {
        list_template<plugin_entry>& effectors = effector_entries();
        for (int32_t i = effectors.count - 1; i >= 0; --i)
            if (effectors[i].id == exporting_effector_id)
                effectors.remove_at(i);
    }
};

}  // namespace

TEST_F(rendered_scene_export, the_exporter_sees_each_shape_through_the_context_only_during_the_walk)
{
    report seen;
    plugin_entry& entry = register_plugin_entry(plugin_list_kind::effectors, "Exporting effector",
                                                new exporting_effector(seen), false);
    entry.id = exporting_effector_id;
    plugin_attribute_entry effect;
    effect.id = exporting_effector_id;
    // Appending the effect to the current setting's effectors makes the render run the effector.
    figure.rendering_setting_data_at(figure.current_rendering_setting).effectors.append(effect);
    render_figure(figure, setting);

    EXPECT_FALSE(seen.exporter_before);
    EXPECT_EQ(seen.refused_before, 414);
    EXPECT_EQ(seen.wrong_kind_refused, 414);
    EXPECT_TRUE(seen.exporter_during);
    // At least two shapes are visited, the sphere last.
    ASSERT_GE(seen.visited.size(), 2u);  // the root part and the sphere
    EXPECT_EQ(seen.visited.back(), "ball");
    EXPECT_EQ(seen.named, seen.visited);
    EXPECT_FALSE(seen.exporter_after);
    EXPECT_EQ(seen.refused_after, 414);
}
