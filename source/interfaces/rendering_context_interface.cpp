/*
 * Answers a renderer component's questions about one rendering run by reading through the
 * renderer_class pointer it holds. It reads that run's figure, settings, camera, lights, matrices
 * and frame state on each call and keeps no copies. Scene and working image are handed out as
 * wrapper interfaces. Progress and redraw requests go to the figure's image window, when there is
 * one. The exporter walk goes through a plug-in host hook given the address of current_exporter_,
 * which get_exporter and the current-shape getters read. Every position from 231 to 403 throws
 * 940.
 */
#include "interfaces/rendering_context_interface.h"

#include <new>
#include <typeinfo>

#include "foundation/errors.h"
#include "foundation/lock_guard.h"
#include "foundation/mat4.h"
#include "foundation/point.h"
#include "foundation/rgb.h"
#include "foundation/vec2.h"
#include "foundation/vec3.h"
#include "interfaces/exporter_interface.h"
#include "interfaces/image_interface.h"
#include "interfaces/interface_checks.h"
#include "interfaces/interface_factories.h"
#include "interfaces/plugin_exporter_interface.h"
#include "interfaces/plugin_host_hooks.h"
#include "render/image_window_class.h"
#include "render/pass/camera_ray.h"
#include "render/pass/ray_trace_pass.h"
#include "render/renderer_class.h"
#include "render/rendering_light_class.h"
#include "scene/camera_class.h"
#include "scene/current_camera.h"
#include "scene/figure_class.h"

namespace {

// The tag passed with every error and lock taken in this file, so each report names where it came
// from.
constexpr const char* here = "source/renderingcontextinterface";

// The camera of the frame; before the first frame, the figure's.
const camera_class& rendering_camera(const renderer_class& run)
{
    // Reads run.figure whenever the run has no camera yet, so the figure must be set from the
    // start of the run.
    return run.camera ? *run.camera : current_camera(*run.figure);
}

}  // namespace

// Only the run pointer is stored; every later call reads through it, so the run must outlive this
// interface.
rendering_context_interface::rendering_context_interface(renderer_class* run) : run_(run) {}

// Runs the destructor explicitly, then frees the storage only when bit 0 of flags is set. With
// flags 1 the object is destroyed and deleted. With flags 0 or 2 it is only destroyed, and the
// memory stays with whoever allocated it.
rendering_context_interface* rendering_context_interface::destroy(int32_t flags)
{
    this->~rendering_context_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

scene_interface* rendering_context_interface::get_scene_interface(void*)
{
    // The scene handed out wraps the run's figure, the same figure the image, root-part and colour
    // getters read.
    return make_scene_interface(run_->figure);
}

bool rendering_context_interface::is_same_object(zolve_interface* other, void*)
{
    // other is checked first, with this file's tag and line.
    require_object(other, here, __LINE__);
    // The reference dynamic_cast throws std::bad_cast when other is some other kind of interface,
    // so such a comparison ends in an exception, not false. Two distinct context objects count as
    // the same when they view the same run.
    return run_ == dynamic_cast<rendering_context_interface&>(*other).run_;
}

// The member form throws the same 940 as the free function in the renderer file, but tagged with
// this file's name.
void rendering_context_interface::reserved_position(int32_t line)
{
    throw zolve_error(940, here, line);
}

// ---- Camera, size and matrices

float rendering_context_interface::get_camera_zoom(void*)
{
    // Divides 18 by the camera's zoom value. For example, a zoom of 36 gives 0.5 and a zoom of 18
    // gives 1.0. Before the first frame the figure's camera supplies the zoom.
    return 18.0f / *rendering_camera(*run_).zoom;
}

point rendering_context_interface::get_rendering_size(void*)
{
    // Taken from the run's settings, not from the working image. A run set to 640 by 480 returns
    // point{640, 480}.
    return point{run_->setting.width, run_->setting.height};
}

// The working image, wrapped under its lock.
image_interface* rendering_context_interface::get_rendering_image(void*)
{
    figure_class* figure = run_->figure;
    // The image lock is held from here to the end of the call, so the image pointer is read and
    // wrapped under it.
    lock_guard hold(&figure->image_lock, here, __LINE__);
    offscreen_class* image = figure->rendered_image.get();
    // With no working image the call throws 414 before any wrapper is made.
    if (!image)
        throw zolve_error(414, here, __LINE__);
    auto* made = new image_interface(image);
    // AddRef is called once on the new wrapper before it is returned.
    made->AddRef();
    return made;
}

// The renderer maps the world straight onto the image's pixels: the screen
// and the image matrix are one.
mat4& rendering_context_interface::get_image_matrix(mat4& out, void*)
{
    // Copies into the caller's matrix and returns it, so the result can be used in the same
    // expression; the other matrix and vector getters follow the same pattern.
    out = run_->world_to_pixel;
    return out;
}

mat4& rendering_context_interface::get_rendering_view_matrix(mat4& out, void*)
{
    // The view matrix comes from the run's camera_matrix, not from rendering_camera, so it does
    // not fall back to the figure's camera.
    out = run_->camera_matrix;
    return out;
}

mat4& rendering_context_interface::get_screen_matrix(mat4& out, void*)
{
    out = run_->world_to_pixel;
    return out;
}

vec3& rendering_context_interface::get_camera_eye(vec3& out, void*)
{
    // Eye and target both come from rendering_camera, so they always describe the same camera, the
    // figure's before the first frame.
    out = rendering_camera(*run_).eye_point();
    return out;
}

vec3& rendering_context_interface::get_camera_target(vec3& out, void*)
{
    out = rendering_camera(*run_).target_point();
    return out;
}

// x and y in image pixels; the ray of the frame's camera through them, with
// the panorama, sideways and fisheye settings; false where a fisheye has none.
bool rendering_context_interface::get_camera_ray(vec3& origin, vec3& direction, float x, float y, void*)
{
    // The ray setup is built afresh from the run on every call, so each ray follows the run's
    // current camera and settings.
    const camera_rays rays = camera_rays_of(*run_);
    // The remaining arguments are fixed for every call from here; the bool result is camera_ray's
    // own, passed straight back.
    return camera_ray(rays, x, y, false, 0.0f, 1.0f, vec2(0.0f, 0.0f), origin, direction);
}

// ---- Lights

int32_t rendering_context_interface::get_light_count(void*)
{
    // The upper bound for get_light: valid indices run from 0 to this count minus one.
    return run_->lights.count;
}

// An index outside the list is refused rather than read past it.
rendering_light_class* rendering_context_interface::get_light(int32_t index, void*)
{
    // With 3 lights, index 3 or -1 throws 414, while 0 to 2 return the address of that entry in
    // the run's list, not a copy.
    if (index < 0 || index >= run_->lights.count)
        throw zolve_error(414, here, __LINE__);
    return &run_->lights[index];
}

// ---- The exporter walk: the exporter bridge is not built yet.

void rendering_context_interface::export_rendered_scene(plugin_interface* exporter, void*)
{
    // dynamic_cast yields null both for a null exporter and for a plug-in that is not an exporter,
    // and either case throws 414.
    auto* component = dynamic_cast<exporter_interface*>(exporter);
    if (!component)
        throw zolve_error(414, here, __LINE__);
    // Without the host hook installed the walk cannot run, and the call throws 940, the same code
    // as the reserved positions.
    if (!plugin_host.export_rendered_scene.installed())
        throw zolve_error(940, here, __LINE__);
    // The hook receives the address of current_exporter_, the field get_exporter and the two
    // current-shape getters read.
    plugin_host.export_rendered_scene(run_->figure, component, &current_exporter_);
}

plugin_exporter_interface* rendering_context_interface::get_exporter(void*)
{
    // Returned with no null check, unlike the two shape getters below.
    return current_exporter_;
}

bool rendering_context_interface::answer_true_214(void*)
{
    // Reads no state and returns true on every call.
    return true;
}

void* rendering_context_interface::get_root_part_holder(void*)
{
    // Handed out untyped, so the caller must already know the type of the figure's root_part.
    return &run_->figure->root_part;
}

shape_interface* rendering_context_interface::get_current_shape_interface(void*)
{
    // A null exporter throws 414 rather than being dereferenced.
    if (!current_exporter_)
        throw zolve_error(414, here, __LINE__);
    return current_exporter_->get_shape_interface();
}

shape_class* rendering_context_interface::get_current_shape(void*)
{
    // A missing exporter and an exporter with no shape both end in the same 414.
    shape_class* shape = current_exporter_ ? current_exporter_->get_shape() : nullptr;
    if (!shape)
        throw zolve_error(414, here, __LINE__);
    return shape;
}

// ---- Frames, checks and progress

int32_t rendering_context_interface::get_current_frame(void*)
{
    // The run's current_frame is narrowed to int32_t for the interface.
    return static_cast<int32_t>(run_->current_frame);
}

bool rendering_context_interface::is_rendering_animation(void*)
{
    // Returns the run's frame_range_switch as is.
    return run_->frame_range_switch;
}

void rendering_context_interface::pose_scene(void*)
{
    // Forwards to the run's pose_parts; nothing here checks the state the run is in.
    run_->pose_parts();
}

void rendering_context_interface::tick(void*)
{
    // Forwards to the run's check_when_due, the same call set_progress makes after each update.
    run_->check_when_due();
}

// The image window runs these on the user-interface thread.
void rendering_context_interface::update_image_view(void*)
{
    // A figure with no image window makes this a no-op, as in begin_progress and end_progress.
    if (image_window_class* window = image_window_of(run_->figure))
        window->redraw_view();
}

void rendering_context_interface::begin_progress(const char* text, void*)
{
    // The run's quiet flag is passed with the text, so the window decides how to show progress for
    // a quiet run.
    if (image_window_class* window = image_window_of(run_->figure))
        window->begin_progress(text, run_->quiet);
}

void rendering_context_interface::set_progress(float fraction, void*)
{
    image_window_class* window = image_window_of(run_->figure);
    // With no window the call returns early, and tick is skipped as well.
    if (!window)
        return;
    window->show_progress(fraction);
    // Each progress update, such as a fraction of 0.5, is shown first and then followed by the
    // run's due check.
    tick();
}

void rendering_context_interface::end_progress(void*)
{
    if (image_window_class* window = image_window_of(run_->figure))
        window->end_progress();
}

vec3& rendering_context_interface::correct_color(const vec3& color, vec3& out, void*)
{
    // The three components go to the figure's colour correction separately, and the corrected
    // colour is written to out.
    out = run_->figure->correction.correct(color.x, color.y, color.z);
    return out;
}

// ---- Reserved

void rendering_context_interface::reserved_231(void*)
{
    // Positions 231 to 403 all throw 940 with this file's tag and their own line, so the report
    // shows which slot was called.
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_232(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_233(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_234(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_235(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_236(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_237(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_238(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_239(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_240(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_241(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_242(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_243(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_244(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_245(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_246(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_247(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_248(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_249(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_250(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_251(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_252(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_253(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_254(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_255(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_256(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_257(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_258(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_259(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_260(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_261(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_262(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_263(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_264(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_265(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_266(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_267(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_268(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_269(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_270(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_271(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_272(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_273(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_274(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_275(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_276(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_277(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_278(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_279(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_280(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_281(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_282(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_283(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_284(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_285(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_286(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_287(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_288(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_289(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_290(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_291(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_292(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_293(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_294(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_295(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_296(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_297(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_298(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_299(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_300(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_301(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_302(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_303(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_304(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_305(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_306(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_307(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_308(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_309(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_310(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_311(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_312(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_313(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_314(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_315(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_316(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_317(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_318(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_319(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_320(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_321(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_322(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_323(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_324(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_325(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_326(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_327(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_328(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_329(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_330(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_331(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_332(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_333(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_334(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_335(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_336(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_337(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_338(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_339(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_340(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_341(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_342(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_343(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_344(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_345(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_346(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_347(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_348(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_349(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_350(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_351(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_352(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_353(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_354(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_355(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_356(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_357(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_358(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_359(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_360(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_361(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_362(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_363(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_364(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_365(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_366(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_367(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_368(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_369(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_370(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_371(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_372(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_373(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_374(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_375(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_376(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_377(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_378(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_379(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_380(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_381(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_382(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_383(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_384(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_385(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_386(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_387(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_388(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_389(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_390(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_391(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_392(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_393(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_394(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_395(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_396(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_397(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_398(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_399(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_400(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_401(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_402(void*)
{
    reserved_position(__LINE__);
}

void rendering_context_interface::reserved_403(void*)
{
    // The last reserved position; like the rest it throws, since it has no result to return.
    reserved_position(__LINE__);
}
