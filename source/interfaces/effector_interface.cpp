/*
 * Gives the effector base its default bodies: notifications do nothing, the three needs_ queries
 * answer false, and the four reserved positions 214 to 217 throw a zolve_error tagged with this
 * file.
 */
#include "interfaces/effector_interface.h"

#include "foundation/errors.h"

namespace {

// Marked noreturn so the reserved bodies need no return path; each caller passes its own __LINE__,
// so the error names which reserved position ran.
[[noreturn]] void reserved_position(int32_t line)
{
    throw zolve_error(940, "effectorinterface", line);
}

}  // namespace

void effector_interface::begin_rendering(unknown_interface*, stream_interface*, void*) {}
void effector_interface::edit_settings(stream_interface*, void*) {}
void effector_interface::process_image(void*) {}
void effector_interface::end_rendering(void*) {}
void effector_interface::begin_frame(void*) {}
bool effector_interface::needs_ray_tracing(void*)
{
    return false;
}
bool effector_interface::needs_depth_buffer(void*)
{
    return false;
}
bool effector_interface::needs_real_colour_buffer(void*)
{
    return false;
}
void effector_interface::frame_complete(void*) {}
void effector_interface::reserved_214(void*)
{
    reserved_position(__LINE__);
}
void effector_interface::reserved_215(void*)
{
    reserved_position(__LINE__);
}
void effector_interface::reserved_216(void*)
{
    reserved_position(__LINE__);
}
void effector_interface::reserved_217(void*)
{
    reserved_position(__LINE__);
}
