#include "plugins/effector_bridge.h"

#include <optional>

#include "foundation/memory_stream_class.h"
#include "interfaces/effector_interface.h"
#include "interfaces/interface_factories.h"
#include "interfaces/rendering_context_interface.h"
#include "interfaces/stream_interface.h"
#include "plugins/plugin_registry.h"
#include "render/renderer_class.h"
#include "render/rendering_plugins.h"

namespace {

// Holds the component and its module (through the entry's copy) for the
// rendering; the context and the settings' interface live from
// begin_rendering to end_rendering.
class effector_bridge final : public rendering_effector_plugin {
public:
    explicit effector_bridge(const plugin_entry& entry)
        : entry_(entry), effector_(static_cast<effector_interface*>(entry_.component))
    {
        if (entry_.module)
            loaded_.emplace(*entry_.module);
    }
    ~effector_bridge() override { release_rendering(); }

    void begin_rendering(renderer_class& context, memory_stream_class* values) override
    {
        release_rendering();
        context_ = new rendering_context_interface(&context);
        context_->AddRef();
        if (values) {
            values->seek(0);
            settings_ = make_stream_interface(values, true, context.figure);
        }
        effector_->begin_rendering(context_, settings_);
    }
    void apply() override { effector_->process_image(); }
    void end_rendering() override
    {
        struct releasing {
            effector_bridge* bridge;
            ~releasing() { bridge->release_rendering(); }
        } release{this};
        effector_->end_rendering();
    }
    void begin_frame() override { effector_->begin_frame(); }
    bool needs_ray_tracing() override { return effector_->needs_ray_tracing(); }
    bool needs_depth_buffer() override { return effector_->needs_depth_buffer(); }
    bool needs_real_color_buffer() override { return effector_->needs_real_colour_buffer(); }
    void before_pass() override { effector_->frame_complete(); }

private:
    void release_rendering()
    {
        if (settings_)
            settings_->Release();
        settings_ = nullptr;
        if (context_)
            context_->Release();
        context_ = nullptr;
    }

    plugin_entry entry_;
    effector_interface* effector_;
    std::optional<module_load_guard> loaded_;
    rendering_context_interface* context_ = nullptr;
    stream_interface* settings_ = nullptr;
};

}  // namespace

rendering_effector_plugin* open_registered_effector(int32_t id)
{
    const plugin_entry* entry = find_entry_by_id(effector_entries(), id);
    if (!entry || !entry->component)
        return nullptr;
    return new effector_bridge(*entry);
}
