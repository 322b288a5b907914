#pragma once
// The set-up walk before a frame is rendered: each surface learns which
// shading terms it uses, and each part with a surface-owning child learns
// the texture-space matrix (the inverse of the child's world matrix) by
// which a surface follows its shape.

#include "scene/traverser_class.h"

class setup_ti_class : public traverser_class {
public:
    explicit setup_ti_class(figure_class* figure) : traverser_class(figure) {}

    // Always goes on into the children.
    int32_t enter() override;
    // The current shape, when it has a surface of its own.
    void visit();
};

// Clears the figure's any-back-light flag, gives the default surface its
// mask and walks from the root part. On
// the renderer thread before the workers start: it writes surfaces and parts.
void run_setup_ti(figure_class* figure);
