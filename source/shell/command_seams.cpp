#include "shell/command_seams.h"

#include <cstdint>

#include "platform/ktmenu_class.h"
#include "platform/platform_hooks.h"
#include "shell/command_state.h"

// In dispatch_command.cpp; the platform's seam takes the executor's name.
bool dispatch_command_from_platform(uint32_t id, uint32_t modifier_bits);

void install_command_seams()
{
    dispatch_command.install(&dispatch_command_from_platform);
    menu_command_state.install(&command_state);
}
