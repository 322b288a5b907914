/*
 * Builds, for each interface type whose slot table has reserved rows, a live object to call those
 * rows on, returned in an interface_pointer_template that holds one reference. Most
 * specialisations construct the interface directly over a null or placeholder backing and AddRef
 * it once. Others get it from a fresh zolve_interface root or from a scene interface over a
 * figure. Figures, the renderer run state and the offscreen image sit in function-local statics,
 * created on first use and never deleted, so every object made over them can rely on them for the
 * rest of the test program.
 */
#pragma once
// The object each slot table's reserved positions are called on, with the
// one reference the holder releases. A class whose table has reserved rows
// adds its specialisation here.

#include "interfaces/animation_settings_interface.h"
#include "interfaces/background_interface.h"
#include "interfaces/camera_interface.h"
#include "interfaces/color_interface.h"
#include "interfaces/color_list_interface.h"
#include "interfaces/correction_interface.h"
#include "interfaces/critical_section_interface.h"
#include "interfaces/distant_light_interface.h"
#include "interfaces/fog_interface.h"
#include "interfaces/progress_dialog_interface.h"
#include "interfaces/dialog_interface.h"
#include "interfaces/effector_interface.h"
#include "interfaces/graphic_context_interface.h"
#include "interfaces/image_interface.h"
#include "interfaces/importer_interface.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/mesh_interface.h"
#include "interfaces/meshes_interface.h"
#include "interfaces/motion_interface.h"
#include "interfaces/motion_point_interface.h"
#include "interfaces/plugin_exporter_interface.h"
#include "interfaces/plugin_interface.h"
#include "interfaces/preference_interface.h"
#include "interfaces/points_interface.h"
#include "interfaces/quickrendering_interface.h"
#include "interfaces/radiosity_interface.h"
#include "interfaces/rendering_context_interface.h"
#include "interfaces/renderer_interface.h"
#include "interfaces/rendering_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/stream_interface.h"
#include "interfaces/surface_interface.h"
#include "interfaces/text_stream_interface.h"
#include "interfaces/zolve_interface.h"
#include "foundation/memory_stream_class.h"
#include "platform/offscreen_class.h"
#include "render/renderer_class.h"
#include "scene/figure_class.h"
#include "scene/texture_class.h"
#include "script/script_interface.h"

// Declared but not defined, so asking for the object of an Interface that has no specialisation
// below fails at link time instead of quietly building a default one.
template <class Interface> interface_pointer_template<Interface> slot_table_object();

// Shared maker for interfaces that can be default-constructed: the single AddRef is the one
// reference the returned holder later releases.
template <class Interface> interface_pointer_template<Interface> new_slot_table_object()
{
    auto* object = new Interface;
    object->AddRef();
    return interface_pointer_template<Interface>(object);
}

template <> inline interface_pointer_template<zolve_interface> slot_table_object()
{
    return new_slot_table_object<zolve_interface>();
}

template <> inline interface_pointer_template<plugin_interface> slot_table_object()
{
    return new_slot_table_object<plugin_interface>();
}

template <> inline interface_pointer_template<critical_section_interface> slot_table_object()
{
    // A fresh root is made only to create the child interface; the root's holder is dropped when
    // this function returns, so the caller keeps just the returned child.
    interface_pointer_template<zolve_interface> root = new_slot_table_object<zolve_interface>();
    return interface_pointer_template<critical_section_interface>(root->new_critical_section_interface());
}

// Over a figure that stays open for the whole test program.
template <> inline interface_pointer_template<scene_interface> slot_table_object()
{
    // Each specialisation has its own static figure, built on the first call and reused
    // afterwards; every call wraps it in a new scene interface.
    static figure_class* figure = new figure_class;
    return interface_pointer_template<scene_interface>(make_scene_interface(figure));
}

template <> inline interface_pointer_template<preference_interface> slot_table_object()
{
    return new_slot_table_object<preference_interface>();
}

template <> inline interface_pointer_template<camera_interface> slot_table_object()
{
    // A separate figure from the scene specialisation's; the camera interface is taken from a
    // scene interface whose holder is dropped when the function returns.
    static figure_class* figure = new figure_class;
    interface_pointer_template<scene_interface> scene(make_scene_interface(figure));
    return interface_pointer_template<camera_interface>(scene->get_camera_interface());
}

// Over a run state that is never started.
template <> inline interface_pointer_template<rendering_context_interface> slot_table_object()
{
    static figure_class* figure = new figure_class;
    // The renderer is built over this function's own figure and is static like it; only the
    // rendering context is new on each call, with the one reference the holder releases.
    static renderer_class* run = new renderer_class(figure);
    auto* made = new rendering_context_interface(run);
    made->AddRef();
    return interface_pointer_template<rendering_context_interface>(made);
}

template <> inline interface_pointer_template<effector_interface> slot_table_object()
{
    return new_slot_table_object<effector_interface>();
}

template <> inline interface_pointer_template<renderer_interface> slot_table_object()
{
    return new_slot_table_object<renderer_interface>();
}

template <> inline interface_pointer_template<importer_interface> slot_table_object()
{
    return new_slot_table_object<importer_interface>();
}

template <> inline interface_pointer_template<stream_interface> slot_table_object()
{
    // No figure is passed, so writes through this object mark nothing modified.
    return interface_pointer_template<stream_interface>(make_stream_interface(new memory_stream_class, false, nullptr));
}

// Over no text stream: the reserved positions raise before looking at it.
template <> inline interface_pointer_template<text_stream_interface> slot_table_object()
{
    return interface_pointer_template<text_stream_interface>(make_text_stream_interface(nullptr));
}

// Without an image: the reserved positions raise before looking for one.
template <> inline interface_pointer_template<image_interface> slot_table_object()
{
    // The null image goes straight to the constructor; the AddRef follows the same one-reference
    // rule as new_slot_table_object.
    auto* object = new image_interface(nullptr);
    object->AddRef();
    return interface_pointer_template<image_interface>(object);
}

// Over an image that stays for the whole test program.
template <> inline interface_pointer_template<graphic_context_interface> slot_table_object()
{
    // The lambda runs once, on the first call; the extra add_reference is held by the static, so
    // the image is kept across every graphic context made below.
    static offscreen_class* image = [] {
        auto* made = new offscreen_class(4, 4);
        made->add_reference();
        return made;
    }();
    // Each call wraps the same 4 by 4 image in a new graphic context, passed by reference.
    auto* object = new graphic_context_interface(*image);
    object->AddRef();
    return interface_pointer_template<graphic_context_interface>(object);
}

template <> inline interface_pointer_template<rendering_interface> slot_table_object()
{
    static figure_class* figure = new figure_class;
    interface_pointer_template<scene_interface> scene(make_scene_interface(figure));
    return interface_pointer_template<rendering_interface>(scene->get_rendering_interface());
}

// Without a grid: a reserved position raises 940 all the same.
template <> inline interface_pointer_template<mesh_interface> slot_table_object()
{
    auto* object = new mesh_interface(nullptr);
    object->AddRef();
    return interface_pointer_template<mesh_interface>(object);
}

template <> inline interface_pointer_template<meshes_interface> slot_table_object()
{
    // Constructed over a null pointer in the same way as the mesh object.
    auto* object = new meshes_interface(nullptr);
    object->AddRef();
    return interface_pointer_template<meshes_interface>(object);
}

// Without an id: nothing is remembered when it is released.
template <> inline interface_pointer_template<dialog_interface> slot_table_object()
{
    auto* object = new dialog_interface(nullptr);
    object->AddRef();
    return interface_pointer_template<dialog_interface>(object);
}

// Over a surface of its own, without shape or figure.
template <> inline interface_pointer_template<surface_interface> slot_table_object()
{
    // The texture is created here for this object alone; the second argument is left null.
    auto* object = new surface_interface(new texture_class, nullptr);
    object->AddRef();
    return interface_pointer_template<surface_interface>(object);
}

template <> inline interface_pointer_template<script_interface> slot_table_object()
{
    // The factory result is wrapped as it comes, with no extra AddRef here.
    return interface_pointer_template<script_interface>(make_script_interface());
}

// Their reserved positions read nothing of the bridge or the list.
template <> inline interface_pointer_template<plugin_exporter_interface> slot_table_object()
{
    auto* object = new plugin_exporter_interface(nullptr, nullptr);
    object->AddRef();
    return interface_pointer_template<plugin_exporter_interface>(object);
}

template <> inline interface_pointer_template<points_interface> slot_table_object()
{
    // Constructed over a null pointer like the mesh objects.
    auto* object = new points_interface(nullptr);
    object->AddRef();
    return interface_pointer_template<points_interface>(object);
}

template <> inline interface_pointer_template<color_interface> slot_table_object()
{
    // Same root-then-child pattern as the critical section object; each call makes a new root.
    interface_pointer_template<zolve_interface> root = new_slot_table_object<zolve_interface>();
    return interface_pointer_template<color_interface>(root->new_color_interface());
}

template <> inline interface_pointer_template<color_list_interface> slot_table_object()
{
    interface_pointer_template<zolve_interface> root = new_slot_table_object<zolve_interface>();
    return interface_pointer_template<color_list_interface>(root->new_color_list_interface());
}

template <> inline interface_pointer_template<progress_dialog_interface> slot_table_object()
{
    interface_pointer_template<zolve_interface> root = new_slot_table_object<zolve_interface>();
    return interface_pointer_template<progress_dialog_interface>(root->new_progress_dialog_interface());
}

// The settings interfaces over no figure: the reserved positions raise
// before looking at it.
template <class Interface> interface_pointer_template<Interface> settings_slot_table_object()
{
    // Generic form of direct construction for any interface whose constructor takes one pointer;
    // the eight specialisations below differ only in the type.
    auto* object = new Interface(nullptr);
    object->AddRef();
    return interface_pointer_template<Interface>(object);
}

template <> inline interface_pointer_template<quickrendering_interface> slot_table_object()
{
    return settings_slot_table_object<quickrendering_interface>();
}

template <> inline interface_pointer_template<radiosity_interface> slot_table_object()
{
    return settings_slot_table_object<radiosity_interface>();
}

// Over no part: the reserved positions raise before looking at it.
template <> inline interface_pointer_template<motion_interface> slot_table_object()
{
    // Motion goes through the settings maker as well, since its constructor also takes a single
    // pointer.
    return settings_slot_table_object<motion_interface>();
}

template <> inline interface_pointer_template<motion_point_interface> slot_table_object()
{
    // Built directly with a null pointer and 0, then given the one reference the holder releases.
    auto* object = new motion_point_interface(nullptr, 0);
    object->AddRef();
    return interface_pointer_template<motion_point_interface>(object);
}

template <> inline interface_pointer_template<correction_interface> slot_table_object()
{
    return settings_slot_table_object<correction_interface>();
}

template <> inline interface_pointer_template<animation_settings_interface> slot_table_object()
{
    return settings_slot_table_object<animation_settings_interface>();
}

template <> inline interface_pointer_template<background_interface> slot_table_object()
{
    return settings_slot_table_object<background_interface>();
}

template <> inline interface_pointer_template<distant_light_interface> slot_table_object()
{
    return settings_slot_table_object<distant_light_interface>();
}

template <> inline interface_pointer_template<fog_interface> slot_table_object()
{
    return settings_slot_table_object<fog_interface>();
}
