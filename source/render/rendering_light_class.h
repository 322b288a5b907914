/*
 * Declares the light record that the renderer fills and reads. A builder sets the public fields
 * over the constructor's defaults, and intensity_at turns them into a fall-off factor and a
 * direction for each shaded point. The virtual queries hand the same fields to plug-ins one at a
 * time. Most queries return one field as stored; the others combine flags, add a w component,
 * double the half-angle, throw 414 for a non-spot, or ask the function given to
 * install_light_plugin_data. All positions after the queries throw 940 through the private
 * reserved_operation.
 */
#pragma once
// One light of a rendering, as the passes and renderer plug-ins see it: a
// self-contained record copied by value into the renderer's light list. The
// record keeps a counted reference to the shape it came from and, for an area
// light, the polygon with one sample set per ray-tracer thread. Renderer
// plug-ins call the queries by position, so the declaration order of the
// virtual operations is the contract: 0 destroy, 1-18 the queries, 19-200
// reserved.

#include <cstdint>

#include "foundation/rgb.h"
#include "foundation/shared_pointer_template.h"
#include "foundation/vec3.h"
#include "foundation/vec4.h"
#include "render/area_light_sampler.h"

// Only the counted references and the raw distant_source pointer name these types, and
// stream_interface appears only as a returned pointer, so declarations are enough here.
class light_class;
class line_class;
class stream_interface;
struct distant_light_record;

// final rules out any subclass that could append virtuals, so this declaration alone fixes the
// table that plug-ins index.
class rendering_light_class final {
public:
    // The defaults of a record before a builder fills it.
    rendering_light_class();
    // Copies member by member: the counted references and the sampler follow their own types' copy
    // rules, and distant_source is copied as a bare address.
    rendering_light_class(const rendering_light_class& other);
    // Being noexcept lets std::vector and similar containers move records instead of copying them
    // when they grow.
    rendering_light_class(rendering_light_class&& other) noexcept;
    // Records are made only by construction or copy; none can be assigned over another, so a
    // changed record has to be built anew.
    rendering_light_class& operator=(const rendering_light_class&) = delete;
    // Not virtual: a virtual destructor would take two positions.
    ~rendering_light_class();

    // The fall-off factor at a world point and the unit direction from the
    // point towards the light. With the sample flag an area light is seen
    // from the thread's current sample instead of its centroid.
    float intensity_at(const vec3& point, vec3& direction, bool cutoff, bool sample, int32_t thread) const;
    // A record is an area light exactly when its sampler polygon has a point; the spot and distant
    // flags play no part here. intensity_at still tests distant first, while get_plugin_data tests
    // only this.
    bool is_area_light() const { return sampler.polygon.count > 0; }

    // The destructor's position: bit 0 of the flags frees the record as well.
    virtual rendering_light_class* destroy(int32_t flags);  // 0
    // distant defaults to true, and intensity_at tests it before anything else, so a builder
    // making any other kind of light must clear it.
    virtual bool is_distant(void* reserved = nullptr);                                // 1
    // is_point and is_spot split the non-distant records on the spot flag alone, so an area light
    // answers by whatever spot holds.
    virtual bool is_point(void* reserved = nullptr);                                  // 2
    virtual bool is_spot(void* reserved = nullptr);                                   // 3
    // w is 0 for a distant light (x, y, z its direction), else 1.
    virtual vec4& get_position(vec4& out, void* reserved = nullptr);  // 4
    // 414 unless the light is a spotlight.
    virtual vec3& get_spot_direction(vec3& out, void* reserved = nullptr);  // 5
    // This query and the other vector and colour queries write into the caller's out and return
    // that same reference.
    virtual rgb& get_color(rgb& out, void* reserved = nullptr);             // 6
    // intensity_at also uses ambient, scaling a distant light's factor by 1 - ambient.
    virtual float get_ambient(void* reserved = nullptr);                    // 7
    // Returned raw; the fall-off uses it both as the numerator of intensity / r and to set the
    // cut-off distance.
    virtual float get_intensity(void* reserved = nullptr);                  // 8
    // Returns eye_intensity, which intensity_at never reads.
    virtual float get_intensity_at_eye(void* reserved = nullptr);           // 9
    virtual rgb& get_secondary_color(rgb& out, void* reserved = nullptr);   // 10
    virtual float get_spot_softness(void* reserved = nullptr);              // 11
    virtual float get_shadow(void* reserved = nullptr);                     // 12
    // Returns shadow_softness; the spot's fade width is position 11, the field softness.
    virtual float get_softness(void* reserved = nullptr);                   // 13
    // True when the fall-off uses (intensity / r) squared instead of intensity / r.
    virtual bool is_inverse_square(void* reserved = nullptr);               // 14
    // The full cone in degrees: twice angle.
    virtual float get_spot_angle(void* reserved = nullptr);  // 15
    // Both returned as stored; intensity_at uses neither.
    virtual float get_specular(void* reserved = nullptr);    // 16
    virtual float get_diffuse(void* reserved = nullptr);     // 17
    // A new stream over the plug-in data of the light's source under the
    // key (one reference), null when there is none; area lights have none.
    virtual stream_interface* get_plugin_data(int32_t key, void* reserved = nullptr);  // 18
    // 19-200: reserved
    virtual void reserved_19(void* reserved = nullptr);
    // Each reserved declaration holds one table position. A new query takes the place of
    // reserved_19 at this point in the list, with its body renamed to match. Inserting a
    // declaration anywhere else shifts every later position.
    virtual void reserved_20(void* reserved = nullptr);
    virtual void reserved_21(void* reserved = nullptr);
    virtual void reserved_22(void* reserved = nullptr);
    virtual void reserved_23(void* reserved = nullptr);
    virtual void reserved_24(void* reserved = nullptr);
    virtual void reserved_25(void* reserved = nullptr);
    virtual void reserved_26(void* reserved = nullptr);
    virtual void reserved_27(void* reserved = nullptr);
    virtual void reserved_28(void* reserved = nullptr);
    virtual void reserved_29(void* reserved = nullptr);
    virtual void reserved_30(void* reserved = nullptr);
    virtual void reserved_31(void* reserved = nullptr);
    virtual void reserved_32(void* reserved = nullptr);
    virtual void reserved_33(void* reserved = nullptr);
    virtual void reserved_34(void* reserved = nullptr);
    virtual void reserved_35(void* reserved = nullptr);
    virtual void reserved_36(void* reserved = nullptr);
    virtual void reserved_37(void* reserved = nullptr);
    virtual void reserved_38(void* reserved = nullptr);
    virtual void reserved_39(void* reserved = nullptr);
    virtual void reserved_40(void* reserved = nullptr);
    virtual void reserved_41(void* reserved = nullptr);
    virtual void reserved_42(void* reserved = nullptr);
    virtual void reserved_43(void* reserved = nullptr);
    virtual void reserved_44(void* reserved = nullptr);
    virtual void reserved_45(void* reserved = nullptr);
    virtual void reserved_46(void* reserved = nullptr);
    virtual void reserved_47(void* reserved = nullptr);
    virtual void reserved_48(void* reserved = nullptr);
    virtual void reserved_49(void* reserved = nullptr);
    virtual void reserved_50(void* reserved = nullptr);
    virtual void reserved_51(void* reserved = nullptr);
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
    // Declared but not pure: each has a body that throws, so this final class is not abstract and
    // records can be created.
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
    // The table ends here at position 200; no virtual may follow it in the class.
    virtual void reserved_200(void* reserved = nullptr);

    // Fields, in order.
    bool distant = true;
    // intensity_at tests for an area light before spot. For an area light, this flag therefore
    // changes only is_point, is_spot and whether get_spot_direction throws.
    bool spot = false;  // also set for area lights
    // For a point or spot light, the world position; for an area light, the point used when
    // intensity_at is not sampling. With the defaults, the record is a distant light along +y.
    vec3 position{0.0f, 1.0f, 0.0f};  // a distant light's direction towards it
    // Left at zero, a spot sees every point 90 degrees off axis, outside the default 30-degree
    // cone, and an area light's factor is 0 everywhere.
    vec3 axis{0.0f, 0.0f, 0.0f};      // unit spot direction; the way an area light faces
    rgb color{1.0f, 1.0f, 1.0f};
    float ambient = 0.2f;
    // Also fixes the cut-off distance: 6 times this value with square set, 36 times without.
    float intensity = 0.8f;  // also the fall-off's reference distance
    // The fraction of 180 - angle past the cone edge over which the spot fades to 0; beyond that
    // band the factor is 0.
    float softness = 0.0f;
    float shadow = 1.0f;
    float shadow_softness = 0.0f;
    // Squares intensity / r before the cut-off rescale; the default of true makes the fall-off
    // inverse square.
    bool square = true;
    // Half of what get_spot_angle reports, so 30 reads as 60. At 180 every direction lies inside
    // the cone, so intensity_at never reaches its division by 180 - angle.
    float angle = 30.0f;  // cone half-angle in degrees
    float specular = 1.0f;
    float diffuse = 1.0f;
    float eye_intensity = 0.0f;
    bool shadow_map = false;
    uint32_t shadow_map_size = 0;
    float shadow_map_bias = 0.0f;
    float shadow_map_blur = 0.0f;
    rgb secondary_color{1.0f, 1.0f, 1.0f};  // visibility from the eye
    // Its polygon count decides is_area_light; intensity_at passes its thread argument to
    // sample_position unchanged.
    area_light_sampler sampler;
    // Counted references: copies of a record refer to the same shapes, and the defaulted
    // destructor drops this record's references.
    shared_pointer_template<light_class> light_shape;
    shared_pointer_template<line_class> line_shape;
    // Not owned: the defaulted destructor leaves it alone, and a copy holds the same address.
    distant_light_record* distant_source = nullptr;

private:
    // Throws error 940 with the given line and never returns; being [[noreturn]], it can end the
    // void reserved bodies.
    [[noreturn]] void reserved_operation(int32_t line) const;
};

// The plug-in data stream of a light's source: installed by the plug-in host.
using light_plugin_data_function = stream_interface* (*)(rendering_light_class& light, int32_t key);
// The function installed here serves get_plugin_data for every record that is not an area light.
// The record and key are passed through unchanged, and the stream it returns goes straight back to
// the caller.
void install_light_plugin_data(light_plugin_data_function function);
