/*
 * Applies extrusion, revolution or sweep clearing to the selected lines and disks of a figure. A
 * traverser walks the selection twice. The dry run stops at the first shape that qualifies, and
 * only if one exists does a second run change each qualifying shape, handing its old sweep record
 * to an undo step. Afterwards the panes are invalidated, the figure is marked modified, the
 * browser may be refreshed and the edit is recorded scaled by units per millimetre.
 */
#include "scene/sweeps.h"

#include <cstring>

#include "foundation/geometry.h"
#include "foundation/math_constants.h"
#include "foundation/matrix_builders.h"
#include "scene/browser_refresh_notice.h"
#include "scene/drop_cached_objects.h"
#include "scene/edit_recording_notice.h"
#include "scene/figure_class.h"
#include "scene/shape_class.h"
#include "scene/shape_modification_class.h"
#include "scene/skin_change_notice.h"
#include "scene/traverser_class.h"
#include "scene/world_matrices.h"

// The record is created lazily; an existing one is reused as it is, not reset.
shape_modification_class* get_or_create_sweep(shape_class* shape)
{
    if (!shape->sweep)
        shape->sweep.assign(new shape_modification_class());
    return shape->sweep.get();
}

namespace {

enum class sweep_walk { extrude, revolve, clear };

class sweep_walker : public traverser_class {
public:
    sweep_walker(figure_class* figure, sweep_walk what, const vec3& start, const vec3& end)
        : traverser_class(figure), what_(what), start_(start), end_(end)
    {
        start_list = &figure->selection;
        apply_transformations = 0;
    }

    int32_t enter() override
    {
        shape_class* s = current_shape;
        if (!qualifies(s))
            return go_on;
        // In the dry run the first qualifying shape ends the walk, so the check only has to find
        // one.
        if (dry_run) {
            found = true;
            return stop_walk;
        }
        change(s);
        return go_on;
    }

    bool dry_run = true;
    bool found = false;

private:
    bool qualifies(const shape_class* s) const
    {
        const bool line = s->kind() == shape_kind_line;
        const bool disk = s->kind() == shape_kind_disk;
        switch (what_) {
        // Extrusion takes any disk but only lines outside a surface part. Revolution excludes both
        // lines and disks inside a surface part. Clearing needs a sweep of non-zero kind.
        case sweep_walk::extrude: return (line && !s->is_in_surface_part()) || disk;
        case sweep_walk::revolve: return (line || disk) && !s->is_in_surface_part();
        case sweep_walk::clear: return (line || disk) && s->sweep && s->sweep->kind != 0;
        }
        return false;
    }

    void change(shape_class* s)
    {
        // The old record goes to the undo step; the shape keeps changing its own.
        shared_pointer_template<shape_modification_class> old;
        if (what_ == sweep_walk::clear) {
            // The existing record goes to old before the shape's pointer is released, so the undo
            // step holds the record that was cleared.
            old.assign(s->sweep.get());
            s->sweep.release();
        } else if (what_ == sweep_walk::extrude) {
            shape_modification_class* m = get_or_create_sweep(s);
            // A copy is taken before the record is overwritten, so undo brings back the earlier
            // kind and values.
            old.assign(new shape_modification_class(*m));
            m->kind = 1;
            mat4 inverse = shape_view_matrix(s).inverse();
            // The extrusion vector in the shape's space is the difference of the projected ends.
            // Ends projecting to (0,0,0) and (0,0,5) give (0,0,5).
            vec3 v = project_point(end_, inverse) - project_point(start_, inverse);
            m->shape_block[0] = v.x;
            m->shape_block[1] = v.y;
            m->shape_block[2] = v.z;
        } else {
            mat4 inverse = figure->view_matrix().inverse();
            vec3 a = project_point(start_, inverse);
            vec3 d = project_point(end_, inverse) - a;
            const float along[3] = {d.x, d.y, d.z};
            // The axis is flipped so that the component chosen by dominant_axis is not negative.
            // If that is y, d = (0,−3,1) becomes (0,3,−1).
            if (along[dominant_axis(d)] < 0)
                d = vec3(-d.x, -d.y, -d.z);
            // l takes the shape's world space into a frame with the axis start at the origin and
            // the axis along z.
            mat4 l = shape_world_matrix(s, true) * translation_matrix(vec3(-a.x, -a.y, -a.z)) *
                     rotation_to_z_matrix(d);
            shape_modification_class* m = get_or_create_sweep(s);
            old.assign(new shape_modification_class(*m));
            mat4 r = l.inverse();
            // shape_block holds r, the inverse of l, while inverse_block below holds l itself.
            std::memcpy(m->shape_block, &r.m[0][0], sizeof m->shape_block);
            m->kind = 2;
            m->inverse_block = l;
            m->start_angle = 0.0f;
            // A full turn, from 0 to 2π.
            m->end_angle = 6.2831855f;
        }
        // The undo step gets the copy of the old record (or the detached one when clearing)
        // together with the shape.
        figure->undo_manager.record_solid(old.get(), s);
        // The quick renderer would go on showing the shape without its new sweep.
        drop_cached_objects(s);
        notify_skin_changed(figure, s);
    }

    sweep_walk what_;
    vec3 start_;
    vec3 end_;
};

bool run_sweep(figure_class* figure, sweep_walk what, const vec3& start, const vec3& end)
{
    if (figure == nullptr)
        return false;
    sweep_walker walker(figure, what, start, end);
    walker.run();
    if (!walker.found)
        return false;
    // An undo step is opened only once a qualifying shape is known, so a selection with nothing to
    // sweep leaves no empty step. The selection is saved with the step.
    figure->undo_manager.start_new_step(true);
    figure->undo_manager.saved_selection = figure->selection;
    // The second pass reuses the same walker, now making the changes.
    walker.dry_run = false;
    walker.run();
    if (figure->figure_window)
        figure->figure_window->invalidate_panes(-1);
    figure->set_modified(false);
    // Clearing always refreshes the browser; extrusion and revolution refresh it only for the
    // active figure.
    if (what == sweep_walk::clear || figure == active_figure())
        mark_browser_for_refresh();
    if (edit_recording_notice* recording = edit_recording()) {
        const float f = static_cast<float>(figure->units_per_millimetre());
        switch (what) {
        // An extrusion from (0,0,0) to (0,0,2) with a factor of 10 is recorded as (0,0,20).
        case sweep_walk::extrude: recording->extrusion_recorded((end - start) * f); break;
        case sweep_walk::revolve: recording->revolution_recorded(start * f, end * f); break;
        case sweep_walk::clear: recording->sweep_clearing_recorded(); break;
        }
    }
    return true;
}

// The first pass alone: whether some selected shape qualifies.
bool sweep_applies(figure_class* figure, sweep_walk what)
{
    if (figure == nullptr)
        return false;
    // Zero ends are enough here because a dry run never reaches change.
    sweep_walker walker(figure, what, vec3(), vec3());
    walker.run();
    return walker.found;
}

}  // namespace

bool sweep_selection(figure_class* figure, const vec3& start, const vec3& end)
{
    return run_sweep(figure, sweep_walk::extrude, start, end);
}

bool revolve_selection(figure_class* figure, const vec3& axis_start, const vec3& axis_end)
{
    return run_sweep(figure, sweep_walk::revolve, axis_start, axis_end);
}

void clear_sweep_of_selection(figure_class* figure)
{
    // The result is ignored: with nothing to clear, nothing happens and no undo step is opened.
    run_sweep(figure, sweep_walk::clear, vec3(), vec3());
}

// These queries run only the dry pass and change nothing.
bool selection_can_extrude(figure_class* figure)
{
    return sweep_applies(figure, sweep_walk::extrude);
}

bool selection_can_revolve(figure_class* figure)
{
    return sweep_applies(figure, sweep_walk::revolve);
}

bool selection_has_sweep(figure_class* figure)
{
    return sweep_applies(figure, sweep_walk::clear);
}
