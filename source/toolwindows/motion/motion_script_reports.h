#pragma once
// The Motion window's edits reported to the script interface as the
// operations that would repeat them, with the mode word at record only for
// the call: the window has made the change itself.

#include "script/script_interface.h"

template <class Call> void report_motion_edit(Call call)
{
    script_mode_scope recording(script_mode_record);
    call(global_script_interface());
}
