/*
 * Carries a plug-in's creator or modifier through a creation drag. At the release, run moves those
 * references and the module hold into locals. It then lets a geometry callback fill the component,
 * and runs its create or modify on a scene interface over the figure.
 */
#include "tools/plugin_hand_over.h"

#include "interfaces/creator_interface.h"
#include "interfaces/interface_factories.h"
#include "interfaces/modifier_interface.h"
#include "interfaces/scene_interface.h"
#include "platform/window_hooks.h"
#include "plugins/ktdll_class.h"
#include "scene/figure_class.h"
#include "scene/undo/undo_lock_class.h"

plugin_hand_over::plugin_hand_over(creator_interface* creator, modifier_interface* modifier,
                                   ktdll_class* module)
    : module_(module)  // the drag keeps the module loaded until its release: not a scope
{
    // Each component given gets one extra reference of its own, held until run takes it.
    if (creator) {
        creator->AddRef();
        creator_.assign(creator);
    }
    if (modifier) {
        modifier->AddRef();
        modifier_.assign(modifier);
    }
}

void plugin_hand_over::run(figure_class* figure,
                           void (*geometry)(creator_interface* creator, modifier_interface* modifier,
                                            const void* values),
                           const void* values)
{
    // Locals from here on: the drag that holds this object may go meanwhile.
    module_hold module(std::move(module_));
    interface_pointer_template<creator_interface> creator(creator_.get());
    interface_pointer_template<modifier_interface> modifier(modifier_.get());
    // The locals take their own references before the members release theirs, so neither count
    // drops to zero in between.
    if (creator)
        creator->AddRef();
    if (modifier)
        modifier->AddRef();
    creator_.release();
    modifier_.release();
    // The members are already empty here, so even an early return leaves this object inactive.
    if (!figure || (!creator && !modifier))
        return;
    interface_pointer_template<scene_interface> scene(make_scene_interface(figure));
    {
        undo_lock_class guard(&figure->undo_manager, true);
        geometry(creator.get(), modifier.get(), values);
        // When both are given the creator wins; the modifier runs only without one.
        if (creator)
            creator->create(scene.get());
        else
            modifier->modify(scene.get());
    }
    // Released before the module local goes at the closing brace, so the plug-in's code outlives
    // its last reference.
    creator.release();
    modifier.release();
    mark_browser_for_refresh();
}
