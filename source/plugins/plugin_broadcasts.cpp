/*
 * Tells every resident plug-in component about scene events such as transformed, duplicated,
 * added, removed or renamed shapes, selection changes, camera and time changes and the idle
 * update. Each event passes through broadcast, which takes the undo lock and then the registry
 * lock and returns early if the same kind is already being told. It also marks the figure's tool
 * busy, makes a scene interface, releases the mouse capture, and restores each of these when it
 * returns. tell_residents then calls each resident built at or above the event's build with one
 * shared handled flag. install_plugin_broadcasts connects these functions to the scene's hooks and
 * to the idle tick.
 */
#include "plugins/plugin_broadcasts.h"

#include <optional>

#include "compat/input_focus.h"
#include "foundation/catch_ladder.h"
#include "foundation/errors.h"
#include "foundation/ktthread_class.h"
#include "foundation/lock_guard.h"
#include "foundation/string_class.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/plugin_interface.h"
#include "interfaces/scene_interface.h"
#include "platform/platform_hooks.h"
#include "plugins/plugin_registry.h"
#include "render/rendering_plugins.h"
#include "scene/change_notice.h"
#include "scene/figure_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/part_class.h"
#include "scene/selection_change_notice.h"
#include "scene/sentinel_class.h"
#include "scene/shape_list.h"
#include "scene/undo/undo_lock_class.h"
#include "tools/click_handler_class.h"

// One bit per broadcast kind, set while that kind is being told. A notification that triggers the
// same kind again is dropped.
uint32_t broadcast_busy_bits = 0;

namespace {

constexpr const char* broadcast_location = "plugin";

// The lowest build that hears each group of events.
constexpr int32_t document_events_build = 29118;
constexpr int32_t shape_events_build = 29126;
constexpr int32_t update_build = 31002;

struct broadcast_kind {
    uint32_t bit;
    int32_t lock_line;
    int32_t build;
    // The figure's tool is marked busy meanwhile.
    bool marks_tool;
    // The mouse capture is let go meanwhile, and the thread named after the
    // component it calls.
    bool releases_capture;
    bool names_thread;
};

// The fields in order: busy bit, lock location line, lowest build, tool marked, capture released,
// thread named.
constexpr broadcast_kind transformed{0x1, 2113, document_events_build, true, true, true};
constexpr broadcast_kind duplicated{0x2, 2137, document_events_build, true, true, false};
constexpr broadcast_kind selection{0x4, 2161, document_events_build, true, false, false};
constexpr broadcast_kind opened{0x8, 2184, document_events_build, true, false, false};
constexpr broadcast_kind closing{0x10, 2207, document_events_build, true, false, false};
constexpr broadcast_kind changed{0x20, 2230, document_events_build, true, false, false};
constexpr broadcast_kind camera{0x40, 2253, document_events_build, true, false, false};
constexpr broadcast_kind sequence_time{0x80, 2283, document_events_build, false, false, false};
constexpr broadcast_kind renamed{0x100, 2318, shape_events_build, false, false, false};
constexpr broadcast_kind removed{0x200, 2336, shape_events_build, false, false, false};
constexpr broadcast_kind added{0x400, 2356, shape_events_build, false, false, false};
constexpr int32_t update_thread_line = 2383;

undo_manager_class* history_of(figure_class* figure)
{
    return figure ? &figure->undo_manager : nullptr;
}

class busy_bit_scope {
public:
    // The whole mask is saved and then restored, not just the one bit cleared, so nesting of
    // different kinds unwinds in order.
    explicit busy_bit_scope(uint32_t bit) : saved_(broadcast_busy_bits) { broadcast_busy_bits |= bit; }
    busy_bit_scope(const busy_bit_scope&) = delete;
    busy_bit_scope& operator=(const busy_bit_scope&) = delete;
    ~busy_bit_scope() { broadcast_busy_bits = saved_; }

private:
    uint32_t saved_;
};

class busy_tool_scope {
public:
    // Without a figure, or when the figure has no current tool, nothing is marked or restored.
    explicit busy_tool_scope(figure_class* figure) : tool_(figure ? current_tool(figure) : nullptr)
    {
        if (tool_) {
            saved_ = tool_->busy;
            tool_->busy = 1;
        }
    }
    busy_tool_scope(const busy_tool_scope&) = delete;
    busy_tool_scope& operator=(const busy_tool_scope&) = delete;
    ~busy_tool_scope()
    {
        if (tool_)
            tool_->busy = saved_;
    }

private:
    click_handler_class* tool_;
    uint8_t saved_ = 0;
};

// The window holding the mouse gets it back afterwards.
class capture_saver {
public:
    // The capture is released for the duration, so a component that opens a window or a message
    // loop is not stuck behind a drag.
    capture_saver() : window_(GetCapture()) { ReleaseCapture(); }
    capture_saver(const capture_saver&) = delete;
    capture_saver& operator=(const capture_saver&) = delete;
    ~capture_saver()
    {
        // With no earlier capture, any capture taken by a component is dropped.
        if (window_)
            SetCapture(window_);
        else
            ReleaseCapture();
    }

private:
    HWND window_;
};

// Error reports name the component being told.
class thread_name_scope {
public:
    explicit thread_name_scope(const char* name) : thread_(current_thread())
    {
        if (thread_) {
            saved_ = thread_->name;
            thread_->name = name;
        }
    }
    thread_name_scope(const thread_name_scope&) = delete;
    thread_name_scope& operator=(const thread_name_scope&) = delete;
    ~thread_name_scope()
    {
        if (thread_)
            thread_->name = saved_;
    }

private:
    ktthread_class* thread_;
    const char* saved_ = nullptr;
};

// Tells every resident component at or above the build; a 940 is passed
// over, any other error is reported once and ends the walk.
template <class Tell> void tell_residents(int32_t build, bool name_thread, Tell tell)
{
    run_nested([&] {
        list_template<resident_plugin>& residents = plugin_registry();
        // The count is read on every pass, so components added or removed during the walk change
        // how far it goes.
        for (int32_t i = 0; i < residents.count; ++i) {
            // A copy: a notification may change the registry.
            const resident_plugin resident = residents[i];
            auto* component = static_cast<plugin_interface*>(resident.component);
            // A slot with no component, or a component below the event's build, is passed over.
            if (!component || get_plugin_build_number(component) < build)
                continue;
            std::optional<thread_name_scope> named;
            if (name_thread)
                named.emplace(resident.name.c_str());
            // Reported here, while the report still names the component.
            run_nested([&] {
                try {
                    tell(*component);
                } catch (const zolve_error& error) {
                    // Code 940 is swallowed and the walk goes on to the next component. Any other
                    // error leaves the inner run_nested.
                    if (error.code != 940)
                        throw;
                }
            });
        }
    });
}

template <class Tell> void broadcast(const broadcast_kind& kind, figure_class* figure, bool with_scene, Tell tell)
{
    // The undo lock first, as everywhere (see plugin_registry_lock): the
    // user's edits hold it when they broadcast. A suspension that returns at
    // the busy test records nothing and clears nothing.
    undo_lock_class undo(history_of(figure), true);
    // The lock location is reported as this kind's line, so a hang report can tell which broadcast
    // holds the registry.
    lock_guard registry(&plugin_registry_lock(), broadcast_location, kind.lock_line);
    // Tested after both locks are held, so the bit is only read and written under the registry
    // lock.
    if (broadcast_busy_bits & kind.bit)
        return;
    busy_bit_scope busy(kind.bit);
    std::optional<busy_tool_scope> tool;
    if (kind.marks_tool)
        tool.emplace(figure);
    // Only made when asked for and when there is a figure; otherwise components are handed a null
    // scene.
    interface_pointer_template<scene_interface> scene;
    if (with_scene && figure)
        scene.assign(make_scene_interface(figure));
    std::optional<capture_saver> capture;
    if (kind.releases_capture)
        capture.emplace();
    // One flag for the whole walk: every component gets the same pointer, so it sees what earlier
    // components set.
    uint8_t handled = 0;
    tell_residents(kind.build, kind.names_thread,
                   [&](plugin_interface& component) { tell(component, &handled, scene.get()); });
}

// A list's shapes as the array the notifications pass.
shape_class** array_of(const shape_list& shapes)
{
    // Points into the list's own storage rather than a copy, so it is valid only while the list is
    // unchanged. An empty list gives null.
    return shapes.count > 0 ? const_cast<shape_class**>(&shapes.unchecked(0)) : nullptr;
}

figure_class* figure_of(const shape_list& shapes)
{
    // An empty list, or a null first shape, falls back to the active figure.
    return shapes.count > 0 && shapes.unchecked(0) ? shapes.unchecked(0)->figure : active_figure();
}

}  // namespace

void notify_plugins_shapes_transformed(figure_class* figure, const shape_list& shapes, const mat4& matrix)
{
    broadcast(transformed, figure, true, [&](plugin_interface& c, uint8_t* handled, scene_interface* scene) {
        c.shapes_transformed(handled, scene, shapes.count, array_of(shapes), &matrix);
    });
}

void notify_plugins_shapes_duplicated(figure_class* figure, const shape_list& shapes, const mat4* matrix)
{
    broadcast(duplicated, figure, true, [&](plugin_interface& c, uint8_t* handled, scene_interface* scene) {
        c.shapes_duplicated(handled, scene, shapes.count, array_of(shapes), matrix);
    });
}

void notify_plugins_selection_changed(figure_class* figure, const shape_list& previous, const shape_list& current)
{
    broadcast(selection, figure, true, [&](plugin_interface& c, uint8_t* handled, scene_interface* scene) {
        c.selection_changed(handled, scene, previous.count, array_of(previous), current.count, array_of(current));
    });
}

void notify_plugins_scene_opened(figure_class* figure)
{
    broadcast(opened, figure, true, [&](plugin_interface& c, uint8_t* handled, scene_interface* scene) {
        c.scene_opened(handled, scene);
    });
}

void notify_plugins_scene_closing(figure_class* figure)
{
    broadcast(closing, figure, true, [&](plugin_interface& c, uint8_t* handled, scene_interface* scene) {
        c.scene_closing(handled, scene);
    });
}

void notify_plugins_shapes_changed(figure_class* figure, const shape_list& shapes)
{
    broadcast(changed, figure, true, [&](plugin_interface& c, uint8_t* handled, scene_interface* scene) {
        c.shapes_changed(handled, scene, shapes.count, array_of(shapes));
    });
}

void notify_plugins_camera_changed(figure_class* figure)
{
    broadcast(camera, figure, true, [&](plugin_interface& c, uint8_t* handled, scene_interface* scene) {
        c.camera_changed(handled, scene);
    });
}

void notify_plugins_sequence_time_changed(figure_class* figure, float time)
{
    // Only parts with a joint that has motion keys are passed. Without a figure the list is empty
    // and the array null.
    shape_list parts;
    if (figure)
        collect_parts_with_motion(figure->root_part.get(), parts);
    broadcast(sequence_time, figure, true, [&](plugin_interface& c, uint8_t* handled, scene_interface* scene) {
        c.sequence_time_changed(handled, time, scene, parts.count, array_of(parts));
    });
}

void notify_plugins_shape_renamed(const string_class& previous_name, shape_class* shape)
{
    const char* previous = previous_name.c_str();
    broadcast(renamed, shape ? shape->figure : nullptr, false,
              [&](plugin_interface& c, uint8_t* handled, scene_interface*) {
                  // An empty previous name is passed as null.
                  c.shape_renamed(handled, *previous ? previous : nullptr, shape);
              });
}

void notify_plugins_shape_removed(figure_class* figure, shape_class* shape)
{
    broadcast(removed, figure, true, [&](plugin_interface& c, uint8_t* handled, scene_interface* scene) {
        // A one-element array is made for each component, matching the count-and-array form of the
        // other notifications.
        shape_class* shapes[1] = {shape};
        c.shape_removed(handled, scene, 1, shapes);
    });
}

void notify_plugins_shape_added(figure_class* figure, shape_class* shape)
{
    broadcast(added, figure, true, [&](plugin_interface& c, uint8_t* handled, scene_interface* scene) {
        shape_class* shapes[1] = {shape};
        c.shape_added(handled, scene, 1, shapes);
    });
}

void notify_plugins_update(figure_class* figure)
{
    // The idle update is refused off the main thread with code 414.
    if (off_main_thread())
        throw zolve_error(414, broadcast_location, update_thread_line);
    // Nothing to tell: no lock, no scene interface (the idle tick calls it
    // for every figure).
    if (plugin_registry().count == 0)
        return;
    // Unlike the other events, there is no registry lock and no busy bit here. Only the undo lock
    // is taken, and components below build 31002 are skipped.
    undo_lock_class undo(history_of(figure), true);
    interface_pointer_template<scene_interface> scene;
    if (figure)
        scene.assign(make_scene_interface(figure));
    uint8_t handled = 0;
    tell_residents(update_build, false, [&](plugin_interface& c) { c.update(&handled, scene.get()); });
}

void collect_parts_with_motion(shape_class* shape, shape_list& list)
{
    // A shape that is not a part ends the walk there, and its children are not visited.
    part_class* part = as_part(shape);
    if (!part)
        return;
    // A parent is appended before its children, in depth-first order.
    if (part->has_joint() && part->joint.motion.count() > 0)
        list.append(part);
    // Siblings are followed until a null link or the sentinel shape that closes a child list.
    for (shape_class* child = part->first_child(); child && child->kind() != shape_kind_sentinel;
         child = child->next_sibling())
        collect_parts_with_motion(child, list);
}

void install_plugin_broadcasts()
{
    // These three hooks pass no figure, so it is taken from the shapes themselves.
    shapes_transformed_hook.install([](const shape_list& shapes, const mat4& matrix) {
        notify_plugins_shapes_transformed(figure_of(shapes), shapes, matrix);
    });
    shapes_duplicated_hook.install([](const shape_list& shapes, const mat4& matrix) {
        // The hook's matrix is passed by address, because the notification takes a pointer.
        notify_plugins_shapes_duplicated(figure_of(shapes), shapes, &matrix);
    });
    shapes_changed_hook.install(
        [](const shape_list& shapes) { notify_plugins_shapes_changed(figure_of(shapes), shapes); });
    shape_added_hook.install(notify_plugins_shape_added);
    shape_removed_hook.install(notify_plugins_shape_removed);
    shape_renamed_hook.install(notify_plugins_shape_renamed);
    selection_changed_hook.install(notify_plugins_selection_changed);
    sequence_time_changed_hook.install(notify_plugins_sequence_time_changed);
    // On each idle tick, every open figure gets one update broadcast, in list order.
    plugin_idle.install([] {
        for (int32_t i = 0; i < open_figure_list.count; ++i)
            notify_plugins_update(open_figure_list.unchecked(i));
    });
}
