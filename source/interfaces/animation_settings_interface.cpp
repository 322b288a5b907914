/*
 * Implements the animation-settings interface as thin accessors over one figure's
 * animation_settings record. Each getter reads one field of that record, and each setter writes
 * one field and then calls changed, so the notice always follows the stored value. Flags are
 * stored as 1 or 0. Reads of object_movie, drop_frame and auto_scaling treat any non-zero value as
 * set, while is_time_code accepts only 1. The step is one float field reached two ways: as whole
 * frames through get_step_frames and set_step_frames, and with its fraction through get_step and
 * set_step. Every reserved slot funnels into reserved_position, which throws.
 */
#include "interfaces/animation_settings_interface.h"

#include <new>
#include <typeinfo>

#include "foundation/errors.h"
#include "interfaces/interface_checks.h"
#include "platform/time_code.h"
#include "scene/animation_settings_record.h"
#include "scene/change_notice.h"
#include "scene/figure_class.h"

namespace {

// Source name passed with each error raised here, by require_object and by reserved_position.
constexpr const char* here = "source/animationsettingsinterface";

}  // namespace

// Keeps only the pointer, so every later call reads the figure's current settings rather than a
// snapshot.
animation_settings_interface::animation_settings_interface(figure_class* figure) : figure_(figure) {}

// Runs the destructor in place, then frees the storage only when bit 1 of flags is set, which lets
// a caller end an object whose memory it manages itself. The returned pointer is the same address,
// now pointing at a destroyed object.
animation_settings_interface* animation_settings_interface::destroy(int32_t flags)
{
    this->~animation_settings_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

// Equality is by figure pointer, so two interfaces made over the same figure compare equal. The
// reference form of dynamic_cast throws std::bad_cast when other is not of this class, rather than
// giving null.
bool animation_settings_interface::is_same_object(zolve_interface* other, void*)
{
    require_object(other, here, __LINE__);
    return figure_ == dynamic_cast<animation_settings_interface&>(*other).figure_;
}

// Shared body of all 75 reserved slots, so their error number and source name stay in one place.
void animation_settings_interface::reserved_position()
{
    throw zolve_error(940, here, __LINE__);
}

// A change only flags the motion window (when the figure is the active one).
void animation_settings_interface::changed()
{
    // Called after the field is written, so anything that reads the settings in response sees the
    // new value.
    notify_animation_settings_changed(figure_);
}

bool animation_settings_interface::is_time_code(void*)
{
    // Only the value 1 counts as time code; any other stored value, not only 0, reads as false.
    return figure_->animation_settings.sequence == 1;
}

void animation_settings_interface::set_time_code(bool on, void*)
{
    // Writes only 1 or 0, so after set_time_code(true) is_time_code reads true.
    figure_->animation_settings.sequence = on ? 1 : 0;
    changed();
}

int32_t animation_settings_interface::get_step_frames(void*)
{
    // Truncates toward zero: a step of 2.75 frames set through set_step reads back here as 2.
    return static_cast<int32_t>(figure_->animation_settings.step_frames);
}

void animation_settings_interface::set_step_frames(int32_t value, void*)
{
    // Whole-frame write into the float field; it discards any fraction set earlier through
    // set_step.
    figure_->animation_settings.step_frames = static_cast<float>(value);
    changed();
}

float animation_settings_interface::get_step(void*)
{
    // Same field as get_step_frames, without truncation.
    return figure_->animation_settings.step_frames;
}

void animation_settings_interface::set_step(float value, void*)
{
    figure_->animation_settings.step_frames = value;
    changed();
}

void animation_settings_interface::format_time_code(char* buffer, float frame, bool with_hundredths, void*)
{
    require_object(buffer, here, __LINE__);
    // The global format_time_code is called with :: because the member of the same name would
    // otherwise hide it. The output depends on the figure's frame_rate and drop_frame, so
    // set_frame_rate or set_drop_frame changes later results for the same frame.
    const animation_settings_record& settings = figure_->animation_settings;
    ::format_time_code(buffer, frame, settings.frame_rate, settings.drop_frame != 0, with_hundredths);
}

int32_t animation_settings_interface::get_leading_frames(void*)
{
    return figure_->animation_settings.leading_frames;
}

void animation_settings_interface::set_leading_frames(int32_t value, void*)
{
    // Values are stored as given; nothing here limits leading, trailing, start or end frames, or
    // relates them to each other.
    figure_->animation_settings.leading_frames = value;
    changed();
}

int32_t animation_settings_interface::get_trailing_frames(void*)
{
    return figure_->animation_settings.trailing_frames;
}

void animation_settings_interface::set_trailing_frames(int32_t value, void*)
{
    figure_->animation_settings.trailing_frames = value;
    changed();
}

int32_t animation_settings_interface::get_start_frame(void*)
{
    return figure_->animation_settings.start_frame;
}

void animation_settings_interface::set_start_frame(int32_t value, void*)
{
    // start_frame may be set past end_frame; the two setters are independent and each sends its
    // own change notice.
    figure_->animation_settings.start_frame = value;
    changed();
}

int32_t animation_settings_interface::get_end_frame(void*)
{
    return figure_->animation_settings.end_frame;
}

void animation_settings_interface::set_end_frame(int32_t value, void*)
{
    figure_->animation_settings.end_frame = value;
    changed();
}

int32_t animation_settings_interface::get_frame_rate(void*)
{
    return figure_->animation_settings.frame_rate;
}

void animation_settings_interface::set_frame_rate(int32_t value, void*)
{
    // The new rate reaches the next format_time_code call, since that call reads the rate each
    // time.
    figure_->animation_settings.frame_rate = value;
    changed();
}

bool animation_settings_interface::get_object_movie(void*)
{
    // Any non-zero stored value reads as true; set_object_movie stores only 1 or 0.
    return figure_->animation_settings.object_movie != 0;
}

void animation_settings_interface::set_object_movie(bool on, void*)
{
    figure_->animation_settings.object_movie = on ? 1 : 0;
    changed();
}

int32_t animation_settings_interface::get_rows(void*)
{
    // rows is kept unsigned: set_rows(-1) stores 4294967295, which this cast returns as -1 on
    // two's-complement targets.
    return static_cast<int32_t>(figure_->animation_settings.rows);
}

void animation_settings_interface::set_rows(int32_t value, void*)
{
    figure_->animation_settings.rows = static_cast<uint32_t>(value);
    changed();
}

bool animation_settings_interface::get_drop_frame(void*)
{
    return figure_->animation_settings.drop_frame != 0;
}

void animation_settings_interface::set_drop_frame(bool on, void*)
{
    figure_->animation_settings.drop_frame = on ? 1 : 0;
    // drop_frame also changes format_time_code output from the next call on.
    changed();
}

bool animation_settings_interface::get_auto_scaling(void*)
{
    return figure_->animation_settings.auto_scaling != 0;
}

void animation_settings_interface::set_auto_scaling(bool on, void*)
{
    figure_->animation_settings.auto_scaling = on ? 1 : 0;
    changed();
}

// ---- Reserved positions

void animation_settings_interface::reserved_230(void*)
{
    // These slots fill their positions in the binary layout; none does anything but throw,
    // whatever the argument.
    reserved_position();
}

void animation_settings_interface::reserved_231(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_232(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_233(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_234(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_235(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_236(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_237(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_238(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_239(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_240(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_241(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_242(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_243(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_244(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_245(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_246(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_247(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_248(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_249(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_250(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_251(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_252(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_253(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_254(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_255(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_256(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_257(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_258(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_259(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_260(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_261(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_262(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_263(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_264(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_265(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_266(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_267(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_268(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_269(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_270(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_271(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_272(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_273(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_274(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_275(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_276(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_277(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_278(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_279(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_280(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_281(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_282(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_283(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_284(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_285(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_286(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_287(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_288(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_289(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_290(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_291(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_292(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_293(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_294(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_295(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_296(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_297(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_298(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_299(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_300(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_301(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_302(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_303(void*)
{
    reserved_position();
}

void animation_settings_interface::reserved_304(void*)
{
    // The argument is ignored here, as in every reserved slot.
    reserved_position();
}
