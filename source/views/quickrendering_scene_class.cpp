/*
 * Holds a figure's quick-rendering preview: a bit mask of the four panes it is shown in, the
 * shading and lighting switches, and the drawing of each enabled pane. draw locks the shared draw
 * state, has ensure_objects build any missing objects through a non-drawing walk, then runs
 * draw_pane for each requested pane. draw_pane sets up the viewport, the lights and the view
 * matrix, and a drawing walk calls enter_shape and leave_shape around each rendered shape. Those
 * two calls keep current_modelview and matrix_stack in step with the OpenGL modelview and keep
 * flip_parity current, which the objects' draw reads. Switch changes repaint the figure and are
 * reported to the script recorder. install_preview_scenes connects the scene to the view-command
 * hooks.
 */
#include "views/quickrendering_scene_class.h"

#include <algorithm>
#include <memory>

#include "compat/gl/gl.h"
#include "foundation/catch_ladder.h"
#include "foundation/errors.h"
#include "foundation/lock_guard.h"
#include "foundation/preference_values.h"
#include "foundation/progress_monitor_class.h"
#include "foundation/restorer_template.h"
#include "foundation/string_table.h"
#include "platform/gl_scopes.h"
#include "render/quickrendering_texture_baking.h"
#include "scene/edit_recording_notice.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/quickrendering_caches.h"
#include "scene/quickrendering_draw_state.h"
#include "scene/shape_walk.h"
#include "scene/skin_binding_list.h"
#include "scene/traverser_class.h"
#include "scene/world_matrices.h"
#include "script/script_interface.h"
#include "views/figure_window_class.h"
#include "views/quickrendering_object_opengl_class.h"
#include "views/view_commands.h"

namespace {

bool is_curved_surface(const shape_class* shape)
{
    // Shapes that are not parts never count.
    const part_class* part = as_part(shape);
    return part && part->part_type == 1;
}

const rectangle& pane_pixels(const figure_class& figure, int32_t pane)
{
    // The pane must be 0 to 3: pane 3 is the perspective pane, and 0 to 2 index the panes array.
    return pane == 3 ? figure.panes.perspective_pixels : figure.panes.panes[pane].pixels;
}

void set_gl_color(const rgb& colour)
{
    glColor3f(colour.x, colour.y, colour.z);
    check_gl_error();
}

// The walk over the shapes to draw: the not-rendered test of each shape on
// what its part hands down, without writing the shapes' render flags.
class quickrenderer_class : public traverser_class {
public:
    quickrenderer_class(quickrendering_scene_class& scene, bool drawing)
        : traverser_class(scene.figure), scene_(scene), drawing_(drawing)
    {
        // The walk leaves transformations to enter_shape and leave_shape, which also track
        // current_modelview.
        apply_transformations = 0;
    }
    int32_t enter() override
    {
        shape_class* shape = current_shape;
        // Flags go down the tree as a stack. Each shape's flags are worked out from its parent's,
        // and the root starts from 0.
        const uint32_t inherited = inherited_.empty() ? 0u : inherited_.back();
        const uint32_t flags = shape->own_render_flags(inherited);
        inherited_.push_back(flags);
        // Bit 1 set means not rendered. The result is stacked so leave can undo exactly what enter
        // did.
        const bool rendered = (flags & 1) == 0;
        entered_.push_back(rendered);
        if (rendered) {
            if (drawing_) {
                // A hidden shape still enters, so its transformation, colour and parity still
                // apply to its children.
                scene_.flip_parity ^= shape->flipped;
                scene_.enter_shape(shape);
                if (quickrendering_object_class* object = shape->quickrendering_object.get())
                    if (!shape->hidden)
                        object->draw(0);
            } else {
                scene_make_ready(shape);
            }
        }
        // The walk never goes below a shape whose part has part type 1.
        return is_curved_surface(shape) ? skip_children : go_on;
    }
    int32_t leave() override
    {
        shape_class* shape = current_shape;
        const bool rendered = entered_.back();
        entered_.pop_back();
        inherited_.pop_back();
        if (rendered && drawing_) {
            scene_.leave_shape(shape);
            // Exclusive-or undoes the toggle made in enter, so the parity after a subtree is what
            // it was before.
            scene_.flip_parity ^= shape->flipped;
        }
        return go_on;
    }
    void scene_make_ready(shape_class* shape)
    {
        quickrendering_object_class* object = shape->quickrendering_object.get();
        if (!object) {
            object = scene_.make_object(shape);
            shape->quickrendering_object.owned_pointer_reset(object);
            object->build();
        } else if (object->normals_only) {
            object->build();
        }
    }

private:
    quickrendering_scene_class& scene_;
    bool drawing_;
    std::vector<uint32_t> inherited_;
    std::vector<uint8_t> entered_;
};

// Every object of the selected shapes and their subtrees.
template <typename Visit> void for_selected_objects(figure_class* figure, Visit&& visit)
{
    // A shape selected together with one of its ancestors is visited once for each selected
    // ancestor.
    const shape_list selection = figure->selection;
    for (shape_class* selected : selection)
        walk_subtree(selected, [&](shape_class* s) {
            if (quickrendering_object_class* object = s->quickrendering_object.get())
                visit(*object);
        });
}

// The edits of the preview, reported to the script recorder in record mode.
void record_view(int32_t pane, bool on)
{
    script_mode_scope record(script_mode_record);
    global_script_interface().set_quick_rendering_view(pane, on);
    // The pane goes in the x component and the switch as 1 or 0.
    const vec3 at(static_cast<float>(pane), 0, 0);
    record_command("QuickRendering", nullptr, &at, on ? 1.0 : 0.0);
}

void record_option(const char* operation, bool on)
{
    script_mode_scope record(script_mode_record);
    record_command(operation, nullptr, nullptr, on ? 1.0 : 0.0);
}

}  // namespace

quickrendering_scene_class* create_quickrendering_scene(figure_class* figure)
{
    return new quickrendering_scene_class(figure);
}

quickrendering_scene_class* quickrendering_scene_of_figure(const figure_class* figure)
{
    return figure ? static_cast<quickrendering_scene_class*>(figure->quickrendering_scene.get()) : nullptr;
}

quickrendering_object_class* quickrendering_scene_class::make_object(shape_class* shape)
{
    return new quickrendering_object_opengl_class(shape);
}

// ---- Switches

void quickrendering_scene_class::repaint()
{
    if (figure)
        figure->redraw();
}

void quickrendering_scene_class::set_view(int32_t pane, bool on)
{
    // A pane outside 0 to 3 is ignored, and nothing is recorded.
    if (pane < 0 || pane > 3)
        return;
    // Asking to turn a pane on while the preview is unavailable takes the else branch: the bit is
    // cleared and the figure repainted. The call is still recorded as on.
    if (on && available) {
        pane_mask |= 1 << pane;
        // Turning on repaints only when the pane has pixels on screen. Turning off always
        // repaints.
        if (figure && !pane_pixels(*figure, pane).is_empty())
            repaint();
    } else {
        pane_mask &= ~(1 << pane);
        repaint();
    }
    record_view(pane, on);
}

void quickrendering_scene_class::toggle_view(int32_t pane)
{
    set_view(pane, !is_view_enabled(pane));
}

void quickrendering_scene_class::toggle_view_under_cursor()
{
    if (!figure)
        return;
    auto* window = dynamic_cast<figure_window_class*>(figure->figure_window.get());
    if (!window)
        return;
    const point p = window->pointer_position();
    toggle_view(figure->pane_at(p.x, p.y));
}

void quickrendering_scene_class::set_show_wireframe(bool on)
{
    show_wireframe = on;
    repaint();
    record_option("QuickRenderingWireframe", on);
}

void quickrendering_scene_class::set_smooth(bool on)
{
    smooth = on;
    repaint();
    record_option("QuickRenderingSmooth", on);
}

void quickrendering_scene_class::set_single_sided(bool on)
{
    single_sided = on;
    repaint();
    record_option("QuickRenderingSingleSided", on);
}

void quickrendering_scene_class::set_all_lights(bool on)
{
    all_lights = on;
    repaint();
}

void quickrendering_scene_class::invalidate_panes()
{
    if (figure && figure->figure_window)
        figure->figure_window->invalidate_panes(pane_mask);
}

void quickrendering_scene_class::clear_cache()
{
    // The mask is cleared directly, so the panes go off with one repaint and nothing is recorded.
    // switch_all_off records each pane instead.
    if (pane_mask != 0) {
        pane_mask = 0;
        repaint();
    }
    if (figure && figure->root_part)
        discard_quickrendering_cache(figure->root_part.get());
}

void quickrendering_scene_class::switch_all_off()
{
    // Goes through set_view, so each pane is repainted and recorded as off.
    for (int32_t pane = 0; pane < 4; ++pane)
        set_view(pane, false);
}

void quickrendering_scene_class::finish()
{
    glFinish();
}

// ---- Textures

void quickrendering_scene_class::update_textures()
{
    if (!figure)
        return;
    int64_t texels = 0;
    // The first pass only counts texels, to size the progress range. The real bake comes after the
    // monitor is shown.
    for_selected_objects(figure, [&](quickrendering_object_class& object) { object.bake_texture(&texels); });
    progress_monitor_class monitor(resource_text(15), true, 60);  // "Updating Texture"
    // A negative progress_limit keeps the monitor's own limit.
    if (progress_limit >= 0.0f)
        monitor.fraction_limit = progress_limit;
    // The count is capped at INT32_MAX to fit the monitor's range.
    monitor.set_range(0, static_cast<int32_t>(std::min<int64_t>(texels, INT32_MAX)));
    monitor.show();
    // The objects' bake reads the scene's progress_monitor. The restorer gives it back, also when
    // a bake throws, in which case no repaint is made.
    restorer_template<progress_monitor_class*> current(progress_monitor, &monitor);
    for_selected_objects(figure, [&](quickrendering_object_class& object) { object.bake_texture(nullptr); });
    repaint();
}

void quickrendering_scene_class::clear_textures()
{
    if (!figure)
        return;
    for_selected_objects(figure, [](quickrendering_object_class& object) { object.drop_texture(); });
    repaint();
}

// ---- Drawing

bool quickrendering_scene_class::ensure_objects()
{
    try {
        quickrenderer_class walk(*this, false);
        walk.run();
        // The line being made is not reached by the walk, so it is made ready on its own.
        if (shape_class* made = figure->line_being_made.get())
            walk.scene_make_ready(made);
        return true;
    } catch (...) {
        report_exception_in_flight();
    }
    // On failure the error is reported, every pane is switched off, and false is returned, which
    // draw turns into a quiet error.
    switch_all_off();
    return false;
}

void quickrendering_scene_class::draw(int32_t mask)
{
    // Reset on every call, early returns included, so it covers only this draw.
    texture_bytes_uploaded = 0;
    // Only panes in both the requested mask and pane_mask are drawn.
    if (!figure || (mask & pane_mask) == 0)
        return;
    quickrendering_draw_state_record& state = quickrendering_draw_state();
    lock_guard guard(&state.lock, "quickrendering_scene", __LINE__);
    // The shared draw state names this figure only for the length of the draw, under the lock.
    restorer_template<figure_class*> drawn(state.figure, figure);
    if (!ensure_objects())
        throw quiet_error();
    for (int32_t pane = 0; pane < 4; ++pane)
        if ((mask & pane_mask) & (1 << pane))
            draw_pane(pane);
}

void quickrendering_scene_class::set_up_lights()
{
    // All eight lights are blackened first, so lights from an earlier setup don't carry into this
    // pane.
    static const GLfloat black[4] = {0, 0, 0, 1};
    for (GLenum light = GL_LIGHT0; light < GL_LIGHT0 + 8; ++light) {
        glLightfv(light, GL_AMBIENT, black);
        glLightfv(light, GL_DIFFUSE, black);
    }
}

void quickrendering_scene_class::walk_and_draw()
{
    flip_parity = 0;
    quickrenderer_class walk(*this, true);
    walk.run();
}

void quickrendering_scene_class::draw_pane(int32_t pane)
{
    if (!figure || pane_pixels(*figure, pane).is_empty())
        return;
    const rectangle r = pane_pixels(*figure, pane);
    const int32_t height = figure->client_rect().bottom;
    try {
        // OpenGL counts y from the bottom. For example, with a client height of 600 and a pane
        // bottom of 400, the viewport starts at y 200.
        gl_viewport_scope viewport(r.left, height - r.bottom, r.width(), r.height());
        check_gl_error();
        gl_projection_scope projection(mat4_identity);
        check_gl_error();
        gl_modelview_scope modelview(mat4_identity);
        gl_enable_scope colour_material(GL_COLOR_MATERIAL);
        gl_color_scope colour;
        set_up_lights();

        // Lights in eye space: a head light, or the distant lights.
        const quickrendering_light_setup lights = quickrendering_lights(figure->distant_lights, all_lights != 0);
        for (int32_t i = 0; i < lights.count; ++i) {
            // The positions are set under an identity modelview, so they stay fixed to the eye and
            // don't turn with the view.
            glLightfv(GL_LIGHT0 + i, GL_POSITION, lights.position[i]);
            glLightfv(GL_LIGHT0 + i, GL_DIFFUSE, lights.diffuse[i]);
        }
        if (lights.with_ambient)
            glLightfv(GL_LIGHT0, GL_AMBIENT, lights.ambient);
        const int32_t lights_set = lights.count;
        std::vector<std::unique_ptr<gl_enable_scope>> enabled;
        for (int32_t i = 0; i < lights_set; ++i)
            enabled.push_back(std::make_unique<gl_enable_scope>(GL_LIGHT0 + i));

        glDepthFunc(GL_LEQUAL);
        gl_enable_scope depth(GL_DEPTH_TEST);
        gl_modelview_scope view(mat4_identity);
        figure->set_pane_projection(pane, 0);
        // current_modelview follows what is loaded into OpenGL, so enter_shape can compose onto it
        // and draw can test its orientation.
        current_modelview = figure->pane_view_matrix(pane);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(&current_modelview.m[0][0]);
        gl_enable_scope lighting(GL_LIGHTING);
        gl_enable_scope normalize(GL_NORMALIZE);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
        gl_enable_scope cull(GL_CULL_FACE, single_sided != 0);
        if (single_sided)
            glCullFace(GL_BACK);
        glShadeModel(smooth ? GL_SMOOTH : GL_FLAT);
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);

        // The line being made is drawn under the pane's view matrix alone, before the walk.
        if (shape_class* made = figure->line_being_made.get())
            if (quickrendering_object_class* object = made->quickrendering_object.get())
                object->draw(0);
        walk_and_draw();
        // These reset the state that the scopes don't cover to the defaults used elsewhere.
        glShadeModel(GL_SMOOTH);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
        glDepthFunc(GL_LESS);
    } catch (...) {
        // After a failure the matrix stack is emptied and the preview is switched off before the
        // error goes on.
        matrix_stack.clear();
        glShadeModel(GL_SMOOTH);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
        glDepthFunc(GL_LESS);
        switch_all_off();
        throw;
    }
}

void quickrendering_scene_class::enter_shape(shape_class* shape)
{
    const part_class* part = as_part(shape);
    // Only parts contribute their own transformation. Other shapes start from identity.
    mat4 local = part ? shape->transformation : mat4_identity;
    if (shape->moves_rigidly())
        if (const skin_binding_list* bindings = rigid_skin_bindings(shape))
            if (bindings->count() > 0)
                local = local * rigid_skin_matrix(shape, *bindings);
    if (part && part->joint.type != joint_none)
        local = local * part_joint_matrix(part, 1.0f);
    if (figure->drag_preview && figure->selection.contains(shape)) {
        const mat4 v = shape_view_matrix(shape);
        // The drag preview matrix is wrapped as v · M · v⁻¹ with the shape's view matrix v, so it
        // acts in the shape's view frame.
        local = local * (v * figure->drag_preview_matrix * v.inverse());
    }
    // The pushed matrix is what leave_shape restores.
    matrix_stack.push_back(current_modelview);
    current_modelview = local * current_modelview;
    glMultMatrixf(&local.m[0][0]);
    check_gl_error();
    set_gl_color(shape->base_color);
}

void quickrendering_scene_class::leave_shape(shape_class* shape)
{
    if (!matrix_stack.empty()) {
        current_modelview = matrix_stack.back();
        matrix_stack.pop_back();
    }
    const part_class* part = as_part(shape);
    // For a part with a flat joint, the joint matrix stays in current_modelview after leaving, so
    // it also applies to the shapes drawn after it under the same parent.
    if (part && part->has_joint() && part->joint.flat_joint)
        current_modelview = part_joint_matrix(part, 1.0f) * current_modelview;
    glLoadMatrixf(&current_modelview.m[0][0]);
    check_gl_error();
    // The parent's colour is restored for whatever is drawn next under it.
    if (shape->parent())
        set_gl_color(shape->parent()->base_color);
}

quickrendering_light_setup quickrendering_lights(const list_template<distant_light_record>& lights, bool all_lights)
{
    quickrendering_light_setup setup;
    rgb ambient(0, 0, 0);
    auto set = [&setup](const vec3& direction, float r, float g, float b) {
        float* position = setup.position[setup.count];
        position[0] = direction.x;
        position[1] = direction.y;
        position[2] = direction.z;
        position[3] = 0.0f;
        float* diffuse = setup.diffuse[setup.count];
        diffuse[0] = r;
        diffuse[1] = g;
        diffuse[2] = b;
        diffuse[3] = 1.0f;
        ++setup.count;
    };
    if (all_lights) {
        for (const distant_light_record& light : lights) {
            // At most eight lights are set, and lights past the eighth add no ambient either.
            if (setup.count == 8)
                break;
            // Intensities of 0.0002 or less, and NaN, are skipped.
            if (!(light.intensity > 0.0002f))
                continue;
            // For example, intensity 1 and ambient 0.25 give k = 0.6, so a white light gets
            // diffuse 0.6, and 0.25 is added to the ambient sum.
            const float k = (1.0f - light.ambient) * light.intensity * 0.8f;
            set(light.direction, k * light.color.x, k * light.color.y, k * light.color.z);
            ambient += light.color * (light.intensity * light.ambient);
        }
    } else if (!lights.empty()) {
        set(lights[0].direction, 0.8f, 0.8f, 0.8f);
    }
    // When there is ambient but no light was set, a black directional light along +z is added so
    // that GL_LIGHT0 can carry the ambient. The ambient sum is scaled by 0.8.
    if (ambient.x > 0.0002f || ambient.y > 0.0002f || ambient.z > 0.0002f) {
        if (setup.count == 0)
            set(vec3(0, 0, 1), 0.0f, 0.0f, 0.0f);
        setup.with_ambient = true;
        setup.ambient[0] = ambient.x * 0.8f;
        setup.ambient[1] = ambient.y * 0.8f;
        setup.ambient[2] = ambient.z * 0.8f;
        setup.ambient[3] = 1.0f;
    }
    return setup;
}

// ---- Start-up

void install_preview_scenes()
{
    preview_scene_maker.install(
        [](figure_class* figure) -> preview_scene_notice* { return create_quickrendering_scene(figure); });
    quickrendering.toggle_view.install([](quickrendering_scene_class* scene, int32_t pane) { scene->toggle_view(pane); });
    quickrendering.set_show_wireframe.install(
        [](quickrendering_scene_class* scene, bool on) { scene->set_show_wireframe(on); });
    quickrendering.set_smooth.install([](quickrendering_scene_class* scene, bool on) { scene->set_smooth(on); });
    quickrendering.set_single_sided.install(
        [](quickrendering_scene_class* scene, bool on) { scene->set_single_sided(on); });
    quickrendering.set_all_lights.install([](quickrendering_scene_class* scene, bool on) { scene->set_all_lights(on); });
    quickrendering.clear_cache.install([](quickrendering_scene_class* scene) { scene->clear_cache(); });
    quickrendering.update_textures.install([](quickrendering_scene_class* scene) { scene->update_textures(); });
    quickrendering.clear_textures.install([](quickrendering_scene_class* scene) { scene->clear_textures(); });
    // An existing current_pane hook is left in place. Without a figure window, the installed hook
    // returns -1.
    if (!current_pane.installed())
        current_pane.install([](figure_class* figure) -> int32_t {
            auto* window = dynamic_cast<figure_window_class*>(figure->figure_window.get());
            return window ? window->pane_under_pointer : -1;
        });
}
