#pragma once
// A control point's data as undo keeps it: its position, both handle pairs
// with their kinds and its selected flag; not its mark or skin bindings.

#include <cstdint>
#include <vector>

#include "foundation/vec3.h"
#include "scene/control_point_class.h"

class control_point_list;
class part_class;

struct control_point_data {
    vec3 anchor;
    int32_t handle_kind = handle_kind_none;
    vec3 in_handle;
    vec3 out_handle;
    int32_t lateral_kind = handle_kind_none;
    vec3 lateral_in_handle;
    vec3 lateral_out_handle;
    uint8_t selected = 0;

    static control_point_data of(const control_point_class& point)
    {
        return {point.anchor_point,
                point.handle_kind,
                point.in_handle_point,
                point.out_handle_point,
                point.lateral_kind,
                point.lateral_in_handle_point,
                point.lateral_out_handle_point,
                point.selected};
    }
    void write_to(control_point_class& point) const
    {
        point.anchor_point = anchor;
        point.handle_kind = handle_kind;
        point.in_handle_point = in_handle;
        point.out_handle_point = out_handle;
        point.lateral_kind = lateral_kind;
        point.lateral_in_handle_point = lateral_in_handle;
        point.lateral_out_handle_point = lateral_out_handle;
        point.selected = selected;
    }
};

using control_point_data_list = std::vector<control_point_data>;

// The data of every point of the list, in order.
control_point_data_list point_data_of(const control_point_list& points);
// Writes the entries from next on into the list's points in order, as many as
// both have; next moves past the entries used.
void write_point_data(const control_point_data_list& data, size_t& next, control_point_list& points);
// The data of every point of every line of the surface part, lines in child order.
control_point_data_list surface_point_data(const part_class* part);
