#pragma once
// The figure's key frames (one reference each), their selection anchor and
// the current motion group.

#include <cstdint>

#include "foundation/list_template.h"

class figure_class;
class keyframe_class;

class keyframe_list_class {
public:
    list_template<keyframe_class*> keyframes;  // references
    figure_class* figure;
    keyframe_class* anchor = nullptr;
    int32_t current_motion_group = -1;

    explicit keyframe_list_class(figure_class* owner) : figure(owner) {}
    keyframe_list_class(const keyframe_list_class&) = delete;
    keyframe_list_class& operator=(const keyframe_list_class&) = delete;
    ~keyframe_list_class();

    int32_t count() const { return keyframes.count; }
    // Takes a reference on the key frame.
    void append(keyframe_class* keyframe);
    // Releases every key frame; no anchor and no current group remain.
    void clear();
};
