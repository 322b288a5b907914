#pragma once
// Ways up from the model for the edits of the interface layer: the skin
// window, the clipboard and the plug-in notices are installed by the layers
// that own them. Until then a call does nothing.

#include "foundation/installed_hook_template.h"
#include "scene/scene_forward.h"

class string_class;
struct mat4;

inline installed_hook_template<void (*)(figure_class*)> skin_window_selection_hook;
inline installed_hook_template<void (*)(const shape_list&)> copy_shapes_hook;
inline installed_hook_template<void (*)(shape_class*)> paste_shapes_hook;
inline installed_hook_template<void (*)(const shape_list&, const mat4&)> shapes_transformed_hook;
inline installed_hook_template<void (*)(const shape_list&, const mat4&)> shapes_duplicated_hook;
// A shape renamed, with its previous name.
inline installed_hook_template<void (*)(const string_class&, shape_class*)> shape_renamed_hook;
inline installed_hook_template<void (*)(const shape_list&)> shapes_changed_hook;
// A shape (with its subtree) that came into the tree or left it.
inline installed_hook_template<void (*)(figure_class*, shape_class*)> shape_added_hook;
inline installed_hook_template<void (*)(figure_class*, shape_class*)> shape_removed_hook;

inline void skin_window_selection_changed(figure_class* figure)
{
    skin_window_selection_hook(figure);
}
inline void copy_shapes_to_clipboard(const shape_list& shapes)
{
    copy_shapes_hook(shapes);
}
inline void paste_shapes_from_clipboard(shape_class* place)
{
    paste_shapes_hook(place);
}
inline void notify_plugins_shapes_transformed(const shape_list& shapes, const mat4& matrix)
{
    shapes_transformed_hook(shapes, matrix);
}
inline void notify_plugins_shapes_duplicated(const shape_list& shapes, const mat4& matrix)
{
    shapes_duplicated_hook(shapes, matrix);
}
inline void notify_plugins_shapes_changed(const shape_list& shapes)
{
    shapes_changed_hook(shapes);
}
