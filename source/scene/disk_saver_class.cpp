#include "scene/disk_saver_class.h"

#include "foundation/matrix_rows.h"
#include "scene/disk_class.h"

disk_saver_class::disk_saver_class(disk_class* disk)
    : shape_saver_class(disk), transformation(disk->transformation), from(disk->from), to(disk->to)
{
    if (disk->sweep)
        copy_sweep_data(*disk->sweep, sweep);
}

disk_saver_class::~disk_saver_class()
{
    restore_and_release();
}

vec3 disk_saver_class::saved_center() const
{
    return matrix_row(transformation, 3);
}

void disk_saver_class::saved_radii(float& x, float& y) const
{
    x = matrix_row_length(transformation, 0);
    y = matrix_row_length(transformation, 1);
}

void disk_saver_class::restore()
{
    auto* disk = static_cast<disk_class*>(shape.get());
    disk->transformation = transformation;
    disk->from = from;
    disk->to = to;
    // A disk without a sweep record now gets none; one with a record takes the
    // saved kind, which is 0 when the disk had no sweep when saved.
    if (disk->sweep)
        copy_sweep_data(sweep, *disk->sweep);
}
