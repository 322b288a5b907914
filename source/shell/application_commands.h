#pragma once
// The application's command entries: every menu and accelerator command that
// reaches the application object goes to the executor with the modifier bits
// of that moment, and every item's update handler to the command state. The
// application object keeps New, Open, Print Setup and Help in its own map and
// offers its other commands here (CPravelApp::OnCmdMsg).

class CCmdTarget;

CCmdTarget& application_commands();
