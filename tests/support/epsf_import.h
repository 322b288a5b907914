#pragma once
// The built-in EPSF importer run over bytes in memory into a figure, as the
// host's importer run does over a file: a byte stream and a text stream.

#include <string>

#include "files/shape_records.h"
#include "foundation/memory_stream_class.h"
#include "foundation/text_stream_class.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/scene_interface.h"
#include "interfaces/stream_interface.h"
#include "interfaces/text_stream_interface.h"
#include "plugins/builtin/epsf_importer.h"

inline void import_epsf(figure_class* figure, const std::string& bytes)
{
    // The undo step of the import records the shapes it made.
    install_shape_record_writer();
    // Counted: the byte stream's interface holds a reference.
    auto* stream = new memory_stream_class;
    stream->add_reference();
    if (!bytes.empty())
        stream->write(static_cast<int32_t>(bytes.size()), bytes.data());
    stream->seek(0);
    struct release {
        memory_stream_class* stream;
        ~release() { stream->release_reference(); }
    } keep{stream};
    text_stream_class text(stream);
    interface_pointer_template<scene_interface> scene(make_scene_interface(figure));
    interface_pointer_template<stream_interface> bytes_interface(make_stream_interface(stream, false, nullptr));
    interface_pointer_template<text_stream_interface> text_interface(make_text_stream_interface(&text));
    auto* importer = new epsf_importer::importer_component;
    importer->AddRef();
    interface_pointer_template<epsf_importer::importer_component> held(importer);
    importer->import_file(scene.get(), bytes_interface.get(), text_interface.get());
}
