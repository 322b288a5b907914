#pragma once
// The modelling window's answers to the model's change notices (at start-up).

void install_change_notifications();
