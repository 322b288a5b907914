#pragma once
// The program's makers of host interfaces: each hands out a new object with
// one reference taken for the caller.

class disk_class;
class disk_interface;
class figure_class;
class light_class;
class light_interface;
class line_class;
class line_interface;
class part_interface;
class polygon_mesh_class;
class polygon_mesh_interface;
class scene_interface;
class shape_class;
class shape_interface;
class sphere_class;
class sphere_interface;
class stream_class;
class stream_interface;
class text_stream_class;
class text_stream_interface;

scene_interface* make_scene_interface(figure_class* figure);
// An interface of the shape's own kind (a plain shape interface for the
// kinds without one); null for a null shape.
shape_interface* make_kind_interface(shape_class* shape);
// A plain shape interface over the shape; null for a null shape.
shape_interface* get_shape_interface(shape_class* shape);
// The part's own interface; null unless the shape is a part.
part_interface* get_part_interface(shape_class* shape);
// Each kind's own interface (the kinds' factory operations); null for null.
line_interface* get_line_interface(line_class* line);
polygon_mesh_interface* get_polygon_mesh_interface(polygon_mesh_class* mesh);
disk_interface* get_disk_interface(disk_class* disk);
sphere_interface* get_sphere_interface(sphere_class* sphere);
light_interface* get_light_interface(light_class* light);
// A new interface over the stream, big-endian when asked (plug-in attribute data).
stream_interface* make_stream_interface(stream_class* stream, bool big_endian, figure_class* figure);
// A new interface over the text stream, which the caller keeps alive longer.
text_stream_interface* make_text_stream_interface(text_stream_class* text);
// Gives the model its way to image interfaces (the start-up calls it).
void install_image_interface_functions();
