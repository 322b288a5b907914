#pragma once
// One export of a figure through the exporter bridge to an exporter
// component, into a memory stream: the text written.

#include <string>

#include "foundation/memory_stream_class.h"
#include "interfaces/exporter_interface.h"
#include "interfaces/plugin_exporter_interface.h"
#include "plugins/plugin_exporter_class.h"

// Takes the component's first reference and lets it go at the end.
inline std::string export_through_bridge(figure_class& figure, exporter_interface* component)
{
    auto* stream = new memory_stream_class;
    stream->add_reference();
    component->AddRef();
    {
        plugin_exporter_class bridge(&figure, stream, component);
        auto* view = new plugin_exporter_interface(&figure, &bridge.view);
        view->AddRef();
        bridge.run(view);
        bridge.finish();
        view->Release();
    }
    component->Release();
    std::string text(size_t(stream->length()), '\0');
    stream->seek(0);
    if (!text.empty())
        stream->read(int32_t(text.size()), text.data());
    stream->release_reference();
    return text;
}
