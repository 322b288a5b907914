#pragma once
// A joint's motion: its motion points sorted by key frame time, with the repeat
// settings and the interpolation data derived from them.

#include "scene/motion_point_class.h"

#include <cstdint>
#include <vector>

class joint_class;

class motion_class {
public:
    explicit motion_class(joint_class* owner) : joint(owner) {}

    int32_t count() const { return static_cast<int32_t>(points.size()); }

    // The time of point i's key frame; a point without one (plug-ins, damaged
    // files) counts at its stored time.
    double point_time(int32_t i) const;
    // The first point pinned to the key frame, or -1.
    int32_t index_of_keyframe(const keyframe_class* keyframe) const;

    void append_point(const motion_point_class& point);
    // Inserts a copy before that position.
    void insert_at(const motion_point_class& point, int32_t index);
    // Inserts a copy behind every point at the same or an earlier time; gives its position.
    int32_t insert_sorted(const motion_point_class& point);
    void remove_at(int32_t index);
    // After point i's time changed: moves it back or forward past neighbours
    // with a greater or smaller time; equal times do not move. Gives its new position.
    int32_t move_into_order(int32_t i);

    // The first value of each point whose key frame is selected (scalar joints
    // only), and the same values written back in that order.
    void collect_selected_values(std::vector<float>& values) const;
    void apply_selected_values(const std::vector<float>& values);
    // Re-times the key frame at that index of the joint's figure.
    void set_keyframe_time(int32_t index, double time);

    // Derives the controls, handles, parabolas, lengths and timing controls and
    // clears dirty; gives the index of the first point without a key frame
    // (nothing derived then), else -1.
    int32_t update_interpolation();

    std::vector<motion_point_class> points;
    uint8_t grow = 0;
    int32_t interpolation_type = 0;  // 0 curves, 1 parabolas
    uint8_t shift = 0;
    int32_t repeat_count = 0;
    uint8_t from_first_key = 0;
    uint8_t dirty = 0;  // the next evaluation re-derives the interpolation data
    joint_class* joint;

private:
    void derive_rotation_hemispheres();
    void derive_parabolas();
    void derive_curve_controls();
    void derive_offset_path();
};
