#pragma once
// The registered components' entries in the menus, and the run-time ids
// (60000 to 60999) mapped back to them. An entry is found by its id with the
// two low bits cleared; a custom-information entry gets those bits as its
// sub-command.

#include <cstdint>

class ktmenu_class;
class CMenu;
class CWnd;

// Fills and tidies the main window's menu bar, once in a run (normal starts
// only): the entries into File > Import and Export, Special > Custom Info.,
// Tools > Pen and Modify and the Plugins menu (taken away when no plug-in
// command is registered); the Scripts menu and the items this build has no
// use for go. zolve_error 414 ("ktresources") for a missing pop-up or a
// refused item.
void add_plugin_menu_entries();
// The same on the bar of the given window, without the once-guard.
void fill_main_menu(CWnd* main_window);

// The modelling window's pop-up (menu 165) and the browser's (166).
void add_figure_popup_plugin_entries(ktmenu_class* menu);
void add_browser_popup_plugin_entries(ktmenu_class* menu);

// The entries of one list at the end of the menu's first pop-up.
void append_image_box_entries(ktmenu_class* menu);
void append_figure_popup_entries(ktmenu_class* menu);
void append_browser_entries(ktmenu_class* menu);
void append_image_window_entries(ktmenu_class* menu);

// Starts the runner of the entry that holds the id; nothing for an id no
// list holds.
void run_plugin_command(uint16_t id, int32_t modifier_bits);

// The toolkit's menus (push-button menus 1000 and 1006, the image box's
// pop-up) take their plug-in items from here.
void install_plugin_menu_seams();
