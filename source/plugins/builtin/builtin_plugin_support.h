#pragma once
// What the built-in plug-ins' entry points have in common.

#include <cstdint>

#include "interfaces/plugin_interface.h"
#include "interfaces/zolve_interface.h"
#include "plugins/plugin_kinds.h"

namespace builtin_support {

template <class Component> void create(plugin_interface** component)
{
    auto* made = new Component;
    made->AddRef();
    *component = made;
}

// A file type of four characters, the first in the highest byte ("TEXT").
constexpr int32_t four_characters(const char (&c)[5])
{
    return int32_t(uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 | uint32_t(uint8_t(c[2])) << 8 |
                   uint32_t(uint8_t(c[3])));
}

inline const char* by_language(zolve_interface* root, const char* english, const char* japanese)
{
    return root && root->is_japanese_ui() ? japanese : english;
}

// The parameter operations of a built-in component: its dialog key is its
// component id, so that remembered values belong to it, and one without
// parameters lists none and has no title, so that the host's parameter
// dialog passes over it instead of meeting the interface's 940.
template <class Kind, int32_t component_id> class component : public Kind {
public:
    void* get_dialog_id(void* = nullptr) override
    {
        return reinterpret_cast<void*>(static_cast<intptr_t>(component_id));
    }
    int32_t get_property_type(int32_t, void* = nullptr) override { return 0; }
    const char* get_dialog_title(void* = nullptr) override { return nullptr; }
};

}  // namespace builtin_support

// The entry points that differ between the plug-ins only by kind and id.
#define BUILTIN_KIND_AND_ID(own_kind, component_id)           \
    int32_t has_interface(const GUID& kind, void*)            \
    {                                                         \
        return kind == own_kind ? 1 : 0;                      \
    }                                                         \
    int32_t get_id(const GUID&, int32_t, void*)               \
    {                                                         \
        return component_id;                                  \
    }                                                         \
    int32_t get_interface_version(void* reserved)             \
    {                                                         \
        return builtin_interface_version(reserved);           \
    }                                                         \
    uint8_t is_resident(const GUID& kind, int32_t index, void* reserved) \
    {                                                         \
        return builtin_is_resident(kind, index, reserved);    \
    }

#define BUILTIN_IS_DEBUG                   \
    uint8_t is_debug(void* reserved)       \
    {                                      \
        return builtin_is_debug(reserved); \
    }

#define BUILTIN_CREATE(Component)                                                          \
    void create_interface(const GUID&, int32_t, plugin_interface** component, zolve_interface*, void*) \
    {                                                                                      \
        builtin_support::create<Component>(component);                                     \
    }
