/*
 * Finds, applies and creates master surfaces, matching a shape to a child of the figure's
 * master-surface part by the identity of their surface object. make_master_surface makes the part
 * on demand, inserts the new master, records one undo step and only then reports.
 * apply_master_surface points the first selected shape at the master's surface and its colour.
 */
#include "scene/master_surfaces.h"

#include "foundation/errors.h"
#include "foundation/string_class.h"
#include "foundation/string_table.h"
#include "platform/ask_name.h"
#include "scene/child_range.h"
#include "scene/edit_recording_notice.h"
#include "scene/figure_class.h"
#include "scene/inherit_wireframe_color.h"
#include "scene/insert_shape.h"
#include "scene/master_surface_class.h"
#include "scene/part_class.h"
#include "scene/refresh_after_edit.h"
#include "scene/sentinel_class.h"
#include "scene/shape_walk.h"
#include "scene/texture_class.h"
#include "scene/tree_links.h"

namespace {

// The first child whose surface object is the shape's own wins. masters_too lets a master surface
// match itself. only_masters turns a first match that is not a master surface into null rather
// than searching on.
master_surface_class* holder_of(const shape_class* shape, bool masters_too, bool only_masters)
{
    if (!shape->surface || (!masters_too && shape->kind() == shape_kind_master_surface))
        return nullptr;
    part_class* holder = find_master_surface_part(shape->figure, nullptr);
    if (holder == nullptr)
        return nullptr;
    for (shape_class* s : children(holder))
        if (s->surface.get() == shape->surface.get()) {
            if (only_masters && !s->is_master_surface())
                return nullptr;
            return static_cast<master_surface_class*>(s);
        }
    return nullptr;
}

}  // namespace

master_surface_class* shape_class::find_master_surface() const
{
    return holder_of(this, false, false);
}

master_surface_class* shape_class::get_master_surface()
{
    return holder_of(this, true, true);
}

master_surface_class* figure_class::master_surface_at(int32_t n)
{
    part_class* holder = find_master_surface_part(this, nullptr);
    // Each throw carries its own code for its case: no holder part, a child that is not a master
    // surface, a negative n, or n past the last child. n is tested inside the loop, so with an
    // empty part any n reaches the last throw.
    if (holder == nullptr)
        throw zolve_error(414, "MASTERSU", 59);
    int32_t number = 0;
    for (shape_class* s : children(holder)) {
        if (!s->is_master_surface())
            throw zolve_error(414, "MASTERSU", 62);
        if (n < 0)
            throw zolve_error(414, "MASTERSU", 64);
        if (number == n)
            return static_cast<master_surface_class*>(s);
        ++number;
    }
    throw zolve_error(414, "MASTERSU", 67);
}

void apply_master_surface(int32_t n)
{
    figure_class* figure = active_figure();
    if (figure == nullptr)
        throw zolve_error(414, "MASTERSU", 56);
    master_surface_class* master = figure->master_surface_at(n);
    shape_class* shape = figure->first_selected();
    if (shape == nullptr)
        return;
    // The shape shares the master's surface object rather than a copy, so later edits to the
    // master show on the shape.
    shape->surface.assign(master->surface.get());
    if (master->own_base_color) {
        shape->own_base_color = 1;
        set_wireframe_color(shape, master->base_color, master->base_color_word, false, true);
    } else {
        shape->own_base_color = 0;
        inherit_wireframe_color(shape);
    }
}

master_surface_class* make_master_surface(texture_class* surface, bool own_color, const rgb& color,
                                          uint32_t color_word, bool ask, const char* name)
{
    return make_master_surface(active_figure(), surface, own_color, color, color_word, ask, name);
}

master_surface_class* make_master_surface(figure_class* figure, texture_class* surface, bool own_color,
                                          const rgb& color, uint32_t color_word, bool ask, const char* name)
{
    if (figure == nullptr)
        return nullptr;
    // Without a name the resource text stands as the default; with ask set, a cancelled dialog
    // returns before anything changes.
    string_class text(name != nullptr ? name : resource_text(40));
    if (ask && !ask_name(text))
        return nullptr;

    // The selection is saved for undo before the figure is modified.
    figure->undo_manager.saved_selection = figure->selection;
    figure->set_modified(false);
    part_class* holder = find_master_surface_part(figure, nullptr);
    // Whether the part was made here decides which undo record is written: making the part records
    // the whole part, otherwise only the new shape.
    const bool made_holder = holder == nullptr;
    if (made_holder) {
        holder = make_part_at(figure->root_part.get(), 0, false);
        holder->master_surface = 1;
    }
    auto* master = static_cast<master_surface_class*>(
        new_master_surface(figure, surface, text.empty() ? nullptr : text.c_str()));
    master->own_base_color = own_color ? 1 : 0;
    master->base_color = color;
    master->base_color_word = color_word;
    insert_shape(master, holder->child_ring_head(), insert_after);
    inherit_wireframe_color(master);

    // The undo step comes before the report, which may fail: the master
    // surface it names is then still undoable.
    const bool select = surface == nullptr;
    // The new master is selected and reported only when no surface was passed in.
    figure->undo_manager.start_new_step(true);
    if (made_holder)
        figure->undo_manager.record_create_master_surface_part(holder, select);
    else
        figure->undo_manager.record_create_shape(master, select);

    if (select) {
        figure->selection.assign_single(master);
        if (figure->figure_window)
            figure->figure_window->invalidate_panes(-1);
        // The name in effect, never none: an empty one reads as the default.
        if (edit_recording_notice* recording = edit_recording())
            recording->master_surface_recorded(text.empty() ? resource_text(40) : text.c_str());
    }
    refresh_after_edit(true);
    return master;
}
