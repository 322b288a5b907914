#pragma once
// The active shape (the first selected shape of the active figure) and its
// own surface as a script operation reaches them, and the conversions
// between script coordinates (the view's frame in the display unit) and the
// shape's and the world's millimetres.

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/motion_interface.h"
#include "interfaces/part_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/shape_interface.h"
#include "interfaces/surface_interface.h"
#include "script/script_interface_execution.h"

// The scene's active shape, then the call with both; nothing selected raises
// 414 at source/listtemplate from the scene, a null shape 414 here.
template <class Call> auto on_active_shape(Call call)
{
    return on_active_scene([&](scene_interface& scene) {
        interface_pointer_template<shape_interface> shape(scene.get_selected_shape_interface(0));
        if (!shape)
            throw zolve_error(414, "source/scriptinterface", __LINE__);
        return call(scene, *shape.get());
    });
}

// As on_active_shape, with the shape's own surface: a shape that uses its
// parent's surface raises 414 here.
template <class Call> auto on_active_surface(Call call)
{
    return on_active_shape([&](scene_interface& scene, shape_interface& shape) {
        interface_pointer_template<surface_interface> surface(shape.get_surface_interface());
        if (!surface)
            throw zolve_error(414, "source/scriptinterface", __LINE__);
        return call(scene, shape, *surface.get());
    });
}

// The active shape as a part: a shape of another kind raises bad_cast from
// the shape, a null part 414 here.
template <class Call> auto on_active_part(Call call)
{
    return on_active_shape([&](scene_interface& scene, shape_interface& shape) {
        interface_pointer_template<part_interface> part(shape.as_part_interface());
        if (!part)
            throw zolve_error(414, "source/scriptinterface", __LINE__);
        return call(scene, *part.get());
    });
}

// The active part's motion: a part without a joint raises 414 here. The
// motion, part, shape and scene are released in that order on every exit.
template <class Call> auto on_active_motion(Call call)
{
    return on_active_part([&](scene_interface& scene, part_interface& part) {
        interface_pointer_template<motion_interface> motion(part.get_motion_interface());
        if (!motion)
            throw zolve_error(414, "source/scriptinterface", __LINE__);
        return call(scene, *motion.get());
    });
}
