#include "files/preference_files.h"

void read_preferences() {}

void read_late_preferences() {}

void apply_tool_window_preferences() {}

void read_shortcuts() {}

void write_shortcuts() {}

void write_preferences() {}
