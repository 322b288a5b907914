#pragma once
// The twelve kinds of plug-in component, each named by a GUID that differs
// from the others only in the last byte of its first group.

#include <cstdint>

#include "compat/guid.h"

constexpr GUID plugin_kind_guid(uint8_t last)
{
    return GUID{0x50E47D00u | last, 0x8922, 0x11D1, {0x9A, 0x00, 0x00, 0xC0, 0x4F, 0xCC, 0x9C, 0x26}};
}

inline constexpr GUID creator_kind = plugin_kind_guid(0x60);
inline constexpr GUID importer_kind = plugin_kind_guid(0x61);
inline constexpr GUID exporter_kind = plugin_kind_guid(0x62);
inline constexpr GUID modifier_kind = plugin_kind_guid(0x63);
inline constexpr GUID effector_kind = plugin_kind_guid(0x64);
inline constexpr GUID renderer_kind = plugin_kind_guid(0x65);
inline constexpr GUID attribute_kind = plugin_kind_guid(0x67);
inline constexpr GUID command_kind = plugin_kind_guid(0x69);
inline constexpr GUID image_box_kind = plugin_kind_guid(0x70);
inline constexpr GUID figure_kind = plugin_kind_guid(0x71);
inline constexpr GUID browser_kind = plugin_kind_guid(0x72);
inline constexpr GUID rendering_image_kind = plugin_kind_guid(0x73);
