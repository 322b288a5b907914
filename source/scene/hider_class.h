#pragma once
// A walk that sets the hidden flag of every shape it visits.

#include "scene/traverser_class.h"

class hider_class : public traverser_class {
public:
    using traverser_class::traverser_class;
    int32_t enter() override;
};
