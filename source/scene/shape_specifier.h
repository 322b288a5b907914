#pragma once
// A shape, or one element of a shape, named by its child positions from the
// root part down: undo steps, picking and plug-ins keep it across changes
// that replace shape objects. The positions are also the names the wireframe
// drawing pushes on the OpenGL name stack, so a hit record reads straight
// into a specifier. An optional suffix -2, element index, element type code
// names a point, handle or axis handle of the addressed shape.

#include <cstdint>

#include "foundation/list_template.h"
#include "scene/scene_forward.h"

class child_index_table;
struct vec3;

// Element type codes of a suffix.
enum element_code : int32_t {
    element_point = 0,
    element_in_handle = 1,
    element_out_handle = 2,
    element_joint_first_point = 3,
    element_joint_second_point = 4,
    element_first_axis_handle = 5,
    element_last_axis_handle = 10,
    element_first_light_handle = 11,
    element_last_light_handle = 16,
    element_area_light_handle = 17,
    element_extra_light_handle = 18,
    element_camera_target = 19,
};

// The marker that opens a suffix.
inline constexpr int32_t specifier_suffix_marker = -2;

class shape_specifier : public list_template<int32_t> {
public:
    shape_specifier() = default;
    // Empty: addresses the root part.
    explicit shape_specifier(figure_class* owner) : figure(owner) {}

    // The shape's path in its figure, without suffix.
    static shape_specifier from_shape(const shape_class* shape);
    // The same numbering each parent's children once in the table, for many shapes.
    static shape_specifier from_shape(const shape_class* shape, child_index_table& indices);
    // One OpenGL selection-buffer hit record (names count, two depths, the
    // names) read from at most length words; null words or a short record
    // give an empty specifier and 0 words read.
    static shape_specifier from_hit_record(figure_class* figure, const uint32_t* words, int32_t length,
                                           int32_t* words_read = nullptr);

    // The entries from the first negative one to the end.
    shape_specifier suffix() const;
    // The entry after the first marker, or -1.
    int32_t element_index() const;
    bool addresses_point() const;
    int32_t handle_code() const;        // 1 or 2, else 0
    int32_t joint_point_code() const;   // 3 or 4, else 0
    int32_t axis_code() const;          // 5 to 10, else 0
    int32_t light_handle_code() const;  // 11 to 16 or 18, else 0
    int32_t area_light_code() const;    // 17, else 0
    int32_t camera_target_code() const; // 19, else 0

    uint8_t flag = 0;
    figure_class* figure = nullptr;

private:
    // The first code after a marker for which the test holds, else 0.
    template <typename Test> int32_t first_code(Test test) const;
};

// The shape the path addresses; null when the path does not fit the tree
// (a position outside its part's children, a step through a non-part).
shape_class* resolve_shape_specifier(const shape_specifier& specifier);

// The unit direction of an axis handle code (5 to 10); else 414.
vec3 axis_direction(int32_t code);
