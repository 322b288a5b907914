#pragma once
// The default selection tool; also the texture-mapping editor.

#include "tools/click_handler_class.h"

class normal_click_handler_class : public click_handler_class {
public:
    bool mapping_mode = false;

    // Installs itself as the figure's current tool, deleting the previous one.
    explicit normal_click_handler_class(figure_class* owner);

    bool takes_presses() override { return mapping_mode; }
    void set_mapping_mode(bool on) override { mapping_mode = on; }
    bool is_mapping_mode() override { return mapping_mode; }
};

// Installs the selection tool as the default tool of new figures (at start-up).
void install_default_tool();
