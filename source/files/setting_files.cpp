// Camera files and the other files of one setting.

#include "files/setting_files.h"

#include "files/camera_record.h"
#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/shape_record_common.h"
#include "foundation/safe_save_class.h"
#include "scene/camera_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"

namespace {

camera_class& current_camera(figure_class& figure)
{
    if (figure.camera_joint)
        return figure.camera_joint->camera;
    return *figure.cameras.current_camera();
}

}  // namespace

void write_camera_file(figure_class& figure, stream_class& stream, int32_t options)
{
    camera_class camera(current_camera(figure));
    camera.scale(float(figure.units_per_millimetre()));
    write_camera_record(stream, camera, options);
}

bool read_camera_file(figure_class& figure, stream_class& stream)
{
    chunk_reader reader(&stream);
    reader.read_first_header();
    if (reader.kind != chunk_begin || reader.tag != record_camera)
        return false;
    camera_class camera;
    read_camera_record(reader, camera);
    camera.scale(float(1.0 / figure.units_per_millimetre()));
    current_camera(figure).assign(camera);
    return true;
}

void save_camera_file(figure_class& figure, const char* path, int32_t options)
{
    safe_save_class save(path);
    write_camera_file(figure, save.stream(), options);
    save.commit();
}
