#pragma once
// What resident plug-in components hear of the documents: one broadcast per
// kind of change, called after the change. A broadcast walks the registry in
// order and tells every component new enough to know the event; it does not
// nest into itself, and a component's 940 is passed over.

#include <cstdint>

class figure_class;
class shape_class;
class shape_list;
class string_class;
struct mat4;

// One bit per broadcast while it runs (the update has none).
extern uint32_t broadcast_busy_bits;

void notify_plugins_shapes_transformed(figure_class* figure, const shape_list& shapes, const mat4& matrix);
void notify_plugins_shapes_duplicated(figure_class* figure, const shape_list& shapes, const mat4* matrix);
void notify_plugins_selection_changed(figure_class* figure, const shape_list& previous, const shape_list& current);
void notify_plugins_scene_opened(figure_class* figure);
void notify_plugins_scene_closing(figure_class* figure);
void notify_plugins_shapes_changed(figure_class* figure, const shape_list& shapes);
void notify_plugins_camera_changed(figure_class* figure);
void notify_plugins_sequence_time_changed(figure_class* figure, float time);
void notify_plugins_shape_renamed(const string_class& previous_name, shape_class* shape);
void notify_plugins_shape_removed(figure_class* figure, shape_class* shape);
void notify_plugins_shape_added(figure_class* figure, shape_class* shape);
// Main thread only (414 elsewhere); no registry lock, no busy bit.
void notify_plugins_update(figure_class* figure);

// Appends the part when it has a joint with a motion, then its children's.
void collect_parts_with_motion(shape_class* part, shape_list& list);

// Installs the broadcasts in the model's, the renderer's and the windows' seams.
void install_plugin_broadcasts();
