#pragma once
// A figure's cameras, of which one is current; never empty once reset.

#include <cstdint>

#include "foundation/small_array_template.h"

class camera_class;
class figure_class;

class camera_list_class {
public:
    small_array_template<camera_class*, 1> cameras;  // one reference each
    figure_class* figure;
    int32_t current = 0;

    explicit camera_list_class(figure_class* owner);
    camera_list_class(const camera_list_class&) = delete;
    camera_list_class& operator=(const camera_list_class&) = delete;
    ~camera_list_class();

    int32_t count() const { return cameras.count; }
    camera_class* camera(int32_t index) const { return cameras[index]; }
    camera_class* current_camera() const { return cameras[current]; }

    // One new camera with the defaults, current index 0.
    void reset();
    // A new camera with the defaults at the end of the list.
    camera_class& append_new();
    // Drops the list's reference to the camera at the index; a holder
    // elsewhere keeps it alive. The current index is left as it was.
    void remove_at(int32_t index);
    // Keeps the first camera only; its view history becomes empty and not started.
    void keep_first();
    void scale_all(float factor);

private:
    void delete_cameras();
};
