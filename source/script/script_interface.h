/*
 * Declares the command object a plug-in reaches through its virtual table, the thread-local mode
 * word with the scope that sets it, and the routines the program itself calls to report its own
 * edits. Those routines build a script_record when the calling thread's word has the record bit
 * and hand it to the single static recorder. The object also keeps three first/next snapshot lists
 * of its own, so two objects enumerate independently. Its destructor is protected, so outside code
 * ends an object through destroy, not through a plain delete.
 */
#pragma once
// The command interface: one object of 905 positions whose operations each
// carry out one command or set or read one property of the active figure
// through the host interfaces. The mode word decides whether a call
// executes, only reports itself to the record hook, or both. The user
// interface reaches the one global object; the root's new_script_interface
// makes further independent ones. The reserved positions (783-786 and
// 876-904 among them) raise 940 at source/scriptinterface.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/unknown_interface.h"

// Forward declarations only: the table names these types by pointer, reference or by-value return,
// which a declaration allows. Code that calls or defines those positions needs the full types.
class figure_class;
class shape_class;
struct script_record;
struct rectangle;
struct mat4;
struct vec2;
struct vec3;
class master_surface_class;

// The mode word: bit 0 execute, bit 1 record. One per thread, each starting
// at execute only: a renderer thread that reports in record mode leaves the
// user-interface thread's word alone.
enum : int32_t {
    // The values are bits and combine: 3 both executes and records, and 2 records only, as the
    // edit recorder's scopes use.
    script_mode_execute = 1,
    script_mode_record = 2,
};
extern thread_local int32_t script_mode;

// Sets the mode word for a call and puts the previous value back on every exit path.
class script_mode_scope {
public:
    // Reads the current word before overwriting it; noexcept holds because both steps are plain
    // integer stores.
    explicit script_mode_scope(int32_t mode) noexcept : saved_(script_mode) { script_mode = mode; }
    // Nested scopes restore in reverse order, so an inner record-only scope inside an outer one
    // returns the word to the outer value, not to execute.
    ~script_mode_scope() { script_mode = saved_; }
    // Copying is disabled so two objects never restore the same saved word.
    script_mode_scope(const script_mode_scope&) = delete;
    script_mode_scope& operator=(const script_mode_scope&) = delete;

private:
    // The thread's word as it was when the scope began.
    int32_t saved_;
};

// Where recorded calls go (script/script_record.h); null records nothing.
using script_recorder_function = void (*)(const script_record& record);

// Default visibility exports the class from a shared library so a plug-in can link against it; the
// base supplies the reference counting that make_script_interface starts with AddRef.
class __attribute__((visibility("default"))) script_interface : public unknown_interface {
public:
    script_interface();
    // Bit 0 of flags decides whether the storage is freed after the destructor runs.
    script_interface* destroy(int32_t flags) override;

    // The trailing numbers run in declaration order, and a virtual function's place in the table
    // follows that order. Because a plug-in calls by position, adding, removing or reordering a
    // virtual here moves every later one. Each reserved argument takes its default from the
    // declaration seen at the call, since default arguments of virtual functions are bound
    // statically. This position sets only the calling thread's word.
    virtual void set_script_mode(int32_t mode, void* reserved = nullptr);  // 5
    // Asks the root for its number on every call; nothing is cached.
    virtual int32_t get_build_number(void* reserved = nullptr);  // 6
    virtual void print_message(const char* text, void* reserved = nullptr);  // 7
    virtual bool message_box(const char* text, bool ask, void* reserved = nullptr);  // 8
    virtual void beep(void* reserved = nullptr);  // 9
    virtual void render(void* reserved = nullptr);  // 10
    virtual void begin_rendering(void* reserved = nullptr);  // 11
    virtual bool is_rendering(void* reserved = nullptr);  // 12
    virtual void stop_rendering(void* reserved = nullptr);  // 13
    virtual void stop_rendering_14(void* reserved = nullptr);  // 14
    virtual void resume_rendering(void* reserved = nullptr);  // 15
    virtual bool inert_16(void* reserved = nullptr);  // 16
    virtual void run_idle_tick(void* reserved = nullptr);  // 17
    virtual void new_document(void* reserved = nullptr);  // 18
    virtual void open_document(const char* path, void* reserved = nullptr);  // 19
    virtual void new_scene(bool ask, void* reserved = nullptr);  // 20
    virtual void save_scene(const char* path, void* reserved = nullptr);  // 21
    virtual void file_save(void* reserved = nullptr);  // 22
    virtual void file_save_as(void* reserved = nullptr);  // 23
    virtual void reserved_24(void* reserved = nullptr);  // 24
    virtual bool exit_application(void* reserved = nullptr);  // 25
    virtual void cut(void* reserved = nullptr);  // 26
    virtual void copy(void* reserved = nullptr);  // 27
    virtual void paste(void* reserved = nullptr);  // 28
    virtual void delete_selection(void* reserved = nullptr);  // 29
    virtual void select_all(void* reserved = nullptr);  // 30
    virtual void create_sphere(const char* name, const vec3& centre, float radius, void* reserved = nullptr);  // 31
    virtual void create_disk(const char* name, const vec3& centre, float radius, int32_t orientation, void* reserved = nullptr);  // 32
    virtual void create_point_light(const char* name, const vec3& position, float intensity, void* reserved = nullptr);  // 33
    virtual void create_spotlight(const char* name, const vec3& position, const vec3& target, void* reserved = nullptr);  // 34
    // The edit recorder reaches this with a master surface's name when one is made.
    virtual void create_master_surface(const char* name, void* reserved = nullptr);  // 35
    // The edit recorder records a line as begin_line, then one append_control_point per point with
    // both second handles null, then end_line, and ignores the bool results.
    virtual bool begin_line(const char* name, bool closed, void* reserved = nullptr);  // 36
    virtual bool append_control_point(const vec3& position, const vec3* handle_a, const vec3* handle_b, const vec3* second_handle_a, const vec3* second_handle_b, void* reserved = nullptr);  // 37
    virtual void end_line(void* reserved = nullptr);  // 38
    virtual bool begin_contour(const char* name, void* reserved = nullptr);  // 39
    virtual bool append_contour_point(const vec3& point, void* reserved = nullptr);  // 40
    virtual bool append_contour_off_point(const vec3& point, void* reserved = nullptr);  // 41
    virtual void end_contour(void* reserved = nullptr);  // 42
    virtual bool begin_polygon_mesh(const char* name, void* reserved = nullptr);  // 43
    virtual void add_mesh_vertex(const vec3& position, void* reserved = nullptr);  // 44
    virtual void add_mesh_edge(int32_t a, int32_t b, void* reserved = nullptr);  // 45
    virtual void add_mesh_quad(int32_t a, int32_t b, int32_t c, int32_t d, void* reserved = nullptr);  // 46
    virtual void add_mesh_face(int32_t count, const int32_t* indexes, void* reserved = nullptr);  // 47
    virtual void set_mesh_smoothing_angle(float degrees, void* reserved = nullptr);  // 48
    virtual void rebuild_mesh_edges(void* reserved = nullptr);  // 49
    virtual void end_polygon_mesh(void* reserved = nullptr);  // 50
    virtual void create_part(const char* name, void* reserved = nullptr);  // 51
    virtual void create_surface_part(const char* name, void* reserved = nullptr);  // 52
    virtual void create_rotator_joint(const char* name, const vec3& first, const vec3& second, void* reserved = nullptr);  // 53
    virtual void create_slider_joint(const char* name, const vec3& first, const vec3& second, void* reserved = nullptr);  // 54
    virtual void create_scale_joint(const char* name, const vec3& first, const vec3& second, void* reserved = nullptr);  // 55
    virtual void create_uniscale_joint(const char* name, const vec3& centre, float length, void* reserved = nullptr);  // 56
    virtual void create_light_joint(const char* name, void* reserved = nullptr);  // 57
    virtual void create_path_joint(const char* name, void* reserved = nullptr);  // 58
    virtual void create_morph_joint(const char* name, void* reserved = nullptr);  // 59
    virtual void move_transform(const vec3* centre, const vec3* scale, const vec3* rotation, const vec3* offset, void* reserved = nullptr);  // 60
    virtual void copy_transform(const vec3* centre, const vec3* scale, const vec3* rotation, const vec3* offset, void* reserved = nullptr);  // 61
    virtual void clear_part_transformations(void* reserved = nullptr);  // 62
    virtual void update_shape(void* reserved = nullptr);  // 63
    virtual void repeat_transformation(int32_t count, void* reserved = nullptr);  // 64
    // The edit recorder sends extrusions here with the vector, revolutions to sweep_revolve with
    // the axis's two ends, and clears to sweep_clear.
    virtual void sweep_extrude(const vec3& vector, void* reserved = nullptr);  // 65
    virtual void sweep_revolve(const vec3& first, const vec3& second, void* reserved = nullptr);  // 66
    virtual void sweep_clear(void* reserved = nullptr);  // 67
    virtual void iron(void* reserved = nullptr);  // 68
    virtual void smooth(void* reserved = nullptr);  // 69
    virtual void unsmooth(void* reserved = nullptr);  // 70
    virtual void degenerate(void* reserved = nullptr);  // 71
    virtual void reverse(void* reserved = nullptr);  // 72
    virtual void switch_direction(void* reserved = nullptr);  // 73
    virtual void reverse_direction(void* reserved = nullptr);  // 74
    virtual void perform_tool_action(const int32_t* pair, bool value, void* reserved = nullptr);  // 75
    virtual void round_edge(float radius, void* reserved = nullptr);  // 76
    virtual void bevel_edge(float radius, void* reserved = nullptr);  // 77
    virtual void insert_control_point(float parameter, void* reserved = nullptr);  // 78
    virtual void remove_control_point(int32_t index, void* reserved = nullptr);  // 79
    virtual void move_shape_out(uint32_t count, void* reserved = nullptr);  // 80
    virtual void move_shape_into(int32_t index, void* reserved = nullptr);  // 81
    virtual void move_shape_down(uint32_t count, void* reserved = nullptr);  // 82
    virtual void move_shape_up(uint32_t count, void* reserved = nullptr);  // 83
    virtual void select_ancestor(uint32_t count, void* reserved = nullptr);  // 84
    virtual void select_child(int32_t index, void* reserved = nullptr);  // 85
    virtual void select_next(uint32_t count, void* reserved = nullptr);  // 86
    virtual void select_previous(uint32_t count, void* reserved = nullptr);  // 87
    virtual void select_by_name(const char* name, void* reserved = nullptr);  // 88
    virtual void select_shape_by_name(const char* name, void* reserved = nullptr);  // 89
    virtual void select_shape(shape_class* shape, void* reserved = nullptr);  // 90
    virtual void select_shape_at_index(int32_t index, void* reserved = nullptr);  // 91
    virtual void store_memory(void* reserved = nullptr);  // 92
    virtual void apply_memory(void* reserved = nullptr);  // 93
    virtual void append_memory(void* reserved = nullptr);  // 94
    virtual void sweep_memory(void* reserved = nullptr);  // 95
    virtual void magnify_view(const vec3* centre, void* reserved = nullptr);  // 96
    virtual void shrink_view(const vec3* centre, void* reserved = nullptr);  // 97
    virtual void center_view_at(const vec3* point, void* reserved = nullptr);  // 98
    virtual void remove_templates(void* reserved = nullptr);  // 99
    virtual void enter_local_mode(void* reserved = nullptr);  // 100
    virtual void leave_local_mode(void* reserved = nullptr);  // 101
    virtual void export_shapes(const char* path, void* reserved = nullptr);  // 102
    virtual void export_pose(const char* path, void* reserved = nullptr);  // 103
    virtual void export_text(const char* path, void* reserved = nullptr);  // 104
    virtual void export_dxf(const char* path, void* reserved = nullptr);  // 105
    virtual void export_rib(const char* path, void* reserved = nullptr);  // 106
    virtual void reserved_107(const char* path, void* reserved = nullptr);  // 107
    virtual void export_vrml(const char* path, void* reserved = nullptr);  // 108
    virtual void export_3dmf(const char* path, void* reserved = nullptr);  // 109
    virtual void export_animation_master(const char* path, void* reserved = nullptr);  // 110
    virtual void save_rendered_image(const char* path, void* reserved = nullptr);  // 111
    virtual void save_current_mapping_image(const char* path, void* reserved = nullptr);  // 112
    virtual void save_background_image(const char* path, void* reserved = nullptr);  // 113
    virtual void save_backdrop_image(const char* path, void* reserved = nullptr);  // 114
    virtual void import_shapes(const char* path, void* reserved = nullptr);  // 115
    virtual void import_dxf(const char* path, void* reserved = nullptr);  // 116
    virtual void import_epsf(const char* path, void* reserved = nullptr);  // 117
    virtual void import_pose(const char* path, void* reserved = nullptr);  // 118
    virtual void load_current_mapping_image(const char* path, void* reserved = nullptr);  // 119
    virtual void load_background_image(const char* path, void* reserved = nullptr);  // 120
    virtual void load_backdrop_image(const char* path, void* reserved = nullptr);  // 121
    virtual void load_rendered_image(const char* path, void* reserved = nullptr);  // 122
    virtual void reserved_123(void* reserved = nullptr);  // 123
    virtual void load_side_template(const char* path, void* reserved = nullptr);  // 124
    virtual void load_top_template(const char* path, void* reserved = nullptr);  // 125
    virtual void load_front_template(const char* path, void* reserved = nullptr);  // 126
    virtual void load_perspective_template(const char* path, void* reserved = nullptr);  // 127
    virtual void load_all_views_template(const char* path, void* reserved = nullptr);  // 128
    virtual void set_image_size_from_image(void* reserved = nullptr);  // 129
    virtual void set_magnification(int32_t factor, void* reserved = nullptr);  // 130
    virtual void set_reduction(int32_t factor, void* reserved = nullptr);  // 131
    virtual void forwarder_132(int32_t value, void* reserved = nullptr);  // 132
    virtual void forwarder_133(void* reserved = nullptr);  // 133
    virtual void forwarder_134(void* reserved = nullptr);  // 134
    virtual void suspend_redraw(void* reserved = nullptr);  // 135
    virtual void resume_redraw(void* reserved = nullptr);  // 136
    // Fixed: does nothing.
    virtual void inert_137(void* reserved = nullptr);  // 137
    // hiding_recorded maps its four codes to these four positions in order: hide selection, hide
    // unselected, show selection, show all.
    virtual void hide_selected_shapes(void* reserved = nullptr);  // 138
    virtual void hide_unselected_shapes(void* reserved = nullptr);  // 139
    virtual void show_selected_shapes(void* reserved = nullptr);  // 140
    virtual void show_all_shapes(void* reserved = nullptr);  // 141
    virtual void set_point_at_time(float frames, void* reserved = nullptr);  // 142
    virtual void delete_selected_points(void* reserved = nullptr);  // 143
    virtual void copy_selected_points(void* reserved = nullptr);  // 144
    virtual void paste_points(void* reserved = nullptr);  // 145
    virtual void save_camera(const char* path, void* reserved = nullptr);  // 146
    virtual void load_camera(const char* path, void* reserved = nullptr);  // 147
    virtual void save_distant_light(const char* path, void* reserved = nullptr);  // 148
    virtual void load_distant_light(const char* path, void* reserved = nullptr);  // 149
    virtual void save_color_list(const char* path, void* reserved = nullptr);  // 150
    virtual void load_color_list(const char* path, void* reserved = nullptr);  // 151
    virtual void save_second_color_list(const char* path, void* reserved = nullptr);  // 152
    virtual void load_second_color_list(const char* path, void* reserved = nullptr);  // 153
    virtual void save_background(const char* path, void* reserved = nullptr);  // 154
    virtual void load_background(const char* path, void* reserved = nullptr);  // 155
    virtual void surface_save_to_file(const char* path, void* reserved = nullptr);  // 156
    virtual void surface_load_from_file(const char* path, void* reserved = nullptr);  // 157
    virtual void forwarder_158(const char* path, void* reserved = nullptr);  // 158
    virtual void forwarder_159(const char* path, void* reserved = nullptr);  // 159
    virtual void correction_save_to_file(const char* path, void* reserved = nullptr);  // 160
    virtual void correction_load_from_file(const char* path, void* reserved = nullptr);  // 161
    virtual void save_shortcuts(const char* path, void* reserved = nullptr);  // 162
    virtual void load_shortcuts(const char* path, void* reserved = nullptr);  // 163
    virtual void shape_set_point(int32_t index, const vec3* point, void* reserved = nullptr);  // 164
    virtual vec3 shape_get_point(int32_t index, void* reserved = nullptr);  // 165
    virtual void set_point_position(int32_t index, const vec3* point, void* reserved = nullptr);  // 166
    virtual vec3 get_point_position(int32_t index, void* reserved = nullptr);  // 167
    virtual void set_inner_handle(int32_t index, const vec3* point, void* reserved = nullptr);  // 168
    virtual vec3 get_inner_handle(int32_t index, void* reserved = nullptr);  // 169
    virtual void set_inner_handle2(int32_t index, const vec3* point, void* reserved = nullptr);  // 170
    virtual vec3 get_inner_handle2(int32_t index, void* reserved = nullptr);  // 171
    virtual void set_inner_kind_2(int32_t index, bool on, void* reserved = nullptr);  // 172
    virtual bool is_inner_kind_2(int32_t index, void* reserved = nullptr);  // 173
    virtual void set_outer_handle(int32_t index, const vec3* point, void* reserved = nullptr);  // 174
    virtual vec3 get_outer_handle(int32_t index, void* reserved = nullptr);  // 175
    virtual void set_outer_handle2(int32_t index, const vec3* point, void* reserved = nullptr);  // 176
    virtual vec3 get_outer_handle2(int32_t index, void* reserved = nullptr);  // 177
    virtual void set_outer_kind_2(int32_t index, bool on, void* reserved = nullptr);  // 178
    virtual bool is_outer_kind_2(int32_t index, void* reserved = nullptr);  // 179
    // Results come back through the out pointers: two for an edge, four for a face.
    virtual void polygon_mesh_get_edge(int32_t index, int32_t* a, int32_t* b, void* reserved = nullptr);  // 180
    virtual void polygon_mesh_get_face(int32_t index, int32_t* a, int32_t* b, int32_t* c, int32_t* d, void* reserved = nullptr);  // 181
    virtual int32_t polygon_mesh_get_face_vertices(int32_t index, int32_t* values, void* reserved = nullptr);  // 182
    virtual void reserved_183(int32_t value, void* reserved = nullptr);  // 183
    virtual bool inert_184(void* reserved = nullptr);  // 184
    virtual void part_set_surface_closed(bool closed, void* reserved = nullptr);  // 185
    virtual bool part_is_surface_closed(void* reserved = nullptr);  // 186
    virtual void part_set_switched(bool switched, void* reserved = nullptr);  // 187
    virtual bool part_is_switched(void* reserved = nullptr);  // 188
    virtual void line_set_closed(bool closed, void* reserved = nullptr);  // 189
    virtual bool line_is_closed(void* reserved = nullptr);  // 190
    virtual void line_set_hole(bool hole, void* reserved = nullptr);  // 191
    virtual bool line_is_hole(void* reserved = nullptr);  // 192
    // Positions 193 and 194 are fixed: the setter ignores its value and the getter returns 0.
    virtual void inert_193(int32_t value, void* reserved = nullptr);  // 193
    virtual int32_t inert_194(void* reserved = nullptr);  // 194
    virtual void polygon_mesh_set_smooth(bool smooth, void* reserved = nullptr);  // 195
    virtual bool polygon_mesh_is_smooth(void* reserved = nullptr);  // 196
    virtual void polygon_mesh_set_round(float round, void* reserved = nullptr);  // 197
    virtual float polygon_mesh_get_round(void* reserved = nullptr);  // 198
    virtual void polygon_mesh_set_threshold_angle(float degrees, void* reserved = nullptr);  // 199
    virtual float polygon_mesh_get_threshold_angle(void* reserved = nullptr);  // 200
    virtual int32_t polygon_mesh_get_edge_count(void* reserved = nullptr);  // 201
    virtual int32_t polygon_mesh_get_face_count(void* reserved = nullptr);  // 202
    virtual void disk_set_closed(bool closed, void* reserved = nullptr);  // 203
    virtual bool disk_is_closed(void* reserved = nullptr);  // 204
    virtual void disk_set_start_angle(float degrees, void* reserved = nullptr);  // 205
    virtual float disk_get_start_angle(void* reserved = nullptr);  // 206
    virtual void disk_set_end_angle(float degrees, void* reserved = nullptr);  // 207
    virtual float disk_get_end_angle(void* reserved = nullptr);  // 208
    virtual void disk_set_center(const vec3* centre, void* reserved = nullptr);  // 209
    virtual vec3 disk_get_center(void* reserved = nullptr);  // 210
    // The radii come in through a float pointer, while disk_get_radius returns them as one vec2.
    virtual void disk_set_radius(const float* radii, void* reserved = nullptr);  // 211
    virtual vec2 disk_get_radius(void* reserved = nullptr);  // 212
    virtual void disk_set_matrix(const mat4* matrix, void* reserved = nullptr);  // 213
    virtual mat4 disk_get_matrix(void* reserved = nullptr);  // 214
    virtual void sphere_set_center(const vec3* centre, void* reserved = nullptr);  // 215
    virtual vec3 sphere_get_center(void* reserved = nullptr);  // 216
    // Setter and getter both carry three radii as a vec3, the setter through a pointer.
    virtual void sphere_set_radius(const vec3* radii, void* reserved = nullptr);  // 217
    virtual vec3 sphere_get_radius(void* reserved = nullptr);  // 218
    virtual void sphere_set_matrix(const mat4* matrix, void* reserved = nullptr);  // 219
    virtual mat4 sphere_get_matrix(void* reserved = nullptr);  // 220
    virtual vec3 light_object_get_position(void* reserved = nullptr);  // 221
    virtual void light_object_set_position(const vec3* position, void* reserved = nullptr);  // 222
    virtual void light_object_set_intensity(float intensity, void* reserved = nullptr);  // 223
    virtual float light_object_get_intensity(void* reserved = nullptr);  // 224
    virtual void light_object_set_spotlight(bool spotlight, void* reserved = nullptr);  // 225
    virtual bool light_object_is_spotlight(void* reserved = nullptr);  // 226
    // The getter returns uint8_t while this takes int32_t, so a value outside 0 to 255 cannot come
    // back unchanged.
    virtual void light_object_set_attenuation(int32_t kind, void* reserved = nullptr);  // 227
    virtual uint8_t light_object_get_attenuation(void* reserved = nullptr);  // 228
    virtual void light_object_set_angle(float value, void* reserved = nullptr);  // 229
    virtual float light_object_get_angle(void* reserved = nullptr);  // 230
    virtual void light_object_set_edge_softness(float value, void* reserved = nullptr);  // 231
    virtual float light_object_get_edge_softness(void* reserved = nullptr);  // 232
    virtual void light_object_set_shadow(float value, void* reserved = nullptr);  // 233
    virtual float light_object_get_shadow(void* reserved = nullptr);  // 234
    virtual void light_object_set_shadow_softness(float value, void* reserved = nullptr);  // 235
    virtual float light_object_get_shadow_softness(void* reserved = nullptr);  // 236
    virtual void light_object_set_specular(float value, void* reserved = nullptr);  // 237
    virtual float light_object_get_specular(void* reserved = nullptr);  // 238
    virtual void light_object_set_diffuse(float value, void* reserved = nullptr);  // 239
    virtual float light_object_get_diffuse(void* reserved = nullptr);  // 240
    virtual void light_object_set_direction(const vec3* direction, void* reserved = nullptr);  // 241
    virtual vec3 light_object_get_direction(void* reserved = nullptr);  // 242
    virtual bool is_extruded(void* reserved = nullptr);  // 243
    virtual bool is_revolved(void* reserved = nullptr);  // 244
    virtual mat4 get_revolution_matrix(void* reserved = nullptr);  // 245
    virtual void set_extrusion_vector(const vec3* vector, void* reserved = nullptr);  // 246
    virtual vec3 get_extrusion_vector(void* reserved = nullptr);  // 247
    virtual void set_revolution_start_angle(float degrees, void* reserved = nullptr);  // 248
    virtual float get_revolution_start_angle(void* reserved = nullptr);  // 249
    virtual void set_revolution_end_angle(float degrees, void* reserved = nullptr);  // 250
    virtual float get_revolution_end_angle(void* reserved = nullptr);  // 251
    virtual void set_premultiplied_pixel(bool on, void* reserved = nullptr);  // 252
    virtual bool get_premultiplied_pixel(void* reserved = nullptr);  // 253
    virtual void set_transparency_affects_alpha(bool on, void* reserved = nullptr);  // 254
    virtual bool get_transparency_affects_alpha(void* reserved = nullptr);  // 255
    virtual void set_render_transparency(bool on, void* reserved = nullptr);  // 256
    virtual bool get_render_transparency(void* reserved = nullptr);  // 257
    virtual bool has_unfinished_rendering(void* reserved = nullptr);  // 258
    virtual void set_image_width(int32_t width, void* reserved = nullptr);  // 259
    virtual int32_t get_image_width(void* reserved = nullptr);  // 260
    virtual void set_image_height(int32_t height, void* reserved = nullptr);  // 261
    virtual int32_t get_image_height(void* reserved = nullptr);  // 262
    // The first/next point enumeration below relies on this returning the count when given null
    // and filling the array otherwise.
    virtual int32_t get_selected_point_indices(int32_t* indexes, void* reserved = nullptr);  // 263
    // Snapshot into list 2; -1 ends it, and get_next_selected_point steps through the same
    // snapshot.
    virtual int32_t get_first_selected_point(void* reserved = nullptr);  // 264
    virtual int32_t get_next_selected_point(void* reserved = nullptr);  // 265
    virtual void set_quick_rendering_view_1(bool on, void* reserved = nullptr);  // 266
    virtual bool is_quick_rendering_view_1(void* reserved = nullptr);  // 267
    virtual void set_quick_rendering_view_2(bool on, void* reserved = nullptr);  // 268
    virtual bool is_quick_rendering_view_2(void* reserved = nullptr);  // 269
    virtual void set_quick_rendering_view_0(bool on, void* reserved = nullptr);  // 270
    virtual bool is_quick_rendering_view_0(void* reserved = nullptr);  // 271
    virtual void set_quick_rendering_view_3(bool on, void* reserved = nullptr);  // 272
    virtual bool is_quick_rendering_view_3(void* reserved = nullptr);  // 273
    virtual void set_smooth(bool on, void* reserved = nullptr);  // 274
    virtual bool get_smooth(void* reserved = nullptr);  // 275
    virtual void set_show_wireframe(bool on, void* reserved = nullptr);  // 276
    virtual bool get_show_wireframe(void* reserved = nullptr);  // 277
    virtual void set_single_sided(bool on, void* reserved = nullptr);  // 278
    virtual bool get_single_sided(void* reserved = nullptr);  // 279
    virtual void part_set_matrix(const mat4* matrix, void* reserved = nullptr);  // 280
    virtual mat4 part_get_matrix(void* reserved = nullptr);  // 281
    virtual void set_object_name(const char* name, void* reserved = nullptr);  // 282
    virtual const char* get_object_name(void* reserved = nullptr);  // 283
    virtual void inert_284(int32_t value, void* reserved = nullptr);  // 284
    virtual bool has_motion(void* reserved = nullptr);  // 285
    virtual void set_value(float value, void* reserved = nullptr);  // 286
    virtual float get_value(void* reserved = nullptr);  // 287
    virtual void set_min_value(float value, void* reserved = nullptr);  // 288
    virtual float get_min_value(void* reserved = nullptr);  // 289
    virtual void set_max_value(float value, void* reserved = nullptr);  // 290
    virtual float get_max_value(void* reserved = nullptr);  // 291
    virtual void set_point_value(float value, void* reserved = nullptr);  // 292
    virtual float get_point_value(void* reserved = nullptr);  // 293
    virtual void motion_set_sequence_time(float frames, void* reserved = nullptr);  // 294
    virtual float motion_get_sequence_time(void* reserved = nullptr);  // 295
    virtual void set_point_corner(bool on, void* reserved = nullptr);  // 296
    virtual bool get_point_corner(void* reserved = nullptr);  // 297
    virtual void select_point(int32_t index, void* reserved = nullptr);  // 298
    virtual int32_t motion_get_first_selected_point(void* reserved = nullptr);  // 299
    virtual void set_point_time(float frames, void* reserved = nullptr);  // 300
    virtual float get_point_time(void* reserved = nullptr);  // 301
    virtual void set_point_slow_in(float value, void* reserved = nullptr);  // 302
    virtual float get_point_slow_in(void* reserved = nullptr);  // 303
    virtual void set_point_slow_out(float value, void* reserved = nullptr);  // 304
    virtual float get_point_slow_out(void* reserved = nullptr);  // 305
    virtual void set_repeat_count(int32_t count, void* reserved = nullptr);  // 306
    virtual int32_t get_repeat_count(void* reserved = nullptr);  // 307
    virtual void motion_set_shift(bool on, void* reserved = nullptr);  // 308
    virtual bool motion_get_shift(void* reserved = nullptr);  // 309
    virtual void set_mapping_origin(const vec3& point, void* reserved = nullptr);  // 310
    virtual vec3 get_mapping_origin(void* reserved = nullptr);  // 311
    virtual void set_no_shading(bool on, void* reserved = nullptr);  // 312
    virtual bool get_no_shading(void* reserved = nullptr);  // 313
    virtual void set_dont_cast_shadow(bool on, void* reserved = nullptr);  // 314
    virtual bool get_dont_cast_shadow(void* reserved = nullptr);  // 315
    virtual void set_dont_show_shadow(bool on, void* reserved = nullptr);  // 316
    virtual bool get_dont_show_shadow(void* reserved = nullptr);  // 317
    virtual void set_black_key_mask(bool on, void* reserved = nullptr);  // 318
    virtual bool get_black_key_mask(void* reserved = nullptr);  // 319
    virtual void set_white_key_mask(bool on, void* reserved = nullptr);  // 320
    virtual bool get_white_key_mask(void* reserved = nullptr);  // 321
    virtual void set_mapping_by_parameter(bool on, void* reserved = nullptr);  // 322
    virtual bool get_mapping_by_parameter(void* reserved = nullptr);  // 323
    virtual void inert_324(int32_t value, void* reserved = nullptr);  // 324
    // Fixed: always returns false.
    virtual bool inert_325(void* reserved = nullptr);  // 325
    virtual void set_smoother_shading(bool on, void* reserved = nullptr);  // 326
    virtual bool get_smoother_shading(void* reserved = nullptr);  // 327
    virtual void set_dracula(bool on, void* reserved = nullptr);  // 328
    virtual bool get_dracula(void* reserved = nullptr);  // 329
    virtual void set_texture_transformation(bool on, void* reserved = nullptr);  // 330
    virtual bool get_texture_transformation(void* reserved = nullptr);  // 331
    virtual void reserved_332(int32_t value, void* reserved = nullptr);  // 332
    virtual void reserved_333(void* reserved = nullptr);  // 333
    virtual void reserved_334(int32_t value, void* reserved = nullptr);  // 334
    virtual void reserved_335(void* reserved = nullptr);  // 335
    virtual void reserved_336(int32_t value, void* reserved = nullptr);  // 336
    virtual void reserved_337(void* reserved = nullptr);  // 337
    virtual void reserved_338(int32_t value, void* reserved = nullptr);  // 338
    virtual void reserved_339(void* reserved = nullptr);  // 339
    virtual void reserved_340(int32_t value, void* reserved = nullptr);  // 340
    virtual void reserved_341(void* reserved = nullptr);  // 341
    virtual void copy_surface_from(shape_class* shape, void* reserved = nullptr);  // 342
    virtual master_surface_class* get_master_surface(void* reserved = nullptr);  // 343
    virtual void set_memory_smooth(bool smooth, void* reserved = nullptr);  // 344
    virtual bool is_memory_smooth(void* reserved = nullptr);  // 345
    virtual void set_display_unit(int32_t unit, void* reserved = nullptr);  // 346
    virtual int32_t get_display_unit(void* reserved = nullptr);  // 347
    virtual void place_cursor(const vec3& point, void* reserved = nullptr);  // 348
    // Unlike most getters, this one and shape_get_position take an output pointer and return a
    // pointer instead of a vec3 by value.
    virtual vec3* get_cursor_position(vec3* out, void* reserved = nullptr);  // 349
    virtual void set_relative(bool relative, void* reserved = nullptr);  // 350
    virtual bool is_relative(void* reserved = nullptr);  // 351
    virtual void set_view_layout(int32_t layout, void* reserved = nullptr);  // 352
    virtual int32_t get_view_layout(void* reserved = nullptr);  // 353
    virtual void set_snap_enabled(bool on, void* reserved = nullptr);  // 354
    virtual bool is_snap_enabled(void* reserved = nullptr);  // 355
    virtual void set_grid_shown(bool on, void* reserved = nullptr);  // 356
    virtual bool is_grid_shown(void* reserved = nullptr);  // 357
    virtual void set_large_cursor_enabled(bool on, void* reserved = nullptr);  // 358
    virtual bool is_large_cursor_enabled(void* reserved = nullptr);  // 359
    virtual void set_template_shown(bool on, void* reserved = nullptr);  // 360
    virtual bool is_template_shown(void* reserved = nullptr);  // 361
    // Takes an int32_t while get_reserved_flag returns bool.
    virtual void set_reserved_flag(int32_t value, void* reserved = nullptr);  // 362
    virtual bool get_reserved_flag(void* reserved = nullptr);  // 363
    virtual void camera_set_eye(const vec3& point, void* reserved = nullptr);  // 364
    virtual vec3 camera_get_eye(void* reserved = nullptr);  // 365
    virtual void camera_set_target(const vec3& point, void* reserved = nullptr);  // 366
    virtual vec3 camera_get_target(void* reserved = nullptr);  // 367
    virtual void camera_set_zoom(float value, void* reserved = nullptr);  // 368
    virtual float camera_get_zoom(void* reserved = nullptr);  // 369
    // Positions 370, 371 and 374 to 377 are fixed: the setters ignore their value, and the getters
    // return false or 0.0.
    virtual void inert_370(int32_t value, void* reserved = nullptr);  // 370
    virtual bool inert_371(void* reserved = nullptr);  // 371
    virtual void camera_set_distant(bool on, void* reserved = nullptr);  // 372
    virtual bool camera_get_distant(void* reserved = nullptr);  // 373
    virtual void inert_374(int32_t value, void* reserved = nullptr);  // 374
    virtual float inert_375(void* reserved = nullptr);  // 375
    virtual void inert_376(int32_t value, void* reserved = nullptr);  // 376
    virtual float inert_377(void* reserved = nullptr);  // 377
    virtual void camera_set_bank(float value, void* reserved = nullptr);  // 378
    virtual float camera_get_bank(void* reserved = nullptr);  // 379
    virtual void camera_set_focus(float value, void* reserved = nullptr);  // 380
    virtual float camera_get_focus(void* reserved = nullptr);  // 381
    virtual void camera_set_focus_point(const vec3& point, void* reserved = nullptr);  // 382
    virtual vec3 camera_get_focus_point(void* reserved = nullptr);  // 383
    virtual void camera_set_shift(float value, void* reserved = nullptr);  // 384
    virtual float camera_get_shift(void* reserved = nullptr);  // 385
    virtual void camera_set_rise(float value, void* reserved = nullptr);  // 386
    virtual float camera_get_rise(void* reserved = nullptr);  // 387
    // 388 and 389 likewise: nothing is set, and false is returned.
    virtual void inert_388(int32_t value, void* reserved = nullptr);  // 388
    virtual bool inert_389(void* reserved = nullptr);  // 389
    virtual void set_distant_light(int32_t number, void* reserved = nullptr);  // 390
    virtual int32_t get_distant_light(void* reserved = nullptr);  // 391
    virtual void light_set_intensity(float value, void* reserved = nullptr);  // 392
    virtual float light_get_intensity(void* reserved = nullptr);  // 393
    virtual void light_set_ambient(float value, void* reserved = nullptr);  // 394
    virtual float light_get_ambient(void* reserved = nullptr);  // 395
    virtual void light_set_color(const vec3& color, void* reserved = nullptr);  // 396
    virtual vec3 light_get_color(void* reserved = nullptr);  // 397
    virtual void light_set_direction(const vec3& point, void* reserved = nullptr);  // 398
    virtual vec3 light_get_direction(void* reserved = nullptr);  // 399
    virtual void light_set_shadow(float value, void* reserved = nullptr);  // 400
    virtual float light_get_shadow(void* reserved = nullptr);  // 401
    virtual void light_set_softness(float value, void* reserved = nullptr);  // 402
    virtual float light_get_softness(void* reserved = nullptr);  // 403
    virtual void light_set_specular(float value, void* reserved = nullptr);  // 404
    virtual float light_get_specular(void* reserved = nullptr);  // 405
    virtual void light_set_diffuse(float value, void* reserved = nullptr);  // 406
    virtual float light_get_diffuse(void* reserved = nullptr);  // 407
    virtual void light_set_glare(float value, void* reserved = nullptr);  // 408
    virtual float light_get_glare(void* reserved = nullptr);  // 409
    virtual void light_set_size(float value, void* reserved = nullptr);  // 410
    virtual float light_get_size(void* reserved = nullptr);  // 411
    virtual void set_fog(float value, void* reserved = nullptr);  // 412
    virtual float get_fog(void* reserved = nullptr);  // 413
    virtual void set_fog_color(const vec3& color, void* reserved = nullptr);  // 414
    virtual vec3 get_fog_color(void* reserved = nullptr);  // 415
    virtual void set_background_hemisphere(int32_t hemisphere, void* reserved = nullptr);  // 416
    virtual int32_t get_background_hemisphere(void* reserved = nullptr);  // 417
    virtual void set_background_color(const vec3& color, void* reserved = nullptr);  // 418
    virtual vec3 get_background_color(void* reserved = nullptr);  // 419
    virtual void set_background_layer(int32_t number, void* reserved = nullptr);  // 420
    virtual int32_t get_background_layer(void* reserved = nullptr);  // 421
    virtual void background_set_texture(int32_t kind, void* reserved = nullptr);  // 422
    virtual int32_t background_get_texture(void* reserved = nullptr);  // 423
    virtual void background_set_mapping(float value, void* reserved = nullptr);  // 424
    virtual float background_get_mapping(void* reserved = nullptr);  // 425
    virtual void background_set_mapping_color(const vec3& color, void* reserved = nullptr);  // 426
    virtual vec3 background_get_mapping_color(void* reserved = nullptr);  // 427
    virtual void background_set_density(float value, void* reserved = nullptr);  // 428
    virtual float background_get_density(void* reserved = nullptr);  // 429
    virtual void background_set_size_x(float value, void* reserved = nullptr);  // 430
    virtual float background_get_size_x(void* reserved = nullptr);  // 431
    virtual void background_set_size_z(float value, void* reserved = nullptr);  // 432
    virtual float background_get_size_z(void* reserved = nullptr);  // 433
    virtual void background_set_horizontal_flip(bool on, void* reserved = nullptr);  // 434
    // The three flip and swap getters return int32_t while their setters take bool.
    virtual int32_t background_get_horizontal_flip(void* reserved = nullptr);  // 435
    virtual void background_set_vertical_flip(bool on, void* reserved = nullptr);  // 436
    virtual int32_t background_get_vertical_flip(void* reserved = nullptr);  // 437
    virtual void background_set_swap_axis(bool on, void* reserved = nullptr);  // 438
    virtual int32_t background_get_swap_axis(void* reserved = nullptr);  // 439
    virtual void set_has_surface(bool on, void* reserved = nullptr);  // 440
    virtual bool has_surface(void* reserved = nullptr);  // 441
    virtual void set_flip_face(bool on, void* reserved = nullptr);  // 442
    virtual bool get_flip_face(void* reserved = nullptr);  // 443
    virtual void set_has_base_color(bool on, void* reserved = nullptr);  // 444
    virtual bool has_base_color(void* reserved = nullptr);  // 445
    virtual void set_base_color(const vec3& color, void* reserved = nullptr);  // 446
    virtual vec3 get_base_color(void* reserved = nullptr);  // 447
    virtual void set_highlight(float value, void* reserved = nullptr);  // 448
    virtual float get_highlight(void* reserved = nullptr);  // 449
    virtual void set_highlight_2(float value, void* reserved = nullptr);  // 450
    virtual float get_highlight_2(void* reserved = nullptr);  // 451
    virtual void set_specular_color(const vec3& color, void* reserved = nullptr);  // 452
    virtual vec3 get_specular_color(void* reserved = nullptr);  // 453
    virtual void set_specular_color_2(const vec3& color, void* reserved = nullptr);  // 454
    virtual vec3 get_specular_color_2(void* reserved = nullptr);  // 455
    virtual void set_highlight_size(float value, void* reserved = nullptr);  // 456
    virtual float get_highlight_size(void* reserved = nullptr);  // 457
    virtual void set_highlight_size_2(float value, void* reserved = nullptr);  // 458
    virtual float get_highlight_size_2(void* reserved = nullptr);  // 459
    virtual void set_reflection(float value, void* reserved = nullptr);  // 460
    virtual float get_reflection(void* reserved = nullptr);  // 461
    virtual void set_reflection_color(const vec3& color, void* reserved = nullptr);  // 462
    virtual vec3 get_reflection_color(void* reserved = nullptr);  // 463
    virtual void set_roughness(float value, void* reserved = nullptr);  // 464
    virtual float get_roughness(void* reserved = nullptr);  // 465
    virtual void set_transparency(float value, void* reserved = nullptr);  // 466
    virtual float get_transparency(void* reserved = nullptr);  // 467
    virtual void set_transparency_color(const vec3& color, void* reserved = nullptr);  // 468
    virtual vec3 get_transparency_color(void* reserved = nullptr);  // 469
    virtual void set_refraction(float value, void* reserved = nullptr);  // 470
    virtual float get_refraction(void* reserved = nullptr);  // 471
    virtual void set_metallic(float value, void* reserved = nullptr);  // 472
    virtual float get_metallic(void* reserved = nullptr);  // 473
    virtual void set_metallic_color(const vec3& color, void* reserved = nullptr);  // 474
    virtual vec3 get_metallic_color(void* reserved = nullptr);  // 475
    virtual void set_glow(float value, void* reserved = nullptr);  // 476
    virtual float get_glow(void* reserved = nullptr);  // 477
    virtual void set_soft_glow(float value, void* reserved = nullptr);  // 478
    virtual float get_soft_glow(void* reserved = nullptr);  // 479
    virtual void set_glow_color(const vec3& color, void* reserved = nullptr);  // 480
    virtual vec3 get_glow_color(void* reserved = nullptr);  // 481
    virtual void set_pseudo_caustics(float value, void* reserved = nullptr);  // 482
    virtual float get_pseudo_caustics(void* reserved = nullptr);  // 483
    virtual void set_current_mapping_layer(int32_t number, void* reserved = nullptr);  // 484
    virtual int32_t get_current_mapping_layer(void* reserved = nullptr);  // 485
    virtual void set_mapping_texture(int32_t code, void* reserved = nullptr);  // 486
    virtual int32_t get_mapping_texture(void* reserved = nullptr);  // 487
    virtual void set_mapping_weight(float value, void* reserved = nullptr);  // 488
    virtual float get_mapping_weight(void* reserved = nullptr);  // 489
    virtual void set_mapping_color(const vec3& color, void* reserved = nullptr);  // 490
    virtual vec3 get_mapping_color(void* reserved = nullptr);  // 491
    virtual void set_mapping_size(float value, void* reserved = nullptr);  // 492
    virtual float get_mapping_size(void* reserved = nullptr);  // 493
    virtual void set_mapping_turbulence(float value, void* reserved = nullptr);  // 494
    virtual float get_mapping_turbulence(void* reserved = nullptr);  // 495
    virtual void set_mapping_softness(float value, void* reserved = nullptr);  // 496
    virtual float get_mapping_softness(void* reserved = nullptr);  // 497
    virtual void set_mapping_horizontal_flip(bool on, void* reserved = nullptr);  // 498
    virtual bool get_mapping_horizontal_flip(void* reserved = nullptr);  // 499
    virtual void set_mapping_vertical_flip(bool on, void* reserved = nullptr);  // 500
    virtual bool get_mapping_vertical_flip(void* reserved = nullptr);  // 501
    virtual void set_mapping_swap_axis(bool on, void* reserved = nullptr);  // 502
    virtual bool get_mapping_swap_axis(void* reserved = nullptr);  // 503
    virtual void set_mapping_flip(bool on, void* reserved = nullptr);  // 504
    virtual bool get_mapping_flip(void* reserved = nullptr);  // 505
    virtual void set_mapping_blur(bool on, void* reserved = nullptr);  // 506
    virtual bool get_mapping_blur(void* reserved = nullptr);  // 507
    virtual void set_mapping_projection(int32_t value, void* reserved = nullptr);  // 508
    virtual int32_t get_mapping_projection(void* reserved = nullptr);  // 509
    virtual void set_mapping_repetition_x(int32_t value, void* reserved = nullptr);  // 510
    virtual int32_t get_mapping_repetition_x(void* reserved = nullptr);  // 511
    virtual void set_mapping_repetition_y(int32_t value, void* reserved = nullptr);  // 512
    virtual int32_t get_mapping_repetition_y(void* reserved = nullptr);  // 513
    virtual void set_rendering_method(int32_t value, void* reserved = nullptr);  // 514
    virtual int32_t get_rendering_method(void* reserved = nullptr);  // 515
    virtual void set_surface_division_level(int32_t value, void* reserved = nullptr);  // 516
    virtual int32_t get_surface_division_level(void* reserved = nullptr);  // 517
    virtual void set_antialiasing(bool on, void* reserved = nullptr);  // 518
    virtual bool get_antialiasing(void* reserved = nullptr);  // 519
    virtual void set_smooth_shading(bool on, void* reserved = nullptr);  // 520
    virtual bool get_smooth_shading(void* reserved = nullptr);  // 521
    virtual void set_show_background(bool on, void* reserved = nullptr);  // 522
    virtual bool get_show_background(void* reserved = nullptr);  // 523
    virtual void set_reflect_background(bool on, void* reserved = nullptr);  // 524
    virtual bool get_reflect_background(void* reserved = nullptr);  // 525
    virtual void set_show_shadow(bool on, void* reserved = nullptr);  // 526
    virtual bool get_show_shadow(void* reserved = nullptr);  // 527
    virtual void set_panorama(bool on, void* reserved = nullptr);  // 528
    virtual bool get_panorama(void* reserved = nullptr);  // 529
    virtual void set_sideways(bool on, void* reserved = nullptr);  // 530
    virtual bool get_sideways(void* reserved = nullptr);  // 531
    virtual void set_alpha_channel(bool on, void* reserved = nullptr);  // 532
    virtual bool get_alpha_channel(void* reserved = nullptr);  // 533
    virtual void set_single_sided_face(bool on, void* reserved = nullptr);  // 534
    virtual bool get_single_sided_face(void* reserved = nullptr);  // 535
    virtual void set_pixel_ratio(float value, void* reserved = nullptr);  // 536
    virtual float get_pixel_ratio(void* reserved = nullptr);  // 537
    virtual void set_ray_cast_level(int32_t value, void* reserved = nullptr);  // 538
    virtual int32_t get_ray_cast_level(void* reserved = nullptr);  // 539
    virtual void set_ray_tracing_quality(float value, void* reserved = nullptr);  // 540
    virtual float get_ray_tracing_quality(void* reserved = nullptr);  // 541
    virtual void set_ray_tracing_delta(float value, void* reserved = nullptr);  // 542
    virtual float get_ray_tracing_delta(void* reserved = nullptr);  // 543
    virtual void set_fisheye_distortion(float value, void* reserved = nullptr);  // 544
    virtual float get_fisheye_distortion(void* reserved = nullptr);  // 545
    virtual void set_gain(float value, void* reserved = nullptr);  // 546
    virtual float get_gain(void* reserved = nullptr);  // 547
    virtual void set_gamma(float value, void* reserved = nullptr);  // 548
    virtual float get_gamma(void* reserved = nullptr);  // 549
    virtual void set_contrast(float value, void* reserved = nullptr);  // 550
    virtual float get_contrast(void* reserved = nullptr);  // 551
    virtual void set_highlight_color_angle(float value, void* reserved = nullptr);  // 552
    virtual float get_highlight_color_angle(void* reserved = nullptr);  // 553
    virtual void set_highlight_color_amount(float value, void* reserved = nullptr);  // 554
    virtual float get_highlight_color_amount(void* reserved = nullptr);  // 555
    virtual void set_mid_color_angle(float value, void* reserved = nullptr);  // 556
    virtual float get_mid_color_angle(void* reserved = nullptr);  // 557
    virtual void set_mid_color_amount(float value, void* reserved = nullptr);  // 558
    virtual float get_mid_color_amount(void* reserved = nullptr);  // 559
    virtual void set_shadow_color_angle(float value, void* reserved = nullptr);  // 560
    virtual float get_shadow_color_angle(void* reserved = nullptr);  // 561
    virtual void set_shadow_color_amount(float value, void* reserved = nullptr);  // 562
    virtual float get_shadow_color_amount(void* reserved = nullptr);  // 563
    virtual void set_color_shift(float value, void* reserved = nullptr);  // 564
    virtual float get_color_shift(void* reserved = nullptr);  // 565
    virtual void set_backdrop_shown(bool on, void* reserved = nullptr);  // 566
    virtual bool is_backdrop_shown(void* reserved = nullptr);  // 567
    virtual void set_sequence_time(float time, void* reserved = nullptr);  // 568
    virtual float get_sequence_time(void* reserved = nullptr);  // 569
    virtual void set_image_window_visible(bool show, void* reserved = nullptr);  // 570
    virtual bool is_image_window_visible(void* reserved = nullptr);  // 571
    virtual void set_tool_box_window_visible(bool show, void* reserved = nullptr);  // 572
    virtual bool is_tool_box_window_visible(void* reserved = nullptr);  // 573
    virtual void set_figure_window_visible(bool show, void* reserved = nullptr);  // 574
    virtual bool is_figure_window_visible(void* reserved = nullptr);  // 575
    virtual void set_camera_window_visible(bool show, void* reserved = nullptr);  // 576
    virtual bool is_camera_window_visible(void* reserved = nullptr);  // 577
    virtual void set_distant_light_window_visible(bool show, void* reserved = nullptr);  // 578
    virtual bool is_distant_light_window_visible(void* reserved = nullptr);  // 579
    virtual void set_color_window_visible(bool show, void* reserved = nullptr);  // 580
    virtual bool is_color_window_visible(void* reserved = nullptr);  // 581
    virtual void set_color_list_window_visible(bool show, void* reserved = nullptr);  // 582
    virtual bool is_color_list_window_visible(void* reserved = nullptr);  // 583
    virtual void set_background_window_visible(bool show, void* reserved = nullptr);  // 584
    virtual bool is_background_window_visible(void* reserved = nullptr);  // 585
    virtual void set_surface_window_visible(bool show, void* reserved = nullptr);  // 586
    virtual bool is_surface_window_visible(void* reserved = nullptr);  // 587
    virtual void set_browser_window_visible(bool show, void* reserved = nullptr);  // 588
    virtual bool is_browser_window_visible(void* reserved = nullptr);  // 589
    virtual void set_correction_window_visible(bool show, void* reserved = nullptr);  // 590
    virtual bool is_correction_window_visible(void* reserved = nullptr);  // 591
    virtual void set_backdrop_window_visible(bool show, void* reserved = nullptr);  // 592
    virtual bool is_backdrop_window_visible(void* reserved = nullptr);  // 593
    virtual void set_ruler_window_visible(bool show, void* reserved = nullptr);  // 594
    virtual bool is_ruler_window_visible(void* reserved = nullptr);  // 595
    virtual void set_shortcut_window_visible(bool show, void* reserved = nullptr);  // 596
    virtual bool is_shortcut_window_visible(void* reserved = nullptr);  // 597
    virtual void set_script_window_visible(bool show, void* reserved = nullptr);  // 598
    virtual bool is_script_window_visible(void* reserved = nullptr);  // 599
    virtual void set_message_window_visible(bool show, void* reserved = nullptr);  // 600
    virtual bool is_message_window_visible(void* reserved = nullptr);  // 601
    virtual int32_t get_total_frames(void* reserved = nullptr);  // 602
    virtual void set_total_frames(int32_t count, void* reserved = nullptr);  // 603
    virtual int32_t get_start_frame(void* reserved = nullptr);  // 604
    virtual void set_start_frame(int32_t frame, void* reserved = nullptr);  // 605
    virtual int32_t get_end_frame(void* reserved = nullptr);  // 606
    virtual void set_end_frame(int32_t frame, void* reserved = nullptr);  // 607
    virtual int32_t get_frame_rate(void* reserved = nullptr);  // 608
    virtual void set_frame_rate(int32_t rate, void* reserved = nullptr);  // 609
    virtual vec3* shape_get_position(vec3* out, void* reserved = nullptr);  // 610
    virtual int32_t shape_get_point_count(void* reserved = nullptr);  // 611
    virtual int32_t shape_get_total_point_count(void* reserved = nullptr);  // 612
    virtual void select_shape_pointer(shape_class* shape, void* reserved = nullptr);  // 613
    virtual shape_class* shape_get_shape(void* reserved = nullptr);  // 614
    // Given null, returns only the selection count; given an array, fills one shape per selected
    // entry, with null where an entry has no shape interface. Call once with null to size the
    // array, then again to fill it.
    virtual int32_t get_selected_shapes(shape_class** shapes, void* reserved = nullptr);  // 615
    // Snapshots the selection through get_selected_shapes into list 0 and returns the first shape,
    // or null when nothing is selected. Later selection changes are not seen until the next call
    // of this position.
    virtual shape_class* first_selected_shape(void* reserved = nullptr);  // 616
    // Returns null once the snapshot from first_selected_shape is used up.
    virtual shape_class* next_selected_shape(void* reserved = nullptr);  // 617
    virtual void select_shape_index(int32_t index, void* reserved = nullptr);  // 618
    virtual int32_t shape_get_index(void* reserved = nullptr);  // 619
    // Same count-then-fill protocol, storing each shape's tree index, or -1 when an entry has no
    // shape interface.
    virtual int32_t get_selected_shape_indexes(int32_t* indexes, void* reserved = nullptr);  // 620
    // Snapshot into list 1; -1 is returned when no indexes are left, the same value stored for an
    // entry without a shape interface.
    virtual int32_t first_selected_shape_index(void* reserved = nullptr);  // 621
    virtual int32_t next_selected_shape_index(void* reserved = nullptr);  // 622
    virtual int32_t shape_get_kind(void* reserved = nullptr);  // 623
    virtual int32_t part_get_part_kind(void* reserved = nullptr);  // 624
    virtual void swap_selection_and_memory(void* reserved = nullptr);  // 625
    virtual const char* get_document_path(void* reserved = nullptr);  // 626
    virtual vec3 get_image_color(int32_t x, int32_t y, void* reserved = nullptr);  // 627
    virtual void set_image_color(int32_t x, int32_t y, const vec3& color, void* reserved = nullptr);  // 628
    virtual float get_image_alpha(int32_t x, int32_t y, void* reserved = nullptr);  // 629
    virtual void set_image_alpha(int32_t x, int32_t y, float alpha, void* reserved = nullptr);  // 630
    virtual void update_image_window(void* reserved = nullptr);  // 631
    // Both throw the integer 0 instead of an error object.
    virtual void inert_632(void* reserved = nullptr);  // 632
    virtual void inert_633(void* reserved = nullptr);  // 633
    virtual void create_line_object_from_camera(void* reserved = nullptr);  // 634
    virtual void create_spotlight_from_camera(void* reserved = nullptr);  // 635
    virtual void restore_camera_from_shape(void* reserved = nullptr);  // 636
    virtual double sin(double value, void* reserved = nullptr);  // 637
    virtual double cos(double value, void* reserved = nullptr);  // 638
    virtual double tan(double value, void* reserved = nullptr);  // 639
    virtual double asin(double value, void* reserved = nullptr);  // 640
    virtual double acos(double value, void* reserved = nullptr);  // 641
    virtual double atan(double value, void* reserved = nullptr);  // 642
    virtual double sqrt(double value, void* reserved = nullptr);  // 643
    virtual void reserved_644(void* reserved = nullptr);  // 644
    virtual float get_edge_radius(void* reserved = nullptr);  // 645
    virtual float get_millimetres_per_unit(void* reserved = nullptr);  // 646
    virtual float get_units_per_millimetre(void* reserved = nullptr);  // 647
    virtual int32_t print_setup(void* reserved = nullptr);  // 648
    virtual void file_print(void* reserved = nullptr);  // 649
    virtual int32_t get_line_creation_mode(void* reserved = nullptr);  // 650
    virtual void set_line_creation_mode(int32_t mode, void* reserved = nullptr);  // 651
    virtual bool inert_652(void* reserved = nullptr);  // 652
    virtual bool inert_653(void* reserved = nullptr);  // 653
    virtual bool is_figure_missing(void* reserved = nullptr);  // 654
    virtual bool inert_655(void* reserved = nullptr);  // 655
    virtual bool inert_656(void* reserved = nullptr);  // 656
    virtual void new_dialog_interface(void* dialog_id, void* reserved = nullptr);  // 657
    virtual int32_t append_bool_property(const char* label, void* reserved = nullptr);  // 658
    virtual int32_t append_int_property(const char* label, void* reserved = nullptr);  // 659
    virtual int32_t append_float_property(const char* label, void* reserved = nullptr);  // 660
    virtual int32_t append_double_property(const char* label, void* reserved = nullptr);  // 661
    virtual int32_t append_vec3_property(const char* label, void* reserved = nullptr);  // 662
    virtual int32_t append_rgb_property(const char* label, void* reserved = nullptr);  // 663
    virtual int32_t append_selection_property(const char* label, void* reserved = nullptr);  // 664
    virtual int32_t append_string_property(const char* label, void* reserved = nullptr);  // 665
    virtual bool get_bool_property_value(int32_t index, void* reserved = nullptr);  // 666
    virtual void set_bool_property_value(int32_t index, bool value, void* reserved = nullptr);  // 667
    virtual int32_t get_int_property_value(int32_t index, void* reserved = nullptr);  // 668
    virtual void set_int_property_value(int32_t index, int32_t value, void* reserved = nullptr);  // 669
    virtual float get_float_property_value(int32_t index, void* reserved = nullptr);  // 670
    virtual void set_float_property_value(int32_t index, float value, void* reserved = nullptr);  // 671
    virtual double get_double_property_value(int32_t index, void* reserved = nullptr);  // 672
    virtual void set_double_property_value(int32_t index, double value, void* reserved = nullptr);  // 673
    virtual vec3 get_vec3_property_value(int32_t index, void* reserved = nullptr);  // 674
    virtual void set_vec3_property_value(int32_t index, const vec3& value, void* reserved = nullptr);  // 675
    virtual vec3 get_rgb_property_value(int32_t index, void* reserved = nullptr);  // 676
    virtual void set_rgb_property_value(int32_t index, const vec3& value, void* reserved = nullptr);  // 677
    virtual int32_t get_selection_property_value(int32_t index, void* reserved = nullptr);  // 678
    virtual void set_selection_property_value(int32_t index, int32_t choice, void* reserved = nullptr);  // 679
    virtual const char* get_string_property_value(int32_t index, void* reserved = nullptr);  // 680
    virtual void set_string_property_value(int32_t index, const char* value, void* reserved = nullptr);  // 681
    virtual bool ask(void* reserved = nullptr);  // 682
    virtual void release_dialog(void* reserved = nullptr);  // 683
    virtual void set_keep_z(bool on, void* reserved = nullptr);  // 684
    virtual bool get_keep_z(void* reserved = nullptr);  // 685
    virtual bool part_is_flat_joint(void* reserved = nullptr);  // 686
    virtual void part_set_flat_joint(int32_t flat, void* reserved = nullptr);  // 687
    virtual void polygon_mesh_set_show_edges(bool show, void* reserved = nullptr);  // 688
    virtual bool polygon_mesh_get_show_edges(void* reserved = nullptr);  // 689
    virtual void set_pseudo_caustics_brightness(float value, void* reserved = nullptr);  // 690
    virtual float get_pseudo_caustics_brightness(void* reserved = nullptr);  // 691
    virtual void set_pseudo_caustics_bump(float value, void* reserved = nullptr);  // 692
    virtual float get_pseudo_caustics_bump(void* reserved = nullptr);  // 693
    virtual void set_pseudo_caustics_aberration(float value, void* reserved = nullptr);  // 694
    virtual float get_pseudo_caustics_aberration(void* reserved = nullptr);  // 695
    virtual void set_aberration(float value, void* reserved = nullptr);  // 696
    virtual float get_aberration(void* reserved = nullptr);  // 697
    virtual void set_use_rendering_servers(bool on, void* reserved = nullptr);  // 698
    virtual bool get_use_rendering_servers(void* reserved = nullptr);  // 699
    virtual void set_real_color(bool on, void* reserved = nullptr);  // 700
    virtual bool get_real_color(void* reserved = nullptr);  // 701
    virtual void set_radiosity(bool on, void* reserved = nullptr);  // 702
    virtual bool get_radiosity(void* reserved = nullptr);  // 703
    virtual void set_number_of_threads(int32_t value, void* reserved = nullptr);  // 704
    virtual int32_t get_number_of_threads(void* reserved = nullptr);  // 705
    virtual void set_over_sampling(int32_t value, void* reserved = nullptr);  // 706
    virtual int32_t get_over_sampling(void* reserved = nullptr);  // 707
    virtual void light_set_sky_light_color(const vec3& color, void* reserved = nullptr);  // 708
    virtual vec3 light_get_sky_light_color(void* reserved = nullptr);  // 709
    virtual void light_set_sky_light(float value, void* reserved = nullptr);  // 710
    virtual float light_get_sky_light(void* reserved = nullptr);  // 711
    virtual void set_radiosity_window_visible(bool show, void* reserved = nullptr);  // 712
    virtual bool is_radiosity_window_visible(void* reserved = nullptr);  // 713
    virtual void set_total_energy(bool on, void* reserved = nullptr);  // 714
    virtual bool get_total_energy(void* reserved = nullptr);  // 715
    virtual void radiosity_first_command(void* reserved = nullptr);  // 716
    virtual void radiosity_second_command(void* reserved = nullptr);  // 717
    virtual void radiosity_third_command(void* reserved = nullptr);  // 718
    virtual void radiosity_fourth_command(void* reserved = nullptr);  // 719
    virtual bool poll_radiosity(void* reserved = nullptr);  // 720
    virtual void set_solution_convergence(float value, void* reserved = nullptr);  // 721
    virtual float get_solution_convergence(void* reserved = nullptr);  // 722
    virtual void set_solution_diffuse(float value, void* reserved = nullptr);  // 723
    virtual float get_solution_diffuse(void* reserved = nullptr);  // 724
    virtual void set_initial_mesh_spacing(float value, void* reserved = nullptr);  // 725
    virtual float get_initial_mesh_spacing(void* reserved = nullptr);  // 726
    virtual void set_minimum_mesh_spacing(float value, void* reserved = nullptr);  // 727
    virtual float get_minimum_mesh_spacing(void* reserved = nullptr);  // 728
    virtual void set_direct_radiation_sensitivity(float value, void* reserved = nullptr);  // 729
    virtual float get_direct_radiation_sensitivity(void* reserved = nullptr);  // 730
    virtual void set_indirect_radiation_sensitivity(float value, void* reserved = nullptr);  // 731
    virtual float get_indirect_radiation_sensitivity(void* reserved = nullptr);  // 732
    virtual void set_source_subdivision_sensitivity(int32_t value, void* reserved = nullptr);  // 733
    virtual int32_t get_source_subdivision_sensitivity(void* reserved = nullptr);  // 734
    virtual void set_sky_light_accuracy(int32_t value, void* reserved = nullptr);  // 735
    virtual int32_t get_sky_light_accuracy(void* reserved = nullptr);  // 736
    virtual void set_display_mesh(bool on, void* reserved = nullptr);  // 737
    virtual bool get_display_mesh(void* reserved = nullptr);  // 738
    virtual void set_display_solid(bool on, void* reserved = nullptr);  // 739
    virtual bool get_display_solid(void* reserved = nullptr);  // 740
    virtual void set_display_cull_face(bool on, void* reserved = nullptr);  // 741
    virtual bool get_display_cull_face(void* reserved = nullptr);  // 742
    virtual void set_display_blend(bool on, void* reserved = nullptr);  // 743
    virtual bool get_display_blend(void* reserved = nullptr);  // 744
    virtual void set_display_radiator(bool on, void* reserved = nullptr);  // 745
    virtual bool get_display_radiator(void* reserved = nullptr);  // 746
    virtual void set_display_updates(int32_t value, void* reserved = nullptr);  // 747
    virtual int32_t get_display_updates(void* reserved = nullptr);  // 748
    virtual void set_diffuse_value(float value, void* reserved = nullptr);  // 749
    virtual float get_diffuse_value(void* reserved = nullptr);  // 750
    virtual void line_set_area_light_intensity(float intensity, void* reserved = nullptr);  // 751
    virtual float line_get_area_light_intensity(void* reserved = nullptr);  // 752
    virtual void line_set_area_light_specular(float specular, void* reserved = nullptr);  // 753
    virtual float line_get_area_light_specular(void* reserved = nullptr);  // 754
    virtual void line_set_area_light_visible(bool visible, void* reserved = nullptr);  // 755
    virtual bool line_is_area_light_visible(void* reserved = nullptr);  // 756
    virtual bool contains_shape(shape_class* shape, void* reserved = nullptr);  // 757
    virtual void part_set_open(bool open, void* reserved = nullptr);  // 758
    virtual bool part_is_open(void* reserved = nullptr);  // 759
    virtual void part_open_all(void* reserved = nullptr);  // 760
    virtual void part_close_all(void* reserved = nullptr);  // 761
    virtual void set_bias(float value, void* reserved = nullptr);  // 762
    virtual float get_bias(void* reserved = nullptr);  // 763
    virtual bool tool_has_pending_operation(void* reserved = nullptr);  // 764
    virtual void switch_modify_control_points(bool on, void* reserved = nullptr);  // 765
    virtual void select_shapes(int32_t count, shape_class* const* shapes, void* reserved = nullptr);  // 766
    virtual void select_shapes_at_indexes(int32_t count, const int32_t* indexes, void* reserved = nullptr);  // 767
    virtual void select_shape_pointers(int32_t count, shape_class* const* shapes, void* reserved = nullptr);  // 768
    virtual void select_shape_indexes(int32_t count, const int32_t* indexes, void* reserved = nullptr);  // 769
    // Fixed: always returns false.
    virtual bool inert_770(void* reserved = nullptr);  // 770
    virtual void require_execute_mode(int32_t value, void* reserved = nullptr);  // 771
    virtual double get_pi(void* reserved = nullptr);  // 772
    virtual void bake_selected_part_transforms(void* reserved = nullptr);  // 773
    virtual void bake_selected_part_transforms_recursive(void* reserved = nullptr);  // 774
    virtual void radiosity_fifth_command(void* reserved = nullptr);  // 775
    virtual void radiosity_sixth_command(void* reserved = nullptr);  // 776
    virtual bool get_ignore_abort_key(void* reserved = nullptr);  // 777
    virtual void set_ignore_abort_key(bool ignore, void* reserved = nullptr);  // 778
    virtual bool check_abort_key(void* reserved = nullptr);  // 779
    virtual void import_text(const char* path, void* reserved = nullptr);  // 780
    virtual rectangle get_mapping_area(void* reserved = nullptr);  // 781
    virtual void set_mapping_area(const rectangle& area, void* reserved = nullptr);  // 782
    // These four raise 940 without a file or line, unlike the positions made by SCRIPT_RESERVED.
    virtual void reserved_783(void* reserved = nullptr);  // 783
    virtual void reserved_784(void* reserved = nullptr);  // 784
    virtual void reserved_785(void* reserved = nullptr);  // 785
    virtual void reserved_786(void* reserved = nullptr);  // 786
    virtual void refresh_selected_joints(void* reserved = nullptr);  // 787
    virtual bool shape_are_points_selectable(void* reserved = nullptr);  // 788
    virtual void shape_set_points_selectable(bool selectable, void* reserved = nullptr);  // 789
    virtual bool has_inner_handle(int32_t index, void* reserved = nullptr);  // 790
    virtual bool has_inner_handle2(int32_t index, void* reserved = nullptr);  // 791
    virtual bool has_outer_handle(int32_t index, void* reserved = nullptr);  // 792
    virtual bool has_outer_handle2(int32_t index, void* reserved = nullptr);  // 793
    virtual void remove_inner_handle(int32_t index, void* reserved = nullptr);  // 794
    virtual void remove_inner_handle2(int32_t index, void* reserved = nullptr);  // 795
    virtual void remove_outer_handle(int32_t index, void* reserved = nullptr);  // 796
    virtual void remove_outer_handle2(int32_t index, void* reserved = nullptr);  // 797
    virtual void set_skin_window_visible(bool show, void* reserved = nullptr);  // 798
    virtual bool is_skin_window_visible(void* reserved = nullptr);  // 799
    virtual bool shape_is_listed(void* reserved = nullptr);  // 800
    virtual void shape_set_listed(bool listed, void* reserved = nullptr);  // 801
    virtual void set_motion_window_visible(bool show, void* reserved = nullptr);  // 802
    virtual bool is_motion_window_visible(void* reserved = nullptr);  // 803
    virtual void show_reset_button(void* reserved = nullptr);  // 804
    virtual void create_ball_joint(const char* name, const vec3& centre, float length, void* reserved = nullptr);  // 805
    virtual float get_edge_radius_806(void* reserved = nullptr);  // 806
    virtual void set_edge_radius(float radius, void* reserved = nullptr);  // 807
    virtual float get_default_disk_radius(void* reserved = nullptr);  // 808
    virtual void set_default_disk_radius(float value, void* reserved = nullptr);  // 809
    virtual float get_default_sphere_radius(void* reserved = nullptr);  // 810
    virtual void set_default_sphere_radius(float value, void* reserved = nullptr);  // 811
    virtual float get_default_light_size(void* reserved = nullptr);  // 812
    virtual void set_default_light_size(float value, void* reserved = nullptr);  // 813
    virtual void create_camera_joint(const char* name, const vec3& first, const vec3& second, void* reserved = nullptr);  // 814
    virtual void fit_view_to_scene(void* reserved = nullptr);  // 815
    virtual void set_rendering_servers_only(bool on, void* reserved = nullptr);  // 816
    virtual bool get_rendering_servers_only(void* reserved = nullptr);  // 817
    virtual void set_control_bar_visible(bool show, void* reserved = nullptr);  // 818
    virtual bool is_control_bar_visible(void* reserved = nullptr);  // 819
    virtual void set_back_light(float value, void* reserved = nullptr);  // 820
    virtual float get_back_light(void* reserved = nullptr);  // 821
    virtual void set_back_light_color(const vec3& color, void* reserved = nullptr);  // 822
    virtual vec3 get_back_light_color(void* reserved = nullptr);  // 823
    virtual void select_points(int32_t count, const int32_t* indexes, void* reserved = nullptr);  // 824
    virtual bool is_point_selected(int32_t index, void* reserved = nullptr);  // 825
    virtual void set_point_selected(int32_t index, bool on, void* reserved = nullptr);  // 826
    virtual float part_get_joint_blend(void* reserved = nullptr);  // 827
    virtual void part_set_joint_blend(float blend, void* reserved = nullptr);  // 828
    virtual void light_set_use_shadow_map_size(bool on, void* reserved = nullptr);  // 829
    virtual bool light_get_use_shadow_map_size(void* reserved = nullptr);  // 830
    virtual void light_set_shadow_map_size(int32_t value, void* reserved = nullptr);  // 831
    virtual int32_t light_get_shadow_map_size(void* reserved = nullptr);  // 832
    virtual void light_set_use_shadow_map_bias(bool on, void* reserved = nullptr);  // 833
    virtual bool light_get_use_shadow_map_bias(void* reserved = nullptr);  // 834
    virtual void light_set_shadow_map_bias(float value, void* reserved = nullptr);  // 835
    virtual float light_get_shadow_map_bias(void* reserved = nullptr);  // 836
    virtual void light_set_use_shadow_map_blur(bool on, void* reserved = nullptr);  // 837
    virtual bool light_get_use_shadow_map_blur(void* reserved = nullptr);  // 838
    virtual void light_set_shadow_map_blur(float value, void* reserved = nullptr);  // 839
    virtual float light_get_shadow_map_blur(void* reserved = nullptr);  // 840
    virtual void set_shadow_map_size(int32_t value, void* reserved = nullptr);  // 841
    virtual int32_t get_shadow_map_size(void* reserved = nullptr);  // 842
    virtual void set_shadow_map_bias(float value, void* reserved = nullptr);  // 843
    virtual float get_shadow_map_bias(void* reserved = nullptr);  // 844
    virtual void set_shadow_map_blur(float value, void* reserved = nullptr);  // 845
    virtual float get_shadow_map_blur(void* reserved = nullptr);  // 846
    virtual int32_t get_mapping_pattern(void* reserved = nullptr);  // 847
    virtual void set_mapping_pattern(int32_t pattern, void* reserved = nullptr);  // 848
    virtual int32_t get_mapping_attribute(void* reserved = nullptr);  // 849
    virtual void set_mapping_attribute(int32_t attribute, void* reserved = nullptr);  // 850
    virtual float camera_get_correction(void* reserved = nullptr);  // 851
    virtual void camera_set_correction(float value, void* reserved = nullptr);  // 852
    virtual void camera_set_film_shift(float value, void* reserved = nullptr);  // 853
    virtual float camera_get_film_shift(void* reserved = nullptr);  // 854
    virtual void camera_set_film_rise(float value, void* reserved = nullptr);  // 855
    virtual float camera_get_film_rise(void* reserved = nullptr);  // 856
    virtual void camera_set_film_swing(float value, void* reserved = nullptr);  // 857
    virtual float camera_get_film_swing(void* reserved = nullptr);  // 858
    virtual void camera_set_film_tilt(float value, void* reserved = nullptr);  // 859
    virtual float camera_get_film_tilt(void* reserved = nullptr);  // 860
    virtual void camera_set_lens_swing(float value, void* reserved = nullptr);  // 861
    virtual float camera_get_lens_swing(void* reserved = nullptr);  // 862
    virtual void camera_set_lens_tilt(float value, void* reserved = nullptr);  // 863
    virtual float camera_get_lens_tilt(void* reserved = nullptr);  // 864
    virtual void camera_set_lens_scale(float value, void* reserved = nullptr);  // 865
    virtual float camera_get_lens_scale(void* reserved = nullptr);  // 866
    virtual void camera_set_current_camera(int32_t index, void* reserved = nullptr);  // 867
    virtual int32_t camera_get_current_camera(void* reserved = nullptr);  // 868
    virtual void camera_remove_current_camera(void* reserved = nullptr);  // 869
    virtual void create_camera_joint_from_camera(void* reserved = nullptr);  // 870
    virtual void restore_default_camera(void* reserved = nullptr);  // 871
    virtual void set_camera_mode(int32_t mode, void* reserved = nullptr);  // 872
    virtual int32_t get_camera_mode(void* reserved = nullptr);  // 873
    virtual void set_interpolation_type(int32_t type, void* reserved = nullptr);  // 874
    virtual int32_t get_interpolation_type(void* reserved = nullptr);  // 875
    // Each raises 940 with the line of its SCRIPT_RESERVED use in script_interface.cpp.
    virtual void reserved_876(void* reserved = nullptr);  // 876
    virtual void reserved_877(void* reserved = nullptr);  // 877
    virtual void reserved_878(void* reserved = nullptr);  // 878
    virtual void reserved_879(void* reserved = nullptr);  // 879
    virtual void reserved_880(void* reserved = nullptr);  // 880
    virtual void reserved_881(void* reserved = nullptr);  // 881
    virtual void reserved_882(void* reserved = nullptr);  // 882
    virtual void reserved_883(void* reserved = nullptr);  // 883
    virtual void reserved_884(void* reserved = nullptr);  // 884
    virtual void reserved_885(void* reserved = nullptr);  // 885
    virtual void reserved_886(void* reserved = nullptr);  // 886
    virtual void reserved_887(void* reserved = nullptr);  // 887
    virtual void reserved_888(void* reserved = nullptr);  // 888
    virtual void reserved_889(void* reserved = nullptr);  // 889
    virtual void reserved_890(void* reserved = nullptr);  // 890
    virtual void reserved_891(void* reserved = nullptr);  // 891
    virtual void reserved_892(void* reserved = nullptr);  // 892
    virtual void reserved_893(void* reserved = nullptr);  // 893
    virtual void reserved_894(void* reserved = nullptr);  // 894
    virtual void reserved_895(void* reserved = nullptr);  // 895
    virtual void reserved_896(void* reserved = nullptr);  // 896
    virtual void reserved_897(void* reserved = nullptr);  // 897
    virtual void reserved_898(void* reserved = nullptr);  // 898
    virtual void reserved_899(void* reserved = nullptr);  // 899
    virtual void reserved_900(void* reserved = nullptr);  // 900
    virtual void reserved_901(void* reserved = nullptr);  // 901
    virtual void reserved_902(void* reserved = nullptr);  // 902
    virtual void reserved_903(void* reserved = nullptr);  // 903
    // The last table position. The record routines below are not virtual, so they add nothing to
    // the table and can change without moving any position.
    virtual void reserved_904(void* reserved = nullptr);  // 904

    // Record-mode routines outside the table, called by the program's own
    // code inside a record-only scope.

    // A change of the single selected shape, recorded as the navigation
    // calls that repeat it (select_next, select_ancestor, select_child ...),
    // made through this object's table with the mode word at record only.
    // Only meaningful while recording: raises 414 in execute mode.
    void record_tree_walk(const shape_class* old_shape, const shape_class* new_shape);
    // The steps down from top to shape as select_child calls.
    void record_select_descent(const shape_class* top, const shape_class* shape);
    // A move of shape to just before target (indexes as before the move),
    // recorded as move_shape_out / down / up / into calls. Raises 940 in
    // execute mode.
    void record_shape_move(const shape_class* shape, const shape_class* target);
    // The steps from top down to shape (a sentinel: its ring's end) as move_shape_into calls.
    void record_move_descent(const shape_class* top, const shape_class* shape);
    // The joint slider's edits of a joint part.
    void record_joint_value(const shape_class* part, float value);
    // Recorded as joint_minimum and joint_maximum, with the part as the record's shape and the
    // float widened to the record's double.
    void record_joint_minimum(const shape_class* part, float value);
    void record_joint_maximum(const shape_class* part, float value);
    // The Part menu's parts made at once.
    void make_part();
    // Like make_part, each of these records only its own name, with no shape attached.
    void make_curved_surface();
    void make_light();
    void make_path();
    void make_morph();
    // Convert: with divisions (lateral, longitudinal) those of a surface part,
    // recorded as the first point; the pseudo-polygons flag as the index.
    void convert(const int32_t* divisions, bool alternate);
    // Any other recorded edit, by the command's name.
    void record(const char* operation, const shape_class* shape = nullptr, const shape_class* other = nullptr,
                double value = 0.0, const char* text = nullptr);
    // A recorded command with a point (null: none given).
    void record_point(const char* operation, const shape_class* shape, const vec3* point, double value);
    // A recorded command with a 4 x 4 matrix (rows; the fourth the translation).
    void record_matrix(const char* operation, const shape_class* shape, const float (&matrix)[4][4]);
    // A Move or Copy drag's numbers in display units: the pivot, then the
    // one vector the command gives (scale, angles in degrees or translation);
    // null where the command gives none.
    void record_transformation(int32_t command, const vec3* pivot, const vec3* scale, const vec3* angles,
                               const vec3* translation);
    // The files of one setting saved and loaded through the tool windows, by
    // their path. Recording keeps the path; execute mode does nothing yet.
    void save_surface_file(const char* path);
    // Like save_surface_file, each records its own name with the path as text and no shape or
    // value.
    void load_surface_file(const char* path);
    void save_camera_file(const char* path);
    void load_camera_file(const char* path);
    void save_background_file(const char* path);
    void load_background_file(const char* path);
    void save_distant_light_file(const char* path);
    void load_distant_light_file(const char* path);
    void save_correction_file(const char* path);
    void load_correction_file(const char* path);
    void save_pose_file(const char* path);
    void load_pose_file(const char* path);

    // The quick-rendering switch and query of view 0-3 (414 for another
    // view). The switch acts only with the execute bit set: the
    // quick-rendering scene calls it in record mode when it reports itself.
    void set_quick_rendering_view(int32_t view, bool on);
    bool is_quick_rendering_view(int32_t view);

    // The record hook's test seam, shared by every object.
    static script_recorder_function recorder;

protected:
    // Protected so code outside the class cannot delete an object directly; destroy runs it.
    ~script_interface();

private:
    // A first/next list of one collection: the values at the first call.
    struct enumeration_list {
        // Number of items in the current snapshot; also 0 when no enumeration has started.
        int32_t count = 0;
        uint8_t growth = 0;
        // Owned array of count values, or null; freed by first_of on restart and by the
        // destructor.
        intptr_t* items = nullptr;
        // Next item to hand out; first_of sets it to 1 after returning item 0.
        int32_t index = 0;
    };
    // Fill is called with null to count, then with the array to fill; empty is returned when there
    // is nothing to give.
    template <class Fill> intptr_t first_of(enumeration_list& list, Fill fill, intptr_t empty);
    // Static: it touches only the list it is given.
    static intptr_t next_of(enumeration_list& list, intptr_t empty);
    // Always throws 940, so it never returns to its caller.
    [[noreturn]] static void reserved_position(int32_t line);

    // List 0 holds selected shapes, list 1 selected shape indexes and list 2 selected point
    // indexes. Each enumeration has its own list, so interleaving two disturbs neither, but
    // calling a first routine again restarts its list. The lists belong to the object, not to a
    // thread.
    enumeration_list lists_[3];
};

// The 1-based place of a shape in its parent's ring of children: 0 for the
// ring's sentinel, one more than the number of children when it is not there.
int32_t sibling_index(const shape_class* shape);

// Set once by the start-up: the record-mode routines record nothing before.
extern bool script_recording_started;

// A new independent object with one reference (the root's new_script_interface).
script_interface* make_script_interface();

// The single global command-interface object, made on first use when the
// start-up has not made it.
script_interface& global_script_interface();
// Start-up: the global object from the root's new_script_interface, only
// while the holder is empty.
void make_global_script_interface();

// Records the figure's 3-D cursor (display units) and then the operation,
// with the mode word at record for the two: a replayed copy, cut, paste or
// clear acts where this one did.
void record_at_cursor(const figure_class* figure, const char* operation);
