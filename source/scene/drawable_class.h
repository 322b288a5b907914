#pragma once
// What the modelling window draws over the scene in every pane it paints (a
// mapping layer's size outline while its size is being set). A figure holds
// at most one, as its overlay; whoever installs one puts the previous back.

#include <cstdint>

#include "foundation/shared_object_class.h"

class drawable_class : public shared_object_class {
public:
    ~drawable_class() override = default;
    // With the pane flags of the wireframe drawing (the panes to skip).
    virtual void draw(int32_t flags) = 0;
};
