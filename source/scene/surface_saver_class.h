#pragma once
// Saves the control points, closed flag and extra word of every child line of
// a surface part, in ring order.

#include <vector>

#include "scene/control_point_list.h"
#include "scene/shape_saver_class.h"

class part_class;

class surface_saver_class : public shape_saver_class {
public:
    explicit surface_saver_class(part_class* part);
    ~surface_saver_class() override;

    int32_t saved_line_count() const { return int32_t(lines.size()); }
    // The smallest saved count, except that a line without points counts
    // only when no later line has points.
    int32_t smallest_count() const;
    // For line i and point j; 414 "Index out of range." outside the saved
    // lines and points.
    vec3 anchor(int32_t i, int32_t j) const;
    vec3 in_handle(int32_t i, int32_t j) const;
    vec3 out_handle(int32_t i, int32_t j) const;
    bool linked(int32_t i, int32_t j) const;
    vec3 lateral_in_handle(int32_t i, int32_t j) const;
    vec3 lateral_out_handle(int32_t i, int32_t j) const;
    bool lateral_linked(int32_t i, int32_t j) const;

private:
    void restore() override;
    const control_point_class& point(int32_t i, int32_t j) const;

    std::vector<control_point_list> lines;
};
