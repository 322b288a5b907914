#pragma once
// The second one-time start-up step, after the first document exists: the
// plug-ins are registered, the active figure's image window opened, the
// tool windows made in their fixed order (hidden), the control bar made when
// asked for, and the preferences' tool-window places and the shortcuts
// applied. A second call does nothing.

void create_tool_windows(bool with_control_bar);
