#pragma once
// A person working a tracked menu: the pop-ups open one inside another, each
// with a highlighted item, walked by commands, keys or the mouse. The owner
// hears WM_INITMENUPOPUP as each pop-up opens. Subclasses show the levels.

#include <cstddef>
#include <vector>

#include "compat/win_rect.h"

class menu_walk {
public:
    struct level {
        HMENU menu;
        int highlighted = -1;
        HWND window = nullptr;  // where a subclass shows it
    };

    // bar and bar_index: the menu bar the walk started from (Left and Right
    // move along it), or null and -1.
    menu_walk(HWND owner, bool notify, HMENU bar, int bar_index);
    virtual ~menu_walk() = default;
    menu_walk(const menu_walk&) = delete;
    menu_walk& operator=(const menu_walk&) = delete;

    // Opens a pop-up as the deepest level; index_in_holder is its place in the
    // menu that holds it.
    void open(HMENU menu, int index_in_holder);
    // Closes the levels deeper than depth (0 keeps the first).
    void close_after(size_t depth);
    void close_all() { close_after(static_cast<size_t>(-1)); }

    // The command chosen by its id: the pop-ups on the way open; 0 when it is
    // missing or greyed.
    UINT choose_command(UINT command);
    // Keys in turn until one ends the walk: the chosen command, 0 for none.
    UINT press_keys(const std::vector<UINT>& keys);
    // One key; true when the walk ended (chosen: the command, 0 for none).
    bool press(UINT key, UINT& chosen);
    // Highlights an item of a level (closing the levels below it).
    void highlight(size_t depth, int index);
    // Enters the highlighted item of the deepest level: opens a pop-up or
    // chooses an enabled command (true, with chosen set).
    bool enter(UINT& chosen);

    const std::vector<level>& levels() const { return open_; }
    int bar_index() const { return bar_index_; }

protected:
    virtual void opened(level&) {}
    virtual void closing(level&) {}
    virtual void highlight_changed(level&) {}

private:
    UINT find_and_choose(HMENU menu, UINT command);
    bool move(level& at, int step);
    bool switch_bar_item(int step);

    HWND owner_;
    bool notify_;
    HMENU bar_;
    int bar_index_;
    std::vector<level> open_;
};

bool menu_item_selectable(HMENU menu, int index);
bool menu_item_enabled(HMENU menu, int index);
