#pragma once
// A creator component: it makes shapes in a scene at once (create), or, when
// it creates by the mouse, gets the geometry of a drag in the panes and then
// makes its shapes (the four mouse operations, then create). Positions 205 on
// follow the plug-in base.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/plugin_interface.h"

class scene_interface;
class shape_class;
struct mat4;
struct vec3;

class __attribute__((visibility("default"))) creator_interface : public plugin_interface {
public:
    virtual void create(scene_interface* scene, void* reserved = nullptr);   // 205
    virtual bool creates_by_mouse_mode0(void* reserved = nullptr);           // 206
    virtual bool creates_by_mouse_mode1(void* reserved = nullptr);           // 207
    virtual bool creates_by_mouse_mode2(void* reserved = nullptr);           // 208
    virtual bool creates_by_mouse_mode3(void* reserved = nullptr);           // 209
    // The drag's geometry in world units; axis: the plane of the pane.
    virtual void mouse_sphere(const vec3& centre, float radius, int32_t axis, void* reserved = nullptr);  // 210
    virtual void mouse_disk(const vec3& centre, float radius, int32_t axis, void* reserved = nullptr);    // 211
    virtual void mouse_rectangle(const vec3& start, const vec3& end, int32_t axis,
                                 void* reserved = nullptr);  // 212
    // translation: the drag's vector as a translation matrix.
    virtual void mouse_line(const mat4& translation, const vec3& start, int32_t axis,
                            void* reserved = nullptr);                         // 213
    virtual bool can_create(scene_interface* scene, void* reserved = nullptr);  // 214
    // As the attribute component's: the decoration of a shape carrying the
    // creator's attribute record. By default none.
    virtual void draw_shape_wireframe(shape_class* shape, const mat4& matrix, void* reserved = nullptr);  // 215

protected:
    creator_interface() = default;
    ~creator_interface() = default;
};
