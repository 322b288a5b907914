#pragma once
// The rows of a plug-in's parameter dialog: one item per property, made by
// its type, with its controls laid out at run time on one value column, and
// the colour swatch the colour rows show.

#include <cstdint>
#include <string>
#include <vector>

#include "compat/win_rect.h"
#include "foundation/vec3.h"

class ktplugin_dialog_class;
class plugin_interface;
class group_begin_item_class;

// Shared by the items while one dialog is built; reset for every build.
struct plugin_dialog_layout {
    int line_height = 0;   // L
    int indent = 0;        // I
    int label_column = 0;  // W
    int depth = 0;         // D
    int max_depth = 0;     // Dmax
    std::vector<group_begin_item_class*> open_groups;
};
extern plugin_dialog_layout dialog_layout;

// An owner-drawn push button holding a colour (red in the low byte); a press
// reaches the dialog as a command of its id.
class colorswatch_class {
public:
    colorswatch_class(HWND parent, const RECT& rect, int id);
    void set_color(uint32_t color);
    uint32_t color() const { return color_; }
    HWND window() const { return window_; }

private:
    HWND window_ = nullptr;
    uint32_t color_ = 0;
};

class base_item_class {
public:
    base_item_class(const char* name, const char* unit, int32_t id, int32_t index);
    virtual ~base_item_class();
    virtual void create_controls(POINT& position, ktplugin_dialog_class& dialog) = 0;
    virtual void apply(plugin_interface& plugin);
    virtual void measure_label(ktplugin_dialog_class& dialog);
    virtual void show_value();
    virtual void revert_to_default();
    virtual void set_right_edge(int right);
    virtual void set_bottom_edge(int bottom);
    virtual void finish_width(int right);

    std::string name;
    std::string unit;
    int label_width = 0;
    int32_t id = 0;
    int32_t index = 0;
    uint8_t has_default = 0;
    HWND label = nullptr;
    HWND main = nullptr;

protected:
    // The label left of the value column, the row's first control.
    void make_label(ktplugin_dialog_class& dialog, int v, int y, int height, const std::string& text);
    // The unit text right of the value controls, when there is one.
    void make_unit(ktplugin_dialog_class& dialog, int right, int y);
    HWND make_edit(ktplugin_dialog_class& dialog, int left, int right, int y);
};

// An item with a value of its own and the plug-in's default for it.
template <typename T>
class valued_item_class : public base_item_class {
public:
    using base_item_class::base_item_class;
    void revert_to_default() override
    {
        if (!has_default)
            return;
        value = default_value;
        show_value();
    }
    T value{}, default_value{};
};

class bool_item_class : public valued_item_class<uint8_t> {
public:
    using valued_item_class::valued_item_class;
    void create_controls(POINT& position, ktplugin_dialog_class& dialog) override;
    void apply(plugin_interface& plugin) override;
    void show_value() override;
    void measure_label(ktplugin_dialog_class&) override { label_width = 0; }
};

class int_item_class : public valued_item_class<int32_t> {
public:
    using valued_item_class::valued_item_class;
    void create_controls(POINT& position, ktplugin_dialog_class& dialog) override;
    void apply(plugin_interface& plugin) override;
    void show_value() override;
};

class float_item_class : public valued_item_class<float> {
public:
    using valued_item_class::valued_item_class;
    void create_controls(POINT& position, ktplugin_dialog_class& dialog) override;
    void apply(plugin_interface& plugin) override;
    void show_value() override;
    std::string shown;  // an edit left as shown gives the value back unrounded
};

class double_item_class : public valued_item_class<double> {
public:
    using valued_item_class::valued_item_class;
    void create_controls(POINT& position, ktplugin_dialog_class& dialog) override;
    void apply(plugin_interface& plugin) override;
    void show_value() override;
    std::string shown;
};

class vec3_item_class : public valued_item_class<vec3> {
public:
    using valued_item_class::valued_item_class;
    void create_controls(POINT& position, ktplugin_dialog_class& dialog) override;
    void apply(plugin_interface& plugin) override;
    void show_value() override;
    HWND y_edit = nullptr, z_edit = nullptr;
    std::string shown[3];
};

class rgb_item_class : public valued_item_class<vec3> {
public:
    using valued_item_class::valued_item_class;
    ~rgb_item_class() override;
    void create_controls(POINT& position, ktplugin_dialog_class& dialog) override;
    void apply(plugin_interface& plugin) override;
    void show_value() override;
    colorswatch_class* swatch = nullptr;
};

class selection_item_class : public valued_item_class<int32_t> {
public:
    // The name is the label and the choices, cut at the separator.
    selection_item_class(const char* name, int32_t id, int32_t index, char separator);
    void create_controls(POINT& position, ktplugin_dialog_class& dialog) override;
    void apply(plugin_interface& plugin) override;
    void measure_label(ktplugin_dialog_class& dialog) override;
    void show_value() override;
    std::vector<std::string> choices;
    // A value no choice names shows the first; left so, it is stored back as it was.
    bool kept_out_of_range = false;
    int32_t out_of_range_value = 0;
};

class string_item_class : public valued_item_class<std::string> {
public:
    string_item_class(const char* name, int32_t id, int32_t index, bool narrow)
        : valued_item_class(name, nullptr, id, index), narrow(narrow)
    {}
    void create_controls(POINT& position, ktplugin_dialog_class& dialog) override;
    void apply(plugin_interface& plugin) override;
    void show_value() override;
    bool narrow = false;
};

class group_begin_item_class : public base_item_class {
public:
    group_begin_item_class(const char* name, int32_t index) : base_item_class(name, nullptr, 0, index) {}
    void create_controls(POINT& position, ktplugin_dialog_class& dialog) override;
    void measure_label(ktplugin_dialog_class&) override { label_width = 0; }
    void set_right_edge(int right) override;
    void set_bottom_edge(int bottom) override;
    void finish_width(int right) override;
    RECT frame{0, 0, 0, 0};
};

class group_end_item_class : public base_item_class {
public:
    explicit group_end_item_class(int32_t index) : base_item_class(nullptr, nullptr, 0, index) {}
    void create_controls(POINT& position, ktplugin_dialog_class& dialog) override;
    void measure_label(ktplugin_dialog_class&) override { label_width = 0; }
    void finish_width(int right) override;
};
