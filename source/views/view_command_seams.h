#pragma once
// The modelling window's answers to the commands that ask for it, installed at start-up.

void install_view_command_seams();
