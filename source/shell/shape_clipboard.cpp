// Copying, cutting and pasting shapes through the clipboard.

#include "shell/shape_clipboard.h"

#include "compat/clipboard/clipboard.h"
#include "files/shape_stream.h"
#include "foundation/catch_ladder.h"
#include "foundation/errors.h"
#include "foundation/global_memory_stream_class.h"
#include "foundation/matrix_builders.h"
#include "foundation/string_table.h"
#include "interfaces/scene_service_hooks.h"
#include "platform/ktgraphic_context_class.h"
#include "scene/drop_cached_objects.h"
#include "scene/figure_class.h"
#include "scene/keyframe_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/keyframe_list_class.h"
#include "scene/pane_repaint_notice.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"
#include "scene/texture_class.h"
#include "scene/tool_mode_notice.h"
#include "scene/tree_links.h"
#include "scene/undo/undo_manager_class.h"
#include "script/script_interface.h"

namespace {

// The same options word is written for every clipboard copy, interactive or not.
constexpr int32_t clipboard_options = 0x8809;

bool is_master_surface_or_its_part(const shape_class* shape)
{
    return shape->kind() == shape_kind_master_surface || is_master_surface_part(shape);
}

// True when copying would cut shapes off from master surfaces: a shape lies within the master
// surface part, or its surface is shared. For example, a surface used by two shapes has a
// reference count of 2, so copying either asks first.
bool loses_master_surface_links(figure_class* figure, const shape_list& shapes)
{
    part_class* masters = find_master_surface_part(figure, nullptr);
    for (shape_class* shape : shapes) {
        if (masters && shape->is_within_any(shape_list::from_shape(masters)))
            return true;
        if (shape->surface && shape->surface->reference_count > 1)
            return true;
    }
    return false;
}

}  // namespace

uint32_t shape_clipboard_format()
{
    // Registered on the first call and kept in a function-local static; later calls return the
    // stored id without registering again.
    static const uint32_t format = RegisterClipboardFormatA("zolve_clipboard_format");
    return format;
}

namespace {

// The copy itself, with the mode word at record for its duration.
bool put_shapes_on_clipboard(figure_class* figure, const shape_list& shapes, bool interactive)
{
    script_mode_scope scope(script_mode_record);
    // The tool in progress is finished first, so the shapes are copied as the tool leaves them.
    finish_tool(figure);
    for (shape_class* shape : shapes) {
        // Any master surface, or part of one, stops the copy: a script call gets error 98 thrown,
        // while a person gets message 76 and false.
        if (!is_master_surface_or_its_part(shape))
            continue;
        if (!interactive)
            throw zolve_error(98, "clipboard", __LINE__);
        show_information(resource_text(76));
        return false;
    }
    // Only an interactive copy asks; a script copy goes ahead even when links would be lost.
    if (interactive && loses_master_surface_links(figure, shapes) && !ask_ok_cancel(resource_text(77)))
        return false;

    global_memory_stream_class stream;
    write_shape_stream(stream, *figure, shapes, clipboard_options);
    // The stream is fully written before the clipboard is opened, so a failed write leaves the
    // clipboard as it was.
    if (!OpenClipboard(nullptr))
        throw zolve_error(414, "clipboard", __LINE__);
    EmptyClipboard();
    // The stream gives up its block to the clipboard through detach.
    SetClipboardData(shape_clipboard_format(), stream.detach());
    // An empty picture beside the shapes, for programs that take only pictures.
    ktmetafile_class picture;
    SetClipboardData(CF_ENHMETAFILE, reinterpret_cast<HGLOBAL>(picture.close()));
    CloseClipboard();
    return true;
}

}  // namespace

bool copy_shapes_to_clipboard(figure_class* figure, const shape_list& shapes, bool interactive)
{
    const bool copied = put_shapes_on_clipboard(figure, shapes, interactive);
    if (copied)
        record_at_cursor(figure, "copy");
    return copied;
}

bool cut_shapes_to_clipboard(figure_class* figure, bool interactive)
{
    // The selection is copied into a local list, so the shapes passed on are those selected before
    // delete_selection runs.
    const shape_list selection = figure->selection;
    const bool copied = put_shapes_on_clipboard(figure, selection, interactive);
    if (copied) {
        // Shapes are deleted only after a successful copy; a refused or cancelled copy leaves the
        // figure intact.
        figure->delete_selection();
        record_at_cursor(figure, "cut");
    }
    return copied;
}

void paste_shapes_from_clipboard(figure_class* figure, shape_class* relative)
{
    const uint32_t format = shape_clipboard_format();
    // A missing format, or a clipboard that cannot be opened, ends quietly with nothing pasted.
    if (!IsClipboardFormatAvailable(format) || !OpenClipboard(nullptr))
        return;
    // The clipboard keeps its block: the stream reads a copy.
    global_memory_stream_class stream;
    try {
        HGLOBAL block = GetClipboardData(format);
        // A null block or a zero size writes nothing into the stream.
        const size_t size = block ? GlobalSize(block) : 0;
        if (size > 0) {
            const void* bytes = GlobalLock(block);
            stream.write(static_cast<int32_t>(size), bytes);
            GlobalUnlock(block);
        }
    } catch (...) {
        // On any exception the clipboard is closed before the exception goes on, so it is not left
        // open.
        CloseClipboard();
        throw;
    }
    // The clipboard is closed before the shapes are read, so it is free again during the longer
    // paste.
    CloseClipboard();
    paste_shape_stream(figure, stream, relative);
}

void paste_shape_stream(figure_class* figure, stream_class& stream, shape_class* relative)
{
    finish_tool(figure);
    // The current selection is saved to the undo manager before the new step opens, so undo can
    // bring it back.
    figure->undo_manager.saved_selection = figure->selection;
    figure->undo_manager.start_new_step(true);
    keyframe_list_class keyframes(figure);
    read_shape_list read;
    vec3 stored_cursor{0.0f, 0.0f, 0.0f};
    // stored_cursor receives the cursor position saved with the shapes, and each shape is later
    // moved by the difference to the current cursor. For example, stored (1,0,0) and current
    // (3,2,0) move each shape by (2,2,0).
    read_shape_stream(stream, keyframes, read, false, &stored_cursor, false);
    figure->keyframes.append_all(keyframes);
    shape_list pasted;
    for (const auto& shape : read)
        pasted.append(shape.get());
    // The pasted shapes are posed at the current frame only when that frame is marked good.
    if (figure->settings.current_frame_is_good)
        part_class::pose_list_at(pasted, figure->settings.current_frame);

    shape_list selection;
    shape_class* place = relative;
    // An error is reported and ends the loop; what was pasted stays, with its undo records.
    run_final([&] {
        for (const auto& shape : read) {
            // Each shape is added after the previous one, so the pasted shapes keep their order
            // after relative.
            figure->add_shape(shape.get(), place);
            transform_shape(shape.get(), translation_matrix(figure->cursor.position - stored_cursor), frame_view);
            drop_cached_objects(shape.get());
            selection.append(shape.get());
            figure->undo_manager.record_merge_shape(shape.get(), place);
            figure->active_shape = shape.get();
            place = shape.get();
        }
    });
    // After the shapes: their redo comes first and leaves their points for these to pin.
    for (keyframe_class* keyframe : keyframes.keyframes)
        figure->undo_manager.record_create_keyframe(keyframe->owner, static_cast<float>(keyframe->time));
    // When nothing was added, because the stream held no shapes or the first shape failed, the
    // root part is selected instead, so the selection is not left empty.
    if (selection.count == 0)
        selection.append(figure->root_part.get());
    set_selection(figure, selection, false);
    if (figure->figure_window)
        figure->figure_window->redraw();
    record_at_cursor(figure, "paste");
}

void install_shape_clipboard()
{
    cut_selection_to_clipboard.install([](figure_class* figure) { return cut_shapes_to_clipboard(figure, false); });
    copy_shapes_hook.install([](const shape_list& shapes) {
        if (shapes.count > 0)
            copy_shapes_to_clipboard(shapes[0]->figure, shapes, false);
    });
    paste_shapes_hook.install([](shape_class* place) {
        if (place)
            paste_shapes_from_clipboard(place->figure, place);
    });
}
