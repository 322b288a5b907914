/*
 * Declares the table of virtual entries that a plug-in object fills in and the host calls through:
 * dialog description queries, typed property getters and setters, document event callbacks, a
 * command entry, property defaults and a long run of reserved entries. Each entry's position
 * follows from declaration order, so a host and a plug-in compiled separately agree only while no
 * entry is inserted, removed or reordered. Every entry ends in a spare void* that defaults to
 * null. Derived classes build the objects, and destroy ends them because the destructor is
 * protected. The build number leaves by exception and is read through get_plugin_build_number.
 */
#pragma once
// The base of the objects that plug-ins implement (and of the program's own
// dialog interface): positions 5-51 are what a plug-in object answers (the
// dialog description first), 36 raises the build number of the header set
// it was compiled with, 52-204 are reserved.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/unknown_interface.h"

// Forward declarations are enough because these types appear below only behind pointers or
// references, so a plug-in that includes this header needs none of their definitions.
class scene_interface;
class shape_class;
class zolve_interface;
// vec3 reaches the table only by reference and mat4 only by const pointer, so neither size nor
// layout is needed to compile the declarations below.
struct mat4;
struct vec3;

// Default visibility keeps this class's type information and virtual table exported from a shared
// object built with hidden symbols, so code in another shared object can link against them.
class __attribute__((visibility("default"))) plugin_interface : public unknown_interface {
public:
    // Public, but with the protected destructor below only a derived class can create a
    // plugin_interface, because a plain one could not be destroyed.
    plugin_interface() = default;

    // Declared again with the narrower plugin_interface* return type, a covariant override of the
    // unknown_interface entry, so callers holding this type need no cast.
    plugin_interface* destroy(int32_t flags) override;
    // A default argument binds to the static type of the call and not to the override that runs,
    // so a caller using a plugin_interface* always passes null for reserved, whatever default a
    // derived class declares.
    virtual void* get_dialog_id(void* reserved = nullptr);                                               // 5
    // Type, id and name are answered per property index, and every typed getter and setter below
    // takes an int32_t index in the same first place.
    virtual int32_t get_property_type(int32_t index, void* reserved = nullptr);                          // 6
    virtual int32_t get_property_id(int32_t index, void* reserved = nullptr);                            // 7
    virtual const char* get_property_name(int32_t index, void* reserved = nullptr);                      // 8
    // bool values cross the table as uint8_t, whose one-byte width is fixed, while the size of
    // bool is left to the implementation; getters write through the out reference instead of
    // returning.
    virtual void get_bool_property_value(int32_t index, uint8_t& out, void* reserved = nullptr);         // 9
    virtual void set_bool_property_value(int32_t index, uint8_t value, void* reserved = nullptr);        // 10
    virtual void get_int_property_value(int32_t index, int32_t& out, void* reserved = nullptr);          // 11
    virtual void set_int_property_value(int32_t index, int32_t value, void* reserved = nullptr);         // 12
    virtual void get_float_property_value(int32_t index, float& out, void* reserved = nullptr);          // 13
    virtual void set_float_property_value(int32_t index, float value, void* reserved = nullptr);         // 14
    // Plain vectors and RGB colours both travel as vec3 through separate entries; setters take a
    // const reference and getters fill the caller's object.
    virtual void get_vec3_property_value(int32_t index, vec3& out, void* reserved = nullptr);            // 15
    virtual void set_vec3_property_value(int32_t index, const vec3& value, void* reserved = nullptr);    // 16
    virtual void get_rgb_property_value(int32_t index, vec3& out, void* reserved = nullptr);             // 17
    virtual void set_rgb_property_value(int32_t index, const vec3& value, void* reserved = nullptr);     // 18
    // Selection values use int32_t like plain integers but have their own pair of entries.
    virtual void get_selection_property_value(int32_t index, int32_t& out, void* reserved = nullptr);    // 19
    virtual void set_selection_property_value(int32_t index, int32_t value, void* reserved = nullptr);   // 20
    // The getter stores a pointer into out rather than copying characters into a caller buffer.
    virtual void get_string_property_value(int32_t index, const char*& out, void* reserved = nullptr);   // 21
    virtual void set_string_property_value(int32_t index, const char* value, void* reserved = nullptr);  // 22
    // The title sits at 23, between the string pair and the double pair, so the table is not
    // grouped by kind; a new entry cannot sit beside its relatives without moving every later
    // position.
    virtual const char* get_dialog_title(void* reserved = nullptr);                                      // 23
    virtual void get_double_property_value(int32_t index, double& out, void* reserved = nullptr);        // 24
    virtual void set_double_property_value(int32_t index, double value, void* reserved = nullptr);       // 25
    // Answers extra text for the property at index, returned as a const char* like
    // get_property_name.
    virtual const char* get_property_trailing_text(int32_t index, void* reserved = nullptr);             // 26
    // Document events (resident components; the host ignores 940 from them).
    // Each begins with the broadcast's handled flag, which a component may set.
    virtual void shapes_transformed(uint8_t* handled, scene_interface* scene, int32_t count, shape_class** shapes,
                                    const mat4* matrix, void* reserved = nullptr);                // 27
    // Reports the previous and the new selection, each as its own count and array of shape_class
    // pointers, so the two lengths can differ.
    virtual void selection_changed(uint8_t* handled, scene_interface* scene, int32_t previous_count,
                                   shape_class** previous, int32_t count, shape_class** shapes,
                                   void* reserved = nullptr);                                      // 28
    // Lists the changed shapes as count pointers in shapes, with no matrix, unlike
    // shapes_transformed.
    virtual void shapes_changed(uint8_t* handled, scene_interface* scene, int32_t count, shape_class** shapes,
                                void* reserved = nullptr);                                         // 29
    // Opening and closing events carry only the handled flag and the scene.
    virtual void scene_opened(uint8_t* handled, scene_interface* scene, void* reserved = nullptr);   // 30
    virtual void scene_closing(uint8_t* handled, scene_interface* scene, void* reserved = nullptr);  // 31
    // The run of a command component.
    virtual void run_command(zolve_interface* root, scene_interface* scene, void* reserved = nullptr);  // 32
    // No camera is passed: only the handled flag and the scene.
    virtual void camera_changed(uint8_t* handled, scene_interface* scene, void* reserved = nullptr);    // 33
    // Here the float time comes before scene, whereas the other events put scene straight after
    // handled, and the shapes array is named parts; argument order matters to callers in the
    // table.
    virtual void sequence_time_changed(uint8_t* handled, float time, scene_interface* scene, int32_t count,
                                       shape_class** parts, void* reserved = nullptr);             // 34
    // Like shapes_transformed, pairs the shapes array with a const mat4 pointer.
    virtual void shapes_duplicated(uint8_t* handled, scene_interface* scene, int32_t count, shape_class** shapes,
                                   const mat4* matrix, void* reserved = nullptr);                  // 35
    // Returns void because the build number leaves as a raised integer, so a direct call lets that
    // value propagate to the caller instead of returning it.
    virtual void throw_plugin_build_number(void* reserved = nullptr);                             // 36
    // previous_name: null when the shape had none.
    virtual void shape_renamed(uint8_t* handled, const char* previous_name, shape_class* shape,
                               void* reserved = nullptr);                                          // 37
    // Singular in name, yet takes a count and an array of shapes like shape_added below.
    virtual void shape_removed(uint8_t* handled, scene_interface* scene, int32_t count, shape_class** shapes,
                               void* reserved = nullptr);                                          // 38
    virtual void shape_added(uint8_t* handled, scene_interface* scene, int32_t count, shape_class** shapes,
                             void* reserved = nullptr);                                            // 39
    // Receives only the handled flag and the scene, with no shape list.
    virtual void update(uint8_t* handled, scene_interface* scene, void* reserved = nullptr);      // 40
    // The hook and button queries return plain bool, unlike the property values, which use
    // uint8_t.
    virtual bool accept_hook(void* reserved = nullptr);                                           // 41
    virtual bool has_reset_button(void* reserved = nullptr);                                      // 42
    virtual bool has_default_button(void* reserved = nullptr);                                    // 43
    // There is one default query per value kind, in the same order as the get and set pairs, and
    // each returns an untyped pointer that the caller reads as that kind's value.
    virtual void* get_bool_property_default(int32_t index, void* reserved = nullptr);             // 44
    virtual void* get_int_property_default(int32_t index, void* reserved = nullptr);              // 45
    virtual void* get_float_property_default(int32_t index, void* reserved = nullptr);            // 46
    virtual void* get_vec3_property_default(int32_t index, void* reserved = nullptr);             // 47
    virtual void* get_rgb_property_default(int32_t index, void* reserved = nullptr);              // 48
    virtual void* get_selection_property_default(int32_t index, void* reserved = nullptr);        // 49
    virtual void* get_string_property_default(int32_t index, void* reserved = nullptr);           // 50
    virtual void* get_double_property_default(int32_t index, void* reserved = nullptr);           // 51
    // First reserved position: giving one of these a meaning later leaves every used position
    // where it is, provided the number of entries stays the same.
    virtual void reserved_52(void* reserved = nullptr);
    virtual void reserved_53(void* reserved = nullptr);
    virtual void reserved_54(void* reserved = nullptr);
    virtual void reserved_55(void* reserved = nullptr);
    virtual void reserved_56(void* reserved = nullptr);
    virtual void reserved_57(void* reserved = nullptr);
    virtual void reserved_58(void* reserved = nullptr);
    virtual void reserved_59(void* reserved = nullptr);
    virtual void reserved_60(void* reserved = nullptr);
    virtual void reserved_61(void* reserved = nullptr);
    virtual void reserved_62(void* reserved = nullptr);
    virtual void reserved_63(void* reserved = nullptr);
    virtual void reserved_64(void* reserved = nullptr);
    virtual void reserved_65(void* reserved = nullptr);
    virtual void reserved_66(void* reserved = nullptr);
    virtual void reserved_67(void* reserved = nullptr);
    virtual void reserved_68(void* reserved = nullptr);
    virtual void reserved_69(void* reserved = nullptr);
    virtual void reserved_70(void* reserved = nullptr);
    virtual void reserved_71(void* reserved = nullptr);
    virtual void reserved_72(void* reserved = nullptr);
    virtual void reserved_73(void* reserved = nullptr);
    virtual void reserved_74(void* reserved = nullptr);
    virtual void reserved_75(void* reserved = nullptr);
    virtual void reserved_76(void* reserved = nullptr);
    virtual void reserved_77(void* reserved = nullptr);
    virtual void reserved_78(void* reserved = nullptr);
    virtual void reserved_79(void* reserved = nullptr);
    virtual void reserved_80(void* reserved = nullptr);
    virtual void reserved_81(void* reserved = nullptr);
    virtual void reserved_82(void* reserved = nullptr);
    virtual void reserved_83(void* reserved = nullptr);
    virtual void reserved_84(void* reserved = nullptr);
    virtual void reserved_85(void* reserved = nullptr);
    virtual void reserved_86(void* reserved = nullptr);
    virtual void reserved_87(void* reserved = nullptr);
    virtual void reserved_88(void* reserved = nullptr);
    virtual void reserved_89(void* reserved = nullptr);
    virtual void reserved_90(void* reserved = nullptr);
    virtual void reserved_91(void* reserved = nullptr);
    virtual void reserved_92(void* reserved = nullptr);
    virtual void reserved_93(void* reserved = nullptr);
    virtual void reserved_94(void* reserved = nullptr);
    virtual void reserved_95(void* reserved = nullptr);
    virtual void reserved_96(void* reserved = nullptr);
    virtual void reserved_97(void* reserved = nullptr);
    virtual void reserved_98(void* reserved = nullptr);
    virtual void reserved_99(void* reserved = nullptr);
    virtual void reserved_100(void* reserved = nullptr);
    virtual void reserved_101(void* reserved = nullptr);
    virtual void reserved_102(void* reserved = nullptr);
    virtual void reserved_103(void* reserved = nullptr);
    virtual void reserved_104(void* reserved = nullptr);
    virtual void reserved_105(void* reserved = nullptr);
    virtual void reserved_106(void* reserved = nullptr);
    virtual void reserved_107(void* reserved = nullptr);
    virtual void reserved_108(void* reserved = nullptr);
    virtual void reserved_109(void* reserved = nullptr);
    virtual void reserved_110(void* reserved = nullptr);
    virtual void reserved_111(void* reserved = nullptr);
    virtual void reserved_112(void* reserved = nullptr);
    virtual void reserved_113(void* reserved = nullptr);
    virtual void reserved_114(void* reserved = nullptr);
    virtual void reserved_115(void* reserved = nullptr);
    virtual void reserved_116(void* reserved = nullptr);
    virtual void reserved_117(void* reserved = nullptr);
    virtual void reserved_118(void* reserved = nullptr);
    virtual void reserved_119(void* reserved = nullptr);
    virtual void reserved_120(void* reserved = nullptr);
    virtual void reserved_121(void* reserved = nullptr);
    virtual void reserved_122(void* reserved = nullptr);
    virtual void reserved_123(void* reserved = nullptr);
    virtual void reserved_124(void* reserved = nullptr);
    virtual void reserved_125(void* reserved = nullptr);
    virtual void reserved_126(void* reserved = nullptr);
    virtual void reserved_127(void* reserved = nullptr);
    virtual void reserved_128(void* reserved = nullptr);
    virtual void reserved_129(void* reserved = nullptr);
    virtual void reserved_130(void* reserved = nullptr);
    virtual void reserved_131(void* reserved = nullptr);
    virtual void reserved_132(void* reserved = nullptr);
    virtual void reserved_133(void* reserved = nullptr);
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
    // Last entry of the table; anything declared after it would lengthen the table beyond what
    // plug-ins built against this header have.
    virtual void reserved_204(void* reserved = nullptr);

protected:
    // Protected and defaulted, so code outside derived classes cannot delete through a
    // plugin_interface*, and ending an object goes through destroy.
    ~plugin_interface() = default;
    // What an object does not answer: error 940 at this header's location.
    [[noreturn]] static void not_implemented();
};

// Calls position 36 and answers the integer it raises; 0 when it returns.
int32_t get_plugin_build_number(plugin_interface* plugin);
