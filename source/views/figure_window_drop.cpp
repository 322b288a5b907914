// Shape files dropped on the modelling window.

#include <memory>
#include <string>

#include "compat/clipboard/clipboard.h"
#include "compat/drag_drop/COleDataObject.h"
#include "compat/drag_drop/COleDropTarget.h"
#include "compat/drag_drop/dropped_files.h"
#include "files/shape_stream.h"
#include "foundation/catch_ladder.h"
#include "foundation/file_path_class.h"
#include "foundation/file_type_entry.h"
#include "foundation/ktfile_class.h"
#include "foundation/string_table.h"
#include "platform/keys.h"
#include "scene/figure_class.h"
#include "views/figure_window_class.h"

namespace {

bool offers_files(COleDataObject* data)
{
    return data && data->IsDataAvailable(CF_HDROP);
}

// A dropped name can be any length, and a dropped file anything: only what
// reads as a shape file goes to the shape reader.
bool is_shape_file(const std::string& name, ktfile_class& file)
{
    return file_path_class(name.c_str()).has_extension(file_type_entry("", "zlv")) &&
           has_shape_file_head(file);
}

// A CF_HDROP block: each shape file is imported in binary form, ignoring the
// stored hot spot when asked (the Z key); any other file, or one that fails,
// is reported and the rest still come.
void drop_shape_files(figure_class* figure, void* drop, bool ignore_hot_spot)
{
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::string name(DragQueryFileA(drop, i, nullptr, 0), '\0');
        DragQueryFileA(drop, i, name.data(), static_cast<UINT>(name.size() + 1));
        run_final([&] {
            ktfile_class file(name.c_str());
            file.open(1);
            if (!is_shape_file(name, file)) {
                report_error(resource_text(417), nullptr, name.c_str());
                return;
            }
            import_shape_file(figure, file, ignore_hot_spot, false);
        });
    }
    if (figure->figure_window)
        figure->figure_window->redraw();
}

}  // namespace

uint32_t figure_window_class::drag_enter(COleDataObject* data, point at)
{
    if (!offers_files(data))
        return DROPEFFECT_NONE;
    pointer_moved(at.x, at.y);
    return DROPEFFECT_COPY;
}

uint32_t figure_window_class::drag_over(COleDataObject* data, point at)
{
    return drag_enter(data, at);
}

void figure_window_class::drag_leave()
{
    pointer_left();
}

bool figure_window_class::drop(COleDataObject* data, point at)
{
    if (!offers_files(data) || !figure)
        return false;
    pointer_moved(at.x, at.y);
    // The object hands out a copy of its block.
    std::unique_ptr<void, HGLOBAL (*)(HGLOBAL)> files(data->GetGlobalData(CF_HDROP), GlobalFree);
    if (files)
        drop_shape_files(figure, files.get(), (modifier_bits() & modifier_z) != 0);
    return true;
}
