// The scene interface's camera and rendering interfaces, its view commands and the
// control-point memory.

#include "interfaces/scene_interface.h"

#include "foundation/file_path_class.h"
#include "foundation/ktthread_class.h"
#include "interfaces/camera_interface.h"
#include "interfaces/rendering_context_interface.h"
#include "interfaces/rendering_interface.h"
#include "interfaces/scene_service_hooks.h"
#include "render/renderer_class.h"
#include "scene/figure_class.h"

// Opens the current figure through open_figure and acts on it for the scene interface. The three
// factories each make a new camera, rendering-context or rendering interface and add one reference
// before returning it, so the caller owns that reference and must release it. The memory and view
// commands run a figure operation or the scene_memory_command hook and then call
// set_modified(false), the same call that set_document_modified(true) makes; store_memory alone
// leaves the modified state as it was. Save, Save As and Print go through the save_document_to and
// route_document_command hooks.
camera_interface* scene_interface::get_camera_interface(void*)
{
    auto* made = new camera_interface(&open_figure());
    made->AddRef();
    return made;
}

// Only the renderer's own thread has a rendering to describe.
rendering_context_interface* scene_interface::get_rendering_context_interface(void*)
{
    // The cast gives null on any other thread; the caller then receives nullptr and holds no
    // reference to release.
    auto* run = dynamic_cast<renderer_class*>(current_thread());
    if (!run)
        return nullptr;
    auto* made = new rendering_context_interface(run);
    made->AddRef();
    return made;
}

rendering_interface* scene_interface::get_rendering_interface(void*)
{
    auto* made = new rendering_interface(&open_figure());
    made->AddRef();
    return made;
}

// ---- The control-point memory and the views; each view command marks the
// figure modified.

void scene_interface::store_memory(void*)
{
    // Code 0 stores the memory; unlike codes 1 to 3 below, the document's modified state is left
    // as it was.
    scene_memory_command(&open_figure(), 0);
}

void scene_interface::apply_memory(void*)
{
    figure_class& figure = open_figure();
    scene_memory_command(&figure, 1);
    figure.set_modified(false);
}

void scene_interface::append_memory(void*)
{
    figure_class& figure = open_figure();
    scene_memory_command(&figure, 2);
    figure.set_modified(false);
}

void scene_interface::sweep_memory(void*)
{
    figure_class& figure = open_figure();
    scene_memory_command(&figure, 3);
    figure.set_modified(false);
}

void scene_interface::magnify_view(const vec3* centre, void*)
{
    figure_class& figure = open_figure();
    figure.magnify(centre);
    figure.set_modified(false);
}

void scene_interface::shrink_view(const vec3* centre, void*)
{
    figure_class& figure = open_figure();
    figure.shrink(centre);
    figure.set_modified(false);
}

void scene_interface::center_view_at(const vec3* point, void*)
{
    figure_class& figure = open_figure();
    figure.center_view(point);
    figure.set_modified(false);
}

void scene_interface::remove_templates(void*)
{
    figure_class& figure = open_figure();
    figure.delete_templates();
    figure.set_modified(false);
}

void scene_interface::enter_local_mode(void*)
{
    figure_class& figure = open_figure();
    figure.enter_local();
    figure.set_modified(false);
}

void scene_interface::leave_local_mode(void*)
{
    figure_class& figure = open_figure();
    figure.leave_local();
    figure.set_modified(false);
}

// ---- The document

bool scene_interface::save_scene(const file_path_class* path, void*)
{
    figure_class& figure = open_figure();
    // A null or empty path goes to the routed Save As command rather than handing an empty path to
    // save_document_to.
    if (path == nullptr || path->empty())
        return file_save_as();
    return save_document_to(&figure, path->c_str());
}

bool scene_interface::file_save(void*)
{
    figure_class& figure = open_figure();
    return route_document_command(&figure, 57603);  // File > Save
}

bool scene_interface::file_save_as(void*)
{
    figure_class& figure = open_figure();
    return route_document_command(&figure, 57604);  // File > Save As
}

bool scene_interface::file_print(void*)
{
    figure_class& figure = open_figure();
    return route_document_command(&figure, 57607);  // File > Print
}

void scene_interface::set_document_modified(bool modified, void*)
{
    figure_class& figure = open_figure();
    // True marks the document through set_modified(false), the same call the view commands use;
    // false removes the mark with clear_modified.
    if (modified)
        figure.set_modified(false);
    else
        figure.clear_modified();
}

bool scene_interface::is_document_modified(void*)
{
    // Reports the state left by the commands above and by set_document_modified.
    return open_figure().is_modified();
}
