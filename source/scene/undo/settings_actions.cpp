/*
 * Undo and redo for shape dialog settings, a shape's name, its own surface, its link to a master
 * surface, and the pictures of a mapping layer, the backdrop and the background. The setting
 * actions share one undo in the base class: it resolves the shape, checks it is still of the
 * recorded kind, selects it, has the subclass swap its stored fields with the shape's, then drops
 * caches and redraws; since redo calls undo, each call toggles between the two states. Surface,
 * backdrop and background actions write the old state into a memory stream through installed hooks
 * and read it back on each undo and redo; redo then applies the new picture on top. Shapes are
 * found through their stored specifier on every call.
 */
#include "scene/undo/settings_actions.h"

#include <utility>

#include "platform/offscreen_class.h"
#include "platform/tool_window_table.h"
#include "platform/window_hooks.h"
#include "scene/disk_class.h"
#include "scene/drop_cached_objects.h"
#include "scene/figure_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/mapping_class.h"
#include "scene/master_surface_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/reapply_part_transform_to_children.h"
#include "scene/refresh_after_edit.h"
#include "scene/shape_class.h"
#include "scene/shape_list.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "scene/undo/tree_edit_procedures.h"

// All six hooks are defined here and only called, never set, in this file.
installed_hook_template<surface_write_function> surface_record_writer;
installed_hook_template<surface_read_function> surface_record_reader;
installed_hook_template<backdrop_write_function> backdrop_record_writer;
installed_hook_template<backdrop_read_function> backdrop_record_reader;
installed_hook_template<background_entry_write_function> background_entry_record_writer;
installed_hook_template<background_entry_read_function> background_entry_record_reader;

namespace {

// A sweep's kind and body traded; each record keeps its reference count.
void exchange_sweep(shape_class* shape, shape_modification_class& kept)
{
    // A shape without a sweep gets one, so the trade always has a target: afterwards it holds
    // kept's data and kept holds the shape's former data.
    if (!shape->sweep)
        shape->sweep.assign(new shape_modification_class);
    shape_modification_class current(*shape->sweep);
    copy_sweep_data(kept, *shape->sweep);
    copy_sweep_data(current, kept);
}

void copy_sweep_of(const shape_class* shape, shape_modification_class& to)
{
    // Without a sweep on the shape, to keeps its default contents, which a later exchange writes
    // into the new sweep.
    if (shape->sweep)
        copy_sweep_data(*shape->sweep, to);
}

// Resolves the path and makes the shape the selection alone.
shape_class* select_alone(figure_class* figure, const shape_specifier& path)
{
    // A null result leaves the selection unchanged.
    shape_class* shape = resolve_shape_specifier(path);
    if (shape != nullptr)
        figure->selection.assign_single(shape);
    return shape;
}

}  // namespace

// kind_ lets undo refuse a different kind of shape found at the same path, before any static_cast
// in exchange runs.
action_replace_setting_class::action_replace_setting_class(figure_class* figure, const shape_class* shape)
    : figure_(figure), path_(shape_specifier::from_shape(shape)), kind_(shape->kind())
{
}

void action_replace_setting_class::undo()
{
    shape_class* shape = resolve_shape_specifier(path_);
    // Another shape at the path keeps its own fields.
    if (shape == nullptr || shape->kind() != kind_)
        return;
    // The order is select, refresh, exchange, then drop_cached_objects after the fields have
    // changed, and finally redraw and browser refresh.
    figure_->selection.assign_single(shape);
    refresh_after_edit(true);
    exchange(shape);
    drop_cached_objects(shape);
    redraw_figure(figure_);
    mark_browser_for_refresh();
}

action_replace_line_object_info_class::action_replace_line_object_info_class(figure_class* figure,
                                                                             shape_class* shape)
    : action_replace_setting_class(figure, shape)
{
    // The casts in these constructors rely on the caller passing the matching shape type.
    auto* line = static_cast<line_class*>(shape);
    closed_ = line->is_closed() ? 1 : 0;
    hole_ = line->hole;
    visible_ = line->area_light_visible;
    lumen_ = line->lumen;
    intensity_ = line->area_light_intensity;
    specular_ = line->area_light_specular;
    shadows_ = line->shadows;
}

void action_replace_line_object_info_class::exchange(shape_class* shape)
{
    auto* line = static_cast<line_class*>(shape);
    // Closed goes through is_closed and set_closed rather than a field, so the trade is done by
    // hand: read, set, then store the old value.
    const uint8_t closed = line->is_closed() ? 1 : 0;
    line->set_closed(closed_ != 0);
    closed_ = closed;
    std::swap(line->hole, hole_);
    std::swap(line->area_light_visible, visible_);
    std::swap(line->lumen, lumen_);
    std::swap(line->area_light_intensity, intensity_);
    std::swap(line->area_light_specular, specular_);
    std::swap(line->shadows, shadows_);
}

action_replace_modified_polygon_info_class::action_replace_modified_polygon_info_class(figure_class* figure,
                                                                                       shape_class* shape)
    : action_replace_setting_class(figure, shape)
{
    closed_ = static_cast<line_class*>(shape)->is_closed() ? 1 : 0;
    copy_sweep_of(shape, sweep_);
}

void action_replace_modified_polygon_info_class::exchange(shape_class* shape)
{
    auto* line = static_cast<line_class*>(shape);
    const uint8_t closed = line->is_closed() ? 1 : 0;
    line->set_closed(closed_ != 0);
    closed_ = closed;
    // The closed flag and the sweep are traded together, so one call restores both.
    exchange_sweep(shape, sweep_);
}

action_replace_part_info_class::action_replace_part_info_class(figure_class* figure, shape_class* part)
    : action_replace_setting_class(figure, part), transformation_(part->transformation)
{
    const auto* p = static_cast<part_class*>(part);
    flat_joint_ = p->joint.flat_joint;
    blend_ = p->joint.blend_factor;
}

void action_replace_part_info_class::exchange(shape_class* shape)
{
    auto* part = static_cast<part_class*>(shape);
    // Swapping first and comparing after: if the shape had flat_joint 0 and the record 1, the
    // shape now has 1 and the record 0, so they differ and the children are reapplied.
    std::swap(shape->transformation, transformation_);
    std::swap(part->joint.blend_factor, blend_);
    std::swap(part->joint.flat_joint, flat_joint_);
    // The siblings took the joint's transform when the mode changed: give it back.
    if (part->joint.flat_joint != flat_joint_)
        reapply_part_transform_to_children(part);
}

action_replace_polygonmesh_info_class::action_replace_polygonmesh_info_class(figure_class* figure,
                                                                             shape_class* shape)
    : action_replace_setting_class(figure, shape)
{
    auto* mesh = static_cast<polygon_mesh_class*>(shape);
    smooth_ = mesh->smooth_edges;
    round_ = mesh->mesh.round;
    threshold_ = mesh->mesh.threshold;
    threshold_cosine_ = mesh->mesh.threshold_cosine;
}

void action_replace_polygonmesh_info_class::exchange(shape_class* shape)
{
    auto* mesh = static_cast<polygon_mesh_class*>(shape);
    // Only these four fields are traded; the mesh's other data is left alone.
    std::swap(mesh->smooth_edges, smooth_);
    std::swap(mesh->mesh.round, round_);
    std::swap(mesh->mesh.threshold, threshold_);
    std::swap(mesh->mesh.threshold_cosine, threshold_cosine_);
}

action_replace_light_info_class::action_replace_light_info_class(figure_class* figure, shape_class* shape)
    : action_replace_setting_class(figure, shape)
{
    auto* light = static_cast<light_class*>(shape);
    spotlight_ = light->spotlight;
    square_ = light->square;
    lumen_ = light->lumen;
    intensity_ = light->intensity;
    angle_ = light->angle;
    softness_ = light->softness;
    shadow_ = light->shadow;
    shadow_softness_ = light->shadow_softness;
    specular_ = light->specular;
    diffuse_ = light->diffuse;
    shadows_ = light->shadows;
}

void action_replace_light_info_class::exchange(shape_class* shape)
{
    auto* light = static_cast<light_class*>(shape);
    // square_ and the other fields are traded one by one, so any field left out here keeps the
    // dialog's new value on undo.
    std::swap(light->spotlight, spotlight_);
    std::swap(light->lumen, lumen_);
    std::swap(light->intensity, intensity_);
    std::swap(light->angle, angle_);
    std::swap(light->softness, softness_);
    std::swap(light->shadow, shadow_);
    std::swap(light->shadow_softness, shadow_softness_);
    std::swap(light->square, square_);
    std::swap(light->specular, specular_);
    std::swap(light->diffuse, diffuse_);
    std::swap(light->shadows, shadows_);
}

action_replace_sphere_info_class::action_replace_sphere_info_class(figure_class* figure, shape_class* sphere)
    : action_replace_setting_class(figure, sphere), transformation_(sphere->transformation)
{
}

void action_replace_sphere_info_class::exchange(shape_class* shape)
{
    // A sphere's dialog setting is just its matrix.
    std::swap(shape->transformation, transformation_);
}

action_replace_disk_info_class::action_replace_disk_info_class(figure_class* figure, shape_class* shape)
    : action_replace_setting_class(figure, shape), transformation_(shape->transformation)
{
    auto* disk = static_cast<disk_class*>(shape);
    closed_ = disk->closed;
    from_ = disk->from;
    to_ = disk->to;
}

void action_replace_disk_info_class::exchange(shape_class* shape)
{
    auto* disk = static_cast<disk_class*>(shape);
    std::swap(shape->transformation, transformation_);
    std::swap(disk->closed, closed_);
    std::swap(disk->from, from_);
    std::swap(disk->to, to_);
}

action_replace_modified_disk_info_class::action_replace_modified_disk_info_class(figure_class* figure,
                                                                                 shape_class* disk)
    : action_replace_disk_info_class(figure, disk)
{
    copy_sweep_of(disk, sweep_);
}

void action_replace_modified_disk_info_class::exchange(shape_class* shape)
{
    // The disk's own fields are traded first, then the sweep, so both halves toggle in the same
    // call.
    action_replace_disk_info_class::exchange(shape);
    exchange_sweep(shape, sweep_);
}

action_replace_name_class::action_replace_name_class(figure_class* figure, shape_class* shape, const char* old_name,
                                                     const char* new_name)
    : figure_(figure), path_(shape_specifier::from_shape(shape))
{
    // The names are copied into the action's own strings, so the caller's pointers need not
    // outlive it.
    old_name_.assign(old_name);
    new_name_.assign(new_name);
}

void action_replace_name_class::apply(const string_class& name)
{
    // The shape becomes the sole selection before renaming, as with the surface actions.
    shape_class* shape = select_alone(figure_, path_);
    if (shape == nullptr)
        return;
    shape->rename(name.c_str());
    // Told also when the name stays the same.
    notify_plugins_shapes_changed(shape_list::from_shape(shape));
    mark_browser_for_refresh();
}

action_delete_texture_class::action_delete_texture_class(figure_class* figure, shape_class* shape)
    : figure_(figure), path_(shape_specifier::from_shape(shape))
{
    // Only a shape with a surface has its record written; otherwise the stream stays empty.
    if (shape->surface)
        surface_record_writer(surface_, *shape->surface);
}

void action_delete_texture_class::undo()
{
    shape_class* shape = select_alone(figure_, path_);
    if (shape == nullptr)
        return;
    refresh_after_edit(true);
    // A new surface equal to the old one: the old object may be shared by now.
    shared_pointer_template<texture_class> surface(new texture_class);
    // The stream is rewound each time, so every undo reads the record from its start.
    surface_.seek(0);
    surface_record_reader(surface_, *surface);
    shape->surface.assign(surface.get());
    flag_tool_window(surface_entry);
}

void action_delete_texture_class::redo()
{
    shape_class* shape = select_alone(figure_, path_);
    if (shape == nullptr)
        return;
    refresh_after_edit(true);
    // Redo drops the shape's surface; the record stays in surface_ for the next undo.
    shape->surface.release();
    flag_tool_window(surface_entry);
}

action_unlink_master_surface_class::action_unlink_master_surface_class(figure_class* figure, shape_class* shape)
    : figure_(figure), path_(shape_specifier::from_shape(shape)), master_index_(shape->master_surface_index())
{
}

void action_unlink_master_surface_class::undo()
{
    shape_class* shape = resolve_shape_specifier(path_);
    if (shape == nullptr)
        return;
    // Undo links the shape to the master's own surface object, found again by its stored index,
    // rather than to a copy.
    master_surface_class* master = figure_->master_surface_at(master_index_);
    shape->surface.assign(master->surface.get());
}

void action_unlink_master_surface_class::redo()
{
    // Redo only drops the link; the master surface itself is untouched.
    if (shape_class* shape = resolve_shape_specifier(path_))
        shape->surface.release();
}

action_replace_mapping_picture_class::action_replace_mapping_picture_class(figure_class* figure, shape_class* shape,
                                                                           offscreen_class* picture, int32_t layer)
    : figure_(figure), path_(shape_specifier::from_shape(shape)), picture_(picture), layer_(layer)
{
    // A shape without a surface of its own is given a new one before the
    // change: keeping that one's record makes undo read a whole record.
    if (shape->surface) {
        surface_record_writer(surface_, *shape->surface);
    } else {
        const texture_class fresh;
        // An empty texture_class supplies a default record when the shape has none.
        surface_record_writer(surface_, fresh);
    }
    surface_.trim();
}

action_replace_mapping_picture_class::~action_replace_mapping_picture_class() = default;

texture_class* action_replace_mapping_picture_class::restore_surface()
{
    shape_class* shape = select_alone(figure_, path_);
    if (shape == nullptr)
        return nullptr;
    refresh_after_edit(true);
    // The record is read into the surface object the shape already holds, or a new one if it has
    // none.
    if (!shape->surface)
        shape->surface.assign(new texture_class);
    surface_.seek(0);
    surface_record_reader(surface_, *shape->surface);
    return shape->surface.get();
}

void action_replace_mapping_picture_class::undo()
{
    if (restore_surface() != nullptr)
        flag_tool_window(surface_entry);
}

void action_replace_mapping_picture_class::redo()
{
    // Redo starts from the same restored surface as undo, so the only difference between the two
    // is the picture set below.
    texture_class* surface = restore_surface();
    if (surface == nullptr)
        return;
    // Without a picture the layer keeps its area.
    if (mapping_class* layer = surface->layers.at(layer_))
        layer->assign_picture(picture_.get());
    flag_tool_window(surface_entry);
}

action_replace_backdrop_picture_class::action_replace_backdrop_picture_class(figure_class* figure,
                                                                             offscreen_class* picture)
    : figure_(figure), picture_(picture)
{
    // Redo reads this record back before setting the picture, so it must hold the backdrop as it
    // was before the change.
    backdrop_record_writer(backdrop_, *figure);
    backdrop_.trim();
}

action_replace_backdrop_picture_class::~action_replace_backdrop_picture_class() = default;

void action_replace_backdrop_picture_class::restore_backdrop()
{
    backdrop_.seek(0);
    backdrop_record_reader(backdrop_, *figure_);
    flag_tool_window(backdrop_entry);
}

void action_replace_backdrop_picture_class::undo()
{
    restore_backdrop();
}

void action_replace_backdrop_picture_class::redo()
{
    restore_backdrop();
    // The picture is applied after the restore so the restored record cannot overwrite it.
    figure_->backdrop_picture.assign(picture_.get());
}

action_replace_background_picture_class::action_replace_background_picture_class(figure_class* figure,
                                                                                 int32_t group, int32_t entry,
                                                                                 offscreen_class* picture)
    : figure_(figure), group_(group), entry_(entry), picture_(picture)
{
    // The entry's record is written with its index, as the write hook takes; group and entry are
    // used as given.
    background_entry_record_writer(entry_record_, figure->backgrounds[group].layers[entry], entry);
    entry_record_.trim();
}

action_replace_background_picture_class::~action_replace_background_picture_class() = default;

background_layer& action_replace_background_picture_class::restore_entry()
{
    background_layer& layer = figure_->backgrounds[group_].layers[entry_];
    entry_record_.seek(0);
    // Undo and redo both start from this record, so redo's changes are made on the old entry.
    background_entry_record_reader(entry_record_, layer);
    flag_tool_window(background_entry);
    return layer;
}

void action_replace_background_picture_class::undo()
{
    restore_entry();
}

void action_replace_background_picture_class::redo()
{
    background_layer& layer = restore_entry();
    layer.image.assign(picture_.get());
    // The area is set to the whole picture, so a 640 by 480 picture gives {0, 0, 640, 480}; with
    // no picture the restored area stays.
    if (picture_)
        layer.area = rectangle{0, 0, picture_->width, picture_->height};
}
