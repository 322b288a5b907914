#pragma once
// Saves a line's whole control point list (with its grow flag, closed flag and
// extra word) and a copy of its sweep.

#include "foundation/shared_pointer_template.h"
#include "scene/control_point_list.h"
#include "scene/shape_modification_class.h"
#include "scene/shape_saver_class.h"

class line_class;

class line_saver_class : public shape_saver_class {
public:
    explicit line_saver_class(line_class* line);
    ~line_saver_class() override;

    // The point queries raise 414 "Index out of range." outside the saved
    // points; a handle of a pair of kind 0 reads as the anchor.
    int32_t saved_count() const { return points.count(); }
    vec3 anchor(int32_t i) const;
    vec3 in_handle(int32_t i) const;
    vec3 out_handle(int32_t i) const;
    bool linked(int32_t i) const;
    vec3 lateral_in_handle(int32_t i) const;
    vec3 lateral_out_handle(int32_t i) const;
    bool lateral_linked(int32_t i) const;

private:
    void restore() override;
    const control_point_class& point(int32_t i) const;

    control_point_list points;
    shared_pointer_template<shape_modification_class> sweep;
};
