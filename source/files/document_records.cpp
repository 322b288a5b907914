// The top-level records of a document, one line each.

#include "files/document_records.h"

#include "files/animation_settings_records.h"
#include "files/background_records.h"
#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/document_reader.h"
#include "files/keyframe_records.h"
#include "files/lighting_records.h"
#include "files/picture_record.h"
#include "files/rendered_image_record.h"
#include "files/rendering_setting_records.h"
#include "files/resume_table_record.h"
#include "files/scene_info_records.h"
#include "files/shape_record_common.h"
#include "files/template_records.h"
#include "files/view_records.h"
#include "files/window_records.h"
#include "foundation/vec3.h"
#include "scene/figure_class.h"

namespace {

// Figure settings are left out of skeleton-only writing; working state of 0x400.
constexpr int32_t settings = write_skeleton_only;
// Going by the comment above, records marked with this mask are left out under either option,
// while settings records are left out only under skeleton-only writing.
constexpr int32_t working_state = write_skeleton_only | write_current_state;

void read_correction_record(chunk_reader& reader, document_reading& state)
{
    // The first correction record fills correction and the second fills applied_correction, the
    // order the writer uses; a third or later one is skipped.
    color_correction* targets[] = {&state.figure.correction, &state.figure.applied_correction};
    if (state.corrections_read >= 2) {
        reader.skip();
        return;
    }
    read_correction(reader, *targets[state.corrections_read++]);
}

void read_scene_info_record(chunk_reader& reader, document_reading& state)
{
    // Also copies the scale divisor into unit_multiplier, which read_document uses to scale camera
    // joints once the root part is in place.
    read_scene_info(reader, state.figure);
    state.unit_multiplier = state.figure.settings.scale_divisor;
}

void read_hot_spot_record(chunk_reader& reader, document_reading&)
{
    // Only shape import uses a hot spot; a document's leaves the cursor alone.
    vec3 hot_spot;
    // Reads into a throwaway value so that the record is still consumed.
    read_hot_spot(reader, hot_spot);
}

// Maps tags to readers and is scanned in order by document_record_reader; the older and the
// current scene info tags share one reader. Lambdas without captures convert to the plain function
// pointer type.
const struct {
    int16_t tag;
    document_record_read_function read;
} readers[] = {
    {record_part, read_root_part},
    {record_distant_lights, [](chunk_reader& r, document_reading& s) { read_distant_lights(r, s.figure); }},
    {record_older_scene_info, read_scene_info_record},
    {record_scene_info, read_scene_info_record},
    {record_rendering_setting, [](chunk_reader& r, document_reading& s) { read_current_rendering_setting(r, s.figure); }},
    {record_background, [](chunk_reader& r, document_reading& s) { read_background(r, s.figure); }},
    {record_views, [](chunk_reader& r, document_reading& s) { read_views(r, s.figure); }},
    {record_document_preview, [](chunk_reader& r, document_reading& s) { read_rendered_image(r, s.figure); }},
    {record_templates, [](chunk_reader& r, document_reading& s) { read_templates(r, s.figure); }},
    {record_image_size,
     [](chunk_reader& r, document_reading& s) { read_image_size(r, s.figure.current_rendering_settings()); }},
    {record_animation_settings,
     [](chunk_reader& r, document_reading& s) { read_animation_settings(r, s.figure.animation_settings); }},
    {record_fog, [](chunk_reader& r, document_reading& s) { read_fog(r, s.figure); }},
    {record_hot_spot, read_hot_spot_record},
    {record_correction, read_correction_record},
    {record_resume_table, [](chunk_reader& r, document_reading& s) { read_resume_table(r, s.figure); }},
    {record_radiosity, [](chunk_reader& r, document_reading& s) { read_radiosity(r, s.figure.radiosity); }},
    {record_image_window_info, [](chunk_reader& r, document_reading& s) { read_image_window_info(r, s.figure); }},
    {record_backdrop, [](chunk_reader& r, document_reading& s) { read_backdrop(r, s.figure); }},
    {record_keyframe_list, [](chunk_reader& r, document_reading& s) { read_keyframe_list(r, s.figure.keyframes); }},
    {record_rendering_settings, [](chunk_reader& r, document_reading& s) { read_rendering_settings(r, s.figure); }},
};

// Each entry holds the tag, write_extended or 0, the options that leave the record out, and the
// writer; scene info and views use 0 for that mask.
const document_record_writer writers[] = {
    {record_resume_table, 0, working_state, write_resume_table},
    {record_document_preview, 0, working_state,
     [](stream_class& st, const figure_class& f, int32_t o) {
         // Saving changes nothing of the figure; it only takes the image lock.
         write_rendered_image(st, const_cast<figure_class&>(f), o);
     }},
    {record_templates, 0, working_state, write_templates},
    {record_figure_window_info, 0, working_state, write_window_records},  // 80, then 81 with an image window
    {record_animation_settings, 0, settings,
     [](stream_class& st, const figure_class& f, int32_t o) { write_animation_settings(st, f.animation_settings, o); }},
    {record_hot_spot, 0, settings,
     [](stream_class& st, const figure_class& f, int32_t o) { write_hot_spot(st, f.cursor.position, o); }},
    {record_image_size, write_extended, settings,
     [](stream_class& st, const figure_class& f, int32_t o) { write_image_size(st, f.current_rendering_settings(), o); }},
    {record_rendering_setting, write_extended, settings,
     write_current_rendering_setting},
    {record_rendering_settings, 0, settings, write_rendering_settings},
    {record_fog, 0, settings, write_fog},
    {record_distant_lights, 0, settings, write_distant_lights},
    {record_background, 0, settings, write_background},
    {record_correction, 0, settings,
     [](stream_class& st, const figure_class& f, int32_t o) {
         // Writes two records under one entry, in the order read_correction_record fills them.
         write_correction(st, f.correction, o);
         write_correction(st, f.applied_correction, o);
     }},
    {record_backdrop, 0, settings, write_backdrop},
    {record_radiosity, 0, settings,
     [](stream_class& st, const figure_class& f, int32_t o) { write_radiosity(st, f.radiosity, o); }},
    {record_keyframe_list, 0, settings, write_keyframe_list},
    {record_scene_info, 0, 0, write_scene_info},
    {record_views, 0, 0, write_views},
};

}  // namespace

document_record_read_function document_record_reader(int16_t tag)
{
    // A linear search; an unknown tag gives null, and read_document then skips the record.
    for (const auto& entry : readers)
        if (entry.tag == tag)
            return entry.read;
    return nullptr;
}

const document_record_writer* document_record_writers(int32_t& count)
{
    // count is the array's element count taken from sizeof; the table is static, so the returned
    // pointer stays valid.
    count = static_cast<int32_t>(sizeof writers / sizeof writers[0]);
    return writers;
}
