// The script dialog: one dialog_interface held between calls, through which a
// script builds a list of items, gives initial values, asks the user and
// reads the answers. None of these look at the mode word.

#include "files/dialog_value_records.h"
#include "foundation/errors.h"
#include "foundation/vec3.h"
#include "interfaces/dialog_interface.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/zolve_interface.h"
#include "script/script_interface.h"
#include "script/script_interface_execution.h"

namespace {

// File tag handed to zolve_error together with a line number, so each 414 raised here names this
// source and the line of the call that failed.
constexpr const char* here = "source/scriptinterface";

// Owns one reference; a dialog still held at exit is released then.
interface_pointer_template<dialog_interface>& script_dialog_holder()
{
    // A function-local static, so one holder is shared by every script_interface call in the
    // program; new_dialog_interface fills it and release_dialog empties it.
    static interface_pointer_template<dialog_interface> holder;
    return holder;
}

// Every dialog operation passes its own __LINE__, so a 414 names the call that found no dialog.
// Any call made before new_dialog_interface, or after release_dialog, throws rather than touching
// a null pointer.
dialog_interface& script_dialog(int32_t line)
{
    dialog_interface* dialog = script_dialog_holder().get();
    if (dialog == nullptr)
        throw zolve_error(414, here, line);
    return *dialog;
}

// All append_* methods share this call and differ only in the property type constant; -1 and
// nullptr are the same for every type, and the result is append_property's answer unchanged.
int32_t append(int32_t type, const char* label, int32_t line)
{
    return script_dialog(line).append_property(type, label, -1, nullptr);
}

}  // namespace

void script_interface::new_dialog_interface(void* dialog_id, void*)
{
    // The dialog comes from the root host interface, keyed by dialog_id, and assign puts it into
    // the shared holder in place of any dialog held before.
    script_dialog_holder().assign(script_root().new_dialog_interface(dialog_id));
}

int32_t script_interface::append_bool_property(const char* label, void*)
{
    return append(property_bool, label, __LINE__);
}

int32_t script_interface::append_int_property(const char* label, void*)
{
    return append(property_int, label, __LINE__);
}

int32_t script_interface::append_float_property(const char* label, void*)
{
    return append(property_float, label, __LINE__);
}

int32_t script_interface::append_double_property(const char* label, void*)
{
    return append(property_double, label, __LINE__);
}

int32_t script_interface::append_vec3_property(const char* label, void*)
{
    return append(property_vec3, label, __LINE__);
}

int32_t script_interface::append_rgb_property(const char* label, void*)
{
    return append(property_rgb, label, __LINE__);
}

// The label is the caption and the choices, split at the separator.
int32_t script_interface::append_selection_property(const char* label, void*)
{
    return append(property_selection, label, __LINE__);
}

int32_t script_interface::append_string_property(const char* label, void*)
{
    return append(property_string, label, __LINE__);
}

void script_interface::show_reset_button(void*)
{
    script_dialog(__LINE__).show_reset_button();
}

bool script_interface::get_bool_property_value(int32_t index, void*)
{
    // Starts at 0 so that, if the dialog's getter leaves the value unwritten, the result is a
    // defined false.
    uint8_t value = 0;
    script_dialog(__LINE__).get_bool_property_value(index, value);
    // The dialog stores the flag as a byte: any nonzero byte reads as true, and the setter below
    // writes only 1 or 0.
    return value != 0;
}

void script_interface::set_bool_property_value(int32_t index, bool value, void*)
{
    script_dialog(__LINE__).set_bool_property_value(index, value ? 1 : 0);
}

int32_t script_interface::get_int_property_value(int32_t index, void*)
{
    // Each getter seeds its out value (0, 0.0, a value-initialized vec3 or null) before asking, so
    // an unwritten answer still returns a defined value.
    int32_t value = 0;
    script_dialog(__LINE__).get_int_property_value(index, value);
    return value;
}

void script_interface::set_int_property_value(int32_t index, int32_t value, void*)
{
    script_dialog(__LINE__).set_int_property_value(index, value);
}

float script_interface::get_float_property_value(int32_t index, void*)
{
    float value = 0.0f;
    script_dialog(__LINE__).get_float_property_value(index, value);
    return value;
}

void script_interface::set_float_property_value(int32_t index, float value, void*)
{
    script_dialog(__LINE__).set_float_property_value(index, value);
}

double script_interface::get_double_property_value(int32_t index, void*)
{
    double value = 0.0;
    script_dialog(__LINE__).get_double_property_value(index, value);
    return value;
}

void script_interface::set_double_property_value(int32_t index, double value, void*)
{
    script_dialog(__LINE__).set_double_property_value(index, value);
}

vec3 script_interface::get_vec3_property_value(int32_t index, void*)
{
    vec3 value{};
    script_dialog(__LINE__).get_vec3_property_value(index, value);
    return value;
}

void script_interface::set_vec3_property_value(int32_t index, const vec3& value, void*)
{
    script_dialog(__LINE__).set_vec3_property_value(index, value);
}

vec3 script_interface::get_rgb_property_value(int32_t index, void*)
{
    vec3 value{};
    // A colour travels as a vec3, like a position, but through the dialog's separate rgb
    // accessors.
    script_dialog(__LINE__).get_rgb_property_value(index, value);
    return value;
}

void script_interface::set_rgb_property_value(int32_t index, const vec3& value, void*)
{
    script_dialog(__LINE__).set_rgb_property_value(index, value);
}

int32_t script_interface::get_selection_property_value(int32_t index, void*)
{
    // The answer is the chosen entry's index among the choices split out of the label at append
    // time.
    int32_t value = 0;
    script_dialog(__LINE__).get_selection_property_value(index, value);
    return value;
}

void script_interface::set_selection_property_value(int32_t index, int32_t choice, void*)
{
    script_dialog(__LINE__).set_selection_property_value(index, choice);
}

// Null for an empty text; the text stays the dialog's.
const char* script_interface::get_string_property_value(int32_t index, void*)
{
    const char* value = nullptr;
    script_dialog(__LINE__).get_string_property_value(index, value);
    return value;
}

void script_interface::set_string_property_value(int32_t index, const char* value, void*)
{
    script_dialog(__LINE__).set_string_property_value(index, value);
}

bool script_interface::ask(void*)
{
    // The user's answer is returned as the dialog gives it; the property getters above read the
    // values afterwards, and the dialog stays held until release_dialog.
    return script_dialog(__LINE__).ask();
}

// The dialog remembers its values under its id as it goes.
void script_interface::release_dialog(void*)
{
    // Called only for its check: releasing with no dialog held throws 414 instead of passing
    // silently.
    script_dialog(__LINE__);
    script_dialog_holder().release();
}
