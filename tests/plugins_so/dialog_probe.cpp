// A plug-in as an outside author writes it, against the interface headers
// only: it describes a dialog (a check box, a colour, a choice and a text),
// asks the user and reads the values back.

#include <cstdint>
#include <cstring>

#include "interfaces/dialog_interface.h"
#include "interfaces/zolve_interface.h"
#include "plugins_so/dialog_probe_report.h"
#include "plugins_so/plain_module_entries.h"

// The module's own vector type, laid out as the header set gives it.
struct vec3 {
    float x, y, z;
};

extern "C" __attribute__((visibility("default"))) bool dialog_probe_ask(zolve_interface* root, int32_t id,
                                                                        dialog_probe_values* out)
{
    dialog_interface* dialog = root->new_dialog_interface(reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    bool answer = false;
    try {
        const int32_t check = dialog->append_property(1, "Shadows", 1, nullptr);
        const int32_t colour = dialog->append_property(6, "Tint", 2, nullptr);
        const int32_t choice = dialog->append_property(2, "Mode/Fast/Fine", 3, nullptr);
        const int32_t text = dialog->append_property(7, "Name", 4, nullptr);
        dialog->set_dialog_title("Probe Options");
        answer = dialog->ask();
        dialog->get_bool_property_value(check, out->check);
        vec3 tint{};
        dialog->get_rgb_property_value(colour, tint);
        out->colour[0] = tint.x;
        out->colour[1] = tint.y;
        out->colour[2] = tint.z;
        dialog->get_selection_property_value(choice, out->choice);
        const char* name = nullptr;
        dialog->get_string_property_value(text, name);
        std::strncpy(out->text, name ? name : "", sizeof out->text - 1);
        out->text[sizeof out->text - 1] = 0;
    } catch (...) {
        dialog->Release();
        throw;
    }
    dialog->Release();
    return answer;
}

PLAIN_MODULE_ENTRIES("Dialog Probe", 9200)
