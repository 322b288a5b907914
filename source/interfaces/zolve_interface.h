/*
 * Declares the service table that the host hands to plug-ins and scripts, and the callback type
 * through which polygon division reports its pieces. Each virtual operation gets its slot from its
 * place in the declaration order. Callers therefore reach every service by position, through a
 * zolve_interface pointer. Both classes here have protected destructors, so code that holds only a
 * pointer to either one cannot delete it. The matrix, vector and other interface types are
 * forward-declared here, so code that calls or overrides the operations that use them must include
 * their definitions.
 */
#pragma once
// The root of every interface that the program implements for plug-ins and
// scripts: positions 5-133 are the host services, 134-204 reserved. Every
// host interface derives from it and keeps these positions; each operation
// from position 5 on ends with a pointer that callers pass as null and no
// operation reads.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/unknown_interface.h"

// A declaration may return mat4 by value while mat4 is incomplete. Calling get_perspective_matrix,
// get_rotation_to_z_matrix or get_vector_rotation_matrix, or defining an override of any of them,
// needs mat4's full definition at that point. The same holds for vec3 wherever one is passed by
// value or its members are read.
struct mat4;
struct vec3;
class color_interface;
class color_list_interface;
class critical_section_interface;
class dialog_interface;
class image_interface;
class preference_interface;
class progress_dialog_interface;
class scene_interface;
class script_interface;
class text_stream_interface;

// What divide_polygon hands each piece to, by its first operation: four
// point indices, a triangle's third repeated.
class __attribute__((visibility("default"))) polygon_piece_receiver {
public:
    // For example, a triangle piece with point indices 0, 2 and 3 arrives as receive_piece(0, 2,
    // 3, 3), while a four-point piece fills all four arguments with its own indices.
    virtual void receive_piece(int32_t a, int32_t b, int32_t c, int32_t d) = 0;

protected:
    // The destructor is protected and non-virtual, so a pointer of this type cannot be deleted
    // outside a derived class. The implementing object therefore keeps control of its own
    // lifetime, and it must stay alive at least while divide_polygon runs with it.
    ~polygon_piece_receiver() = default;
};

// The build number of this program's interface headers.
inline constexpr int32_t interface_build_number = 32428;

// The visibility attribute keeps the class's symbols exported across shared-library boundaries.
// Without it, plug-ins and the host could end up with separate type information for the same
// interface.
class __attribute__((visibility("default"))) zolve_interface : public unknown_interface {
public:
    zolve_interface() = default;

    // This overrides a slot inherited from unknown_interface, so it adds no position of its own.
    // Its zolve_interface* return type compiles only because the base version returns a pointer to
    // zolve_interface or to one of its bases.
    zolve_interface* destroy(int32_t flags) override;
    // Default arguments on virtual functions are chosen by the static type at the call. A call
    // through a zolve_interface pointer therefore always passes this declaration's nullptr,
    // whatever default an override declares.
    virtual int32_t inert_5(void* reserved = nullptr);                                       // 5
    virtual void inert_6(void* reserved = nullptr);                                          // 6
    virtual void inert_7(void* reserved = nullptr);                                          // 7
    virtual void inert_8(int32_t value, void* reserved = nullptr);                           // 8
    virtual bool inert_9(void* reserved = nullptr);                                          // 9
    // This one sits apart from the other language queries, which are at 101, 110-111 and 132-133.
    // A new language query cannot join them and has to take one of the reserved positions instead.
    virtual bool is_japanese_ui(void* reserved = nullptr);                                   // 10
    virtual scene_interface* get_scene_interface(void* reserved = nullptr);                  // 11
    virtual int32_t new_document(void* reserved = nullptr);                                  // 12
    virtual int32_t open_document_with_dialog(void* reserved = nullptr);                     // 13
    // path is a reference to a const pointer, so a string literal or a temporary pointer binds to
    // it for the duration of the call. The operations at 16-21 and 57 use the same form, while
    // print_message takes its pointer by value.
    virtual void* open_document(const char* const& path, void* reserved = nullptr);          // 14
    virtual int32_t exit_application(void* reserved = nullptr);                              // 15
    virtual void save_color_list(const char* const& path, void* reserved = nullptr);         // 16
    virtual void load_color_list(const char* const& path, void* reserved = nullptr);         // 17
    virtual void save_second_color_list(const char* const& path, void* reserved = nullptr);  // 18
    virtual void load_second_color_list(const char* const& path, void* reserved = nullptr);  // 19
    virtual void save_shortcuts(const char* const& path, void* reserved = nullptr);          // 20
    virtual void load_shortcuts(const char* const& path, void* reserved = nullptr);          // 21
    // This slot holds position 22 inside the service range, so inert_23 and every later operation
    // keep their numbers.
    virtual void reserved_22(void* reserved = nullptr);                                      // 22
    virtual bool inert_23(void* reserved = nullptr);                                         // 23
    virtual void set_memory_smooth(bool smooth, void* reserved = nullptr);                   // 24
    virtual bool is_memory_smooth(void* reserved = nullptr);                                 // 25
    virtual int32_t get_build_number(void* reserved = nullptr);                              // 26
    virtual void beep(void* reserved = nullptr);                                             // 27
    virtual void print_message(const char* text, void* reserved = nullptr);                  // 28
    // The matrix comes back by value across the plug-in boundary, so the host and the plug-in must
    // agree on mat4's layout. perspective is a single byte and swap_axes a bool, placed among the
    // float arguments in exactly this order.
    virtual mat4 get_perspective_matrix(const vec3& eye, const vec3& target, float twist, uint8_t perspective,
                                        float shear_x, float shear_y, float depth_offset, bool swap_axes,
                                        void* reserved = nullptr);  // 29
    // The function returns nothing, so its only output is what it writes through plane, into
    // storage the caller provides.
    virtual void get_polygon_plane(int32_t count, const vec3* points, float* plane,
                                   void* reserved = nullptr);                         // 30
    virtual const char* get_document_path(void* reserved = nullptr);                  // 31
    // Inside a member function of a derived class, an unqualified call to sin, cos, tan, asin,
    // acos, atan or sqrt finds these members before the C library functions. Implementations that
    // want the library version must write std::sin or ::sin. Each of these takes and returns
    // float, not double.
    virtual float sin(float x, void* reserved = nullptr);                             // 32
    virtual float cos(float x, void* reserved = nullptr);                             // 33
    virtual float tan(float x, void* reserved = nullptr);                             // 34
    virtual float asin(float x, void* reserved = nullptr);                            // 35
    virtual float acos(float x, void* reserved = nullptr);                            // 36
    virtual float atan(float x, void* reserved = nullptr);                            // 37
    virtual float sqrt(float x, void* reserved = nullptr);                            // 38
    virtual void inert_39(int32_t first, int32_t second, void* reserved = nullptr);   // 39
    virtual const char* get_name_mark_characters(void* reserved = nullptr);           // 40
    virtual void set_current_mapping_layer(int32_t layer, void* reserved = nullptr);  // 41
    virtual int32_t get_current_mapping_layer(void* reserved = nullptr);              // 42
    // Like reserved_22, this keeps position 43 occupied so that set_relative stays at 44 and
    // everything after it keeps its slot.
    virtual void reserved_43(void* reserved = nullptr);                               // 43
    virtual void set_relative(bool relative, void* reserved = nullptr);               // 44
    virtual bool is_relative(void* reserved = nullptr);                               // 45
    // All twelve results come back through references, so the caller must pass real variables. The
    // translate and rotate outputs are in x, y, z order, but the scale outputs are in z, y, x
    // order, so arguments passed by position must follow that order exactly.
    virtual void decompose_matrix(const mat4& matrix, float& translate_x, float& translate_y,
                                  float& translate_z, float& scale_z, float& scale_y, float& scale_x,
                                  float& shear_xy, float& shear_xz, float& shear_yz, float& rotate_x,
                                  float& rotate_y, float& rotate_z, void* reserved = nullptr);         // 46
    virtual void set_background_hemisphere(int32_t hemisphere, void* reserved = nullptr);              // 47
    virtual int32_t get_background_hemisphere(void* reserved = nullptr);                               // 48
    virtual void set_background_layer(int32_t layer, void* reserved = nullptr);                        // 49
    virtual int32_t get_background_layer(void* reserved = nullptr);                                    // 50
    virtual void set_distant_light(int32_t light, void* reserved = nullptr);                           // 51
    virtual int32_t get_distant_light(void* reserved = nullptr);                                       // 52
    virtual dialog_interface* new_dialog_interface(void* dialog_id, void* reserved = nullptr);         // 53
    virtual float inert_54(void* reserved = nullptr);                                                  // 54
    virtual bool message_box(const char* text, bool ask, void* reserved = nullptr);                    // 55
    virtual image_interface* choose_image_interface(void* reserved = nullptr);                         // 56
    virtual image_interface* load_image_interface(const char* const& path, void* reserved = nullptr);  // 57
    virtual image_interface* new_image_interface(int32_t width, int32_t height,
                                                 void* reserved = nullptr);                      // 58
    virtual int32_t print_setup(void* reserved = nullptr);                                       // 59
    // size is a signed 32-bit value, so one request can name at most 2147483647. resize_memory at
    // 109 uses the same signed size type.
    virtual void* allocate_memory(int32_t size, void* reserved = nullptr);                       // 60
    virtual void free_memory(void* block, void* reserved = nullptr);                             // 61
    // The window visibility operations come in set/is pairs, with the setter first and the query
    // at the next position. From 62 to 93 each setter sits at an even position; the later pairs at
    // 118-119, 125-126, 128-129 and 130-131 keep setter-then-query but not that parity.
    virtual void set_image_window_visible(bool show, void* reserved = nullptr);                  // 62
    virtual bool is_image_window_visible(void* reserved = nullptr);                              // 63
    virtual void set_tool_box_window_visible(bool show, void* reserved = nullptr);               // 64
    virtual bool is_tool_box_window_visible(void* reserved = nullptr);                           // 65
    virtual void set_figure_window_visible(bool show, void* reserved = nullptr);                 // 66
    virtual bool is_figure_window_visible(void* reserved = nullptr);                             // 67
    virtual void set_camera_window_visible(bool show, void* reserved = nullptr);                 // 68
    virtual bool is_camera_window_visible(void* reserved = nullptr);                             // 69
    virtual void set_distant_light_window_visible(bool show, void* reserved = nullptr);          // 70
    virtual bool is_distant_light_window_visible(void* reserved = nullptr);                      // 71
    virtual void set_color_window_visible(bool show, void* reserved = nullptr);                  // 72
    virtual bool is_color_window_visible(void* reserved = nullptr);                              // 73
    virtual void set_color_list_window_visible(bool show, void* reserved = nullptr);             // 74
    virtual bool is_color_list_window_visible(void* reserved = nullptr);                         // 75
    virtual void set_background_window_visible(bool show, void* reserved = nullptr);             // 76
    virtual bool is_background_window_visible(void* reserved = nullptr);                         // 77
    virtual void set_surface_window_visible(bool show, void* reserved = nullptr);                // 78
    virtual bool is_surface_window_visible(void* reserved = nullptr);                            // 79
    virtual void set_browser_window_visible(bool show, void* reserved = nullptr);                // 80
    virtual bool is_browser_window_visible(void* reserved = nullptr);                            // 81
    virtual void set_correction_window_visible(bool show, void* reserved = nullptr);             // 82
    virtual bool is_correction_window_visible(void* reserved = nullptr);                         // 83
    virtual void set_backdrop_window_visible(bool show, void* reserved = nullptr);               // 84
    virtual bool is_backdrop_window_visible(void* reserved = nullptr);                           // 85
    virtual void set_ruler_window_visible(bool show, void* reserved = nullptr);                  // 86
    virtual bool is_ruler_window_visible(void* reserved = nullptr);                              // 87
    virtual void set_shortcut_window_visible(bool show, void* reserved = nullptr);               // 88
    virtual bool is_shortcut_window_visible(void* reserved = nullptr);                           // 89
    virtual void set_script_window_visible(bool show, void* reserved = nullptr);                 // 90
    virtual bool is_script_window_visible(void* reserved = nullptr);                             // 91
    virtual void set_message_window_visible(bool show, void* reserved = nullptr);                // 92
    virtual bool is_message_window_visible(void* reserved = nullptr);                            // 93
    // These four conversions return nothing, so a converted result can only be written back
    // through value. The caller passes the address of the variable it wants changed, together with
    // its size.
    virtual void host_to_little_endian(int32_t size, void* value, void* reserved = nullptr);     // 94
    virtual void host_to_big_endian(int32_t size, void* value, void* reserved = nullptr);        // 95
    virtual void little_endian_to_host(int32_t size, void* value, void* reserved = nullptr);     // 96
    virtual void big_endian_to_host(int32_t size, void* value, void* reserved = nullptr);        // 97
    virtual void* get_application(void* reserved = nullptr);                                     // 98
    virtual bool inert_99(void* reserved = nullptr);                                             // 99
    virtual void run_idle_tick(void* reserved = nullptr);                                        // 100
    virtual bool is_japanese_system(void* reserved = nullptr);                                   // 101
    virtual bool is_little_endian(void* reserved = nullptr);                                     // 102
    virtual bool is_big_endian(void* reserved = nullptr);                                        // 103
    virtual script_interface* new_script_interface(void* reserved = nullptr);                    // 104
    virtual bool is_same_object(zolve_interface* other, void* reserved = nullptr);               // 105
    virtual int32_t constant_106(void* reserved = nullptr);                                      // 106
    virtual bool inert_107(void* reserved = nullptr);                                            // 107
    virtual bool inert_108(void* reserved = nullptr);                                            // 108
    virtual void* resize_memory(void* block, int32_t size, void* reserved = nullptr);            // 109
    virtual bool is_korean_system(void* reserved = nullptr);                                     // 110
    virtual bool is_korean_ui(void* reserved = nullptr);                                         // 111
    virtual progress_dialog_interface* new_progress_dialog_interface(void* reserved = nullptr);  // 112
    virtual bool is_heap_valid(void* reserved = nullptr);                                        // 113
    virtual mat4 get_rotation_to_z_matrix(const vec3& vector, void* reserved = nullptr);         // 114
    virtual mat4 get_vector_rotation_matrix(const vec3& from, const vec3& to,
                                            void* reserved = nullptr);                   // 115
    virtual bool inert_116(void* reserved = nullptr);                                    // 116
    virtual text_stream_interface* get_text_stream_interface(void* reserved = nullptr);  // 117
    virtual void set_radiosity_window_visible(bool show, void* reserved = nullptr);      // 118
    virtual bool is_radiosity_window_visible(void* reserved = nullptr);                  // 119
    // Pieces come back only through callback's receive_piece, since the operation itself returns
    // void. Because polygon_piece_receiver's destructor is protected, passing the receiver does
    // not let the host delete it. s1, s2 and s3 are single bytes placed between points and the
    // trailing reserved pointer.
    virtual void divide_polygon(polygon_piece_receiver* callback, int32_t count, const vec3* points, uint8_t s1, uint8_t s2,
                                uint8_t s3, void* reserved = nullptr);                             // 120
    virtual void* get_main_window_handle(void* reserved = nullptr);                                // 121
    virtual critical_section_interface* new_critical_section_interface(void* reserved = nullptr);  // 122
    virtual color_interface* new_color_interface(void* reserved = nullptr);                        // 123
    virtual color_list_interface* new_color_list_interface(void* reserved = nullptr);              // 124
    virtual void set_skin_window_visible(bool show, void* reserved = nullptr);                     // 125
    virtual bool is_skin_window_visible(void* reserved = nullptr);                                 // 126
    virtual preference_interface* new_preference_interface(void* reserved = nullptr);              // 127
    virtual void set_motion_window_visible(bool show, void* reserved = nullptr);                   // 128
    virtual bool is_motion_window_visible(void* reserved = nullptr);                               // 129
    virtual void set_control_bar_visible(bool show, void* reserved = nullptr);                     // 130
    virtual bool is_control_bar_visible(void* reserved = nullptr);                                 // 131
    virtual bool is_system_language(int32_t language, void* reserved = nullptr);                   // 132
    virtual bool is_ui_language(int32_t language, void* reserved = nullptr);                       // 133
    // Positions 134-204 are declared in order, without trailing position markers. A new operation
    // must replace one of these in place rather than be inserted elsewhere. Inserting a virtual
    // function anywhere shifts every later slot and every slot of derived interfaces, and a
    // plug-in compiled against this layout would then reach the wrong operation.
    virtual void reserved_134(void* reserved = nullptr);
    virtual void reserved_135(void* reserved = nullptr);
    virtual void reserved_136(void* reserved = nullptr);
    virtual void reserved_137(void* reserved = nullptr);
    virtual void reserved_138(void* reserved = nullptr);
    virtual void reserved_139(void* reserved = nullptr);
    virtual void reserved_140(void* reserved = nullptr);
    virtual void reserved_141(void* reserved = nullptr);
    virtual void reserved_142(void* reserved = nullptr);
    virtual void reserved_143(void* reserved = nullptr);
    virtual void reserved_144(void* reserved = nullptr);
    virtual void reserved_145(void* reserved = nullptr);
    virtual void reserved_146(void* reserved = nullptr);
    virtual void reserved_147(void* reserved = nullptr);
    virtual void reserved_148(void* reserved = nullptr);
    virtual void reserved_149(void* reserved = nullptr);
    virtual void reserved_150(void* reserved = nullptr);
    virtual void reserved_151(void* reserved = nullptr);
    virtual void reserved_152(void* reserved = nullptr);
    virtual void reserved_153(void* reserved = nullptr);
    virtual void reserved_154(void* reserved = nullptr);
    virtual void reserved_155(void* reserved = nullptr);
    virtual void reserved_156(void* reserved = nullptr);
    virtual void reserved_157(void* reserved = nullptr);
    virtual void reserved_158(void* reserved = nullptr);
    virtual void reserved_159(void* reserved = nullptr);
    virtual void reserved_160(void* reserved = nullptr);
    virtual void reserved_161(void* reserved = nullptr);
    virtual void reserved_162(void* reserved = nullptr);
    virtual void reserved_163(void* reserved = nullptr);
    virtual void reserved_164(void* reserved = nullptr);
    virtual void reserved_165(void* reserved = nullptr);
    virtual void reserved_166(void* reserved = nullptr);
    virtual void reserved_167(void* reserved = nullptr);
    virtual void reserved_168(void* reserved = nullptr);
    virtual void reserved_169(void* reserved = nullptr);
    virtual void reserved_170(void* reserved = nullptr);
    virtual void reserved_171(void* reserved = nullptr);
    virtual void reserved_172(void* reserved = nullptr);
    virtual void reserved_173(void* reserved = nullptr);
    virtual void reserved_174(void* reserved = nullptr);
    virtual void reserved_175(void* reserved = nullptr);
    virtual void reserved_176(void* reserved = nullptr);
    virtual void reserved_177(void* reserved = nullptr);
    virtual void reserved_178(void* reserved = nullptr);
    virtual void reserved_179(void* reserved = nullptr);
    virtual void reserved_180(void* reserved = nullptr);
    virtual void reserved_181(void* reserved = nullptr);
    virtual void reserved_182(void* reserved = nullptr);
    virtual void reserved_183(void* reserved = nullptr);
    virtual void reserved_184(void* reserved = nullptr);
    virtual void reserved_185(void* reserved = nullptr);
    virtual void reserved_186(void* reserved = nullptr);
    virtual void reserved_187(void* reserved = nullptr);
    virtual void reserved_188(void* reserved = nullptr);
    virtual void reserved_189(void* reserved = nullptr);
    virtual void reserved_190(void* reserved = nullptr);
    virtual void reserved_191(void* reserved = nullptr);
    virtual void reserved_192(void* reserved = nullptr);
    virtual void reserved_193(void* reserved = nullptr);
    virtual void reserved_194(void* reserved = nullptr);
    virtual void reserved_195(void* reserved = nullptr);
    virtual void reserved_196(void* reserved = nullptr);
    virtual void reserved_197(void* reserved = nullptr);
    virtual void reserved_198(void* reserved = nullptr);
    virtual void reserved_199(void* reserved = nullptr);
    virtual void reserved_200(void* reserved = nullptr);
    virtual void reserved_201(void* reserved = nullptr);
    virtual void reserved_202(void* reserved = nullptr);
    virtual void reserved_203(void* reserved = nullptr);
    // This is the last slot of this class. Under single inheritance, the first virtual operation a
    // derived interface adds takes the position right after it.
    virtual void reserved_204(void* reserved = nullptr);

protected:
    // The destructor is protected and non-virtual, so deleting through a zolve_interface pointer
    // fails to compile outside derived classes. That is why it needs no virtual dispatch, and why
    // derived hosts manage their own destruction.
    ~zolve_interface() = default;
    // Raises error 940 at this header's location (the services that are not built yet).
    [[noreturn]] static void not_implemented();
};
