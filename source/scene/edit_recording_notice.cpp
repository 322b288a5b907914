/*
 * One file-local pointer holds the installed recorder. record_command forwards to it and does
 * nothing while it is null. Installing again replaces the earlier recorder.
 */
#include "scene/edit_recording_notice.h"

namespace {
edit_recording_notice* installed_recorder = nullptr;
}  // namespace

void install_edit_recording(edit_recording_notice* recorder)
{
    installed_recorder = recorder;
}

edit_recording_notice* edit_recording()
{
    return installed_recorder;
}

void record_command(const char* operation, const shape_class* shape, const vec3* point, double value)
{
    if (installed_recorder)
        installed_recorder->command_recorded(operation, shape, point, value);
}
