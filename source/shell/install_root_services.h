#pragma once
// Installs what the root's host services reach above the interfaces: the
// application's command routing and documents, the tool box's Smooth toggle,
// the tool windows' selections and the message pump.

void install_root_services();
