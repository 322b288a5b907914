#pragma once
// Finds the program's dialog templates and tells what window each control kind is.

#include "compat/win_types.h"

struct dialog_resource;
struct dialog_resource_control;

// The template of the id; null when the program has none.
const dialog_resource* find_dialog_template(UINT id);
const dialog_resource_control* dialog_template_controls(const dialog_resource& dialog);

// The window class and style bits a control kind is made with (before the template's own bits).
const char* control_kind_class(uint8_t kind);
DWORD control_kind_style(uint8_t kind);
