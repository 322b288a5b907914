#pragma once
// The start-up picture with the product's texts: for a few seconds after the
// modelling window first paints, or from Help > About until it is closed.

#include <cstdint>
#include <memory>

#include "platform/ktwindow_class.h"

class ktoffscreen_class;

class splash_window_class : public ktwindow_class {
public:
    // Display time in milliseconds; 0 or less: it never closes by itself.
    // Made shown and drawn, centred on the screen.
    explicit splash_window_class(int32_t display_time);
    ~splash_window_class() override;

    void draw(ktgraphic_context_class* context, const rectangle& clip) override;
    // Deletes itself once the display time has passed.
    void idle() override;

    uint32_t appeared = 0;
    int32_t display_time;
    std::unique_ptr<ktoffscreen_class> picture;
};

// The one that shows, or none.
extern splash_window_class* current_splash_window;
// Help > About: a new splash in place of one that shows, kept until dismissed.
void show_splash_until_closed();
void delete_splash_window();
