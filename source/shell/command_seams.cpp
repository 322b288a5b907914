/*
 * Connects the platform seams to the shell: platform commands go to dispatch_command, and menu
 * item state comes from command_state.
 */
#include "shell/command_seams.h"

#include <cstdint>

#include "platform/ktmenu_class.h"
#include "platform/platform_hooks.h"
#include "shell/command_state.h"
#include "shell/dispatch_command.h"

namespace {

// Narrows the id to 16 bits and passes dispatch_command's result back to the platform.
bool dispatch_from_platform(uint32_t id, uint32_t modifier_bits)
{
    return dispatch_command(static_cast<uint16_t>(id), static_cast<int32_t>(modifier_bits));
}

}  // namespace

void install_command_seams()
{
    command_dispatcher.install(&dispatch_from_platform);
    menu_command_state.install(&command_state);
}
