/*
 * Connects registered renderer components to the rendering code. open_registered_renderer wraps an
 * entry in renderer_bridge, whose begin_rendering, render and end_rendering hand the component the
 * rendering's context, the stored settings stream and, for each frame, scene, camera and image
 * views. registered_renderer_option_applies asks a component whether an option concerns it.
 * preview_camera_with_renderers runs every previewing entry with the current renderer id over the
 * figure's kept image. Each use works on a copy of the entry and holds its module loaded while the
 * component is in use.
 */
#include "plugins/renderer_bridge.h"

#include <optional>

#include "foundation/errors.h"
#include "foundation/lock_guard.h"
#include "foundation/memory_stream_class.h"
#include "interfaces/camera_interface.h"
#include "interfaces/image_interface.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/renderer_interface.h"
#include "interfaces/rendering_context_interface.h"
#include "interfaces/root_host_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/stream_interface.h"
#include "platform/offscreen_class.h"
#include "plugins/effector_bridge.h"
#include "plugins/plugin_kinds.h"
#include "plugins/plugin_registry.h"
#include "render/renderer_class.h"
#include "render/rendering_plugins.h"
#include "render/rendering_window_notice.h"
#include "scene/figure_class.h"

namespace {

// The entry's resident component with a reference of its own, or one its
// module (loaded by the caller) makes; 414 when the module makes none.
renderer_interface* renderer_of(const plugin_entry& entry)
{
    // A resident component keeps the entry's reference; adding one here means the caller holds one
    // reference of its own whether the component is resident or made.
    if (entry.component) {
        auto* resident = dynamic_cast<renderer_interface*>(static_cast<plugin_interface*>(entry.component));
        if (!resident)
            throw zolve_error(414, "renderer_bridge", __LINE__);
        resident->AddRef();
        return resident;
    }
    plugin_interface* made = nullptr;
    // The module is asked for the renderer kind at the entry's index, with the root host; anything
    // it makes that is not a renderer is released before the throw.
    entry.module->entries.create_interface(renderer_kind, entry.index, &made, root_host_interface(), nullptr);
    auto* renderer = dynamic_cast<renderer_interface*>(made);
    if (!renderer) {
        if (made)
            made->Release();
        throw zolve_error(414, "renderer_bridge", __LINE__);
    }
    return renderer;
}

// The plug-in's values in the figure's current setting, as the stream a
// plug-in reads (big-endian, rewound); none without an entry.
stream_interface* settings_of(figure_class* figure, memory_stream_class* values)
{
    // No stored values for the renderer's id: the component gets a null settings stream.
    if (!values)
        return nullptr;
    // Rewinding lets each use read the values from their start, wherever an earlier reader left
    // the position.
    values->seek(0);
    return make_stream_interface(values, true, figure);
}

memory_stream_class* stored_values(const figure_class* figure, int32_t id)
{
    const rendering_setting_data* data = figure->rendering_setting_data_at(figure->current_rendering_setting);
    memory_stream_class* values = nullptr;
    // The loop keeps the last match: with two stored entries for id 7, the second one's stream is
    // used. A setting with no data gives null.
    if (data)
        for (int32_t i = 0; i < data->renderers.count; ++i)
            if (data->renderers.unchecked(i).id == id)
                values = data->renderers.unchecked(i).stream;
    return values;
}

camera_interface* camera_over(figure_class* figure)
{
    // The new view leaves with one reference already added, which the caller holds; image_over
    // does the same.
    auto* camera = new camera_interface(figure);
    camera->AddRef();
    return camera;
}

image_interface* image_over(offscreen_class* image)
{
    auto* made = new image_interface(image);
    made->AddRef();
    return made;
}

// Holds the component and its module (through the entry's copy) for the
// rendering; the context and the settings' interface live from
// begin_rendering to end_rendering.
class renderer_bridge final : public rendering_renderer_plugin {
public:
    // The guard is placed before renderer_of, because a component that is not resident is made by
    // the module.
    explicit renderer_bridge(const plugin_entry& entry) : entry_(entry)
    {
        if (entry_.module)
            loaded_.emplace(*entry_.module);
        renderer_.assign(renderer_of(entry_));
    }
    ~renderer_bridge() override { release_rendering(); }

    void begin_rendering(renderer_class& context, memory_stream_class* values) override
    {
        // Releasing first means a second begin_rendering without an end_rendering drops the
        // earlier context and settings instead of keeping them.
        release_rendering();
        run_ = &context;
        context_ = acquire_rendering_context(context);
        settings_ = settings_of(context.figure, values);
        renderer_->begin_rendering(context_, settings_);
    }
    // The frame goes into the image the rendering is filling.
    void render() override
    {
        // Before begin_rendering, or after end_rendering, there is no run to render: error 414.
        if (!run_)
            throw zolve_error(414, "renderer_bridge", __LINE__);
        // The scene, camera and image views are made for each frame and dropped when render
        // returns.
        interface_pointer_template<scene_interface> scene(make_scene_interface(run_->figure));
        interface_pointer_template<camera_interface> camera(camera_over(run_->figure));
        interface_pointer_template<image_interface> image(context_->get_rendering_image());
        renderer_->render(scene.get(), camera.get(), image.get(), context_, settings_);
    }
    void end_rendering() override
    {
        // The guard drops the context and settings even when the component's end_rendering throws.
        struct releasing {
            renderer_bridge* bridge;
            ~releasing() { bridge->release_rendering(); }
        } release{this};
        renderer_->end_rendering();
    }

private:
    void release_rendering()
    {
        // The pointers are nulled so that a later call from the destructor or begin_rendering does
        // not release the same settings again.
        if (settings_)
            settings_->Release();
        settings_ = nullptr;
        release_rendering_context(context_);
        context_ = nullptr;
        run_ = nullptr;
    }

    // Members are destroyed in reverse order, so renderer_ is released before loaded_ lets the
    // module go, and entry_ outlives both.
    plugin_entry entry_;
    std::optional<module_load_guard> loaded_;
    interface_pointer_template<renderer_interface> renderer_;
    renderer_class* run_ = nullptr;
    rendering_context_interface* context_ = nullptr;
    stream_interface* settings_ = nullptr;
};

// One preview through one rendering method, on the user-interface thread.
void preview_with(const plugin_entry& registered, figure_class* figure, offscreen_class* image)
{
    const plugin_entry entry = registered;  // keeps the module while it runs
    std::optional<module_load_guard> loaded;
    if (entry.module)
        loaded.emplace(*entry.module);
    interface_pointer_template<renderer_interface> renderer(renderer_of(entry));
    interface_pointer_template<stream_interface> settings(settings_of(figure, stored_values(figure, entry.id)));
    interface_pointer_template<scene_interface> scene(make_scene_interface(figure));
    interface_pointer_template<image_interface> picture(image_over(image));
    interface_pointer_template<camera_interface> camera(camera_over(figure));
    // The run state a rendering of the kept image would have, at scale 1.
    renderer_class run(figure);
    // The run covers the whole kept image: a 640 by 480 image gives region {0, 0, 640, 480}, and
    // the rendered region is the same.
    run.image_size = image->size();
    run.region = rectangle{0, 0, run.image_size.x, run.image_size.y};
    run.rendered_region = run.region;
    run.prepare_frame();
    // The context is made over this run, after prepare_frame, and lasts only for this one render
    // call.
    interface_pointer_template<rendering_context_interface> context(new rendering_context_interface(&run));
    context->AddRef();
    renderer->render(scene.get(), camera.get(), picture.get(), context.get(), settings.get());
}

}  // namespace

rendering_renderer_plugin* open_registered_renderer(int32_t id)
{
    const plugin_entry* entry = find_entry_by_id(renderer_entries(), id);
    // An unknown id, or an entry with neither a resident component nor a module, leaves nothing
    // that could make a renderer.
    if (!entry || (!entry->component && !entry->module))
        return nullptr;
    return new renderer_bridge(*entry);
}

bool registered_renderer_option_applies(int32_t id, renderer_plugin_option option)
{
    const plugin_entry* registered = find_entry_by_id(renderer_entries(), id);
    // An unknown or empty entry counts as applying to every option.
    if (!registered || (!registered->component && !registered->module))
        return true;
    try {
        const plugin_entry entry = *registered;  // keeps the module while it is asked
        std::optional<module_load_guard> loaded;
        if (entry.module)
            loaded.emplace(*entry.module);
        interface_pointer_template<renderer_interface> renderer(renderer_of(entry));
        using o = renderer_plugin_option;
        // Each listed option returns the component's answer; a value outside the list falls
        // through to the final true.
        switch (option) {
        case o::surface_subdivision: return renderer->uses_surface_subdivision();
        case o::shading: return renderer->uses_shading();
        case o::antialiasing: return renderer->uses_antialiasing();
        case o::render_background: return renderer->uses_render_background();
        case o::reflect_background: return renderer->uses_reflect_background();
        case o::shadow: return renderer->uses_shadow();
        case o::orientation: return renderer->uses_orientation();
        case o::panorama: return renderer->uses_panorama();
        case o::radiosity: return renderer->uses_radiosity();
        case o::premultiplied_pixel: return renderer->uses_premultiplied_pixel();
        case o::thread_count: return renderer->uses_thread_count();
        }
    } catch (...) {
        // A question that fails leaves the option to the user.
    }
    return true;
}

int32_t preview_camera_with_renderers(figure_class* figure)
{
    // Answers the number of previews run: 0 with no figure, no chosen renderer (id 0), no
    // registered renderers or no kept image.
    if (!figure)
        return 0;
    const int32_t id = figure->current_rendering_settings().renderer_id;
    if (id == 0 || renderer_entries().count == 0)
        return 0;
    shared_pointer_template<offscreen_class> image;
    {
        // The image is copied under its lock, and the copy holds it for the previews after the
        // lock is let go.
        lock_guard hold(&figure->kept_image_lock, "renderer_bridge", __LINE__);
        image = figure->kept_image;
    }
    if (!image)
        return 0;
    int32_t ran = 0;
    list_template<plugin_entry>& renderers = renderer_entries();
    // Every previewing entry with the id runs in list order: two such entries give 2, both drawing
    // over the same image.
    for (int32_t i = 0; i < renderers.count; ++i) {
        if (renderers[i].id != id || !renderers[i].previews())
            continue;
        preview_with(renderers[i], figure, image.get());
        ++ran;
    }
    // The rendering window is redrawn once, only when at least one preview ran and the figure has
    // a window.
    if (ran > 0)
        if (rendering_window_notice* window = rendering_window_of(figure))
            window->redraw_view();
    return ran;
}
