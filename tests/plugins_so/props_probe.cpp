// A plug-in component as an outside author writes it, against the interface
// headers only: its property list, build number and answers come from a
// table the test sets.

#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/plugin_interface.h"
#include "plugins_so/plain_module_entries.h"
#include "plugins_so/props_probe_report.h"

// Three floats that hold a property's vector and colour values and that the vec3 overrides take
// and return.
struct vec3 {
    float x, y, z;
};

namespace {

// One row of the test's table, with its strings copied into owned storage and its first value
// converted once into each type a getter may ask for.
struct property {
    props_probe_property row;
    // A null pointer in the row is stored as an empty string.
    std::string name, unit, text, default_text;
    uint8_t bool_value = 0, bool_default = 0;
    int32_t int_value = 0, int_default = 0;
    float float_value = 0, float_default = 0;
    double double_value = 0, double_default = 0;
    vec3 vector{0, 0, 0}, vector_default{0, 0, 0};
};

class props_probe_component : public plugin_interface {
public:
    props_probe_setup setup;
    std::vector<property> properties;

    // Replaces the whole list from the caller's table. A row whose value is {1.7, 0, 0} becomes
    // bool 1, int 1, float 1.7f, double 1.7 and vector {1.7, 0, 0}.
    void set(const props_probe_setup& given)
    {
        setup = given;
        properties.clear();
        for (int32_t i = 0; i < given.count; ++i) {
            property p;
            p.row = given.properties[i];
            p.name = p.row.name ? p.row.name : "";
            p.unit = p.row.unit ? p.row.unit : "";
            p.text = p.row.text ? p.row.text : "";
            p.default_text = p.row.default_text ? p.row.default_text : "";
            const double* v = p.row.value;
            const double* d = p.row.default_value;
            p.bool_value = v[0] != 0;
            p.bool_default = d[0] != 0;
            p.int_value = static_cast<int32_t>(v[0]);
            p.int_default = static_cast<int32_t>(d[0]);
            p.float_value = static_cast<float>(v[0]);
            p.float_default = static_cast<float>(d[0]);
            p.double_value = v[0];
            p.double_default = d[0];
            // Only the vector uses all three values; every scalar comes from value[0].
            p.vector = {float(v[0]), float(v[1]), float(v[2])};
            p.vector_default = {float(d[0]), float(d[1]), float(d[2])};
            properties.push_back(p);
        }
        // Every row has now been copied, so the caller's array may go away; clearing the pointer
        // keeps later code from reading it.
        setup.properties = nullptr;
    }
    // Endless mode wraps the index: with 3 properties, index 7 gives 7 % 3 = 1. Otherwise index 3
    // gives nullptr. A negative index, or an empty list, always gives nullptr.
    property* at(int32_t i)
    {
        if (setup.endless)
            return i >= 0 && !properties.empty() ? &properties[static_cast<size_t>(i) % properties.size()] : nullptr;
        return i >= 0 && i < static_cast<int32_t>(properties.size()) ? &properties[static_cast<size_t>(i)] : nullptr;
    }

    plugin_interface* destroy(int32_t) override { return this; }
    void* get_dialog_id(void*) override { return reinterpret_cast<void*>(setup.key); }
    // Type 0 past the end is how the list ends for the host.
    int32_t get_property_type(int32_t i, void*) override { return at(i) ? at(i)->row.type : 0; }
    int32_t get_property_id(int32_t i, void*) override { return at(i) ? at(i)->row.id : 0; }
    const char* get_property_name(int32_t i, void*) override { return at(i) ? at(i)->name.c_str() : ""; }
    const char* get_property_trailing_text(int32_t i, void*) override
    {
        // An empty unit is answered as nullptr rather than "".
        return at(i) && !at(i)->unit.empty() ? at(i)->unit.c_str() : nullptr;
    }
    // The value accessors dereference at(i) directly, so they expect an index that at resolves.
    void get_bool_property_value(int32_t i, uint8_t& out, void*) override { out = at(i)->bool_value; }
    void set_bool_property_value(int32_t i, uint8_t value, void*) override { at(i)->bool_value = value; }
    void get_int_property_value(int32_t i, int32_t& out, void*) override { out = at(i)->int_value; }
    void set_int_property_value(int32_t i, int32_t value, void*) override { at(i)->int_value = value; }
    void get_float_property_value(int32_t i, float& out, void*) override { out = at(i)->float_value; }
    void set_float_property_value(int32_t i, float value, void*) override { at(i)->float_value = value; }
    void get_vec3_property_value(int32_t i, vec3& out, void*) override { out = at(i)->vector; }
    void set_vec3_property_value(int32_t i, const vec3& value, void*) override { at(i)->vector = value; }
    // Colour and vector share one field, just as selection shares int_value with the int
    // accessors.
    void get_rgb_property_value(int32_t i, vec3& out, void*) override { out = at(i)->vector; }
    void set_rgb_property_value(int32_t i, const vec3& value, void*) override { at(i)->vector = value; }
    void get_selection_property_value(int32_t i, int32_t& out, void*) override { out = at(i)->int_value; }
    void set_selection_property_value(int32_t i, int32_t value, void*) override { at(i)->int_value = value; }
    void get_string_property_value(int32_t i, const char*& out, void*) override { out = at(i)->text.c_str(); }
    // A null string is stored as empty.
    void set_string_property_value(int32_t i, const char* value, void*) override { at(i)->text = value ? value : ""; }
    const char* get_dialog_title(void*) override { return setup.title; }
    void get_double_property_value(int32_t i, double& out, void*) override { out = at(i)->double_value; }
    void set_double_property_value(int32_t i, double value, void*) override { at(i)->double_value = value; }
    // The build number is reported by throwing it as an int32_t.
    void throw_plugin_build_number(void*) override { throw static_cast<int32_t>(setup.build); }
    bool accept_hook(void*) override { return setup.remember; }
    bool has_reset_button(void*) override { return setup.reset; }
    bool has_default_button(void*) override { return setup.defaults; }
    // Defaults are answered as pointers into the property's own storage. They stay valid until the
    // next set rebuilds the vector.
    void* get_bool_property_default(int32_t i, void*) override { return with_default(i, &at(i)->bool_default); }
    void* get_int_property_default(int32_t i, void*) override { return with_default(i, &at(i)->int_default); }
    void* get_float_property_default(int32_t i, void*) override { return with_default(i, &at(i)->float_default); }
    void* get_vec3_property_default(int32_t i, void*) override { return with_default(i, &at(i)->vector_default); }
    void* get_rgb_property_default(int32_t i, void*) override { return with_default(i, &at(i)->vector_default); }
    void* get_selection_property_default(int32_t i, void*) override { return with_default(i, &at(i)->int_default); }
    void* get_string_property_default(int32_t i, void*) override
    {
        return with_default(i, const_cast<char*>(at(i)->default_text.c_str()));
    }
    void* get_double_property_default(int32_t i, void*) override { return with_default(i, &at(i)->double_default); }

private:
    // Answers nullptr when the row has no default, whatever value is passed in.
    void* with_default(int32_t i, void* value) { return at(i)->row.has_default ? value : nullptr; }
};

// One static component per module; destroy returns it without freeing anything.
props_probe_component the_component;

}  // namespace

// Each call resets the list and returns the same object.
extern "C" __attribute__((visibility("default"))) plugin_interface* props_probe_set(const props_probe_setup* setup)
{
    the_component.set(*setup);
    return &the_component;
}

// Reads the current value by row type: types 2 and 3 read the int field, and types 5 and 6 read
// the vector. For the vector, component 0 gives x, 1 gives y and any other value gives z. Other
// types, string ones included, give 0.
extern "C" __attribute__((visibility("default"))) double props_probe_value(int32_t index, int32_t component)
{
    property* p = the_component.at(index);
    switch (p->row.type) {
    case 1: return p->bool_value;
    case 2:
    case 3: return p->int_value;
    case 4: return p->float_value;
    case 8: return p->double_value;
    case 5:
    case 6: return component == 0 ? p->vector.x : component == 1 ? p->vector.y : p->vector.z;
    default: return 0;
    }
}

// The pointer stays valid until that property's text is set again or the list is replaced.
extern "C" __attribute__((visibility("default"))) const char* props_probe_text(int32_t index)
{
    return the_component.at(index)->text.c_str();
}

// The host sees no component here; tests reach it through props_probe_set.
PLAIN_MODULE_ENTRIES("Properties Probe", 9300)
