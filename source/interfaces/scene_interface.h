/*
 * Declares the exported scene_interface class, a zolve_interface subclass whose virtual methods
 * fill positions 205-504 of the plug-in binary interface in declaration order. Every method takes
 * a trailing pointer that defaults to null, so callers may leave it out. Shapes are built in a
 * session: begin_part_of_kind makes a new part's sentinel the insertion point, and link_created
 * links each made shape there, so shapes made before the matching end_* call land inside that
 * part. The private helpers share three things: the figure pointer, its generation value and the
 * lazily made created-shapes list.
 */
#pragma once
// The host interface over one figure: the figure's settings interfaces, its
// root part, the clipboard and selection commands, the creation session
// (positions 217-247 and the joints and insertion point among the later
// ones), the editing commands and the navigation, view, file and display
// operations. Positions 205-482 in order, 483-504 reserved. An operation
// that is not built yet raises 940 at source/sceneinterface.
//
// The interface holds its figure by plain pointer and checks on entry that
// the figure is still open (414 once it has closed). Shape results are raw,
// pointer-sized handles into the figure's tree.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/zolve_interface.h"

// The classes here are declared by name only. Every use below is a pointer or a reference, and
// incomplete types are enough for that, so the header compiles without their definitions.
class animation_settings_interface;
class background_interface;
class camera_interface;
class correction_interface;
class distant_light_interface;
class figure_class;
class file_path_class;
class fog_interface;
class meshes_interface;
class part_interface;
class quickrendering_interface;
class radiosity_interface;
class rendering_context_interface;
class rendering_interface;
class shape_class;
class shape_interface;
// vec3 and mat4 come in two ways. A const reference is a required input. A pointer is either an
// optional input, which may be null, or storage the caller supplies for a result.
struct mat4;
struct vec3;

// visibility("default") exports the class, its vtable and its type information from a shared
// object built with hidden visibility. Plug-ins that link against the host then resolve to this
// one definition.
class __attribute__((visibility("default"))) scene_interface : public zolve_interface {
public:
    // explicit, so a figure_class pointer never turns into a scene_interface implicitly, for
    // example in an argument position.
    explicit scene_interface(figure_class* figure);
    // The override changes the return type, which C++ allows only when the result is covariant
    // with zolve_interface's destroy. Outside code ends an interface through this call, because
    // the destructor is protected.
    scene_interface* destroy(int32_t flags) override;
    // True for another scene_interface over the same figure; an interface
    // of another class raises std::bad_cast.
    bool is_same_object(zolve_interface* other, void* reserved = nullptr) override;

    // Positions 205-209 hand out interfaces for separate settings of the figure. Each getter
    // returns a pointer to another interface class rather than values, so the settings are read
    // and changed through those classes.
    virtual rendering_interface* get_rendering_interface(void* reserved = nullptr);          // 205
    virtual camera_interface* get_camera_interface(void* reserved = nullptr);                // 206
    virtual distant_light_interface* get_distant_light_interface(void* reserved = nullptr);  // 207
    virtual background_interface* get_background_interface(void* reserved = nullptr);        // 208
    virtual correction_interface* get_correction_interface(void* reserved = nullptr);        // 209
    // This answers the root part as a shape_interface. get_root_part at position 443 answers the
    // raw shape_class handle instead.
    virtual shape_interface* get_root_part_interface(void* reserved = nullptr);              // 210
    // The only argument is the bool ask. No result comes back, so the caller cannot tell from this
    // call whether a new scene was made.
    virtual void new_scene(bool ask, void* reserved = nullptr);                              // 211
    // cut answers a bool, while copy, paste, delete_selection and select_all answer nothing. Only
    // cut reports an outcome to the caller.
    virtual bool cut(void* reserved = nullptr);                                              // 212
    virtual void copy(void* reserved = nullptr);                                             // 213
    virtual void paste(void* reserved = nullptr);                                            // 214
    virtual void delete_selection(void* reserved = nullptr);                                 // 215
    virtual void select_all(void* reserved = nullptr);                                       // 216
    // Opens the creation session for positions 219-247. begin_creating_as_last_child at 389 and
    // begin_creating_at at 426 also open a session, the latter at a given shape. end_creating
    // closes whichever was opened.
    virtual void begin_creating(void* reserved = nullptr);                                   // 217
    virtual void end_creating(void* reserved = nullptr);                                     // 218
    // Each create_* call answers the new shape as a raw shape_class handle. To work with it
    // through the shape_interface API, pass it to make_shape_interface at position 406.
    virtual shape_class* create_sphere(const char* name, const vec3& centre, float radius,
                                       void* reserved = nullptr);  // 219
    // Unlike create_sphere, the disk takes an int32_t orientation in addition to a centre and a
    // radius.
    virtual shape_class* create_disk(const char* name, const vec3& centre, float radius, int32_t orientation,
                                     void* reserved = nullptr);  // 220
    virtual shape_class* create_point_light(const char* name, const vec3& position, float intensity,
                                            void* reserved = nullptr);  // 221
    // A spotlight is placed by two points, a position and a target. A point light takes one
    // position. Both take an intensity.
    virtual shape_class* create_spotlight(const char* name, const vec3& position, const vec3& target,
                                          float intensity, void* reserved = nullptr);          // 222
    virtual shape_class* create_master_surface(const char* name, void* reserved = nullptr);    // 223
    // begin_line answers the new line at once. The control points are added afterwards by
    // append_control_point, and end_line ends the line. The closed flag is fixed when the line
    // begins.
    virtual shape_class* begin_line(const char* name, bool closed, void* reserved = nullptr);  // 224
    // Only position is required. Each of the four handle pointers may be null, in which case that
    // handle is not passed.
    virtual void append_control_point(const vec3& position, const vec3* handle_a, const vec3* handle_b,
                                      const vec3* second_handle_a, const vec3* second_handle_b,
                                      void* reserved = nullptr);                                // 225
    virtual void end_line(void* reserved = nullptr);                                            // 226
    // The contour counterpart of begin_line: begin_contour, then append_contour_point calls, then
    // end_contour. The hole flag is chosen at the start.
    virtual shape_class* begin_contour(const char* name, bool hole, void* reserved = nullptr);  // 227
    // The point is given as three separate floats rather than a vec3. on_curve sets this point's
    // kind.
    virtual void append_contour_point(bool on_curve, float x, float y, float z,
                                      void* reserved = nullptr);                          // 228
    virtual void end_contour(void* reserved = nullptr);                                   // 229
    // Parts and surface parts come as begin/end pairs. The shape answered by begin_part is the
    // part itself. Shapes linked before end_part go under the sentinel that begin_part_of_kind
    // makes the insertion point.
    virtual shape_class* begin_part(const char* name, void* reserved = nullptr);          // 230
    virtual void end_part(void* reserved = nullptr);                                      // 231
    virtual shape_class* begin_surface_part(const char* name, void* reserved = nullptr);  // 232
    virtual void end_surface_part(void* reserved = nullptr);                              // 233
    // The rotator, slider and scale joints take two points (first, second) before the name. The
    // uniscale and ball joints take a centre and a length. The camera joint takes an eye and a
    // target. The light, path, morph and custom joints take only a name.
    virtual shape_class* begin_rotator_joint(const vec3& first, const vec3& second, const char* name,
                                             void* reserved = nullptr);  // 234
    virtual void end_rotator_joint(void* reserved = nullptr);            // 235
    virtual shape_class* begin_slider_joint(const vec3& first, const vec3& second, const char* name,
                                            void* reserved = nullptr);  // 236
    virtual void end_slider_joint(void* reserved = nullptr);            // 237
    virtual shape_class* begin_scale_joint(const vec3& first, const vec3& second, const char* name,
                                           void* reserved = nullptr);  // 238
    virtual void end_scale_joint(void* reserved = nullptr);            // 239
    virtual shape_class* begin_uniscale_joint(const vec3& centre, float length, const char* name,
                                              void* reserved = nullptr);                 // 240
    virtual void end_uniscale_joint(void* reserved = nullptr);                           // 241
    virtual shape_class* begin_light_joint(const char* name, void* reserved = nullptr);  // 242
    virtual void end_light_joint(void* reserved = nullptr);                              // 243
    virtual shape_class* begin_path_joint(const char* name, void* reserved = nullptr);   // 244
    virtual void end_path_joint(void* reserved = nullptr);                               // 245
    virtual shape_class* begin_morph_joint(const char* name, void* reserved = nullptr);  // 246
    virtual void end_morph_joint(void* reserved = nullptr);                              // 247
    // Each of the four vec3 pointers may be null on its own. move_transform and copy_transform
    // take identical parameters, so the two cannot be told apart by signature.
    virtual void move_transform(const vec3* centre, const vec3* scale, const vec3* rotation,
                                const vec3* offset, void* reserved = nullptr);  // 248
    virtual void copy_transform(const vec3* centre, const vec3* scale, const vec3* rotation,
                                const vec3* offset, void* reserved = nullptr);                          // 249
    virtual void clear_part_transformations(void* reserved = nullptr);                                  // 250
    // n is a signed count. The declaration sets no bound on it.
    virtual void repeat_transformation(int32_t n, void* reserved = nullptr);                            // 251
    // The sweep extrudes along one vector. sweep_revolve takes two points instead, and sweep_clear
    // takes nothing.
    virtual void sweep_extrude(const vec3& vector, void* reserved = nullptr);                           // 252
    virtual void sweep_revolve(const vec3& first, const vec3& second, void* reserved = nullptr);        // 253
    virtual void sweep_clear(void* reserved = nullptr);                                                 // 254
    virtual void iron(void* reserved = nullptr);                                                        // 255
    virtual void smooth(void* reserved = nullptr);                                                      // 256
    virtual void unsmooth(void* reserved = nullptr);                                                    // 257
    virtual void degenerate(void* reserved = nullptr);                                                  // 258
    virtual void reverse(void* reserved = nullptr);                                                     // 259
    virtual void switch_direction(void* reserved = nullptr);                                            // 260
    // division_counts is a bare pointer with no length beside it. perform_tool_action at position
    // 392 takes the same kind of array.
    virtual void convert(const int32_t* division_counts, void* reserved = nullptr);                     // 261
    virtual void round_edge(float radius, void* reserved = nullptr);                                    // 262
    virtual void bevel_edge(float radius, void* reserved = nullptr);                                    // 263
    // The count-taking moves (out, down, up) use uint32_t, while move_shape_into takes an int32_t
    // index. A negative value is therefore expressible only for the index.
    virtual void move_shape_out(uint32_t count, void* reserved = nullptr);                              // 264
    virtual void move_shape_into(int32_t index, void* reserved = nullptr);                              // 265
    virtual void move_shape_down(uint32_t count, void* reserved = nullptr);                             // 266
    virtual void move_shape_up(uint32_t count, void* reserved = nullptr);                               // 267
    // Moves the selection relative to a given shape handle, where the neighbours above move
    // relative to a count.
    virtual void move_shape_after(shape_class* shape, void* reserved = nullptr);                        // 268
    virtual void select_shape(shape_class* shape, void* reserved = nullptr);                            // 269
    // The selection calls at 270-274 answer bool, where select_shape at 269 answers nothing. The
    // name, ancestor, child, next and previous forms can report that nothing was selected.
    virtual bool select_shape_by_name(const char* name, void* reserved = nullptr);                      // 270
    virtual bool select_ancestor(uint32_t count, void* reserved = nullptr);                             // 271
    virtual bool select_child(int32_t index, void* reserved = nullptr);                                 // 272
    virtual bool select_next(uint32_t count, void* reserved = nullptr);                                 // 273
    virtual bool select_previous(uint32_t count, void* reserved = nullptr);                             // 274
    // These three selection readers reappear at positions 335-338 with the same return types.
    // Positions 418-420 give the same kind of access as raw shape_class handles.
    virtual int32_t count_selection(void* reserved = nullptr);                                          // 275
    virtual shape_interface* first_selected(void* reserved = nullptr);                                  // 276
    virtual shape_interface* next_selected(void* reserved = nullptr);                                   // 277
    // Positions 278-281 act on a memory of shapes. Positions 370-373 and 421-423 read its contents
    // as interfaces or as raw handles.
    virtual void store_memory(void* reserved = nullptr);                                                // 278
    virtual void apply_memory(void* reserved = nullptr);                                                // 279
    virtual void append_memory(void* reserved = nullptr);                                               // 280
    virtual void sweep_memory(void* reserved = nullptr);                                                // 281
    // centre is optional. A null pointer is a legal argument, and shrink_view takes the same
    // optional point.
    virtual void magnify_view(const vec3* centre, void* reserved = nullptr);                            // 282
    virtual void shrink_view(const vec3* centre, void* reserved = nullptr);                             // 283
    virtual void center_view_at(const vec3* point, void* reserved = nullptr);                           // 284
    virtual void remove_templates(void* reserved = nullptr);                                            // 285
    virtual void enter_local_mode(void* reserved = nullptr);                                            // 286
    virtual void leave_local_mode(void* reserved = nullptr);                                            // 287
    // save_scene answers a bool, but the export calls answer nothing, so an export gives no result
    // to check.
    virtual bool save_scene(const file_path_class* path, void* reserved = nullptr);                     // 288
    // Exports come in pairs: one form takes a file_path_class and a _dialog form takes no path.
    // The 3dmf and vrml dialog forms sit apart, at positions 390 and 391.
    virtual void export_shapes(const file_path_class* path, void* reserved = nullptr);                  // 289
    virtual void export_shapes_dialog(void* reserved = nullptr);                                        // 290
    virtual void export_dxf(const file_path_class* path, void* reserved = nullptr);                     // 291
    virtual void export_dxf_dialog(void* reserved = nullptr);                                           // 292
    virtual void export_rib(const file_path_class* path, void* reserved = nullptr);                     // 293
    virtual void export_rib_dialog(void* reserved = nullptr);                                           // 294
    // The reserved_ and inert_ entries exist to hold their positions. Removing one would shift
    // every later virtual by one slot, and plug-ins built against this layout would call the wrong
    // method.
    virtual void reserved_295(void* reserved = nullptr);                                                // 295
    virtual void reserved_296(void* reserved = nullptr);                                                // 296
    virtual void export_text(const file_path_class* path, void* reserved = nullptr);                    // 297
    virtual void reserved_298(void* reserved = nullptr);                                                // 298
    virtual void export_vrml(const file_path_class* path, void* reserved = nullptr);                    // 299
    virtual void reserved_300(void* reserved = nullptr);                                                // 300
    virtual void export_3dmf(const file_path_class* path, void* reserved = nullptr);                    // 301
    virtual void export_animation_master(const file_path_class* path, void* reserved = nullptr);        // 302
    virtual void export_animation_master_dialog(void* reserved = nullptr);                              // 303
    virtual void save_rendered_image(const file_path_class* path, void* reserved = nullptr);            // 304
    // Unlike its neighbours, the last parameter is a pointer to a byte named ignore_hot_spot, not
    // a reserved void pointer. It still defaults to null.
    virtual void import_shapes(const file_path_class* path, const uint8_t* ignore_hot_spot = nullptr);  // 305
    virtual void import_dxf(const file_path_class* path, void* reserved = nullptr);                     // 306
    virtual void import_pose(const file_path_class* path, void* reserved = nullptr);                    // 307
    virtual void load_current_mapping_image(const file_path_class* path, void* reserved = nullptr);     // 308
    // hemisphere and layer pick the target as two int32_t values. save_background_image at
    // position 356 takes the same pair before the path.
    virtual void load_background_image(int32_t hemisphere, int32_t layer, const file_path_class* path,
                                       void* reserved = nullptr);                                    // 309
    virtual void reserved_310(void* reserved = nullptr);                                             // 310
    // suspend_redraw and resume_redraw form a pair. Neither takes or answers a count, so the
    // declaration does not show whether the calls nest.
    virtual void suspend_redraw(void* reserved = nullptr);                                           // 311
    virtual void resume_redraw(void* reserved = nullptr);                                            // 312
    virtual void inert_313(void* reserved = nullptr);                                                // 313
    virtual void hide_selected_shapes(void* reserved = nullptr);                                     // 314
    virtual void hide_unselected_shapes(void* reserved = nullptr);                                   // 315
    virtual void show_selected_shapes(void* reserved = nullptr);                                     // 316
    virtual void show_all_shapes(void* reserved = nullptr);                                          // 317
    // The display settings come as setter/getter pairs at positions 318-331. The unit and layout
    // are int32_t codes, and snap, grid, large cursor and template are bool switches.
    virtual void set_display_unit(int32_t unit, void* reserved = nullptr);                           // 318
    virtual int32_t get_display_unit(void* reserved = nullptr);                                      // 319
    virtual void place_cursor(const vec3& point, void* reserved = nullptr);                          // 320
    // The caller supplies the vec3 that receives the cursor position. The same out-pointer form
    // serves get_inverse_view_matrix at 334 and get_view_matrix at 362 for mat4.
    virtual vec3* get_cursor_position(vec3* out, void* reserved = nullptr);                          // 321
    virtual void set_view_layout(int32_t layout, void* reserved = nullptr);                          // 322
    virtual int32_t get_view_layout(void* reserved = nullptr);                                       // 323
    virtual void set_snap_enabled(bool on, void* reserved = nullptr);                                // 324
    virtual bool is_snap_enabled(void* reserved = nullptr);                                          // 325
    virtual void set_grid_shown(bool on, void* reserved = nullptr);                                  // 326
    virtual bool is_grid_shown(void* reserved = nullptr);                                            // 327
    virtual void set_large_cursor_enabled(bool on, void* reserved = nullptr);                        // 328
    virtual bool is_large_cursor_enabled(void* reserved = nullptr);                                  // 329
    virtual void set_template_shown(bool on, void* reserved = nullptr);                              // 330
    virtual bool is_template_shown(void* reserved = nullptr);                                        // 331
    virtual void inert_332(int32_t value, void* reserved = nullptr);                                 // 332
    virtual bool inert_333(void* reserved = nullptr);                                                // 333
    // The inverse view matrix comes first in the layout. The plain view matrix is at position 362,
    // also filled into a mat4 the caller supplies.
    virtual mat4* get_inverse_view_matrix(mat4* out, void* reserved = nullptr);                      // 334
    virtual int32_t get_selection_count(void* reserved = nullptr);                                   // 335
    virtual shape_interface* get_selected_shape_interface(int32_t index, void* reserved = nullptr);  // 336
    virtual shape_interface* get_first_selected_shape_interface(void* reserved = nullptr);           // 337
    virtual shape_interface* get_next_selected_shape_interface(void* reserved = nullptr);            // 338
    virtual float get_view_scale(void* reserved = nullptr);                                          // 339
    // This float getter at position 340 has a namesake, get_edge_radius_448. Only the latter has a
    // setter, set_edge_radius at 449.
    virtual float get_edge_radius(void* reserved = nullptr);                                         // 340
    virtual part_interface* get_master_surface_part_interface(void* reserved = nullptr);             // 341
    virtual int32_t inert_342(void* reserved = nullptr);                                             // 342
    virtual quickrendering_interface* get_quickrendering_interface(void* reserved = nullptr);        // 343
    virtual fog_interface* get_fog_interface(void* reserved = nullptr);                              // 344
    virtual void export_pose(const file_path_class* path, void* reserved = nullptr);                 // 345
    virtual void export_pose_dialog(void* reserved = nullptr);                                       // 346
    // One template loader per view: side, top, front, perspective, and one for all views at 351.
    // Each takes only a path.
    virtual void load_side_template(const file_path_class* path, void* reserved = nullptr);          // 347
    virtual void load_top_template(const file_path_class* path, void* reserved = nullptr);           // 348
    virtual void load_front_template(const file_path_class* path, void* reserved = nullptr);         // 349
    virtual void load_perspective_template(const file_path_class* path, void* reserved = nullptr);   // 350
    virtual void load_all_views_template(const file_path_class* path, void* reserved = nullptr);     // 351
    // The backdrop has its own loader here, a shown switch at 353-354, and save_backdrop_image at
    // 357.
    virtual void load_backdrop_image(const file_path_class* path, void* reserved = nullptr);         // 352
    virtual void set_backdrop_shown(bool on, void* reserved = nullptr);                              // 353
    virtual bool is_backdrop_shown(void* reserved = nullptr);                                        // 354
    virtual void save_current_mapping_image(const file_path_class* path, void* reserved = nullptr);  // 355
    virtual void save_background_image(int32_t hemisphere, int32_t layer, const file_path_class* path,
                                       void* reserved = nullptr);                                      // 356
    virtual void save_backdrop_image(const file_path_class* path, void* reserved = nullptr);           // 357
    virtual void load_rendered_image(const file_path_class* path, void* reserved = nullptr);           // 358
    virtual void reserved_359(void* reserved = nullptr);                                               // 359
    // Two float getters relate units and millimetres, one in each direction. Neither takes an
    // argument.
    virtual float get_units_per_millimetre(void* reserved = nullptr);                                  // 360
    virtual float get_millimetres_per_unit(void* reserved = nullptr);                                  // 361
    virtual mat4* get_view_matrix(mat4* out, void* reserved = nullptr);                                // 362
    virtual void import_epsf(const file_path_class* path, void* reserved = nullptr);                   // 363
    // The setter takes an int32_t time, but get_sequence_time answers a float.
    virtual void set_sequence_time(int32_t time, void* reserved = nullptr);                            // 364
    virtual float get_sequence_time(void* reserved = nullptr);                                         // 365
    // Unlike the other begin_* calls, this one answers an int32_t, not a shape handle. The mesh
    // calls that follow refer to vertices by int32_t values.
    virtual int32_t begin_polygon_mesh(const char* name, void* reserved = nullptr);                    // 366
    virtual void add_mesh_vertex(const vec3& position, void* reserved = nullptr);                      // 367
    // Edges take two vertex values, add_mesh_quad takes four, add_mesh_triangle three, and
    // add_mesh_face a count with an array of indices for faces of any size.
    virtual void add_mesh_edge(int32_t a, int32_t b, void* reserved = nullptr);                        // 368
    virtual void end_polygon_mesh(void* reserved = nullptr);                                           // 369
    virtual int32_t get_memory_count(void* reserved = nullptr);                                        // 370
    virtual shape_interface* get_memory_shape_interface(int32_t index, void* reserved = nullptr);      // 371
    virtual shape_interface* get_first_memory_shape_interface(void* reserved = nullptr);               // 372
    virtual shape_interface* get_next_memory_shape_interface(void* reserved = nullptr);                // 373
    // file_save, file_save_as and file_print answer bool, unlike the export calls, so the caller
    // can check the outcome.
    virtual bool file_save(void* reserved = nullptr);                                                  // 374
    virtual bool file_save_as(void* reserved = nullptr);                                               // 375
    virtual bool file_print(void* reserved = nullptr);                                                 // 376
    virtual void add_mesh_quad(int32_t a, int32_t b, int32_t c, int32_t d, void* reserved = nullptr);  // 377
    virtual void add_mesh_triangle(int32_t a, int32_t b, int32_t c, void* reserved = nullptr);         // 378
    virtual void set_mesh_smoothing_angle(float angle, void* reserved = nullptr);                      // 379
    virtual void rebuild_mesh_edges(void* reserved = nullptr);                                         // 380
    virtual int32_t get_total_frames(void* reserved = nullptr);                                        // 381
    // rescale is passed with the new count. The other frame setters at 384-388 take a single
    // value.
    virtual void set_total_frames(int32_t count, bool rescale, void* reserved = nullptr);              // 382
    virtual int32_t get_start_frame(void* reserved = nullptr);                                         // 383
    virtual void set_start_frame(int32_t frame, void* reserved = nullptr);                             // 384
    virtual int32_t get_end_frame(void* reserved = nullptr);                                           // 385
    virtual void set_end_frame(int32_t frame, void* reserved = nullptr);                               // 386
    virtual int32_t get_frame_rate(void* reserved = nullptr);                                          // 387
    virtual void set_frame_rate(int32_t rate, void* reserved = nullptr);                               // 388
    virtual void begin_creating_as_last_child(void* reserved = nullptr);                               // 389
    virtual void export_vrml_dialog(void* reserved = nullptr);                                         // 390
    virtual void export_3dmf_dialog(void* reserved = nullptr);                                         // 391
    // The same division_counts array form as convert at position 261, plus an alternative flag.
    virtual void perform_tool_action(const int32_t* division_counts, bool alternative,
                                     void* reserved = nullptr);                                      // 392
    virtual int32_t get_line_point_count(void* reserved = nullptr);                                  // 393
    virtual void abandon_line(void* reserved = nullptr);                                             // 394
    virtual bool inert_395(void* reserved = nullptr);                                                // 395
    virtual bool inert_396(void* reserved = nullptr);                                                // 396
    virtual bool is_figure_missing(void* reserved = nullptr);                                        // 397
    virtual bool inert_398(void* reserved = nullptr);                                                // 398
    virtual bool inert_399(void* reserved = nullptr);                                                // 399
    virtual void add_mesh_grid(meshes_interface* grid, void* reserved = nullptr);                    // 400
    // Positions 401-403 and finish_pending_operation at 439 deal with a pending tool operation.
    // Two of the queries take an int32_t value and answer bool.
    virtual bool tool_has_pending_operation(void* reserved = nullptr);                               // 401
    virtual bool query_pending_operation(int32_t value, void* reserved = nullptr);                   // 402
    virtual bool query_pending_operation_403(int32_t value, void* reserved = nullptr);               // 403
    virtual void deselect_all_keyframes(void* reserved = nullptr);                                   // 404
    // count gives the number of int32_t entries that indices points to.
    virtual void add_mesh_face(int32_t count, const int32_t* indices, void* reserved = nullptr);     // 405
    // Turns a raw shape_class handle into a shape_interface. The *_interface and plain forms at
    // 407/414, 408/415 and 424/425 are the same lookups answering the two kinds.
    virtual shape_interface* make_shape_interface(shape_class* shape, void* reserved = nullptr);     // 406
    virtual shape_interface* get_shape_interface_at_index(int32_t index, void* reserved = nullptr);  // 407
    // length is the number of bytes at bytes, read together with key. The bytes are passed as
    // const void*, so they need not be text.
    virtual shape_interface* find_shape_interface_by_attribute(int32_t key, int32_t length, const void* bytes,
                                                               void* reserved = nullptr);        // 408
    virtual void select_shape_interface(shape_interface* shape, void* reserved = nullptr);       // 409
    // Takes the new insertion point as a shape_interface but answers a raw shape_class handle.
    // get_insertion_point_interface and get_insertion_point read it back in the two forms.
    virtual shape_class* set_insertion_point(shape_interface* shape, void* reserved = nullptr);  // 410
    virtual shape_interface* get_insertion_point_interface(void* reserved = nullptr);            // 411
    virtual shape_class* get_insertion_point(void* reserved = nullptr);                          // 412
    // Takes one int32_t and answers one int32_t, with no other parameters.
    virtual int32_t pass_through(int32_t value, void* reserved = nullptr);                       // 413
    virtual shape_class* get_shape_at_index(int32_t index, void* reserved = nullptr);            // 414
    virtual shape_class* find_shape_by_attribute(int32_t key, int32_t length, const void* bytes,
                                                 void* reserved = nullptr);                             // 415
    virtual int32_t get_step_frames(void* reserved = nullptr);                                          // 416
    virtual void set_step_frames(int32_t step, void* reserved = nullptr);                               // 417
    virtual shape_class* get_selected_shape(int32_t index, void* reserved = nullptr);                   // 418
    virtual shape_class* get_first_selected_shape(void* reserved = nullptr);                            // 419
    virtual shape_class* get_next_selected_shape(void* reserved = nullptr);                             // 420
    virtual shape_class* get_memory_shape(int32_t index, void* reserved = nullptr);                     // 421
    virtual shape_class* get_first_memory_shape(void* reserved = nullptr);                              // 422
    virtual shape_class* get_next_memory_shape(void* reserved = nullptr);                               // 423
    virtual shape_interface* find_shape_interface_by_name(const char* name, void* reserved = nullptr);  // 424
    virtual shape_class* find_shape_by_name(const char* name, void* reserved = nullptr);                // 425
    // Opens the session at a given shape. This is the path where begin_session receives its given
    // argument.
    virtual void begin_creating_at(shape_class* shape, void* reserved = nullptr);                       // 426
    // The caller supplies the array that receives shape_class handles, and the int32_t result is
    // the call's answer. No capacity is passed.
    virtual int32_t get_selection(shape_class** array, void* reserved = nullptr);                       // 427
    // set_selection_array, select_shapes at 440 and set_selection_list at 479 share one signature:
    // a count and a const array of shape handles.
    virtual void set_selection_array(int32_t count, shape_class* const* shapes,
                                     void* reserved = nullptr);                                       // 428
    // Answers whether the calling thread is the rendering thread. get_rendering_context_interface
    // follows it.
    virtual bool is_rendering_thread(void* reserved = nullptr);                                       // 429
    virtual rendering_context_interface* get_rendering_context_interface(void* reserved = nullptr);   // 430
    virtual shape_class* begin_custom_joint(const char* name, void* reserved = nullptr);              // 431
    virtual void end_custom_joint(void* reserved = nullptr);                                          // 432
    // The three float setters at positions 433-435 take no shape argument. They carry no target
    // shape in their parameters.
    virtual void set_joint_minimum(float value, void* reserved = nullptr);                    // 433
    virtual void set_joint_maximum(float value, void* reserved = nullptr);                    // 434
    virtual void set_joint_value(float value, void* reserved = nullptr);                      // 435
    virtual radiosity_interface* get_radiosity_interface(void* reserved = nullptr);                   // 436
    // Answers whether a given raw handle is found by this call. A handle from another figure can
    // be passed without a type error, since every handle is a shape_class*.
    virtual bool contains_shape(shape_class* shape, void* reserved = nullptr);                        // 437
    virtual bool modify_control_points(void* reserved = nullptr);                                     // 438
    virtual void finish_pending_operation(void* reserved = nullptr);                                  // 439
    virtual void select_shapes(int32_t count, shape_class* const* shapes, void* reserved = nullptr);  // 440
    // Two forms: positions 441 and 442, the latter named recursive. Both act on the selected parts
    // and take no arguments.
    virtual void bake_selected_part_transforms(void* reserved = nullptr);                             // 441
    virtual void bake_selected_part_transforms_recursive(void* reserved = nullptr);                   // 442
    virtual shape_class* get_root_part(void* reserved = nullptr);                                     // 443
    virtual void import_text(const file_path_class* path, void* reserved = nullptr);                  // 444
    virtual void refresh_selected_joints(void* reserved = nullptr);                                   // 445
    virtual shape_class* begin_ball_joint(const vec3& centre, float length, const char* name,
                                          void* reserved = nullptr);                        // 446
    virtual void end_ball_joint(void* reserved = nullptr);                                  // 447
    virtual float get_edge_radius_448(void* reserved = nullptr);                            // 448
    // Positions 449-455 set defaults as floats. Each setter has a float getter just before it.
    virtual void set_edge_radius(float radius, void* reserved = nullptr);           // 449
    virtual float get_default_disk_radius(void* reserved = nullptr);                        // 450
    virtual void set_default_disk_radius(float value, void* reserved = nullptr);    // 451
    virtual float get_default_sphere_radius(void* reserved = nullptr);                      // 452
    virtual void set_default_sphere_radius(float value, void* reserved = nullptr);  // 453
    virtual float get_default_light_size(void* reserved = nullptr);                         // 454
    virtual void set_default_light_size(float value, void* reserved = nullptr);     // 455
    virtual shape_class* begin_camera_joint(const vec3& eye, const vec3& target, const char* name,
                                            void* reserved = nullptr);                                 // 456
    virtual void end_camera_joint(void* reserved = nullptr);                                           // 457
    virtual void fit_view_to_scene(void* reserved = nullptr);                                          // 458
    virtual bool get_window_drawn_flag(void* reserved = nullptr);                                      // 459
    virtual animation_settings_interface* get_animation_settings_interface(void* reserved = nullptr);  // 460
    virtual bool is_mapping_mode(void* reserved = nullptr);                                            // 461
    virtual void set_mapping_mode(int32_t flag, void* reserved = nullptr);                             // 462
    // create_part and create_surface_part take only a name, like begin_part and
    // begin_surface_part. Each create_*_joint takes the same arguments as its begin_*_joint
    // counterpart.
    virtual shape_class* create_part(const char* name, void* reserved = nullptr);                      // 463
    virtual shape_class* create_surface_part(const char* name, void* reserved = nullptr);              // 464
    virtual shape_class* create_rotator_joint(const vec3& first, const vec3& second, const char* name,
                                              void* reserved = nullptr);  // 465
    virtual shape_class* create_slider_joint(const vec3& first, const vec3& second, const char* name,
                                             void* reserved = nullptr);  // 466
    virtual shape_class* create_scale_joint(const vec3& first, const vec3& second, const char* name,
                                            void* reserved = nullptr);  // 467
    virtual shape_class* create_uniscale_joint(const vec3& centre, float length, const char* name,
                                               void* reserved = nullptr);                 // 468
    virtual shape_class* create_light_joint(const char* name, void* reserved = nullptr);  // 469
    virtual shape_class* create_path_joint(const char* name, void* reserved = nullptr);   // 470
    virtual shape_class* create_morph_joint(const char* name, void* reserved = nullptr);  // 471
    virtual shape_class* create_ball_joint(const vec3& centre, float length, const char* name,
                                           void* reserved = nullptr);  // 472
    virtual shape_class* create_camera_joint(const vec3& eye, const vec3& target, const char* name,
                                             void* reserved = nullptr);                    // 473
    virtual shape_class* create_custom_joint(const char* name, void* reserved = nullptr);  // 474
    // A bool setter and getter for the document's modified state, followed by update_views and
    // get_window_value.
    virtual void set_document_modified(bool modified, void* reserved = nullptr);           // 475
    virtual bool is_document_modified(void* reserved = nullptr);                           // 476
    virtual void update_views(void* reserved = nullptr);                                   // 477
    virtual int32_t get_window_value(void* reserved = nullptr);                            // 478
    virtual void set_selection_list(int32_t count, shape_class* const* shapes,
                                    void* reserved = nullptr);  // 479
    // count is the number of vec3 entries at points, and closed is given with them. The whole line
    // comes in one call instead of the begin_line, append_control_point, end_line sequence.
    virtual shape_class* create_line_object(const char* name, int32_t count, const vec3* points, bool closed,
                                            void* reserved = nullptr);                    // 480
    // Positions 481-482 are the last built pair: a float getter and setter for the light display
    // scale.
    virtual float get_light_display_scale(void* reserved = nullptr);                      // 481
    virtual void set_light_display_scale(float value, void* reserved = nullptr);  // 482
    // Spare positions 483-504 for growth. A new method is written in the place of the first spare
    // slot, keeping the same position, so every later slot keeps its number.
    virtual void reserved_483(void* reserved = nullptr);                                  // 483
    virtual void reserved_484(void* reserved = nullptr);                                  // 484
    virtual void reserved_485(void* reserved = nullptr);                                  // 485
    virtual void reserved_486(void* reserved = nullptr);                                  // 486
    virtual void reserved_487(void* reserved = nullptr);                                  // 487
    virtual void reserved_488(void* reserved = nullptr);                                  // 488
    virtual void reserved_489(void* reserved = nullptr);                                  // 489
    virtual void reserved_490(void* reserved = nullptr);                                  // 490
    virtual void reserved_491(void* reserved = nullptr);                                  // 491
    virtual void reserved_492(void* reserved = nullptr);                                  // 492
    virtual void reserved_493(void* reserved = nullptr);                                  // 493
    virtual void reserved_494(void* reserved = nullptr);                                  // 494
    virtual void reserved_495(void* reserved = nullptr);                                  // 495
    virtual void reserved_496(void* reserved = nullptr);                                  // 496
    virtual void reserved_497(void* reserved = nullptr);                                  // 497
    virtual void reserved_498(void* reserved = nullptr);                                  // 498
    virtual void reserved_499(void* reserved = nullptr);                                  // 499
    virtual void reserved_500(void* reserved = nullptr);                                  // 500
    virtual void reserved_501(void* reserved = nullptr);                                  // 501
    virtual void reserved_502(void* reserved = nullptr);                                  // 502
    virtual void reserved_503(void* reserved = nullptr);                                  // 503
    virtual void reserved_504(void* reserved = nullptr);                                  // 504

    // The figure wrapped, null once it has closed.
    figure_class* figure() const;

protected:
    // Protected, so code holding a scene_interface pointer cannot delete it. Only member
    // functions, such as destroy, and derived classes can end an interface.
    ~scene_interface() = default;

private:
    class end_creating_guard;
    struct created_shape_list;

    // The figure, or 414 when it has closed since the interface was made.
    figure_class& open_figure() const;
    // Opens a session at the active shape by rule 1 (as the last child of
    // its part) or rule 2 (into an empty part, else after it), or at the
    // given shape.
    void begin_session(int32_t rule, shape_class* given);
    // Moves the insertion point out of surface parts (when asked) and out of
    // the master-surface part; 414 without a session.
    void leave_special_parts(bool leave_surface_parts);
    // Links a made shape at the insertion point and makes it the insertion
    // point; selects it when the session selects. Lists it for end_creating
    // unless it was listed when it was begun.
    void link_created(shape_class* shape, bool list = true);
    // Appends the shape to the created-shapes list; answers the new count.
    int32_t list_created(shape_class* shape);
    // A part, surface part or joint part linked at the insertion point, whose
    // sentinel becomes the insertion point.
    shape_class* begin_part_of_kind(int32_t part_type, int32_t joint_kind, const vec3* first, const vec3* second,
                                    const char* name);
    void end_part_checked();
    // Runs begin, then end, in a session opened for them when none is open;
    // answers what begin answered.
    template <typename Begin> shape_class* create_in_session(Begin begin, void (scene_interface::*end)(void*));
    // [[noreturn]] lets a stub of any return type end with this call without a return statement.
    // It takes a file name and a line.
    [[noreturn]] static void reserved_position(const char* file, int32_t line);

    // The figure given to the constructor. figure() and open_figure read it.
    figure_class* figure_;
    uint32_t figure_generation_;
    // Shapes this interface's session linked, in the order made; no
    // references. Made on the first one.
    created_shape_list* created_shapes_ = nullptr;
};
