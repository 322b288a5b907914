#pragma once
// The views kept per camera, newest first, at most 1000.

#include <cstdint>

#include "foundation/list_template.h"
#include "scene/camera_snapshot.h"

class camera_class;

class view_history_class {
public:
    static constexpr int32_t maximum_count = 1000;

    list_template<camera_snapshot> entries;
    int32_t position = -1;  // the current entry; -1 while not started

    bool started() const { return position >= 0; }
    // Nothing once started; else the history holds one snapshot of the camera.
    void start(const camera_class& camera);
    // Drops the entries in front of the current one and puts a snapshot of
    // the camera in front.
    void push(const camera_class& camera);
    // Empty and not started.
    void clear();
};
