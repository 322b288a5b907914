#pragma once
// The tool of a plug-in creator or modifier that creates by the mouse: each
// press starts the drag of its creation kind (0 sphere, 1 disk, 2 rectangle,
// 3 a line), whose release hands the geometry to the component. Started
// while another tool holds an operation, it keeps that tool and gives it
// back after one creation.

#include <cstdint>

#include "interfaces/interface_pointer_template.h"
#include "plugins/ktdll_class.h"
#include "tools/click_handler_class.h"

class creator_interface;
class modifier_interface;

class plugin_handler_class : public click_handler_class {
public:
    // Both interfaces null: 414, and the current tool stays. Takes one load
    // of the module and one reference on each interface given.
    plugin_handler_class(ktdll_class* module, class creator_interface* creator,
                         class modifier_interface* modifier,
                         uint32_t creation_kind, figure_class* owner, bool keep);
    ~plugin_handler_class() override;

    void mouse_down(int32_t button, vec3 point, int32_t pane, int32_t x, int32_t y, int32_t modifier_bits,
                    int32_t time, vec3* depth_half_point) override;
    bool takes_presses() override { return true; }
    bool has_pending_operation() override { return saved_tool.get() != nullptr; }
    bool is_pen_tool() override { return creator_.get() != nullptr; }
    unknown_interface* creator_interface() override;
    unknown_interface* modifier_interface() override;

    uint32_t creation_kind;
    uint32_t keep;

private:
    static figure_class* checked(figure_class* owner, class creator_interface* creator,
                                 class modifier_interface* modifier);

    // Before the components: they are the module's code.
    module_hold module_;
    interface_pointer_template<class creator_interface> creator_;
    interface_pointer_template<class modifier_interface> modifier_;
};
