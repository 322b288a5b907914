#pragma once
// The attribute components of the loaded plug-ins, as the element conversion
// looks them up: a seam the plug-in host installs at start-up (tests install
// a double). Until one is installed there are none.

#include <cstdint>

class attribute_interface;

struct attribute_component_entry {
    attribute_interface* component = nullptr;
    int32_t build = 0;  // the build number of the component's header set
};

// Component number index (from 0) into out; false past the last.
using attribute_component_lookup = bool (*)(int32_t index, attribute_component_entry& out);
void install_attribute_components(attribute_component_lookup lookup);

// Components built before this answer the ray tracer nothing.
inline constexpr int32_t attribute_elements_build = 29107;

// The first component for the attribute id whose build is newer than
// attribute_elements_build; null when there is none.
attribute_interface* find_attribute_component(int32_t id, int32_t* build = nullptr);
