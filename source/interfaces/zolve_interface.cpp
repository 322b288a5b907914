#include "interfaces/zolve_interface.h"

#include <new>

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/vec3.h"
#include "interfaces/critical_section_interface.h"
#include "interfaces/dialog_interface.h"
#include "interfaces/interface_factories.h"
#include "interfaces/preference_interface.h"
#include "interfaces/scene_interface.h"
#include "scene/figure_class.h"

void zolve_interface::not_implemented()
{
    throw zolve_error(940, "source/zolveinterface", __LINE__);
}

zolve_interface* zolve_interface::destroy(int32_t flags)
{
    this->~zolve_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

scene_interface* zolve_interface::get_scene_interface(void*)
{
    figure_class* figure = active_figure();
    if (!figure)
        throw zolve_error(414, "source/zolveinterface", __LINE__);
    return make_scene_interface(figure);
}

int32_t zolve_interface::get_build_number(void*)
{
    return interface_build_number;
}

bool zolve_interface::is_same_object(zolve_interface*, void*)
{
    return true;
}

// The services below come with the host services; until then each raises 940.
int32_t zolve_interface::inert_5(void*)
{
    not_implemented();
}
void zolve_interface::inert_6(void*)
{
    not_implemented();
}
void zolve_interface::inert_7(void*)
{
    not_implemented();
}
void zolve_interface::inert_8(int32_t, void*)
{
    not_implemented();
}
bool zolve_interface::inert_9(void*)
{
    not_implemented();
}
bool zolve_interface::is_japanese_ui(void*)
{
    not_implemented();
}
int32_t zolve_interface::new_document(void*)
{
    not_implemented();
}
int32_t zolve_interface::open_document_with_dialog(void*)
{
    not_implemented();
}
void* zolve_interface::open_document(const char* const&, void*)
{
    not_implemented();
}
int32_t zolve_interface::exit_application(void*)
{
    not_implemented();
}
void zolve_interface::save_color_list(const char* const&, void*)
{
    not_implemented();
}
void zolve_interface::load_color_list(const char* const&, void*)
{
    not_implemented();
}
void zolve_interface::save_second_color_list(const char* const&, void*)
{
    not_implemented();
}
void zolve_interface::load_second_color_list(const char* const&, void*)
{
    not_implemented();
}
void zolve_interface::save_shortcuts(const char* const&, void*)
{
    not_implemented();
}
void zolve_interface::load_shortcuts(const char* const&, void*)
{
    not_implemented();
}
bool zolve_interface::inert_23(void*)
{
    not_implemented();
}
void zolve_interface::set_memory_smooth(bool, void*)
{
    not_implemented();
}
bool zolve_interface::is_memory_smooth(void*)
{
    not_implemented();
}
void zolve_interface::beep(void*)
{
    not_implemented();
}
void zolve_interface::print_message(const char*, void*)
{
    not_implemented();
}
mat4 zolve_interface::get_perspective_matrix(const vec3&, const vec3&, float, uint8_t, float, float, float,
                                             bool, void*)
{
    not_implemented();
}
void zolve_interface::get_polygon_plane(int32_t, const vec3*, float*, void*)
{
    not_implemented();
}
const char* zolve_interface::get_document_path(void*)
{
    not_implemented();
}
float zolve_interface::sin(float, void*)
{
    not_implemented();
}
float zolve_interface::cos(float, void*)
{
    not_implemented();
}
float zolve_interface::tan(float, void*)
{
    not_implemented();
}
float zolve_interface::asin(float, void*)
{
    not_implemented();
}
float zolve_interface::acos(float, void*)
{
    not_implemented();
}
float zolve_interface::atan(float, void*)
{
    not_implemented();
}
float zolve_interface::sqrt(float, void*)
{
    not_implemented();
}
void zolve_interface::inert_39(int32_t, int32_t, void*)
{
    not_implemented();
}
const char* zolve_interface::get_name_mark_characters(void*)
{
    not_implemented();
}
void zolve_interface::set_current_mapping_layer(int32_t, void*)
{
    not_implemented();
}
int32_t zolve_interface::get_current_mapping_layer(void*)
{
    not_implemented();
}
void zolve_interface::set_relative(bool, void*)
{
    not_implemented();
}
bool zolve_interface::is_relative(void*)
{
    not_implemented();
}
void zolve_interface::decompose_matrix(const mat4&, float&, float&, float&, float&, float&, float&, float&,
                                       float&, float&, float&, float&, float&, void*)
{
    not_implemented();
}
void zolve_interface::set_background_hemisphere(int32_t, void*)
{
    not_implemented();
}
int32_t zolve_interface::get_background_hemisphere(void*)
{
    not_implemented();
}
void zolve_interface::set_background_layer(int32_t, void*)
{
    not_implemented();
}
int32_t zolve_interface::get_background_layer(void*)
{
    not_implemented();
}
void zolve_interface::set_distant_light(int32_t, void*)
{
    not_implemented();
}
int32_t zolve_interface::get_distant_light(void*)
{
    not_implemented();
}
dialog_interface* zolve_interface::new_dialog_interface(void* dialog_id, void*)
{
    auto* dialog = new dialog_interface(dialog_id);
    dialog->AddRef();
    return dialog;
}
float zolve_interface::inert_54(void*)
{
    not_implemented();
}
bool zolve_interface::message_box(const char*, bool, void*)
{
    not_implemented();
}
image_interface* zolve_interface::choose_image_interface(void*)
{
    not_implemented();
}
image_interface* zolve_interface::load_image_interface(const char* const&, void*)
{
    not_implemented();
}
image_interface* zolve_interface::new_image_interface(int32_t, int32_t, void*)
{
    not_implemented();
}
int32_t zolve_interface::print_setup(void*)
{
    not_implemented();
}
void* zolve_interface::allocate_memory(int32_t, void*)
{
    not_implemented();
}
void zolve_interface::free_memory(void*, void*)
{
    not_implemented();
}
void zolve_interface::set_image_window_visible(bool, void*)
{
    not_implemented();
}
bool zolve_interface::is_image_window_visible(void*)
{
    not_implemented();
}
void zolve_interface::set_tool_box_window_visible(bool, void*)
{
    not_implemented();
}
bool zolve_interface::is_tool_box_window_visible(void*)
{
    not_implemented();
}
void zolve_interface::set_figure_window_visible(bool, void*)
{
    not_implemented();
}
bool zolve_interface::is_figure_window_visible(void*)
{
    not_implemented();
}
void zolve_interface::set_camera_window_visible(bool, void*)
{
    not_implemented();
}
bool zolve_interface::is_camera_window_visible(void*)
{
    not_implemented();
}
void zolve_interface::set_distant_light_window_visible(bool, void*)
{
    not_implemented();
}
bool zolve_interface::is_distant_light_window_visible(void*)
{
    not_implemented();
}
void zolve_interface::set_color_window_visible(bool, void*)
{
    not_implemented();
}
bool zolve_interface::is_color_window_visible(void*)
{
    not_implemented();
}
void zolve_interface::set_color_list_window_visible(bool, void*)
{
    not_implemented();
}
bool zolve_interface::is_color_list_window_visible(void*)
{
    not_implemented();
}
void zolve_interface::set_background_window_visible(bool, void*)
{
    not_implemented();
}
bool zolve_interface::is_background_window_visible(void*)
{
    not_implemented();
}
void zolve_interface::set_surface_window_visible(bool, void*)
{
    not_implemented();
}
bool zolve_interface::is_surface_window_visible(void*)
{
    not_implemented();
}
void zolve_interface::set_browser_window_visible(bool, void*)
{
    not_implemented();
}
bool zolve_interface::is_browser_window_visible(void*)
{
    not_implemented();
}
void zolve_interface::set_correction_window_visible(bool, void*)
{
    not_implemented();
}
bool zolve_interface::is_correction_window_visible(void*)
{
    not_implemented();
}
void zolve_interface::set_backdrop_window_visible(bool, void*)
{
    not_implemented();
}
bool zolve_interface::is_backdrop_window_visible(void*)
{
    not_implemented();
}
void zolve_interface::set_ruler_window_visible(bool, void*)
{
    not_implemented();
}
bool zolve_interface::is_ruler_window_visible(void*)
{
    not_implemented();
}
void zolve_interface::set_shortcut_window_visible(bool, void*)
{
    not_implemented();
}
bool zolve_interface::is_shortcut_window_visible(void*)
{
    not_implemented();
}
void zolve_interface::set_script_window_visible(bool, void*)
{
    not_implemented();
}
bool zolve_interface::is_script_window_visible(void*)
{
    not_implemented();
}
void zolve_interface::set_message_window_visible(bool, void*)
{
    not_implemented();
}
bool zolve_interface::is_message_window_visible(void*)
{
    not_implemented();
}
void zolve_interface::host_to_little_endian(int32_t, void*, void*)
{
    not_implemented();
}
void zolve_interface::host_to_big_endian(int32_t, void*, void*)
{
    not_implemented();
}
void zolve_interface::little_endian_to_host(int32_t, void*, void*)
{
    not_implemented();
}
void zolve_interface::big_endian_to_host(int32_t, void*, void*)
{
    not_implemented();
}
void* zolve_interface::get_application(void*)
{
    not_implemented();
}
bool zolve_interface::inert_99(void*)
{
    not_implemented();
}
void zolve_interface::run_idle_tick(void*)
{
    not_implemented();
}
bool zolve_interface::is_japanese_system(void*)
{
    not_implemented();
}
bool zolve_interface::is_little_endian(void*)
{
    not_implemented();
}
bool zolve_interface::is_big_endian(void*)
{
    not_implemented();
}
script_interface* zolve_interface::new_script_interface(void*)
{
    not_implemented();
}
int32_t zolve_interface::constant_106(void*)
{
    not_implemented();
}
bool zolve_interface::inert_107(void*)
{
    not_implemented();
}
bool zolve_interface::inert_108(void*)
{
    not_implemented();
}
void* zolve_interface::resize_memory(void*, int32_t, void*)
{
    not_implemented();
}
bool zolve_interface::is_korean_system(void*)
{
    not_implemented();
}
bool zolve_interface::is_korean_ui(void*)
{
    not_implemented();
}
progress_dialog_interface* zolve_interface::new_progress_dialog_interface(void*)
{
    not_implemented();
}
bool zolve_interface::is_heap_valid(void*)
{
    not_implemented();
}
mat4 zolve_interface::get_rotation_to_z_matrix(const vec3&, void*)
{
    not_implemented();
}
mat4 zolve_interface::get_vector_rotation_matrix(const vec3&, const vec3&, void*)
{
    not_implemented();
}
bool zolve_interface::inert_116(void*)
{
    not_implemented();
}
text_stream_interface* zolve_interface::get_text_stream_interface(void*)
{
    not_implemented();
}
void zolve_interface::set_radiosity_window_visible(bool, void*)
{
    not_implemented();
}
bool zolve_interface::is_radiosity_window_visible(void*)
{
    not_implemented();
}
void zolve_interface::divide_polygon(polygon_piece_receiver*, int32_t, const vec3*, uint8_t, uint8_t, uint8_t, void*)
{
    not_implemented();
}
void* zolve_interface::get_main_window_handle(void*)
{
    not_implemented();
}
critical_section_interface* zolve_interface::new_critical_section_interface(void*)
{
    auto* section = new critical_section_interface;
    section->AddRef();
    return section;
}
color_interface* zolve_interface::new_color_interface(void*)
{
    not_implemented();
}
color_list_interface* zolve_interface::new_color_list_interface(void*)
{
    not_implemented();
}
void zolve_interface::set_skin_window_visible(bool, void*)
{
    not_implemented();
}
bool zolve_interface::is_skin_window_visible(void*)
{
    not_implemented();
}
preference_interface* zolve_interface::new_preference_interface(void*)
{
    auto* preferences = new preference_interface();
    preferences->AddRef();
    return preferences;
}
void zolve_interface::set_motion_window_visible(bool, void*)
{
    not_implemented();
}
bool zolve_interface::is_motion_window_visible(void*)
{
    not_implemented();
}
void zolve_interface::set_control_bar_visible(bool, void*)
{
    not_implemented();
}
bool zolve_interface::is_control_bar_visible(void*)
{
    not_implemented();
}
bool zolve_interface::is_system_language(int32_t, void*)
{
    not_implemented();
}
bool zolve_interface::is_ui_language(int32_t, void*)
{
    not_implemented();
}
void zolve_interface::reserved_22(void*)
{
    not_implemented();
}
void zolve_interface::reserved_43(void*)
{
    not_implemented();
}
void zolve_interface::reserved_134(void*)
{
    not_implemented();
}
void zolve_interface::reserved_135(void*)
{
    not_implemented();
}
void zolve_interface::reserved_136(void*)
{
    not_implemented();
}
void zolve_interface::reserved_137(void*)
{
    not_implemented();
}
void zolve_interface::reserved_138(void*)
{
    not_implemented();
}
void zolve_interface::reserved_139(void*)
{
    not_implemented();
}
void zolve_interface::reserved_140(void*)
{
    not_implemented();
}
void zolve_interface::reserved_141(void*)
{
    not_implemented();
}
void zolve_interface::reserved_142(void*)
{
    not_implemented();
}
void zolve_interface::reserved_143(void*)
{
    not_implemented();
}
void zolve_interface::reserved_144(void*)
{
    not_implemented();
}
void zolve_interface::reserved_145(void*)
{
    not_implemented();
}
void zolve_interface::reserved_146(void*)
{
    not_implemented();
}
void zolve_interface::reserved_147(void*)
{
    not_implemented();
}
void zolve_interface::reserved_148(void*)
{
    not_implemented();
}
void zolve_interface::reserved_149(void*)
{
    not_implemented();
}
void zolve_interface::reserved_150(void*)
{
    not_implemented();
}
void zolve_interface::reserved_151(void*)
{
    not_implemented();
}
void zolve_interface::reserved_152(void*)
{
    not_implemented();
}
void zolve_interface::reserved_153(void*)
{
    not_implemented();
}
void zolve_interface::reserved_154(void*)
{
    not_implemented();
}
void zolve_interface::reserved_155(void*)
{
    not_implemented();
}
void zolve_interface::reserved_156(void*)
{
    not_implemented();
}
void zolve_interface::reserved_157(void*)
{
    not_implemented();
}
void zolve_interface::reserved_158(void*)
{
    not_implemented();
}
void zolve_interface::reserved_159(void*)
{
    not_implemented();
}
void zolve_interface::reserved_160(void*)
{
    not_implemented();
}
void zolve_interface::reserved_161(void*)
{
    not_implemented();
}
void zolve_interface::reserved_162(void*)
{
    not_implemented();
}
void zolve_interface::reserved_163(void*)
{
    not_implemented();
}
void zolve_interface::reserved_164(void*)
{
    not_implemented();
}
void zolve_interface::reserved_165(void*)
{
    not_implemented();
}
void zolve_interface::reserved_166(void*)
{
    not_implemented();
}
void zolve_interface::reserved_167(void*)
{
    not_implemented();
}
void zolve_interface::reserved_168(void*)
{
    not_implemented();
}
void zolve_interface::reserved_169(void*)
{
    not_implemented();
}
void zolve_interface::reserved_170(void*)
{
    not_implemented();
}
void zolve_interface::reserved_171(void*)
{
    not_implemented();
}
void zolve_interface::reserved_172(void*)
{
    not_implemented();
}
void zolve_interface::reserved_173(void*)
{
    not_implemented();
}
void zolve_interface::reserved_174(void*)
{
    not_implemented();
}
void zolve_interface::reserved_175(void*)
{
    not_implemented();
}
void zolve_interface::reserved_176(void*)
{
    not_implemented();
}
void zolve_interface::reserved_177(void*)
{
    not_implemented();
}
void zolve_interface::reserved_178(void*)
{
    not_implemented();
}
void zolve_interface::reserved_179(void*)
{
    not_implemented();
}
void zolve_interface::reserved_180(void*)
{
    not_implemented();
}
void zolve_interface::reserved_181(void*)
{
    not_implemented();
}
void zolve_interface::reserved_182(void*)
{
    not_implemented();
}
void zolve_interface::reserved_183(void*)
{
    not_implemented();
}
void zolve_interface::reserved_184(void*)
{
    not_implemented();
}
void zolve_interface::reserved_185(void*)
{
    not_implemented();
}
void zolve_interface::reserved_186(void*)
{
    not_implemented();
}
void zolve_interface::reserved_187(void*)
{
    not_implemented();
}
void zolve_interface::reserved_188(void*)
{
    not_implemented();
}
void zolve_interface::reserved_189(void*)
{
    not_implemented();
}
void zolve_interface::reserved_190(void*)
{
    not_implemented();
}
void zolve_interface::reserved_191(void*)
{
    not_implemented();
}
void zolve_interface::reserved_192(void*)
{
    not_implemented();
}
void zolve_interface::reserved_193(void*)
{
    not_implemented();
}
void zolve_interface::reserved_194(void*)
{
    not_implemented();
}
void zolve_interface::reserved_195(void*)
{
    not_implemented();
}
void zolve_interface::reserved_196(void*)
{
    not_implemented();
}
void zolve_interface::reserved_197(void*)
{
    not_implemented();
}
void zolve_interface::reserved_198(void*)
{
    not_implemented();
}
void zolve_interface::reserved_199(void*)
{
    not_implemented();
}
void zolve_interface::reserved_200(void*)
{
    not_implemented();
}
void zolve_interface::reserved_201(void*)
{
    not_implemented();
}
void zolve_interface::reserved_202(void*)
{
    not_implemented();
}
void zolve_interface::reserved_203(void*)
{
    not_implemented();
}
void zolve_interface::reserved_204(void*)
{
    not_implemented();
}
