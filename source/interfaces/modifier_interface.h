#pragma once
// A modifier component: it changes a scene at once (modify), or, when it
// modifies by the mouse, gets the geometry of a drag in the panes first (the
// four mouse operations, then modify). Positions 205 on follow the plug-in
// base.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/plugin_interface.h"

class scene_interface;
class shape_class;
struct mat4;
struct vec3;

class __attribute__((visibility("default"))) modifier_interface : public plugin_interface {
public:
    virtual void modify(scene_interface* scene, void* reserved = nullptr);  // 205
    virtual void reserved_206(void* reserved = nullptr);                    // 206
    virtual bool modifies_by_mouse_mode0(void* reserved = nullptr);         // 207
    virtual bool modifies_by_mouse_mode1(void* reserved = nullptr);         // 208
    virtual bool modifies_by_mouse_mode2(void* reserved = nullptr);         // 209
    virtual bool modifies_by_mouse_mode3(void* reserved = nullptr);         // 210
    // The drag's geometry in world units; axis: the plane of the pane.
    virtual void mouse_sphere(const vec3& centre, float radius, int32_t axis, void* reserved = nullptr);  // 211
    virtual void mouse_disk(const vec3& centre, float radius, int32_t axis, void* reserved = nullptr);    // 212
    virtual void mouse_rectangle(const vec3& start, const vec3& end, int32_t axis,
                                 void* reserved = nullptr);  // 213
    virtual void mouse_line(const mat4& translation, const vec3& start, int32_t axis,
                            void* reserved = nullptr);                         // 214
    virtual bool can_modify(scene_interface* scene, void* reserved = nullptr);  // 215
    // As the attribute component's: the decoration of a shape carrying the
    // modifier's attribute record. By default none.
    virtual void draw_shape_wireframe(shape_class* shape, const mat4& matrix, void* reserved = nullptr);  // 216

protected:
    modifier_interface() = default;
    ~modifier_interface() = default;
};
