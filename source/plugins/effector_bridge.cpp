/*
 * Connects effector components to the renderer. open_registered_effector wraps a registered
 * component in a bridge that forwards the renderer's calls to it. Each bridge gets its rendering
 * context through acquire_rendering_context, which keeps one context per renderer run in a
 * mutex-guarded list and counts its users. So every bridge in one run shares a context, released
 * when its last user leaves. Settings reach the component as a stream over the renderer's memory
 * stream, from begin_rendering to end_rendering.
 */
#include "plugins/effector_bridge.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "interfaces/effector_interface.h"
#include "interfaces/interface_factories.h"
#include "interfaces/plugin_interface.h"
#include "interfaces/rendering_context_interface.h"
#include "interfaces/root_host_interface.h"
#include "interfaces/stream_interface.h"
#include "plugins/plugin_kinds.h"
#include "plugins/plugin_registry.h"
#include "render/renderer_class.h"
#include "render/rendering_plugins.h"

namespace {

// One context per running rendering, shared by every plug-in that joins it.
struct shared_context {
    renderer_class* run;
    rendering_context_interface* context;
    int32_t users;
};

std::mutex& contexts_lock()
{
    static std::mutex lock;
    return lock;
}

std::vector<shared_context>& contexts()
{
    static std::vector<shared_context> list;
    return list;
}

}  // namespace

rendering_context_interface* acquire_rendering_context(renderer_class& run)
{
    std::lock_guard<std::mutex> guard(contexts_lock());
    for (shared_context& shared : contexts())
        if (shared.run == &run) {
            // A run already in the list gets its existing context with one more user; the list
            // holds a single reference whatever the count.
            ++shared.users;
            return shared.context;
        }
    auto* made = new rendering_context_interface(&run);
    made->AddRef();
    contexts().push_back({&run, made, 1});
    return made;
}

void release_rendering_context(rendering_context_interface* context)
{
    if (!context)
        return;
    rendering_context_interface* last = nullptr;
    {
        std::lock_guard<std::mutex> guard(contexts_lock());
        std::vector<shared_context>& list = contexts();
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const shared_context& shared) { return shared.context == context; });
        // A null or unknown context is ignored.
        if (it == list.end())
            return;
        if (--it->users == 0) {
            last = it->context;
            list.erase(it);
        }
    }
    // Released after the lock is left, so the context's release does not run while the mutex is
    // held.
    if (last)
        last->Release();
}

namespace {

// Holds the component and its module (through the entry's copy) for the
// rendering; the context and the settings' interface live from
// begin_rendering to end_rendering.
class effector_bridge final : public rendering_effector_plugin {
public:
    // made: a component the module made for this rendering, whose
    // reference the bridge takes over; null for the entry's resident one.
    effector_bridge(const plugin_entry& entry, effector_interface* made)
        : entry_(entry), effector_(made ? made : static_cast<effector_interface*>(entry_.component)), made_(made)
    {
        // Keeps the module loaded for the bridge's lifetime. effector_ is initialised from
        // entry_.component, which works because entry_ is declared, and so initialised, first.
        if (entry_.module)
            loaded_.emplace(*entry_.module);
    }
    ~effector_bridge() override
    {
        release_rendering();
        if (made_)
            made_->Release();
    }

    void begin_rendering(renderer_class& context, memory_stream_class* values) override
    {
        // A begin_rendering without end_rendering before it first drops the previous context and
        // stream.
        release_rendering();
        context_ = acquire_rendering_context(context);
        if (values) {
            // Rewound so that the component reads its settings from the start; with no values the
            // component gets a null stream.
            values->seek(0);
            settings_ = make_stream_interface(values, true, context.figure);
        }
        effector_->begin_rendering(context_, settings_);
    }
    void apply() override { effector_->process_image(); }
    void end_rendering() override
    {
        // The destructor of release runs even if the component's end_rendering throws, so the
        // context and stream are given back either way.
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
        release_rendering_context(context_);
        context_ = nullptr;
    }

    plugin_entry entry_;
    effector_interface* effector_;
    effector_interface* made_;
    std::optional<module_load_guard> loaded_;
    rendering_context_interface* context_ = nullptr;
    stream_interface* settings_ = nullptr;
};

}  // namespace

rendering_effector_plugin* open_registered_effector(int32_t id)
{
    const plugin_entry* entry = find_entry_by_id(effector_entries(), id);
    if (!entry)
        return nullptr;
    // A resident component is shared: the bridge keeps no reference to release for it.
    if (entry->component)
        return new effector_bridge(*entry, nullptr);
    if (!entry->module)
        return nullptr;
    // Not resident: the module makes a component for this rendering.
    module_load_guard loaded(*entry->module);
    plugin_interface* made = nullptr;
    // The guard keeps the module loaded only while it makes the component; the bridge then takes
    // its own guard through the entry.
    entry->module->entries.create_interface(effector_kind, entry->index, &made, root_host_interface(), nullptr);
    auto* effector = dynamic_cast<effector_interface*>(made);
    // A result that is not an effector is released before the error is thrown.
    if (!effector) {
        if (made)
            made->Release();
        throw zolve_error(414, "effector_bridge", __LINE__);
    }
    return new effector_bridge(*entry, effector);
}
