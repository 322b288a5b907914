#pragma once
// The image window's toolbar strip: the busy light, Render, Stop, Resume,
// Save..., Copy and Merge..., the image size and the elapsed time. Each
// control re-reads the active figure in the refresh pass.

#include <cstdint>

#include "platform/push_button_class.h"
#include "platform/static_text_class.h"
#include "platform/window_class.h"

class figure_class;
class flasher_class;
class image_window_class;

class image_toolbar_window_class : public window_class {
public:
    static constexpr int32_t width = 1600;
    static constexpr int32_t height = 29;
    // Where the texts' row starts.
    static constexpr int32_t text_row_top = 15;

    explicit image_toolbar_window_class(image_window_class* owner);
    // The width that shows every button whole.
    int32_t buttons_right() const;

    image_window_class* image_window;
    flasher_class* busy_light = nullptr;
    // By action code.
    class image_toolbar_pushbutton_class* buttons[6] = {};
    class image_toolbar_static_text_class* size_text = nullptr;
    class elapsed_time_static_text_class* elapsed_text = nullptr;
};

// A toolbar button: its id is its action.
class image_toolbar_pushbutton_class : public push_button_class {
public:
    image_toolbar_pushbutton_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width,
                                   int32_t height, const char* label);

    void clicked(uint32_t modifiers) override;
    // The enabled state from the active figure; true when it changed.
    bool refresh() override;
};

// "Width: %d Height: %d" of the current rendering setting.
class image_toolbar_static_text_class : public static_text_class {
public:
    image_toolbar_static_text_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width,
                                    int32_t height);
    bool refresh() override;
};

// "%d second(s) elapsed" of the figure's rendering time.
class elapsed_time_static_text_class : public static_text_class {
public:
    elapsed_time_static_text_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width,
                                   int32_t height);
    bool refresh() override;
};

// Whether the action's button is enabled for the figure (none: no open figure).
bool image_action_enabled(int32_t action, figure_class* figure);
// The elapsed-time text of a rendering that took the milliseconds.
void elapsed_time_text(int32_t milliseconds, char* text, int32_t size);
