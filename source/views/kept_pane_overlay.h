#pragma once
// An exclusive-or image over some panes (a camera drag's sight lines) that
// the window's paint brings up to date inside its own OpenGL scope: a step
// that changes it and repaints a pane reaches the window in one present.

#include <cstdint>

class kept_pane_overlay {
public:
    // The panes it draws in (bit n, pane n).
    virtual int32_t panes() const = 0;
    // Whether the image drawn last differs from the one to draw now.
    virtual bool changed() const = 0;
    // In the caller's OpenGL scope on the panes' buffer, in exclusive-or:
    // erases the image drawn last in the panes of kept (the others were
    // repainted without it) and draws the image as it is now.
    virtual void update_in_scope(int32_t kept) = 0;

protected:
    ~kept_pane_overlay() = default;
};
