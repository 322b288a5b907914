#pragma once
// The walk that appends a record for every rendered light shape and every
// closed line that acts as an area light.

#include "foundation/list_template.h"
#include "scene/traverser_class.h"

class rendering_light_class;
struct rendering_settings_record;

class set_light_class : public traverser_class {
public:
    set_light_class(figure_class* figure, const rendering_settings_record* setting,
                    list_template<rendering_light_class>* lights);

    // Always goes on into the children.
    int32_t enter() override;
    // The records of the current shape.
    void visit();

    const rendering_settings_record* setting;
    list_template<rendering_light_class>* lights;

private:
    void add_light_shape();
    void add_area_light();
};
