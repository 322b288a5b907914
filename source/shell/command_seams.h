#pragma once
// At start-up the shell becomes the platform's way to the executor and the
// menus' way to the command state.

void install_command_seams();
