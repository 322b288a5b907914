/*
 * Declares the light shape: a leaf object with a single selectable point, whose fields hold
 * intensity, position, a direction, half the cone angle and shadow settings, along with skin
 * bindings to joint parts. Construction marks the shape as a light source. Copying duplicates
 * every field, taking the bindings through copy_taking_stored_paths, and forget_joint_bindings
 * drops the bindings to a joint part that is going away.
 */
#pragma once
// A point light or a spotlight.

#include <cstdint>

#include "foundation/vec3.h"
#include "scene/shadow_settings.h"
#include "scene/shape_class.h"
#include "scene/skin_binding_list.h"

class light_class : public shape_class {
public:
    // Sets the light-source byte, which is what makes the shape count as a light.
    explicit light_class(figure_class* figure);
    // Copies every light field and the bindings, then sets the light-source byte again on the
    // copy.
    light_class(const light_class& source);

    shape_kind kind() const override { return shape_kind_light; }
    shape_class* clone() const override;
    void draw_wireframe(mat4 matrix, int32_t flags, part_class* joint_part = nullptr,
                        line_batch* batch = nullptr) override;
    bool is_object() const override { return true; }
    bool is_leaf_object() const override { return true; }
    // Removes the joint's entries from skin_bindings so none keeps pointing at that part.
    void forget_joint_bindings(part_class* joint) override;
    void resolve_references(shape_class* root) override;
    void remove_joint_bindings(part_class* joint) override;
    void point_by_type(vec3& out, int32_t index, int32_t type) const override;
    void transform_selected_points(bool recursive, int32_t type, const quaternion& rotation, float value) override;
    void set_point_selection(const list_template<uint8_t>& flags) override;
    void select_all_points(bool value, bool recursive) override;
    vec3 world_point(int32_t index) const override;
    bool has_point_selection() const override;
    void save_points(stream_class& stream, bool selected_only, bool recursive) const override;
    void load_points(stream_class& stream, bool selected_only, bool recursive) override;
    void move_selected_points(const mat4& m, bool recursive) override;
    void accumulate_selected_points(int32_t& count, vec3& sum) const override;
    void edit_selected_points(const vec3& position) override;
    bool moves_rigidly() const override { return true; }
    void remap_to_clones() override;
    bool is_point_selected(int32_t i) const override;
    void apply_transform(const mat4& m) override;
    void select_point(int32_t index, bool value) override;
    // A light offers exactly one selectable point.
    int32_t selectable_point_count() const override { return 1; }
    void get_point_selection(list_template<uint8_t>& out) const override;
    vec3 center() const override;
    bool has_skin_bindings() const override;
    skin_binding_list* point_skin_bindings(int32_t index) override;
    const shadow_settings* shadow_group() const override;

    // The light's own operations (light_class_operations.cpp); none limits
    // its value.
    void set_intensity(float value);
    float get_intensity() const { return intensity; }
    void set_spotlight(bool value);
    // Any nonzero byte counts as on; is_square reads the same way.
    bool is_spotlight() const { return spotlight != 0; }
    void set_square(bool value);
    bool is_square() const { return square != 0; }
    void set_angle(float degrees);  // stores half the cone angle
    // Reports the full cone, twice the stored value: the default 30 reads as 60.
    float get_angle() const { return 2.0f * angle; }
    void set_softness(float value);
    float get_softness() const { return softness; }
    void set_shadow(float value);
    float get_shadow() const { return shadow; }
    void set_shadow_softness(float value);
    float get_shadow_softness() const { return shadow_softness; }
    // Stored divided by its length when that is a number other than 0.
    void set_direction(const vec3& value);
    void get_direction(vec3& out) const { out = direction; }
    void set_specular(float value);
    float get_specular() const { return specular; }
    void set_diffuse(float value);
    float get_diffuse() const { return diffuse; }
    void set_position(const vec3& value);
    void get_position(vec3& out) const { out = position; }

    float intensity = 1.0f;
    vec3 position{0.0f, 0.0f, 0.0f};
    // The default points straight down the negative y axis, at unit length.
    vec3 direction{0.0f, -1.0f, 0.0f};
    float angle = 30.0f;  // degrees
    float softness = 0.0f;
    float shadow = 1.0f;
    float shadow_softness = 0.0f;
    float specular = 1.0f;
    float diffuse = 1.0f;
    uint8_t square = 0;
    uint8_t spotlight = 0;
    uint8_t lumen = 0;
    uint8_t point_selected = 0;
    shadow_settings shadows;
    // Copies made by the copy constructor go through copy_taking_stored_paths.
    skin_binding_list skin_bindings;
    int32_t rest_pose_depth = 0;  // skin rest-pose scopes that took the deformation off

protected:
    int32_t unimplemented_line(bool second_range) const override;
};
