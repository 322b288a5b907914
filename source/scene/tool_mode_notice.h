#pragma once
// What the model asks and tells a figure's current tool: whether it holds an
// operation in progress, and to leave the texture-mapping mode after an edit.
// The tools implement it; the figure owns its current tool through it, and a
// new figure gets its default tool from the maker the tools install.

#include "foundation/installed_hook_template.h"

class figure_class;

class tool_mode_notice {
public:
    figure_class* figure;  // not owned

    explicit tool_mode_notice(figure_class* owner) : figure(owner) {}
    tool_mode_notice(const tool_mode_notice&) = delete;
    tool_mode_notice& operator=(const tool_mode_notice&) = delete;
    virtual ~tool_mode_notice() = default;

    // The tool's closing work, run before another tool replaces it (never in
    // its destructor: the tool may still be running when it is replaced).
    virtual void finish() {}
    virtual bool has_pending_operation() = 0;
    virtual void set_mapping_mode(bool on) = 0;
    virtual bool is_mapping_mode() = 0;
    // The 3-D cursor's questions: whether Shift's constraint applies while it
    // tracks the pointer, and whether the tool shows control points (the
    // cross is then not drawn).
    virtual bool uses_cursor_hit() { return true; }
    virtual bool shows_control_points() { return false; }
};

// Makes the default tool of a new figure, which installs itself as the
// figure's current tool; the tools install it at start-up.
inline installed_hook_template<void (*)(figure_class* figure)> default_tool_maker;

// Ends the current tool's operation in progress (a pending line, a drag)
// before the figure's tree changes under it; the tools install it.
inline installed_hook_template<void (*)(figure_class* figure)> finish_tool;
