/*
 * Carries each call from the host interface to one figure. Most methods read or write a field of
 * the figure's current rendering setting in place, and the setters then call set_modified(false).
 * The run-control methods go through start_and_wait; render_area then stays in a loop that serves
 * the windows until the figure stops rendering. Both learn the renderer's state by polling the
 * figure's flags every poll_interval_ms. Out-of-range integers, negative image sizes and waits
 * from a rendering thread raise zolve_error 414 before anything changes, and every reserved
 * position raises 940, all tagged with here. get_image and has_unfinished_rendering take the
 * figure's locks, while the grid methods touch only process-wide tunables.
 */
#include "interfaces/rendering_interface.h"

#include <new>
#include <typeinfo>

#include "compat/tick_count.h"
#include "foundation/errors.h"
#include "foundation/ktthread_class.h"
#include "foundation/lock_guard.h"
#include "foundation/point.h"
#include "foundation/rectangle.h"
#include "interfaces/image_interface.h"
#include "interfaces/interface_checks.h"
#include "interfaces/root_host_interface.h"
#include "platform/offscreen_class.h"
#include "platform/tool_window_table.h"
#include "render/image_size_dialog_class.h"
#include "render/image_window_class.h"
#include "render/raytrace/grid_tunables.h"
#include "render/rendering_options_dialog_class.h"
#include "render/start_rendering.h"
#include "scene/animation_settings_record.h"
#include "scene/figure_class.h"
#include "scene/pane_repaint_notice.h"
#include "scene/rendering_settings_record.h"

namespace {

// Source location passed with every zolve_error this file raises, together with the line of the
// check that failed.
constexpr const char* here = "source/renderinginterface";
// How often a waiting caller looks at the renderer's flags.
constexpr uint32_t poll_interval_ms = 30;

// Returns a reference into the figure, so the setters below change the setting in place with no
// copy to write back, and a getter sees a setter's value at once.
rendering_settings_record& setting_of(figure_class* figure)
{
    return figure->current_rendering_settings();
}

// Values the renderer cannot run with are refused, and nothing changes.
void require_in_range(int32_t value, int32_t low, int32_t high, int32_t line)
{
    // Both bounds are inclusive: with low 1 and high 8, the values 1 and 8 pass and 0 or 9 throw.
    // line is the caller's line, so the error points at the setter and not at this helper.
    if (value < low || value > high)
        throw zolve_error(414, here, line);
}

// Waiting on a renderer's thread for the end of the rendering that thread
// belongs to would never return.
void refuse_on_rendering_thread(int32_t line)
{
    // A null current thread passes the check, as does any thread that is not a rendering thread.
    ktthread_class* thread = current_thread();
    if (thread && thread->is_rendering_thread())
        throw zolve_error(414, here, line);
}

// Lets the abort key stop the rendering for the life of the scope.
class abort_allowed_scope {
public:
    // Saves the figure's allow_abort before forcing it to 1. Nested scopes and an exception thrown
    // out of render_area both get the caller's value back.
    explicit abort_allowed_scope(figure_class* figure) : figure_(figure), saved_(figure->allow_abort)
    {
        figure_->allow_abort = 1;
    }
    ~abort_allowed_scope() { figure_->allow_abort = saved_; }
    abort_allowed_scope(const abort_allowed_scope&) = delete;
    abort_allowed_scope& operator=(const abort_allowed_scope&) = delete;

private:
    figure_class* figure_;
    // The allow_abort value seen at construction, written back by the destructor.
    uint8_t saved_;
};

// Starts the rendering of the area and waits until its thread runs; false
// when no rendering could start (one runs already, the figure is not set up).
bool start_and_wait(figure_class* figure, const rectangle& area)
{
    figure->open_image_window();
    // Clearing before the start matters: a flag left set by an earlier rendering would end the
    // wait below at once, before the new thread runs.
    figure->rendering_started.clear();
    // start_rendering gets the area and default_rendering_parameters(). A false result is passed
    // on unchanged, with the window already opened and the flag already cleared.
    if (!start_rendering(figure, false, area, false, default_rendering_parameters(), true))
        return false;
    // A renderer that finds another rendering under way ends without
    // setting the flag; it is then no longer the figure's renderer.
    while (!figure->rendering_started.is_set() && figure->is_rendering())
        wait_on_clock(poll_interval_ms);
    // Reaching here means the start was accepted, even if the renderer has already ended;
    // render_area's loop still makes one pass in that case.
    return true;
}

}  // namespace

// Keeps the pointer only; a null figure is not checked here or by any method below.
rendering_interface::rendering_interface(figure_class* figure) : figure_(figure) {}

rendering_interface* rendering_interface::destroy(int32_t flags)
{
    // Destruction runs first in every case. Bit 0 of flags then decides whether the storage is
    // freed with ::operator delete, and the other bits are ignored; a caller that owns the memory
    // passes 0.
    this->~rendering_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

bool rendering_interface::is_same_object(zolve_interface* other, void*)
{
    require_object(other, here, __LINE__);
    // Equality is by figure pointer alone, so two separately made interfaces over one figure
    // compare equal.
    return figure_ == dynamic_cast<rendering_interface&>(*other).figure_;
}

void rendering_interface::reserved_position()
{
    // Every reserved_ position lands here, so all of them raise the same 940 from the same line.
    throw zolve_error(940, here, __LINE__);
}

// ---- Run control

void rendering_interface::render(void*)
{
    // Passes empty_rectangle to render_area, so a full render takes the same thread check, abort
    // scope and waiting loop as an area render.
    render_area(empty_rectangle);
}

void rendering_interface::begin_rendering(void*)
{
    // Returns as soon as the renderer's thread runs, or at once if none could start; the rendering
    // goes on after this call returns.
    begin_rendering_area(empty_rectangle);
}

bool rendering_interface::is_rendering(void*)
{
    // Reads the figure's state at the moment of the call; a rendering may end right after true is
    // returned.
    return figure_->is_rendering();
}

void rendering_interface::stop_rendering(void*)
{
    // Nothing here waits for the end; a caller that needs it can poll is_rendering.
    figure_->abort_rendering();
}

void rendering_interface::resume_rendering(void*)
{
    // Goes straight to render_image, without the rendering-thread check, the abort scope or the
    // wait that render_area uses.
    render_image(figure_);
    figure_->set_modified(false);
}

// The leading :: in the body picks the free function of the same name. Unqualified, the call would
// name this member, and since figure_ converts to void*, it would recurse.
void rendering_interface::set_image_size_from_image(void*)
{
    ::set_image_size_from_image(figure_);
}

// factor is passed on to the free function without a range check here.
void rendering_interface::set_magnification(int32_t factor, void*)
{
    ::set_magnification(figure_, factor);
}

// As with set_magnification, factor reaches the free function unchecked.
void rendering_interface::set_reduction(int32_t factor, void*)
{
    ::set_reduction(figure_, factor);
}

void rendering_interface::render_area(const rectangle& area, void*)
{
    // Checked before the abort scope and the start, so a refused call leaves allow_abort and the
    // figure untouched.
    refuse_on_rendering_thread(__LINE__);
    // The abort key can stop this rendering until the method returns or throws, and then the
    // previous allow_abort comes back.
    abort_allowed_scope allowed(figure_);
    // When no rendering starts, the method returns without raising, and set_modified is not
    // called.
    if (!start_and_wait(figure_, area))
        return;
    figure_->set_modified(false);
    // The windows are served at least once, so that a rendering that ended
    // before the first look still shows its last progress and image.
    do {
        // Sleeping first means that even a rendering that took 10 ms costs the caller one full 30
        // ms pass.
        wait_on_clock(poll_interval_ms);
        // window_idle_tick gets the current GetTickCount value on every pass, about every 30 ms
        // while the rendering runs.
        window_idle_tick(GetTickCount());
        // The root host interface may be absent, and then only the windows are served on that
        // pass.
        if (zolve_interface* root = root_host_interface())
            root->run_idle_tick();
    } while (figure_->is_rendering());
}

void rendering_interface::begin_rendering_area(const rectangle& area, void*)
{
    // There is no thread check and no abort scope here, unlike render_area. The caller gets
    // control back once the rendering runs, and set_modified is called only when it started.
    if (start_and_wait(figure_, area))
        figure_->set_modified(false);
}

bool rendering_interface::has_unfinished_rendering(void*)
{
    // tiles.count is read under tile_lock, and any nonzero count counts as unfinished; the answer
    // can change as soon as the lock is released.
    lock_guard hold(&figure_->tile_lock, here, __LINE__);
    return figure_->tiles.count > 0;
}

// ---- Image size and the image window

void rendering_interface::set_image_size(const point& size, void*)
{
    // A negative width or height is refused with 414 before anything changes; zero passes this
    // check and goes on to the free function.
    if (size.x < 0 || size.y < 0)
        throw zolve_error(414, here, __LINE__);
    ::set_image_size(figure_, size.x, size.y);
    // The figure window is optional; when it exists, it is redrawn after the size changes.
    if (figure_->figure_window)
        figure_->figure_window->redraw();
    figure_->set_modified(false);
}

point rendering_interface::get_image_size(void*)
{
    const rendering_settings_record& setting = setting_of(figure_);
    // Read from the current setting, not from any rendered image.
    return point{setting.width, setting.height};
}

image_interface* rendering_interface::get_image(void*)
{
    // Each returned interface is made with new and has AddRef called on it once before it is
    // handed out.
    auto make = [](offscreen_class* image) {
        auto* made = new image_interface(image);
        made->AddRef();
        return made;
    };
    // In the renderer's order, the working image's lock first: the other
    // order could deadlock with a rendering that starts meanwhile.
    lock_guard working_hold(&figure_->image_lock, here, __LINE__);
    // Both locks stay held until return, so neither image pointer can be replaced while its
    // interface is being made.
    lock_guard kept_hold(&figure_->kept_image_lock, here, __LINE__);
    // The kept image wins over the working one when both exist. With neither, null is returned and
    // nothing is allocated.
    if (offscreen_class* kept = figure_->kept_image.get())
        return make(kept);
    if (offscreen_class* working = figure_->rendered_image.get())
        return make(working);
    return nullptr;
}

int32_t rendering_interface::update_image_window(void*)
{
    image_window_class* window = image_window_of(figure_);
    // Returns whatever invalidate_all returns, or 0 when the figure has no image window.
    return window ? window->invalidate_all() : 0;
}

// ---- The ray tracer's grid (process-wide, no figure touched)

void rendering_interface::set_grid_minimum_divisions(int32_t value, void*)
{
    // No range check here; the value goes to set_grid_tunable as given. The minimum-divisions pair
    // maps to grid_minimum_cells.
    set_grid_tunable(grid_minimum_cells, value);
}

int32_t rendering_interface::get_grid_minimum_divisions(void*)
{
    return get_grid_tunable(grid_minimum_cells);
}

void rendering_interface::set_grid_maximum_divisions(int32_t value, void*)
{
    // The maximum-divisions pair maps to grid_maximum_cells, again with no check on the value.
    set_grid_tunable(grid_maximum_cells, value);
}

int32_t rendering_interface::get_grid_maximum_divisions(void*)
{
    return get_grid_tunable(grid_maximum_cells);
}

void rendering_interface::set_grid_refinement_depth(int32_t value, void*)
{
    // The refinement-depth pair reads and writes grid_search_depth.
    set_grid_tunable(grid_search_depth, value);
}

int32_t rendering_interface::get_grid_refinement_depth(void*)
{
    return get_grid_tunable(grid_search_depth);
}

void rendering_interface::set_grid_refinement_threshold(int32_t value, void*)
{
    // The refinement-threshold pair maps to grid_initial_threshold, while grid_threshold_step
    // belongs to the threshold-step pair below.
    set_grid_tunable(grid_initial_threshold, value);
}

int32_t rendering_interface::get_grid_refinement_threshold(void*)
{
    return get_grid_tunable(grid_initial_threshold);
}

void rendering_interface::set_grid_threshold_step(int32_t value, void*)
{
    set_grid_tunable(grid_threshold_step, value);
}

int32_t rendering_interface::get_grid_threshold_step(void*)
{
    return get_grid_tunable(grid_threshold_step);
}

// ---- The current rendering setting

void rendering_interface::set_premultiplied_pixel(bool on, void*)
{
    // Like every setting setter below, this writes the field in place and then calls
    // set_modified(false); the bool setters take either value without a check.
    setting_of(figure_).premultiplied_pixel = on;
    figure_->set_modified(false);
}

bool rendering_interface::get_premultiplied_pixel(void*)
{
    return setting_of(figure_).premultiplied_pixel;
}

void rendering_interface::set_transparency_affects_alpha(bool on, void*)
{
    setting_of(figure_).transparency_affects_alpha = on;
    figure_->set_modified(false);
}

bool rendering_interface::get_transparency_affects_alpha(void*)
{
    return setting_of(figure_).transparency_affects_alpha;
}

void rendering_interface::set_render_transparency(bool on, void*)
{
    setting_of(figure_).render_transparency = on;
    figure_->set_modified(false);
}

bool rendering_interface::get_render_transparency(void*)
{
    return setting_of(figure_).render_transparency;
}

void rendering_interface::set_antialiasing(bool on, void*)
{
    setting_of(figure_).antialiasing = on;
    figure_->set_modified(false);
}

bool rendering_interface::get_antialiasing(void*)
{
    return setting_of(figure_).antialiasing;
}

void rendering_interface::set_smooth_shading(bool on, void*)
{
    // The smooth-shading pair reads and writes the setting's show_texture field.
    setting_of(figure_).show_texture = on;
    figure_->set_modified(false);
}

bool rendering_interface::get_smooth_shading(void*)
{
    return setting_of(figure_).show_texture;
}

void rendering_interface::set_show_background(bool on, void*)
{
    setting_of(figure_).show_background = on;
    figure_->set_modified(false);
}

bool rendering_interface::get_show_background(void*)
{
    return setting_of(figure_).show_background;
}

void rendering_interface::set_reflect_background(bool on, void*)
{
    setting_of(figure_).reflect_background = on;
    figure_->set_modified(false);
}

bool rendering_interface::get_reflect_background(void*)
{
    return setting_of(figure_).reflect_background;
}

void rendering_interface::set_show_shadow(bool on, void*)
{
    setting_of(figure_).show_shadow = on;
    figure_->set_modified(false);
}

bool rendering_interface::get_show_shadow(void*)
{
    return setting_of(figure_).show_shadow;
}

void rendering_interface::set_panorama(bool on, void*)
{
    setting_of(figure_).panorama = on;
    figure_->set_modified(false);
}

bool rendering_interface::get_panorama(void*)
{
    return setting_of(figure_).panorama;
}

void rendering_interface::set_sideways(bool on, void*)
{
    setting_of(figure_).sideways = on;
    figure_->set_modified(false);
}

bool rendering_interface::get_sideways(void*)
{
    return setting_of(figure_).sideways;
}

void rendering_interface::set_alpha_channel(bool on, void*)
{
    setting_of(figure_).alpha_channel = on;
    figure_->set_modified(false);
}

bool rendering_interface::get_alpha_channel(void*)
{
    return setting_of(figure_).alpha_channel;
}

void rendering_interface::set_single_sided_face(bool on, void*)
{
    setting_of(figure_).single_sided_face = on;
    figure_->set_modified(false);
}

bool rendering_interface::get_single_sided_face(void*)
{
    return setting_of(figure_).single_sided_face;
}

void rendering_interface::set_keep_z(bool on, void*)
{
    // The keep-z pair is stored in the setting field named z.
    setting_of(figure_).z = on;
    figure_->set_modified(false);
}

bool rendering_interface::get_keep_z(void*)
{
    return setting_of(figure_).z;
}

void rendering_interface::set_real_color(bool on, void*)
{
    setting_of(figure_).real_color = on;
    figure_->set_modified(false);
}

bool rendering_interface::get_real_color(void*)
{
    return setting_of(figure_).real_color;
}

void rendering_interface::set_use_rendering_servers(bool on, void*)
{
    // use_rendering_servers and rendering_servers_only are separate fields, and setting one never
    // changes the other.
    setting_of(figure_).use_rendering_servers = on;
    figure_->set_modified(false);
}

bool rendering_interface::get_use_rendering_servers(void*)
{
    return setting_of(figure_).use_rendering_servers;
}

void rendering_interface::set_radiosity(bool on, void*)
{
    setting_of(figure_).radiosity = on;
    figure_->set_modified(false);
}

bool rendering_interface::get_radiosity(void*)
{
    return setting_of(figure_).radiosity;
}

void rendering_interface::set_total_energy(bool on, void*)
{
    setting_of(figure_).total_energy = on;
    figure_->set_modified(false);
}

bool rendering_interface::get_total_energy(void*)
{
    return setting_of(figure_).total_energy;
}

void rendering_interface::set_rendering_servers_only(bool on, void*)
{
    setting_of(figure_).rendering_servers_only = on;
    figure_->set_modified(false);
}

bool rendering_interface::get_rendering_servers_only(void*)
{
    return setting_of(figure_).rendering_servers_only;
}

void rendering_interface::set_pixel_ratio(float value, void*)
{
    // Float settings such as this ratio are stored exactly as passed, with no range check; the
    // same holds for the delta, the distortion and the blur.
    setting_of(figure_).pixel_ratio = value;
    figure_->set_modified(false);
}

float rendering_interface::get_pixel_ratio(void*)
{
    return setting_of(figure_).pixel_ratio;
}

void rendering_interface::set_ray_tracing_delta(float value, void*)
{
    setting_of(figure_).ray_tracing_delta = value;
    figure_->set_modified(false);
}

float rendering_interface::get_ray_tracing_delta(void*)
{
    return setting_of(figure_).ray_tracing_delta;
}

void rendering_interface::set_fisheye_distortion(float value, void*)
{
    setting_of(figure_).fisheye_distortion = value;
    figure_->set_modified(false);
}

float rendering_interface::get_fisheye_distortion(void*)
{
    return setting_of(figure_).fisheye_distortion;
}

void rendering_interface::set_shadow_map_blur(float value, void*)
{
    setting_of(figure_).shadow_map_blur = value;
    figure_->set_modified(false);
}

float rendering_interface::get_shadow_map_blur(void*)
{
    return setting_of(figure_).shadow_map_blur;
}

void rendering_interface::set_ray_cast_level(int32_t value, void*)
{
    // Stored without a range check, unlike the integer settings further down, which go through
    // require_in_range.
    setting_of(figure_).ray_cast_level = value;
    figure_->set_modified(false);
}

int32_t rendering_interface::get_ray_cast_level(void*)
{
    return setting_of(figure_).ray_cast_level;
}

void rendering_interface::set_ray_tracing_quality(float value, void*)
{
    // Rounds half up for non-negative input: 2.4 + 0.5 truncates to 2, and 2.5 to 3. Truncation
    // goes toward zero, so -0.7 becomes 0 and -1.6 becomes -1.
    setting_of(figure_).ray_tracing_quality = static_cast<int32_t>(value + 0.5f);
    figure_->set_modified(false);
}

float rendering_interface::get_ray_tracing_quality(void*)
{
    // Returns the stored integer, so a 2.4 set earlier reads back as 2.0.
    return static_cast<float>(setting_of(figure_).ray_tracing_quality);
}

// Stored as the dialog shows it divided by 100.
void rendering_interface::set_shadow_map_bias(float value, void*)
{
    // Setting 5 stores 0.05; the getter multiplies by 100 and returns about 5, within float
    // rounding.
    setting_of(figure_).shadow_map_bias = value * 0.01f;
    figure_->set_modified(false);
}

float rendering_interface::get_shadow_map_bias(void*)
{
    return setting_of(figure_).shadow_map_bias * 100.0f;
}

void rendering_interface::set_rendering_method(int32_t method, void*)
{
    // Accepted values are 0, 1 and 2; 3 or -1 raise 414 and leave method unchanged.
    require_in_range(method, 0, 2, __LINE__);
    setting_of(figure_).method = method;
    figure_->set_modified(false);
}

int32_t rendering_interface::get_rendering_method(void*)
{
    return setting_of(figure_).method;
}

void rendering_interface::set_surface_division_level(int32_t level, void*)
{
    // Levels 0 to 4 pass; 5 raises 414 before the setting is touched.
    require_in_range(level, 0, 4, __LINE__);
    setting_of(figure_).surface_division_level = level;
    figure_->set_modified(false);
}

int32_t rendering_interface::get_surface_division_level(void*)
{
    return setting_of(figure_).surface_division_level;
}

void rendering_interface::set_number_of_threads(int32_t value, void*)
{
    // One to eight threads; 0 raises 414 just as 9 does.
    require_in_range(value, 1, 8, __LINE__);
    setting_of(figure_).number_of_threads = value;
    figure_->set_modified(false);
}

int32_t rendering_interface::get_number_of_threads(void*)
{
    return setting_of(figure_).number_of_threads;
}

void rendering_interface::set_over_sampling(int32_t value, void*)
{
    // 1 to 4 inclusive; anything else raises 414.
    require_in_range(value, 1, 4, __LINE__);
    setting_of(figure_).over_sampling = value;
    figure_->set_modified(false);
}

int32_t rendering_interface::get_over_sampling(void*)
{
    return setting_of(figure_).over_sampling;
}

void rendering_interface::set_shadow_map_size(int32_t value, void*)
{
    // Any size from 16 to 8192 passes, power of two or not, so 100 is accepted.
    require_in_range(value, 16, 8192, __LINE__);
    setting_of(figure_).shadow_map_size = value;
    figure_->set_modified(false);
}

int32_t rendering_interface::get_shadow_map_size(void*)
{
    return setting_of(figure_).shadow_map_size;
}

void rendering_interface::set_shadow_method(int32_t value, void*)
{
    // Only 1 and 2 pass, so 0 is refused here although the method setting accepts 0. The value
    // goes to shadow_kind.
    require_in_range(value, 1, 2, __LINE__);
    setting_of(figure_).shadow_kind = value;
    figure_->set_modified(false);
}

int32_t rendering_interface::get_shadow_method(void*)
{
    return setting_of(figure_).shadow_kind;
}

// ---- Reserved positions

void rendering_interface::reserved_213(void*)
{
    // Every reserved position from here on does the same: it raises 940 and changes nothing.
    reserved_position();
}

void rendering_interface::reserved_214(void*)
{
    reserved_position();
}

void rendering_interface::reserved_215(void*)
{
    reserved_position();
}

void rendering_interface::reserved_257(void*)
{
    reserved_position();
}

void rendering_interface::reserved_258(void*)
{
    reserved_position();
}

void rendering_interface::reserved_271(void*)
{
    reserved_position();
}

void rendering_interface::reserved_298(void*)
{
    reserved_position();
}

void rendering_interface::reserved_299(void*)
{
    reserved_position();
}

void rendering_interface::reserved_300(void*)
{
    reserved_position();
}

void rendering_interface::reserved_301(void*)
{
    reserved_position();
}

void rendering_interface::reserved_302(void*)
{
    reserved_position();
}

void rendering_interface::reserved_303(void*)
{
    reserved_position();
}

void rendering_interface::reserved_304(void*)
{
    reserved_position();
}

void rendering_interface::reserved_305(void*)
{
    reserved_position();
}

void rendering_interface::reserved_306(void*)
{
    reserved_position();
}

void rendering_interface::reserved_307(void*)
{
    reserved_position();
}

void rendering_interface::reserved_308(void*)
{
    reserved_position();
}

void rendering_interface::reserved_309(void*)
{
    reserved_position();
}

void rendering_interface::reserved_310(void*)
{
    reserved_position();
}

void rendering_interface::reserved_311(void*)
{
    reserved_position();
}

void rendering_interface::reserved_312(void*)
{
    reserved_position();
}

void rendering_interface::reserved_313(void*)
{
    reserved_position();
}

void rendering_interface::reserved_314(void*)
{
    reserved_position();
}

void rendering_interface::reserved_315(void*)
{
    reserved_position();
}

void rendering_interface::reserved_316(void*)
{
    reserved_position();
}

void rendering_interface::reserved_317(void*)
{
    reserved_position();
}

void rendering_interface::reserved_318(void*)
{
    reserved_position();
}

void rendering_interface::reserved_319(void*)
{
    reserved_position();
}

void rendering_interface::reserved_320(void*)
{
    reserved_position();
}

void rendering_interface::reserved_321(void*)
{
    reserved_position();
}

void rendering_interface::reserved_322(void*)
{
    reserved_position();
}

void rendering_interface::reserved_323(void*)
{
    reserved_position();
}

void rendering_interface::reserved_324(void*)
{
    reserved_position();
}

void rendering_interface::reserved_325(void*)
{
    reserved_position();
}

void rendering_interface::reserved_326(void*)
{
    reserved_position();
}

void rendering_interface::reserved_327(void*)
{
    reserved_position();
}

void rendering_interface::reserved_328(void*)
{
    reserved_position();
}

void rendering_interface::reserved_329(void*)
{
    reserved_position();
}

void rendering_interface::reserved_330(void*)
{
    reserved_position();
}

void rendering_interface::reserved_331(void*)
{
    reserved_position();
}

void rendering_interface::reserved_332(void*)
{
    reserved_position();
}

void rendering_interface::reserved_333(void*)
{
    reserved_position();
}

void rendering_interface::reserved_334(void*)
{
    reserved_position();
}

void rendering_interface::reserved_335(void*)
{
    reserved_position();
}

void rendering_interface::reserved_336(void*)
{
    reserved_position();
}

void rendering_interface::reserved_337(void*)
{
    reserved_position();
}

void rendering_interface::reserved_338(void*)
{
    reserved_position();
}

void rendering_interface::reserved_339(void*)
{
    reserved_position();
}

void rendering_interface::reserved_340(void*)
{
    reserved_position();
}

void rendering_interface::reserved_341(void*)
{
    reserved_position();
}

void rendering_interface::reserved_342(void*)
{
    reserved_position();
}

void rendering_interface::reserved_343(void*)
{
    reserved_position();
}

void rendering_interface::reserved_344(void*)
{
    reserved_position();
}

void rendering_interface::reserved_345(void*)
{
    reserved_position();
}

void rendering_interface::reserved_346(void*)
{
    reserved_position();
}

void rendering_interface::reserved_347(void*)
{
    reserved_position();
}

void rendering_interface::reserved_348(void*)
{
    reserved_position();
}

void rendering_interface::reserved_349(void*)
{
    reserved_position();
}

void rendering_interface::reserved_350(void*)
{
    reserved_position();
}

void rendering_interface::reserved_351(void*)
{
    reserved_position();
}

void rendering_interface::reserved_352(void*)
{
    reserved_position();
}

void rendering_interface::reserved_353(void*)
{
    reserved_position();
}

void rendering_interface::reserved_354(void*)
{
    reserved_position();
}

void rendering_interface::reserved_355(void*)
{
    reserved_position();
}

void rendering_interface::reserved_356(void*)
{
    reserved_position();
}

void rendering_interface::reserved_357(void*)
{
    reserved_position();
}

void rendering_interface::reserved_358(void*)
{
    reserved_position();
}

void rendering_interface::reserved_359(void*)
{
    reserved_position();
}

void rendering_interface::reserved_360(void*)
{
    reserved_position();
}

void rendering_interface::reserved_361(void*)
{
    reserved_position();
}

void rendering_interface::reserved_362(void*)
{
    reserved_position();
}

void rendering_interface::reserved_363(void*)
{
    reserved_position();
}

void rendering_interface::reserved_364(void*)
{
    reserved_position();
}

void rendering_interface::reserved_365(void*)
{
    reserved_position();
}

void rendering_interface::reserved_366(void*)
{
    reserved_position();
}

void rendering_interface::reserved_367(void*)
{
    reserved_position();
}

void rendering_interface::reserved_368(void*)
{
    reserved_position();
}

void rendering_interface::reserved_369(void*)
{
    reserved_position();
}

void rendering_interface::reserved_370(void*)
{
    reserved_position();
}

void rendering_interface::reserved_371(void*)
{
    reserved_position();
}

void rendering_interface::reserved_372(void*)
{
    reserved_position();
}

void rendering_interface::reserved_373(void*)
{
    reserved_position();
}

void rendering_interface::reserved_374(void*)
{
    reserved_position();
}

void rendering_interface::reserved_375(void*)
{
    reserved_position();
}

void rendering_interface::reserved_376(void*)
{
    reserved_position();
}

void rendering_interface::reserved_377(void*)
{
    reserved_position();
}

void rendering_interface::reserved_378(void*)
{
    reserved_position();
}

void rendering_interface::reserved_379(void*)
{
    reserved_position();
}

void rendering_interface::reserved_380(void*)
{
    reserved_position();
}

void rendering_interface::reserved_381(void*)
{
    reserved_position();
}

void rendering_interface::reserved_382(void*)
{
    reserved_position();
}

void rendering_interface::reserved_383(void*)
{
    reserved_position();
}

void rendering_interface::reserved_384(void*)
{
    reserved_position();
}

void rendering_interface::reserved_385(void*)
{
    reserved_position();
}

void rendering_interface::reserved_386(void*)
{
    reserved_position();
}

void rendering_interface::reserved_387(void*)
{
    reserved_position();
}

void rendering_interface::reserved_388(void*)
{
    reserved_position();
}

void rendering_interface::reserved_389(void*)
{
    reserved_position();
}

void rendering_interface::reserved_390(void*)
{
    reserved_position();
}

void rendering_interface::reserved_391(void*)
{
    reserved_position();
}

void rendering_interface::reserved_392(void*)
{
    reserved_position();
}

void rendering_interface::reserved_393(void*)
{
    reserved_position();
}

void rendering_interface::reserved_394(void*)
{
    reserved_position();
}

void rendering_interface::reserved_395(void*)
{
    reserved_position();
}

void rendering_interface::reserved_396(void*)
{
    reserved_position();
}

void rendering_interface::reserved_397(void*)
{
    reserved_position();
}

void rendering_interface::reserved_398(void*)
{
    reserved_position();
}

void rendering_interface::reserved_399(void*)
{
    reserved_position();
}

void rendering_interface::reserved_400(void*)
{
    reserved_position();
}

void rendering_interface::reserved_401(void*)
{
    reserved_position();
}

void rendering_interface::reserved_402(void*)
{
    reserved_position();
}

void rendering_interface::reserved_403(void*)
{
    reserved_position();
}

void rendering_interface::reserved_404(void*)
{
    // The last position of the range; like the rest, it only raises 940.
    reserved_position();
}
