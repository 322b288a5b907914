#pragma once
// What the scene interface's exports and imports reach of the plug-in host:
// the registered exporter and importer components by id, and one run of
// such a component over a figure and an open stream. The plug-in host
// installs them at start-up; until then no component is registered.

#include <cstdint>

#include "foundation/installed_hook_template.h"

class exporter_interface;
class figure_class;
class plugin_exporter_interface;
class stream_class;

struct plugin_host_hooks {
    // Whether a component with the id is among the exporters (importers).
    installed_hook_template<bool (*)(int32_t id)> has_exporter;
    installed_hook_template<bool (*)(int32_t id)> has_importer;
    // Runs every exporter (importer) with the id over the figure, writing to
    // (reading from) the stream.
    installed_hook_template<void (*)(figure_class* figure, int32_t id, stream_class& stream)> run_exporter;
    installed_hook_template<void (*)(figure_class* figure, int32_t id, stream_class& stream)> run_importer;
    // Walks the figure's tree with the exporter component and no output file;
    // the plug-in exporter interface of the walk sits in *current while it
    // runs, and the previous one is back afterwards, also after an error.
    installed_hook_template<void (*)(figure_class* figure, exporter_interface* exporter,
                                     plugin_exporter_interface** current)>
        export_rendered_scene;
};
inline plugin_host_hooks plugin_host;

// The components' ids.
inline constexpr int32_t dxf_exporter_id = 0x1009A307;
inline constexpr int32_t rib_exporter_id = 0x1029A307;
inline constexpr int32_t animation_master_exporter_id = 0x1019A307;
inline constexpr int32_t vrml_exporter_id = 0x1139A307;
inline constexpr int32_t threedmf_exporter_id = 0x1049A307;
inline constexpr int32_t epsf_importer_id = 0x1039A307;
