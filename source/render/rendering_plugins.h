#pragma once
// Renderer and effector plug-ins as a rendering drives them, and the seams
// through which the plug-in host hands them over. No plug-in host is
// installed yet: a rendering then finds none. Each object is one plug-in
// opened for one rendering; deleting it releases its interface and the hold
// on its module. The rendering itself is the context they are given.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/installed_hook_template.h"

class figure_class;
class memory_stream_class;
class renderer_class;

class rendering_renderer_plugin {
public:
    virtual ~rendering_renderer_plugin() = default;
    // values: the plug-in's settings in the figure's current setting, or null.
    virtual void begin_rendering(renderer_class& context, memory_stream_class* values) = 0;
    virtual void render() = 0;
    virtual void end_rendering() = 0;
};

class rendering_effector_plugin {
public:
    virtual ~rendering_effector_plugin() = default;
    virtual void begin_rendering(renderer_class& context, memory_stream_class* values) = 0;
    virtual void apply() = 0;
    virtual void end_rendering() = 0;
    virtual void begin_frame() = 0;
    virtual bool needs_ray_tracing() = 0;
    virtual bool needs_depth_buffer() = 0;
    virtual bool needs_real_color_buffer() = 0;
    virtual void before_pass() = 0;
};

// The registered renderer or effector plug-in with the id, opened; null
// when none is registered with it.
inline installed_hook_template<rendering_renderer_plugin* (*)(int32_t id)> open_renderer_plugin;
inline installed_hook_template<rendering_effector_plugin* (*)(int32_t id)> open_effector_plugin;
// The plug-ins learn the figure's sequence time (frame ranges).
inline installed_hook_template<void (*)(figure_class* figure, float time)> sequence_time_changed_hook;

// What a rendering reports to the script interface in record mode.
enum class rendering_report { started, resumed, stopped };
inline installed_hook_template<void (*)(rendering_report report)> report_rendering_to_script;

// The registered renderer plug-ins (or effectors), in registry order, for
// the Rendering Options dialog's lists.
struct rendering_plugin_name {
    int32_t id = 0;
    std::string name;
};
inline installed_hook_template<std::vector<rendering_plugin_name> (*)(bool effectors)> registered_rendering_plugins;
// What the Rendering Options dialog asks a renderer plug-in, in the order of
// its questions: whether the option applies with it.
enum class renderer_plugin_option : int32_t {
    surface_subdivision,
    shading,
    antialiasing,
    render_background,
    reflect_background,
    shadow,
    orientation,
    panorama,
    radiosity,
    premultiplied_pixel,
    thread_count,
};
// The answer of the registered renderer plug-in with the id; true when it
// cannot be asked or answers with an error.
inline installed_hook_template<bool (*)(int32_t id, renderer_plugin_option option)> renderer_plugin_option_applies;
// The plug-in's own settings dialog over its values.
inline installed_hook_template<void (*)(int32_t id, bool effector, memory_stream_class* values)>
    edit_rendering_plugin_settings;
