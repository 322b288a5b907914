#pragma once
// The modal "Properties" dialog a plug-in's property list becomes: the frame
// (dialog 247, OK, Cancel, Reset, Default in one row) and the dialog that
// lays out one row per property and writes the values back on OK.

#include <cstdint>
#include <memory>
#include <vector>

#include "compat/dialogs/CDialog.h"
#include "plugins/plugin_dialog_items.h"

class plugin_interface;

constexpr UINT empty_dialog_template = 247;
constexpr int plugin_dialog_reset_button = 1097;
constexpr int plugin_dialog_default_button = 2036;
constexpr int first_swatch_id = 60000;
constexpr int swatch_id_end = 61000;

// Routes the four buttons and the swatches to its operations; the build runs
// when the dialog opens.
class empty_dialog_class : public CDialog {
public:
    empty_dialog_class() : CDialog(empty_dialog_template) {}

protected:
    virtual void build() {}
    virtual void apply() {}
    virtual void reset() {}
    virtual void revert_to_defaults() {}
    virtual void swatch_pressed(int index) { (void)index; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;
};

class ktplugin_dialog_class : public empty_dialog_class {
public:
    ktplugin_dialog_class(plugin_interface& plugin, char separator);
    ~ktplugin_dialog_class() override;

    // What the items use while they are made.
    int text_width(const std::string& text) const;
    HWND make_control(const char* window_class, const char* text, DWORD style, const RECT& rect, int id);
    void include_in_extent(int x, int y);
    int next_swatch() { return next_swatch_id++; }

    int next_swatch_id = first_swatch_id;
    std::vector<colorswatch_class*> swatches;  // by swatch id - 60000
    uint8_t built = 0;
    int32_t build_number = 0;
    plugin_interface* plugin;
    std::vector<std::unique_ptr<base_item_class>> items;
    RECT extent{0, 0, 0, 0};
    char separator;
    // The dialog base units (the platform's) while it is built.
    int bx = 0, by = 0;

protected:
    void build() override;
    void apply() override;
    void reset() override;
    void revert_to_defaults() override;
    void swatch_pressed(int index) override;

private:
    void read_items(bool defaults);
    void focus_first_item();
    void lay_out(bool reset_button, bool default_button);
};

// The control a property shows its value in (the first edit of a vector):
// for tests driving a dialog that is open. Null when there is none.
HWND plugin_dialog_value_control(HWND dialog, int32_t property_index, int part = 0);
