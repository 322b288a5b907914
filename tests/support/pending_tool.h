#pragma once
// A tool that holds an operation, as the modify tool with selected points:
// the figure asks it and treats presses and commands accordingly.

#include "tools/click_handler_class.h"

class pending_tool : public click_handler_class {
public:
    explicit pending_tool(figure_class* owner) : click_handler_class(owner) { install(); }
    bool has_pending_operation() override { return true; }
};
