#pragma once
// What a creation drag started by a plug-in tool holds: the creator or the
// modifier component (one reference each) and the module record that keeps
// the plug-in's module in use. At the release the drag hands its geometry
// over instead of making a shape.

#include "interfaces/interface_pointer_template.h"
#include "plugins/ktdll_class.h"

class creator_interface;
class figure_class;
class modifier_interface;

class plugin_hand_over {
public:
    plugin_hand_over() = default;
    // Takes one more reference on each component given.
    plugin_hand_over(creator_interface* creator, modifier_interface* modifier, ktdll_class* module);
    plugin_hand_over(const plugin_hand_over&) = delete;
    plugin_hand_over& operator=(const plugin_hand_over&) = delete;

    bool active() const { return creator_ || modifier_; }

    // The references move into the call first: from the geometry call on,
    // nothing of the drag is used. With the figure's undo recording
    // suspended, geometry gets the component, then its create (or modify)
    // runs on a scene interface over the figure; the browser is flagged.
    void run(figure_class* figure, void (*geometry)(creator_interface* creator, modifier_interface* modifier,
                                                    const void* values),
             const void* values);

private:
    // Before the components: they are the module's code.
    module_hold module_;
    interface_pointer_template<creator_interface> creator_;
    interface_pointer_template<modifier_interface> modifier_;
};
