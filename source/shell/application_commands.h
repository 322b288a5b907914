#pragma once
// The application's command entries: every menu and accelerator command that
// reaches the application object goes to the executor with the modifier bits
// of that moment, and every item's update handler to the command state. The
// application object offers its commands here before its own map
// (CPravelApp::OnCmdMsg).

class CCmdTarget;

CCmdTarget& application_commands();
