/*
 * Exposes a figure's colour correction through an interface object that holds only a pointer to
 * the figure and reads and writes its correction fields directly. Gain, gamma, contrast, colour
 * shift and bias pass straight through. Each of the three colour shifts is stored as an x and y
 * pair but offered as an angle and an amount, converted to and from polar form by the helpers at
 * the top. Every setter, and every load that succeeds, ends in changed(), so a notice goes out and
 * the figure's modified state is updated after each write. Files are held by a handle with a
 * custom deleter, which releases them on every exit path, and a long run of reserved entry points
 * all throw the same error.
 */
#include "interfaces/correction_interface.h"

#include <new>
#include <typeinfo>

#include <cmath>
#include <memory>

#include "files/setting_files.h"
#include "foundation/errors.h"
#include "foundation/file_path_class.h"
#include "foundation/ktfile_class.h"
#include "interfaces/interface_checks.h"
#include "scene/change_notice.h"
#include "scene/color_correction.h"
#include "scene/figure_class.h"

namespace {

// Source tag passed with the caller's __LINE__ to every error raised here, so a report names both
// the tag and the failing method.
constexpr const char* here = "source/correctioninterface";

// Float constants for a full and a half turn, used to fold angles into [0, 2 pi).
constexpr float two_pi = 6.28318530717958647692f;
constexpr float pi = 3.14159265358979323846f;

// A colour shift's point seen as an angle in [0, 2 pi) and a length.
float angle_of(float x, float y)
{
    const float r = std::sqrt(x * x + y * y);
    // A zero shift has no direction. Returning 0 here avoids dividing by r below, so the angle
    // getters report 0 for an unset shift.
    if (r <= 0.0f)
        return 0.0f;
    float a;
    // Each branch inverts the coordinate that is smaller in magnitude, where acos or asin is well
    // conditioned, rather than using one formula that loses precision near plus or minus 1.
    // Example: (0, -1) takes this branch, acos(0) = pi/2, and y < 0 gives 2 pi - pi/2 = 3 pi/2.
    if (std::fabs(y) > std::fabs(x)) {
        a = std::acos(x / r);
        if (y < 0.0f)
            a = two_pi - a;
    } else {
        // asin yields [-pi/2, pi/2], so points with x < 0 are reflected into the left half by pi -
        // a, and a still-negative angle is wrapped by adding 2 pi. Example: (1, -1) gives
        // asin(-0.707) = -pi/4 and then 7 pi/4; (-1, 0) gives 0 and then pi.
        a = std::asin(y / r);
        if (x < 0.0f)
            a = pi - a;
        if (a < 0.0f)
            a += two_pi;
    }
    return a;
}

// The amount getters return this value, so an amount always reads back non-negative, even after
// set_length was given a negative value.
float length_of(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

// The angle turns the point about the origin and keeps its length.
void set_angle(float& x, float& y, float angle)
{
    // The current length is kept, so a shift of length zero stays at (0, 0) whatever angle is
    // given. On an empty shift, setting the angle before the amount therefore loses the angle; set
    // the amount first.
    float r = length_of(x, y);
    if (r <= 0.0f)
        r = 0.0f;
    x = r * std::cos(angle);
    y = r * std::sin(angle);
}

// The length moves the point along its angle; a negative one turns it by pi.
void set_length(float& x, float& y, float length)
{
    // The direction is read from the current point. Setting length 0 collapses the point to the
    // origin, and the next set_length then falls back to angle 0. Example: (0, 2) has angle pi/2,
    // so set_length 3 gives about (0, 3).
    const float a = angle_of(x, y);
    x = length * std::cos(a);
    y = length * std::sin(a);
}

// Releases the handle through its own destroy call rather than delete. Because unique_ptr runs
// this on every exit, a read or write that throws still releases the file.
struct file_destroyer {
    void operator()(ktfile_class* file) const { file->destroy(1); }
};

// Checks the path, then constructs and opens the file. The unique_ptr owns the handle before open
// runs, so an open that throws does not leak it. The caller passes its own __LINE__, so a missing
// path is reported against the calling method.
std::unique_ptr<ktfile_class, file_destroyer> open_on(const file_path_class* path, int32_t mode, int32_t line)
{
    require_object(path, here, line);
    std::unique_ptr<ktfile_class, file_destroyer> file(new ktfile_class(path->c_str()));
    file->open(mode);
    return file;
}

}  // namespace

// Keeps the figure pointer without taking ownership. Nothing here deletes the figure, so it must
// outlive this interface.
correction_interface::correction_interface(figure_class* figure) : figure_(figure) {}

// Runs the destructor in place and frees the storage only when bit 0 of flags is set; with that
// bit clear, the memory stays with the caller. The returned pointer refers to a destroyed object
// and must not be used as one.
correction_interface* correction_interface::destroy(int32_t flags)
{
    this->~correction_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

// Two interfaces count as the same when they wrap the same figure. The reference form of
// dynamic_cast throws std::bad_cast when other is not a correction_interface, rather than yielding
// null.
bool correction_interface::is_same_object(zolve_interface* other, void*)
{
    require_object(other, here, __LINE__);
    return figure_ == dynamic_cast<correction_interface&>(*other).figure_;
}

// Shared body of every reserved entry point. It always throws error 940, and since __LINE__ is
// taken here, every reserved slot reports the same location.
void correction_interface::reserved_position()
{
    throw zolve_error(940, here, __LINE__);
}

// Every change tells the correction window and marks the figure modified.
void correction_interface::changed()
{
    // The field has already been written by the time this notice goes out, and the modified state
    // is updated only after it.
    notify_correction_changed(figure_);
    figure_->set_modified(false);
}

// ---- Files

void correction_interface::save_to_file(const file_path_class* path, void*)
{
    // Opens for writing, writes the whole correction and flushes while the handle is still alive.
    // The deleter releases the handle when file leaves scope.
    auto file = open_on(path, 2, __LINE__);
    write_correction_file(*figure_, *file, 0);
    file->flush();
}

void correction_interface::load_from_file(const file_path_class* path, void*)
{
    // Opens for reading, with the same path check that saving uses.
    auto file = open_on(path, 1, __LINE__);
    // The reader commits only a whole record: a file that breaks off leaves
    // the values as they were.
    if (!read_correction_file(*figure_, *file))
        throw zolve_error(417, here, __LINE__);
    // Reached only after a complete read, so a notice goes out only for values that were actually
    // loaded.
    changed();
}

// ---- Values

void correction_interface::set_gain(float value, void*)
{
    // Setters store the value without any range check. Any float, whether negative, huge or NaN,
    // reaches the figure before changed() reports it.
    figure_->correction.gain = value;
    changed();
}

// Getters read the figure directly, so they see values set by a file load or by another interface
// on the same figure.
float correction_interface::get_gain(void*)
{
    return figure_->correction.gain;
}

void correction_interface::set_gamma(float value, void*)
{
    figure_->correction.gamma = value;
    changed();
}

float correction_interface::get_gamma(void*)
{
    return figure_->correction.gamma;
}

void correction_interface::set_contrast(float value, void*)
{
    figure_->correction.contrast = value;
    changed();
}

float correction_interface::get_contrast(void*)
{
    return figure_->correction.contrast;
}

void correction_interface::set_highlight_color_angle(float value, void*)
{
    // The angle is applied in place to the stored x and y pair and keeps its length. A zero-length
    // pair stays at the origin.
    color_correction& c = figure_->correction;
    set_angle(c.highlight_color_shift_x, c.highlight_color_shift_y, value);
    changed();
}

float correction_interface::get_highlight_color_angle(void*)
{
    const color_correction& c = figure_->correction;
    // The angle is derived afresh from x and y each time, so it comes back in [0, 2 pi) even if a
    // negative value was set. Example: setting -pi/2 on a shift of length 1 stores about (0, -1),
    // which reads back as 3 pi/2.
    return angle_of(c.highlight_color_shift_x, c.highlight_color_shift_y);
}

void correction_interface::set_highlight_color_amount(float value, void*)
{
    color_correction& c = figure_->correction;
    // A negative amount flips the shift through the origin, so reading back gives the positive
    // length and an angle turned by pi. Example: (1, 0) set to -2 becomes (-2, 0), which reads as
    // amount 2 and angle pi.
    set_length(c.highlight_color_shift_x, c.highlight_color_shift_y, value);
    changed();
}

float correction_interface::get_highlight_color_amount(void*)
{
    const color_correction& c = figure_->correction;
    return length_of(c.highlight_color_shift_x, c.highlight_color_shift_y);
}

void correction_interface::set_mid_color_angle(float value, void*)
{
    color_correction& c = figure_->correction;
    // Same polar handling as the highlight shift, applied to the mid pair.
    set_angle(c.mid_color_shift_x, c.mid_color_shift_y, value);
    changed();
}

float correction_interface::get_mid_color_angle(void*)
{
    const color_correction& c = figure_->correction;
    return angle_of(c.mid_color_shift_x, c.mid_color_shift_y);
}

void correction_interface::set_mid_color_amount(float value, void*)
{
    color_correction& c = figure_->correction;
    // Setting the mid amount to 0 loses its angle. A later amount then points along angle 0 unless
    // the angle is set again afterwards.
    set_length(c.mid_color_shift_x, c.mid_color_shift_y, value);
    changed();
}

float correction_interface::get_mid_color_amount(void*)
{
    const color_correction& c = figure_->correction;
    return length_of(c.mid_color_shift_x, c.mid_color_shift_y);
}

void correction_interface::set_shadow_color_angle(float value, void*)
{
    color_correction& c = figure_->correction;
    // The three shift pairs share helpers but no state, so changing the shadow pair leaves the
    // highlight and mid pairs as they were.
    set_angle(c.shadow_color_shift_x, c.shadow_color_shift_y, value);
    changed();
}

float correction_interface::get_shadow_color_angle(void*)
{
    const color_correction& c = figure_->correction;
    return angle_of(c.shadow_color_shift_x, c.shadow_color_shift_y);
}

void correction_interface::set_shadow_color_amount(float value, void*)
{
    color_correction& c = figure_->correction;
    // Same amount handling as the other pairs; a negative value flips the shadow shift through the
    // origin.
    set_length(c.shadow_color_shift_x, c.shadow_color_shift_y, value);
    changed();
}

float correction_interface::get_shadow_color_amount(void*)
{
    const color_correction& c = figure_->correction;
    return length_of(c.shadow_color_shift_x, c.shadow_color_shift_y);
}

void correction_interface::set_color_shift(float value, void*)
{
    // Unlike the three shift pairs, color_shift is a single stored value and is passed through
    // unchanged.
    figure_->correction.color_shift = value;
    changed();
}

float correction_interface::get_color_shift(void*)
{
    return figure_->correction.color_shift;
}

void correction_interface::set_bias(float value, void*)
{
    // Bias is stored as given, with no clamping, like the other plain values.
    figure_->correction.bias = value;
    changed();
}

float correction_interface::get_bias(void*)
{
    return figure_->correction.bias;
}

// ---- Reserved positions

void correction_interface::reserved_229(void*)
{
    // Each reserved entry point ignores its pointer argument and throws through reserved_position,
    // so a call to an unassigned slot fails with an error instead of silently doing nothing.
    reserved_position();
}

void correction_interface::reserved_230(void*)
{
    reserved_position();
}

void correction_interface::reserved_231(void*)
{
    reserved_position();
}

void correction_interface::reserved_232(void*)
{
    reserved_position();
}

void correction_interface::reserved_233(void*)
{
    reserved_position();
}

void correction_interface::reserved_234(void*)
{
    reserved_position();
}

void correction_interface::reserved_235(void*)
{
    reserved_position();
}

void correction_interface::reserved_236(void*)
{
    reserved_position();
}

void correction_interface::reserved_237(void*)
{
    reserved_position();
}

void correction_interface::reserved_238(void*)
{
    reserved_position();
}

void correction_interface::reserved_239(void*)
{
    reserved_position();
}

void correction_interface::reserved_240(void*)
{
    reserved_position();
}

void correction_interface::reserved_241(void*)
{
    reserved_position();
}

void correction_interface::reserved_242(void*)
{
    reserved_position();
}

void correction_interface::reserved_243(void*)
{
    reserved_position();
}

void correction_interface::reserved_244(void*)
{
    reserved_position();
}

void correction_interface::reserved_245(void*)
{
    reserved_position();
}

void correction_interface::reserved_246(void*)
{
    reserved_position();
}

void correction_interface::reserved_247(void*)
{
    reserved_position();
}

void correction_interface::reserved_248(void*)
{
    reserved_position();
}

void correction_interface::reserved_249(void*)
{
    reserved_position();
}

void correction_interface::reserved_250(void*)
{
    reserved_position();
}

void correction_interface::reserved_251(void*)
{
    reserved_position();
}

void correction_interface::reserved_252(void*)
{
    reserved_position();
}

void correction_interface::reserved_253(void*)
{
    reserved_position();
}

void correction_interface::reserved_254(void*)
{
    reserved_position();
}

void correction_interface::reserved_255(void*)
{
    reserved_position();
}

void correction_interface::reserved_256(void*)
{
    reserved_position();
}

void correction_interface::reserved_257(void*)
{
    reserved_position();
}

void correction_interface::reserved_258(void*)
{
    reserved_position();
}

void correction_interface::reserved_259(void*)
{
    reserved_position();
}

void correction_interface::reserved_260(void*)
{
    reserved_position();
}

void correction_interface::reserved_261(void*)
{
    reserved_position();
}

void correction_interface::reserved_262(void*)
{
    reserved_position();
}

void correction_interface::reserved_263(void*)
{
    reserved_position();
}

void correction_interface::reserved_264(void*)
{
    reserved_position();
}

void correction_interface::reserved_265(void*)
{
    reserved_position();
}

void correction_interface::reserved_266(void*)
{
    reserved_position();
}

void correction_interface::reserved_267(void*)
{
    reserved_position();
}

void correction_interface::reserved_268(void*)
{
    reserved_position();
}

void correction_interface::reserved_269(void*)
{
    reserved_position();
}

void correction_interface::reserved_270(void*)
{
    reserved_position();
}

void correction_interface::reserved_271(void*)
{
    reserved_position();
}

void correction_interface::reserved_272(void*)
{
    reserved_position();
}

void correction_interface::reserved_273(void*)
{
    reserved_position();
}

void correction_interface::reserved_274(void*)
{
    reserved_position();
}

void correction_interface::reserved_275(void*)
{
    reserved_position();
}

void correction_interface::reserved_276(void*)
{
    reserved_position();
}

void correction_interface::reserved_277(void*)
{
    reserved_position();
}

void correction_interface::reserved_278(void*)
{
    reserved_position();
}

void correction_interface::reserved_279(void*)
{
    reserved_position();
}

void correction_interface::reserved_280(void*)
{
    reserved_position();
}

void correction_interface::reserved_281(void*)
{
    reserved_position();
}

void correction_interface::reserved_282(void*)
{
    reserved_position();
}

void correction_interface::reserved_283(void*)
{
    reserved_position();
}

void correction_interface::reserved_284(void*)
{
    reserved_position();
}

void correction_interface::reserved_285(void*)
{
    reserved_position();
}

void correction_interface::reserved_286(void*)
{
    reserved_position();
}

void correction_interface::reserved_287(void*)
{
    reserved_position();
}

void correction_interface::reserved_288(void*)
{
    reserved_position();
}

void correction_interface::reserved_289(void*)
{
    reserved_position();
}

void correction_interface::reserved_290(void*)
{
    reserved_position();
}

void correction_interface::reserved_291(void*)
{
    reserved_position();
}

void correction_interface::reserved_292(void*)
{
    reserved_position();
}

void correction_interface::reserved_293(void*)
{
    reserved_position();
}

void correction_interface::reserved_294(void*)
{
    reserved_position();
}

void correction_interface::reserved_295(void*)
{
    reserved_position();
}

void correction_interface::reserved_296(void*)
{
    reserved_position();
}

void correction_interface::reserved_297(void*)
{
    reserved_position();
}

void correction_interface::reserved_298(void*)
{
    reserved_position();
}

void correction_interface::reserved_299(void*)
{
    reserved_position();
}

void correction_interface::reserved_300(void*)
{
    reserved_position();
}

void correction_interface::reserved_301(void*)
{
    reserved_position();
}

void correction_interface::reserved_302(void*)
{
    reserved_position();
}

void correction_interface::reserved_303(void*)
{
    reserved_position();
}

void correction_interface::reserved_304(void*)
{
    reserved_position();
}

void correction_interface::reserved_305(void*)
{
    reserved_position();
}

void correction_interface::reserved_306(void*)
{
    reserved_position();
}

void correction_interface::reserved_307(void*)
{
    reserved_position();
}

void correction_interface::reserved_308(void*)
{
    reserved_position();
}

void correction_interface::reserved_309(void*)
{
    reserved_position();
}

void correction_interface::reserved_310(void*)
{
    // Giving a slot a real meaning means replacing only that slot's body; the remaining slots keep
    // throwing.
    reserved_position();
}

void correction_interface::reserved_311(void*)
{
    reserved_position();
}

void correction_interface::reserved_312(void*)
{
    reserved_position();
}

void correction_interface::reserved_313(void*)
{
    reserved_position();
}

void correction_interface::reserved_314(void*)
{
    reserved_position();
}

void correction_interface::reserved_315(void*)
{
    reserved_position();
}

void correction_interface::reserved_316(void*)
{
    reserved_position();
}

void correction_interface::reserved_317(void*)
{
    reserved_position();
}

void correction_interface::reserved_318(void*)
{
    reserved_position();
}

void correction_interface::reserved_319(void*)
{
    reserved_position();
}

void correction_interface::reserved_320(void*)
{
    reserved_position();
}

void correction_interface::reserved_321(void*)
{
    reserved_position();
}

void correction_interface::reserved_322(void*)
{
    reserved_position();
}

void correction_interface::reserved_323(void*)
{
    reserved_position();
}

void correction_interface::reserved_324(void*)
{
    reserved_position();
}

void correction_interface::reserved_325(void*)
{
    reserved_position();
}

void correction_interface::reserved_326(void*)
{
    reserved_position();
}

void correction_interface::reserved_327(void*)
{
    reserved_position();
}

void correction_interface::reserved_328(void*)
{
    reserved_position();
}

void correction_interface::reserved_329(void*)
{
    reserved_position();
}

void correction_interface::reserved_330(void*)
{
    reserved_position();
}

void correction_interface::reserved_331(void*)
{
    reserved_position();
}

void correction_interface::reserved_332(void*)
{
    reserved_position();
}

void correction_interface::reserved_333(void*)
{
    reserved_position();
}

void correction_interface::reserved_334(void*)
{
    reserved_position();
}

void correction_interface::reserved_335(void*)
{
    reserved_position();
}

void correction_interface::reserved_336(void*)
{
    reserved_position();
}

void correction_interface::reserved_337(void*)
{
    reserved_position();
}

void correction_interface::reserved_338(void*)
{
    reserved_position();
}

void correction_interface::reserved_339(void*)
{
    reserved_position();
}

void correction_interface::reserved_340(void*)
{
    reserved_position();
}

void correction_interface::reserved_341(void*)
{
    reserved_position();
}

void correction_interface::reserved_342(void*)
{
    reserved_position();
}

void correction_interface::reserved_343(void*)
{
    reserved_position();
}

void correction_interface::reserved_344(void*)
{
    reserved_position();
}

void correction_interface::reserved_345(void*)
{
    reserved_position();
}

void correction_interface::reserved_346(void*)
{
    reserved_position();
}

void correction_interface::reserved_347(void*)
{
    reserved_position();
}

void correction_interface::reserved_348(void*)
{
    reserved_position();
}

void correction_interface::reserved_349(void*)
{
    reserved_position();
}

void correction_interface::reserved_350(void*)
{
    reserved_position();
}

void correction_interface::reserved_351(void*)
{
    reserved_position();
}

void correction_interface::reserved_352(void*)
{
    reserved_position();
}

void correction_interface::reserved_353(void*)
{
    reserved_position();
}

void correction_interface::reserved_354(void*)
{
    reserved_position();
}

void correction_interface::reserved_355(void*)
{
    reserved_position();
}

void correction_interface::reserved_356(void*)
{
    reserved_position();
}

void correction_interface::reserved_357(void*)
{
    reserved_position();
}

void correction_interface::reserved_358(void*)
{
    reserved_position();
}

void correction_interface::reserved_359(void*)
{
    reserved_position();
}

void correction_interface::reserved_360(void*)
{
    reserved_position();
}

void correction_interface::reserved_361(void*)
{
    reserved_position();
}

void correction_interface::reserved_362(void*)
{
    reserved_position();
}

void correction_interface::reserved_363(void*)
{
    reserved_position();
}

void correction_interface::reserved_364(void*)
{
    reserved_position();
}

void correction_interface::reserved_365(void*)
{
    reserved_position();
}

void correction_interface::reserved_366(void*)
{
    reserved_position();
}

void correction_interface::reserved_367(void*)
{
    reserved_position();
}

void correction_interface::reserved_368(void*)
{
    reserved_position();
}

void correction_interface::reserved_369(void*)
{
    reserved_position();
}

void correction_interface::reserved_370(void*)
{
    reserved_position();
}

void correction_interface::reserved_371(void*)
{
    reserved_position();
}

void correction_interface::reserved_372(void*)
{
    reserved_position();
}

void correction_interface::reserved_373(void*)
{
    reserved_position();
}

void correction_interface::reserved_374(void*)
{
    reserved_position();
}

void correction_interface::reserved_375(void*)
{
    reserved_position();
}

void correction_interface::reserved_376(void*)
{
    reserved_position();
}

void correction_interface::reserved_377(void*)
{
    reserved_position();
}

void correction_interface::reserved_378(void*)
{
    reserved_position();
}

void correction_interface::reserved_379(void*)
{
    reserved_position();
}

void correction_interface::reserved_380(void*)
{
    reserved_position();
}

void correction_interface::reserved_381(void*)
{
    reserved_position();
}

void correction_interface::reserved_382(void*)
{
    reserved_position();
}

void correction_interface::reserved_383(void*)
{
    reserved_position();
}

void correction_interface::reserved_384(void*)
{
    reserved_position();
}

void correction_interface::reserved_385(void*)
{
    reserved_position();
}

void correction_interface::reserved_386(void*)
{
    reserved_position();
}

void correction_interface::reserved_387(void*)
{
    reserved_position();
}

void correction_interface::reserved_388(void*)
{
    reserved_position();
}

void correction_interface::reserved_389(void*)
{
    reserved_position();
}

void correction_interface::reserved_390(void*)
{
    reserved_position();
}

void correction_interface::reserved_391(void*)
{
    reserved_position();
}

void correction_interface::reserved_392(void*)
{
    reserved_position();
}

void correction_interface::reserved_393(void*)
{
    reserved_position();
}

void correction_interface::reserved_394(void*)
{
    reserved_position();
}

void correction_interface::reserved_395(void*)
{
    reserved_position();
}

void correction_interface::reserved_396(void*)
{
    reserved_position();
}

void correction_interface::reserved_397(void*)
{
    reserved_position();
}

void correction_interface::reserved_398(void*)
{
    reserved_position();
}

void correction_interface::reserved_399(void*)
{
    reserved_position();
}

void correction_interface::reserved_400(void*)
{
    reserved_position();
}

void correction_interface::reserved_401(void*)
{
    reserved_position();
}

void correction_interface::reserved_402(void*)
{
    reserved_position();
}

void correction_interface::reserved_403(void*)
{
    reserved_position();
}

void correction_interface::reserved_404(void*)
{
    // The last reserved slot; like every one before it, it returns only by throwing.
    reserved_position();
}
