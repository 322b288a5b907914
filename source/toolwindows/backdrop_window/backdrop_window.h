#pragma once
// The Backdrop window: the active figure's backdrop picture (a 72 x 72
// thumbnail that takes pastes, drops and loads), its width and height, and
// the switch that puts it in use. Made once at start-up; closing it hides it.

#include <cstdint>

#include "platform/bool_button_class.h"
#include "platform/image_box_class.h"
#include "platform/static_text_class.h"
#include "platform/window_class.h"

class backdrop_bool_button_class : public bool_button_class {
public:
    using bool_button_class::bool_button_class;
    ~backdrop_bool_button_class() override = default;
    bool refresh() override;
    void value_changed(uint32_t modifiers) override;
};

class backdrop_static_text_class : public static_text_class {
public:
    using static_text_class::static_text_class;
    ~backdrop_static_text_class() override = default;
    bool refresh() override;
};

class backdrop_image_box_class : public image_box_class {
public:
    using image_box_class::image_box_class;
    bool refresh() override;
    uint8_t take_image(ktoffscreen_class* picture) override;
    void file_loaded(const char* file_name) override;
    void file_saved(const char* file_name) override;
    void pressed(uint32_t modifiers) override;
};

class backdrop_window_class : public window_class {
public:
    backdrop_window_class();
    ~backdrop_window_class() override;
    bool close() override;
    bool mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                    bool double_click) override;
    void build_controls();

    backdrop_bool_button_class* backdrop_button = nullptr;
    backdrop_static_text_class* width_label = nullptr;
    backdrop_static_text_class* height_label = nullptr;
    backdrop_static_text_class* width_text = nullptr;
    backdrop_static_text_class* height_text = nullptr;
    backdrop_image_box_class* picture_box = nullptr;
};

// The one backdrop window, null until create_backdrop_window made it.
inline backdrop_window_class* backdrop_window = nullptr;

// Shortcut entry points.
void focus_backdrop_image_box();
void toggle_backdrop();
