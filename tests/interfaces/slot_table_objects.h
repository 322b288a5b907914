#pragma once
// The object each slot table's reserved positions are called on, with the
// one reference the holder releases. A class whose table has reserved rows
// adds its specialisation here.

#include "interfaces/critical_section_interface.h"
#include "interfaces/effector_interface.h"
#include "interfaces/importer_interface.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/plugin_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/zolve_interface.h"
#include "scene/figure_class.h"

template <class Interface> interface_pointer_template<Interface> slot_table_object();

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
    interface_pointer_template<zolve_interface> root = new_slot_table_object<zolve_interface>();
    return interface_pointer_template<critical_section_interface>(root->new_critical_section_interface());
}

// Over a figure that stays open for the whole test program.
template <> inline interface_pointer_template<scene_interface> slot_table_object()
{
    static figure_class* figure = new figure_class;
    return interface_pointer_template<scene_interface>(make_scene_interface(figure));
}

template <> inline interface_pointer_template<effector_interface> slot_table_object()
{
    return new_slot_table_object<effector_interface>();
}

template <> inline interface_pointer_template<importer_interface> slot_table_object()
{
    return new_slot_table_object<importer_interface>();
}
