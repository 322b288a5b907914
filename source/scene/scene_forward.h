#pragma once
// Forward declarations of the scene model, for headers that only name them.

class figure_class;
class shape_class;
class skin_binding_list;
class stream_class;
struct quaternion;
class sentinel_class;
class insert_class;
class part_class;
class light_class;
class line_class;
class sphere_class;
class disk_class;
class polygon_mesh_class;
class master_surface_class;
class shape_list;
class texture_class;
class shape_modification_class;
class joint_class;
class camera_class;
class skin_binding_list;

struct plugin_attribute_entry;
class control_point_list;
class quickrendering_object_class;
struct polygon_mesh_data;
struct shadow_settings;
