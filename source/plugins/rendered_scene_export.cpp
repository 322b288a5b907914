/*
 * Wraps an exporter component in a bridge over the figure with no output stream, makes a scene
 * view on that bridge and walks it once, while *current points at the view and is put back
 * afterwards.
 */
#include "plugins/rendered_scene_export.h"

#include "interfaces/plugin_exporter_interface.h"
#include "plugins/plugin_exporter_class.h"

void export_rendered_scene(figure_class* figure, exporter_interface* exporter, plugin_exporter_interface** current)
{
    plugin_exporter_class bridge(figure, nullptr, exporter);
    auto* view = new plugin_exporter_interface(figure, &bridge.view);
    // The restorer's destructor drops this reference and puts back the previous pointer, whether
    // run returns or throws.
    view->AddRef();
    // The context answers for this walk only while it runs.
    struct restorer {
        plugin_exporter_interface** slot;
        plugin_exporter_interface* previous;
        plugin_exporter_interface* view;
        ~restorer()
        {
            *slot = previous;
            view->Release();
        }
    } restore{current, *current, view};
    *current = view;
    view->run();
}
