#pragma once
// A rendering's export of its scene to an exporter plug-in: the exporter
// bridge over the figure with no output file, walked once while the
// rendering context answers for it.

class exporter_interface;
class figure_class;
class plugin_exporter_interface;

void export_rendered_scene(figure_class* figure, exporter_interface* exporter, plugin_exporter_interface** current);
