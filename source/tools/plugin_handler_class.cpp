/*
 * A click tool for a plug-in creator or modifier. Construction checks that a component exists,
 * takes references, installs the tool while keeping any pending one, and lights a tool-box group.
 * Each press builds the drag for creation_kind, which carries the components and the module, and
 * makes it the active tracker. Unless keep is set, the tool then gives way to the saved tool or to
 * a normal click handler.
 */
#include "tools/plugin_handler_class.h"

#include "foundation/errors.h"
#include "interfaces/creator_interface.h"
#include "interfaces/modifier_interface.h"
#include "platform/mouse_tracker_class.h"
#include "plugins/plugin_registry.h"
#include "scene/figure_class.h"
#include "tools/normal_click_handler_class.h"
#include "tools/shape_creation_drags.h"
#include "tools/simple_dragging_class.h"
#include "tools/tool_box_window.h"
#include "views/figure_window_class.h"

figure_class* plugin_handler_class::checked(figure_class* owner, class creator_interface* creator,
                                            class modifier_interface* modifier)
{
    // This runs inside the base's initializer, so with neither component the throw comes before
    // the tool is built or installed.
    if (!creator && !modifier)
        throw zolve_error(414, "tools", 2048);
    return owner;
}

plugin_handler_class::plugin_handler_class(ktdll_class* module, class creator_interface* creator,
                                           class modifier_interface* modifier, uint32_t kind, figure_class* owner,
                                           bool keep_tool)
    : click_handler_class(checked(owner, creator, modifier)), creation_kind(kind), keep(keep_tool ? 1 : 0),
      module_(module)
{
    if (creator) {
        creator->AddRef();
        creator_.assign(creator);
    }
    if (modifier) {
        modifier->AddRef();
        modifier_.assign(modifier);
    }
    install_keeping_pending_tool();
    // A creator lights the pen group; a modifier alone lights the modify group.
    light_group(creator ? tool_box_pen : tool_box_modify);
}

plugin_handler_class::~plugin_handler_class()
{
    // The tool box shows which group is lit, so it is flagged to redraw when the tool goes.
    mark_tool_box_for_refresh();
}

unknown_interface* plugin_handler_class::creator_interface()
{
    return creator_.get();
}

unknown_interface* plugin_handler_class::modifier_interface()
{
    return modifier_.get();
}

void plugin_handler_class::mouse_down(int32_t, vec3 at, int32_t pane, int32_t x, int32_t y, int32_t, int32_t time,
                                      vec3*)
{
    figure_window_class* window = figure_window_of(figure);
    if (!window)
        return;
    // The selection is saved before the drag changes anything.
    figure->undo_manager.saved_selection = figure->selection;
    const plugin_drag_source source{creator_.get(), modifier_.get(), module_.get()};
    const point press{x, y};
    const uint32_t when = static_cast<uint32_t>(time);
    mouse_tracker_class* drag = nullptr;
    switch (creation_kind) {
    case 0: drag = new sphere_dragging_class(window, press, when, pane, at, nullptr, source); break;
    case 1: drag = new disk_dragging_class(window, press, when, pane, at, nullptr, source); break;
    case 2: drag = new rectangle_dragging_class(window, press, when, pane, at, nullptr, source); break;
    case 3: drag = new plugin_line_dragging_class(window, press, when, pane, at, nullptr, source); break;
    // Kinds above 3 have no drag, and the throw comes before any tracker is set.
    default: throw zolve_error(414, "tools", 2067);
    }
    active_tracker_holder::set(drag);
    // The drag holds its own references: this tool may go now.
    if (!keep && !restore_saved_tool())
        new normal_click_handler_class(figure);
}
