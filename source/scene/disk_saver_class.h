#pragma once
// Saves a disk's transformation, its two angles and the kind and data of its
// sweep (kind 0 when it had none).

#include "foundation/mat4.h"
#include "foundation/vec3.h"
#include "scene/shape_modification_class.h"
#include "scene/shape_saver_class.h"

class disk_class;

class disk_saver_class : public shape_saver_class {
public:
    explicit disk_saver_class(disk_class* disk);
    ~disk_saver_class() override;

    vec3 saved_center() const;
    void saved_radii(float& x, float& y) const;  // lengths of the first two rows
    const mat4& saved_transformation() const { return transformation; }

private:
    void restore() override;

    mat4 transformation;
    float from;
    float to;
    shape_modification_class sweep;
};
