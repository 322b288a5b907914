/*
 * Gives plugin_interface its base behavior, which plug-in classes override piece by piece. The
 * dialog and property methods, accept_hook, the button and default queries and every reserved_
 * entry call not_implemented and so raise error 940, while the document-event callbacks and
 * run_command return without doing anything. destroy runs the destructor and frees the storage
 * only when bit 0 of its flags is set. The interface build number travels as a thrown int32_t:
 * throw_plugin_build_number throws it, and the free function get_plugin_build_number catches it
 * and returns it, or returns 0 when no exception comes.
 */
#include "interfaces/plugin_interface.h"

#include <new>

#include "foundation/errors.h"
#include "foundation/vec3.h"
#include "interfaces/zolve_interface.h"

// Shared thrower for every entry that has no base behavior. __LINE__ expands inside this body, so
// the error carries the same file tag and line whichever method called it, and only the code 940
// identifies the case.
void plugin_interface::not_implemented()
{
    throw zolve_error(940, "source/com", __LINE__);
}

// Only bit 0 of flags is tested. With flags 1 or 3 the object is destroyed and its storage freed;
// with 0 or 2 only the destructor runs, and the storage stays with whoever provided it.
plugin_interface* plugin_interface::destroy(int32_t flags)
{
    this->~plugin_interface();
    // The global operator delete is called, not a class-specific one, so bit 0 should be set only
    // for objects whose storage came from the global operator new.
    if (flags & 1)
        ::operator delete(this);
    // The same address is returned either way. When bit 0 was set it no longer refers to live
    // storage and is not to be dereferenced.
    return this;
}

// The number is reported by throwing rather than by returning. get_plugin_build_number below
// catches it, and its catch takes only an exception of type int32_t, so the thrown value's type
// must stay exactly that.
void plugin_interface::throw_plugin_build_number(void*)
{
    throw interface_build_number;
}

// Takes the number out of the exception. A thrown int32_t 7 comes back as 7, a call that returns
// normally gives 0, and an exception of any other type passes out to the caller uncaught.
int32_t get_plugin_build_number(plugin_interface* plugin)
{
    try {
        plugin->throw_plugin_build_number();
    } catch (int32_t number) {
        return number;
    }
    // Reached only when throw_plugin_build_number returns, which the base version never does, so 0
    // marks an override that returns normally.
    return 0;
}

// What a plug-in object does not give raises 940; the plug-in host passes over it.
void* plugin_interface::get_dialog_id(void*)
{
    // not_implemented always throws, so control never reaches the end of this or any other
    // non-void body in this file that calls it, and none of them needs a return statement.
    not_implemented();
}
int32_t plugin_interface::get_property_type(int32_t, void*)
{
    not_implemented();
}
int32_t plugin_interface::get_property_id(int32_t, void*)
{
    not_implemented();
}
const char* plugin_interface::get_property_name(int32_t, void*)
{
    not_implemented();
}
// Value accessors take the property's index first. The get_ forms deliver through a reference
// argument instead of a return value, and here that argument is left unwritten because the throw
// comes first.
void plugin_interface::get_bool_property_value(int32_t, uint8_t&, void*)
{
    not_implemented();
}
void plugin_interface::set_bool_property_value(int32_t, uint8_t, void*)
{
    not_implemented();
}
void plugin_interface::get_int_property_value(int32_t, int32_t&, void*)
{
    not_implemented();
}
void plugin_interface::set_int_property_value(int32_t, int32_t, void*)
{
    not_implemented();
}
void plugin_interface::get_float_property_value(int32_t, float&, void*)
{
    not_implemented();
}
// set_ forms take the value by copy, or by const reference for vec3 and rgb, and the base ignores
// it.
void plugin_interface::set_float_property_value(int32_t, float, void*)
{
    not_implemented();
}
void plugin_interface::get_vec3_property_value(int32_t, vec3&, void*)
{
    not_implemented();
}
void plugin_interface::set_vec3_property_value(int32_t, const vec3&, void*)
{
    not_implemented();
}
void plugin_interface::get_rgb_property_value(int32_t, vec3&, void*)
{
    not_implemented();
}
void plugin_interface::set_rgb_property_value(int32_t, const vec3&, void*)
{
    not_implemented();
}
void plugin_interface::get_selection_property_value(int32_t, int32_t&, void*)
{
    not_implemented();
}
void plugin_interface::set_selection_property_value(int32_t, int32_t, void*)
{
    not_implemented();
}
void plugin_interface::get_string_property_value(int32_t, const char*&, void*)
{
    not_implemented();
}
void plugin_interface::set_string_property_value(int32_t, const char*, void*)
{
    not_implemented();
}
// get_dialog_title and get_dialog_id take no property index, so they answer for the plug-in's
// dialog as a whole; both raise 940 here.
const char* plugin_interface::get_dialog_title(void*)
{
    not_implemented();
}
void plugin_interface::get_double_property_value(int32_t, double&, void*)
{
    not_implemented();
}
void plugin_interface::set_double_property_value(int32_t, double, void*)
{
    not_implemented();
}
// get_property_trailing_text is keyed by index like the accessors and returns a const char*, which
// the base never produces.
const char* plugin_interface::get_property_trailing_text(int32_t, void*)
{
    not_implemented();
}
// Document events and the command run: nothing, unless a component answers them.
void plugin_interface::shapes_transformed(uint8_t*, scene_interface*, int32_t, shape_class**, const mat4*, void*) {}
// Parameters are left unnamed, so these empty bodies build without unused-parameter warnings.
// Since the base versions do nothing, an override gains nothing by calling them.
void plugin_interface::selection_changed(uint8_t*, scene_interface*, int32_t, shape_class**, int32_t, shape_class**,
                                         void*)
{
}
void plugin_interface::shapes_changed(uint8_t*, scene_interface*, int32_t, shape_class**, void*) {}
void plugin_interface::scene_opened(uint8_t*, scene_interface*, void*) {}
void plugin_interface::scene_closing(uint8_t*, scene_interface*, void*) {}
// A plug-in without its own run_command returns from a call here with no effect and no error,
// unlike the entries above and below that raise 940.
void plugin_interface::run_command(zolve_interface*, scene_interface*, void*) {}
void plugin_interface::camera_changed(uint8_t*, scene_interface*, void*) {}
// The event callbacks other than run_command all take a uint8_t* first, many also take the
// scene_interface and a count with a shape_class** array, and the base ignores all of them.
void plugin_interface::sequence_time_changed(uint8_t*, float, scene_interface*, int32_t, shape_class**, void*) {}
void plugin_interface::shapes_duplicated(uint8_t*, scene_interface*, int32_t, shape_class**, const mat4*, void*) {}
void plugin_interface::shape_renamed(uint8_t*, const char*, shape_class*, void*) {}
void plugin_interface::shape_removed(uint8_t*, scene_interface*, int32_t, shape_class**, void*) {}
void plugin_interface::shape_added(uint8_t*, scene_interface*, int32_t, shape_class**, void*) {}
void plugin_interface::update(uint8_t*, scene_interface*, void*) {}
// Unlike the event callbacks, these three queries raise 940, so a host asking accept_hook of a
// plug-in without an override gets the error, not false.
bool plugin_interface::accept_hook(void*)
{
    not_implemented();
}
bool plugin_interface::has_reset_button(void*)
{
    not_implemented();
}
bool plugin_interface::has_default_button(void*)
{
    not_implemented();
}
// Each default getter is keyed by property index and returns void*. The base raises 940 before any
// pointer is produced, so there is no null default to fall back on.
void* plugin_interface::get_bool_property_default(int32_t, void*)
{
    not_implemented();
}
void* plugin_interface::get_int_property_default(int32_t, void*)
{
    not_implemented();
}
void* plugin_interface::get_float_property_default(int32_t, void*)
{
    not_implemented();
}
void* plugin_interface::get_vec3_property_default(int32_t, void*)
{
    not_implemented();
}
void* plugin_interface::get_rgb_property_default(int32_t, void*)
{
    not_implemented();
}
void* plugin_interface::get_selection_property_default(int32_t, void*)
{
    not_implemented();
}
void* plugin_interface::get_string_property_default(int32_t, void*)
{
    not_implemented();
}
void* plugin_interface::get_double_property_default(int32_t, void*)
{
    not_implemented();
}
// reserved_52 through reserved_204 give the remaining table positions bodies that all raise 940,
// so a call into one of them on a plug-in that does not define it fails with that error.
void plugin_interface::reserved_52(void*)
{
    not_implemented();
}
void plugin_interface::reserved_53(void*)
{
    not_implemented();
}
void plugin_interface::reserved_54(void*)
{
    not_implemented();
}
void plugin_interface::reserved_55(void*)
{
    not_implemented();
}
void plugin_interface::reserved_56(void*)
{
    not_implemented();
}
void plugin_interface::reserved_57(void*)
{
    not_implemented();
}
void plugin_interface::reserved_58(void*)
{
    not_implemented();
}
void plugin_interface::reserved_59(void*)
{
    not_implemented();
}
void plugin_interface::reserved_60(void*)
{
    not_implemented();
}
void plugin_interface::reserved_61(void*)
{
    not_implemented();
}
void plugin_interface::reserved_62(void*)
{
    not_implemented();
}
void plugin_interface::reserved_63(void*)
{
    not_implemented();
}
void plugin_interface::reserved_64(void*)
{
    not_implemented();
}
void plugin_interface::reserved_65(void*)
{
    not_implemented();
}
void plugin_interface::reserved_66(void*)
{
    not_implemented();
}
void plugin_interface::reserved_67(void*)
{
    not_implemented();
}
void plugin_interface::reserved_68(void*)
{
    not_implemented();
}
void plugin_interface::reserved_69(void*)
{
    not_implemented();
}
void plugin_interface::reserved_70(void*)
{
    not_implemented();
}
void plugin_interface::reserved_71(void*)
{
    not_implemented();
}
void plugin_interface::reserved_72(void*)
{
    not_implemented();
}
void plugin_interface::reserved_73(void*)
{
    not_implemented();
}
void plugin_interface::reserved_74(void*)
{
    not_implemented();
}
void plugin_interface::reserved_75(void*)
{
    not_implemented();
}
void plugin_interface::reserved_76(void*)
{
    not_implemented();
}
void plugin_interface::reserved_77(void*)
{
    not_implemented();
}
void plugin_interface::reserved_78(void*)
{
    not_implemented();
}
void plugin_interface::reserved_79(void*)
{
    not_implemented();
}
void plugin_interface::reserved_80(void*)
{
    not_implemented();
}
void plugin_interface::reserved_81(void*)
{
    not_implemented();
}
void plugin_interface::reserved_82(void*)
{
    not_implemented();
}
void plugin_interface::reserved_83(void*)
{
    not_implemented();
}
void plugin_interface::reserved_84(void*)
{
    not_implemented();
}
// These bodies are identical. A new method that takes one of these positions replaces both its
// declaration and this definition under the same position, leaving the rest in order.
void plugin_interface::reserved_85(void*)
{
    not_implemented();
}
void plugin_interface::reserved_86(void*)
{
    not_implemented();
}
void plugin_interface::reserved_87(void*)
{
    not_implemented();
}
void plugin_interface::reserved_88(void*)
{
    not_implemented();
}
void plugin_interface::reserved_89(void*)
{
    not_implemented();
}
void plugin_interface::reserved_90(void*)
{
    not_implemented();
}
void plugin_interface::reserved_91(void*)
{
    not_implemented();
}
void plugin_interface::reserved_92(void*)
{
    not_implemented();
}
void plugin_interface::reserved_93(void*)
{
    not_implemented();
}
void plugin_interface::reserved_94(void*)
{
    not_implemented();
}
void plugin_interface::reserved_95(void*)
{
    not_implemented();
}
void plugin_interface::reserved_96(void*)
{
    not_implemented();
}
void plugin_interface::reserved_97(void*)
{
    not_implemented();
}
void plugin_interface::reserved_98(void*)
{
    not_implemented();
}
void plugin_interface::reserved_99(void*)
{
    not_implemented();
}
void plugin_interface::reserved_100(void*)
{
    not_implemented();
}
void plugin_interface::reserved_101(void*)
{
    not_implemented();
}
void plugin_interface::reserved_102(void*)
{
    not_implemented();
}
void plugin_interface::reserved_103(void*)
{
    not_implemented();
}
void plugin_interface::reserved_104(void*)
{
    not_implemented();
}
void plugin_interface::reserved_105(void*)
{
    not_implemented();
}
void plugin_interface::reserved_106(void*)
{
    not_implemented();
}
void plugin_interface::reserved_107(void*)
{
    not_implemented();
}
void plugin_interface::reserved_108(void*)
{
    not_implemented();
}
void plugin_interface::reserved_109(void*)
{
    not_implemented();
}
void plugin_interface::reserved_110(void*)
{
    not_implemented();
}
void plugin_interface::reserved_111(void*)
{
    not_implemented();
}
void plugin_interface::reserved_112(void*)
{
    not_implemented();
}
void plugin_interface::reserved_113(void*)
{
    not_implemented();
}
void plugin_interface::reserved_114(void*)
{
    not_implemented();
}
void plugin_interface::reserved_115(void*)
{
    not_implemented();
}
void plugin_interface::reserved_116(void*)
{
    not_implemented();
}
void plugin_interface::reserved_117(void*)
{
    not_implemented();
}
void plugin_interface::reserved_118(void*)
{
    not_implemented();
}
void plugin_interface::reserved_119(void*)
{
    not_implemented();
}
void plugin_interface::reserved_120(void*)
{
    not_implemented();
}
void plugin_interface::reserved_121(void*)
{
    not_implemented();
}
void plugin_interface::reserved_122(void*)
{
    not_implemented();
}
void plugin_interface::reserved_123(void*)
{
    not_implemented();
}
void plugin_interface::reserved_124(void*)
{
    not_implemented();
}
void plugin_interface::reserved_125(void*)
{
    not_implemented();
}
void plugin_interface::reserved_126(void*)
{
    not_implemented();
}
void plugin_interface::reserved_127(void*)
{
    not_implemented();
}
void plugin_interface::reserved_128(void*)
{
    not_implemented();
}
void plugin_interface::reserved_129(void*)
{
    not_implemented();
}
void plugin_interface::reserved_130(void*)
{
    not_implemented();
}
void plugin_interface::reserved_131(void*)
{
    not_implemented();
}
void plugin_interface::reserved_132(void*)
{
    not_implemented();
}
void plugin_interface::reserved_133(void*)
{
    not_implemented();
}
void plugin_interface::reserved_134(void*)
{
    not_implemented();
}
// Every reserved body takes only the void* that the other entries use as their optional last
// argument, and ignores it.
void plugin_interface::reserved_135(void*)
{
    not_implemented();
}
void plugin_interface::reserved_136(void*)
{
    not_implemented();
}
void plugin_interface::reserved_137(void*)
{
    not_implemented();
}
void plugin_interface::reserved_138(void*)
{
    not_implemented();
}
void plugin_interface::reserved_139(void*)
{
    not_implemented();
}
void plugin_interface::reserved_140(void*)
{
    not_implemented();
}
void plugin_interface::reserved_141(void*)
{
    not_implemented();
}
void plugin_interface::reserved_142(void*)
{
    not_implemented();
}
void plugin_interface::reserved_143(void*)
{
    not_implemented();
}
void plugin_interface::reserved_144(void*)
{
    not_implemented();
}
void plugin_interface::reserved_145(void*)
{
    not_implemented();
}
void plugin_interface::reserved_146(void*)
{
    not_implemented();
}
void plugin_interface::reserved_147(void*)
{
    not_implemented();
}
void plugin_interface::reserved_148(void*)
{
    not_implemented();
}
void plugin_interface::reserved_149(void*)
{
    not_implemented();
}
void plugin_interface::reserved_150(void*)
{
    not_implemented();
}
void plugin_interface::reserved_151(void*)
{
    not_implemented();
}
void plugin_interface::reserved_152(void*)
{
    not_implemented();
}
void plugin_interface::reserved_153(void*)
{
    not_implemented();
}
void plugin_interface::reserved_154(void*)
{
    not_implemented();
}
void plugin_interface::reserved_155(void*)
{
    not_implemented();
}
void plugin_interface::reserved_156(void*)
{
    not_implemented();
}
void plugin_interface::reserved_157(void*)
{
    not_implemented();
}
void plugin_interface::reserved_158(void*)
{
    not_implemented();
}
void plugin_interface::reserved_159(void*)
{
    not_implemented();
}
void plugin_interface::reserved_160(void*)
{
    not_implemented();
}
void plugin_interface::reserved_161(void*)
{
    not_implemented();
}
void plugin_interface::reserved_162(void*)
{
    not_implemented();
}
void plugin_interface::reserved_163(void*)
{
    not_implemented();
}
void plugin_interface::reserved_164(void*)
{
    not_implemented();
}
void plugin_interface::reserved_165(void*)
{
    not_implemented();
}
void plugin_interface::reserved_166(void*)
{
    not_implemented();
}
void plugin_interface::reserved_167(void*)
{
    not_implemented();
}
void plugin_interface::reserved_168(void*)
{
    not_implemented();
}
void plugin_interface::reserved_169(void*)
{
    not_implemented();
}
void plugin_interface::reserved_170(void*)
{
    not_implemented();
}
void plugin_interface::reserved_171(void*)
{
    not_implemented();
}
void plugin_interface::reserved_172(void*)
{
    not_implemented();
}
void plugin_interface::reserved_173(void*)
{
    not_implemented();
}
void plugin_interface::reserved_174(void*)
{
    not_implemented();
}
void plugin_interface::reserved_175(void*)
{
    not_implemented();
}
void plugin_interface::reserved_176(void*)
{
    not_implemented();
}
void plugin_interface::reserved_177(void*)
{
    not_implemented();
}
void plugin_interface::reserved_178(void*)
{
    not_implemented();
}
void plugin_interface::reserved_179(void*)
{
    not_implemented();
}
void plugin_interface::reserved_180(void*)
{
    not_implemented();
}
void plugin_interface::reserved_181(void*)
{
    not_implemented();
}
void plugin_interface::reserved_182(void*)
{
    not_implemented();
}
void plugin_interface::reserved_183(void*)
{
    not_implemented();
}
void plugin_interface::reserved_184(void*)
{
    not_implemented();
}
void plugin_interface::reserved_185(void*)
{
    not_implemented();
}
void plugin_interface::reserved_186(void*)
{
    not_implemented();
}
void plugin_interface::reserved_187(void*)
{
    not_implemented();
}
void plugin_interface::reserved_188(void*)
{
    not_implemented();
}
void plugin_interface::reserved_189(void*)
{
    not_implemented();
}
void plugin_interface::reserved_190(void*)
{
    not_implemented();
}
void plugin_interface::reserved_191(void*)
{
    not_implemented();
}
void plugin_interface::reserved_192(void*)
{
    not_implemented();
}
void plugin_interface::reserved_193(void*)
{
    not_implemented();
}
void plugin_interface::reserved_194(void*)
{
    not_implemented();
}
void plugin_interface::reserved_195(void*)
{
    not_implemented();
}
void plugin_interface::reserved_196(void*)
{
    not_implemented();
}
void plugin_interface::reserved_197(void*)
{
    not_implemented();
}
void plugin_interface::reserved_198(void*)
{
    not_implemented();
}
void plugin_interface::reserved_199(void*)
{
    not_implemented();
}
void plugin_interface::reserved_200(void*)
{
    not_implemented();
}
void plugin_interface::reserved_201(void*)
{
    not_implemented();
}
void plugin_interface::reserved_202(void*)
{
    not_implemented();
}
void plugin_interface::reserved_203(void*)
{
    not_implemented();
}
// Last reserved definition in this file; each entry from reserved_52 to here is defined once, in
// numeric order.
void plugin_interface::reserved_204(void*)
{
    not_implemented();
}
