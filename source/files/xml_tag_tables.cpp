/*
 * Turns two fixed tables into lookups for the chunk stream's XML form. element_rows pairs record
 * tags with element names, and attribute_rows pairs (element, kind, number) with value names.
 * tag_tables hashes both tables once, on the first call of tables(), into maps that run in both
 * directions. Rows of element -1 give names by kind alone, which serve as a fallback for any
 * element. Rows of kind 22 are named bits, not values: each is filed under its element and the
 * number of the nearest kind 5 row above it in the same element run, or 0 when there is none.
 * Every map keeps the first row it meets for a key.
 */
#include "files/xml_tag_tables.h"

#include <unordered_map>
#include <vector>

namespace {

// One element row: the record tag that the chunk stream uses and the XML element name that stands
// for it.
struct xml_element_row {
    int32_t tag;
    const char* name;
};

// Read top to bottom by tag_tables, so a repeated tag or name would resolve to its earlier row; no
// tag or name repeats in this table.
const xml_element_row element_rows[] = {
    {76, "radiosity"},
    {104, "effectors"},
    {105, "renderers"},
    {102, "attributes"},
    {103, "attribute"},
    {121, "keyframe"},
    {89, "backdrop"},
    {108, "points"},
    {1, "solid"},
    {2, "extrude"},
    {3, "revolve"},
    {5, "surface"},
    {107, "grid_info"},
    {124, "mapping_layer"},
    {74, "pixels"},
    {7, "part"},
    {8, "joint"},
    {11, "light"},
    {12, "line"},
    {13, "sphere"},
    {14, "disk"},
    {15, "void"},
    {53, "master_surface"},
    {58, "polygon_mesh"},
    {113, "vertices"},
    {116, "vertex"},
    {114, "edges"},
    {117, "edge"},
    {115, "faces"},
    {118, "face"},
    {71, "polygon_mesh_aux"},
    {16, "distant_lights"},
    {17, "distant_light"},
    {48, "fog"},
    {61, "scene_info"},
    {46, "view_info"},
    {125, "rendering_settings"},
    {19, "rendering_setting"},
    {67, "correction"},
    {20, "background"},
    {23, "background_settings"},
    {21, "upper_background"},
    {22, "lower_background"},
    {24, "views"},
    {122, "view"},
    {27, "image"},
    {75, "resume_table"},
    {80, "figure_window_info"},
    {81, "image_window_info"},
    {42, "image_size"},
    {43, "animation_settings"},
    {49, "hot_spot"},
    {9, "motion"},
    {10, "motion_point"},
    {54, "language_info"},
    {55, "misc_setting"},
    {62, "control_points"},
    {63, "control_point"},
    {64, "common_shape_info"},
    {29, "template"},
    {82, "template_top"},
    {83, "template_front"},
    {84, "template_side"},
    {85, "template_pers"},
    {86, "template_all"},
};

// Order matters here. Each kind 22 row belongs to the nearest kind 5 row above it within the same
// element. Repeats resolve to the first row: element 10's four sequence_joint_value rows all share
// kind 4, number 1, so that key names sequence_joint_value_0. Element 5's second diffuse_value
// (number 19) is never the answer to a lookup by name. The -1 rows at the end name each kind with
// number 0.
const xml_attribute_row attribute_rows[] = {
    {108, 3, 1, "n"},
    {108, 7, 1, "point"},
    {103, 3, 1, "id"},
    {103, 3, 2, "wireframe_id"},
    {103, 3, 3, "intersection_id"},
    {103, 15, 1, "stream"},
    {103, 21, 1, "label"},
    {2, 7, 1, "direction"},
    {3, 8, 1, "axis_matrix"},
    {3, 4, 1, "from"},
    {3, 4, 2, "to"},
    {5, 5, 1, "aux"},
    {5, 22, 0x1, "white_key_mask"},
    {5, 22, 0x2, "black_key_mask"},
    {5, 22, 0x4, "dont_cast_shadow"},
    {5, 22, 0x10, "no_shading"},
    {5, 22, 0x20, "smoother_shading"},
    {5, 22, 0x40, "dracula"},
    {5, 22, 0x80, "texture_transformation"},
    {5, 22, 0x100, "mapping_by_parameter"},
    {5, 22, 0x200, "dont_show_shadow"},
    {5, 4, 1, "diffuse_value"},
    {5, 4, 2, "highlight"},
    {5, 4, 3, "highlight_size"},
    {5, 4, 11, "highlight_2"},
    {5, 4, 12, "highlight_size_2"},
    {5, 4, 4, "roughness"},
    {5, 4, 5, "reflection"},
    {5, 4, 7, "transparency"},
    {5, 4, 8, "refraction"},
    {5, 4, 9, "metallic"},
    {5, 4, 10, "glow"},
    {5, 4, 13, "soft_glow"},
    {5, 4, 14, "pseudo_caustics"},
    {5, 4, 15, "pseudo_caustics_aberration"},
    {5, 4, 16, "aberration"},
    {5, 4, 17, "pseudo_caustics_brightness"},
    {5, 4, 18, "pseudo_caustics_bump"},
    {5, 4, 19, "diffuse_value"},
    {5, 19, 1, "specular_color"},
    {5, 19, 7, "specular_color_2"},
    {5, 19, 2, "reflection_color"},
    {5, 19, 3, "transparency_color"},
    {5, 19, 4, "metallic_color"},
    {5, 19, 5, "base_color"},
    {5, 19, 6, "glow_color"},
    {107, 3, 1, "grid_u"},
    {107, 3, 2, "grid_v"},
    {107, 3, 3, "ngrid_u"},
    {107, 3, 4, "ngrid_v"},
    {107, 4, 1, "u"},
    {107, 4, 2, "v"},
    {124, 3, 1, "index"},
    {124, 3, 2, "texture"},
    {124, 3, 9, "mapping_projection_type"},
    {124, 3, 4, "repetition_x"},
    {124, 3, 5, "repetition_y"},
    {124, 4, 1, "weight"},
    {124, 4, 6, "turbulence"},
    {124, 4, 2, "mapping_size"},
    {124, 4, 3, "mapping_scale"},
    {124, 4, 4, "x_interval"},
    {124, 4, 5, "y_interval"},
    {124, 4, 7, "phase"},
    {124, 19, 1, "mapping_color"},
    {124, 11, 1, "mapping_image"},
    {124, 5, 1, "flags"},
    {124, 22, 0x1, "horizontal_flip"},
    {124, 22, 0x2, "vertical_flip"},
    {124, 22, 0x4, "swap_axis"},
    {124, 5, 2, "aux_flags"},
    {124, 22, 0x1, "blur"},
    {124, 22, 0x2, "flip"},
    {124, 13, 1, "area"},
    {74, 3, 3, "scale"},
    {74, 13, 1, "rect"},
    {74, 13, 2, "area"},
    {74, 19, 1, "background_color"},
    {74, 15, 1, "color_table"},
    {74, 15, 2, "buffer"},
    {74, 15, 3, "rle"},
    {7, 3, 1, "part_type"},
    {7, 3, 2, "skip_joint"},
    {7, 8, 2, "transformation"},
    {7, 22, 0x1, "has_base_color"},
    {7, 22, 0x2, "disclosed"},
    {7, 22, 0x4, "surface_closed"},
    {7, 22, 0x8, "switched"},
    {7, 22, 0x10, "hidden"},
    {7, 22, 0x20, "master_surface"},
    {8, 3, 1, "type"},
    {8, 9, 1, "points"},
    {8, 16, 1, "rotation"},
    {8, 7, 1, "offset"},
    {8, 4, 6, "default_scalar"},
    {8, 16, 2, "default_rotation"},
    {8, 4, 1, "value"},
    {8, 4, 2, "min_value"},
    {8, 4, 3, "max_value"},
    {8, 4, 4, "default_min_value"},
    {8, 4, 5, "default_max_value"},
    {8, 22, 0x1, "flat_joint"},
    {8, 8, 1, "transformation"},
    {9, 3, 1, "n"},
    {9, 3, 2, "repeat_from_first_frame"},
    {9, 3, 6, "repeat_from_first_knot"},
    {9, 22, 0x1, "shift_from_first_frame"},
    {9, 22, 0x2, "shift_from_first_knot"},
    {10, 3, 1, "index"},
    {10, 4, 1, "sequence_joint_value_0"},
    {10, 4, 1, "sequence_joint_value_1"},
    {10, 4, 1, "sequence_joint_value_2"},
    {10, 4, 1, "sequence_joint_value_3"},
    {10, 4, 5, "sequence_value"},
    {10, 4, 3, "slow_in"},
    {10, 4, 4, "slow_out"},
    {10, 22, 0x1, "corner"},
    {11, 7, 1, "position"},
    {11, 7, 2, "direction"},
    {11, 4, 1, "intensity"},
    {11, 4, 2, "angle"},
    {11, 4, 3, "softness"},
    {11, 4, 4, "shadow"},
    {11, 4, 5, "shadow_softness"},
    {11, 4, 6, "specular"},
    {11, 4, 7, "diffuse"},
    {11, 22, 0x1, "has_base_color"},
    {11, 22, 0x2, "hidden"},
    {11, 22, 0x4, "square"},
    {11, 22, 0x8, "spotlight"},
    {11, 22, 0x10, "lumen"},
    {12, 3, 1, "curve_type"},
    {12, 3, 2, "skip_joint"},
    {12, 22, 0x1, "has_base_color"},
    {12, 22, 0x2, "closed"},
    {12, 22, 0x4, "hidden"},
    {12, 22, 0x8, "hole"},
    {12, 22, 0x10, "lumen"},
    {12, 22, 0x20, "area_light_visible"},
    {12, 4, 1, "area_light_intensity"},
    {12, 4, 2, "area_light_specular"},
    {13, 8, 1, "matrix"},
    {13, 22, 0x1, "has_base_color"},
    {13, 22, 0x2, "hidden"},
    {14, 8, 1, "matrix"},
    {14, 4, 1, "from"},
    {14, 4, 2, "to"},
    {14, 22, 0x1, "has_base_color"},
    {14, 22, 0x2, "closed"},
    {14, 22, 0x4, "hidden"},
    {53, 22, 0x1, "has_base_color"},
    {58, 22, 0x1, "has_base_color"},
    {58, 22, 0x2, "smooth_edges"},
    {58, 22, 0x4, "hide_edge"},
    {58, 4, 1, "threshold"},
    {58, 4, 2, "round"},
    {58, 20, 1, "round"},
    {58, 3, 1, "number_of_points"},
    {58, 3, 2, "number_of_edges"},
    {58, 3, 3, "number_of_faces"},
    {113, 7, 1, "position"},
    {116, 7, 1, "position"},
    {116, 4, 1, "weight"},
    {114, 3, 1, "vertex"},
    {117, 3, 1, "vertex0"},
    {117, 3, 2, "vertex1"},
    {118, 3, 1, "vertex_number"},
    {118, 7, 1, "uv"},
    {71, 3, 1, "u_order"},
    {71, 3, 2, "v_order"},
    {71, 3, 3, "rows"},
    {71, 3, 4, "columns"},
    {71, 4, 1, "u_knot"},
    {71, 4, 2, "v_knot"},
    {16, 4, 1, "sky_light"},
    {16, 19, 1, "skylight_color"},
    {16, 22, 0x1, "lx"},
    {17, 3, 1, "index"},
    {17, 7, 1, "direction"},
    {17, 4, 1, "intensity"},
    {17, 4, 2, "softness"},
    {17, 4, 3, "ambient"},
    {17, 4, 4, "glare"},
    {17, 4, 5, "size"},
    {17, 4, 6, "shadow"},
    {17, 4, 7, "specular"},
    {17, 4, 8, "diffuse"},
    {48, 19, 1, "color"},
    {48, 4, 1, "fog"},
    {61, 14, 1, "divider"},
    {61, 8, 1, "local_transformation"},
    {61, 7, 1, "spos"},
    {61, 7, 2, "center"},
    {61, 4, 2, "default_bevel_radius"},
    {61, 4, 4, "default_disk_radius"},
    {61, 4, 5, "default_sphere_radius"},
    {61, 4, 6, "default_light_radius"},
    {61, 4, 3, "current_frame"},
    {61, 3, 5, "frame_scale"},
    {61, 3, 7, "elapsed_time"},
    {61, 22, 0x1, "snap"},
    {61, 22, 0x2, "ruler"},
    {61, 22, 0x4, "grid"},
    {61, 22, 0x8, "template"},
    {61, 22, 0x1000, "current_frame_is_good"},
    {61, 22, 0x4000, "local_part"},
    {46, 7, 1, "precise_center"},
    {46, 3, 1, "index"},
    {46, 3, 2, "unit"},
    {46, 3, 3, "mult"},
    {46, 3, 4, "scale"},
    {46, 3, 5, "scale1000"},
    {19, 3, 1, "method"},
    {19, 3, 2, "surface_division_level"},
    {19, 3, 3, "ray_cast_level"},
    {19, 3, 4, "ray_tracing_quality"},
    {19, 3, 8, "number_of_threads"},
    {19, 3, 10, "use_environment_mapping"},
    {19, 3, 11, "use_spherical_panorama"},
    {19, 3, 12, "over_sampling"},
    {19, 3, 13, "renderer_id"},
    {19, 4, 3, "pixel_ratio"},
    {19, 4, 5, "fisheye_distortion"},
    {19, 4, 6, "ray_tracing_delta"},
    {19, 22, 0x1, "show_background"},
    {19, 22, 0x2, "show_shadow"},
    {19, 22, 0x4, "antialiasing"},
    {19, 22, 0x40, "show_texture"},
    {19, 22, 0x80, "reflect_background"},
    {19, 22, 0x800, "panorama"},
    {19, 22, 0x1000, "sideways"},
    {19, 22, 0x2000, "alpha_channel"},
    {19, 22, 0x4000, "single_sided_face"},
    {19, 22, 0x10000, "radiosity"},
    {19, 22, 0x20000, "total_energy"},
    {19, 22, 0x40000, "not_premultiplied_pixel"},
    {19, 22, 0x80000, "not_transparency_affects_alpha"},
    {19, 22, 0x100000, "render_transparency"},
    {19, 22, 0x200000, "z"},
    {19, 22, 0x400000, "real_color"},
    {19, 22, 0x1000000, "illuminance"},
    {19, 22, 0x2000000, "dont_use_rendering_server"},
    {19, 22, 0x4000000, "solve"},
    {67, 4, 1, "gain"},
    {67, 4, 2, "gamma"},
    {67, 4, 3, "contrast"},
    {67, 4, 4, "shadow_color_shift_x"},
    {67, 4, 5, "shadow_color_shift_y"},
    {67, 4, 6, "mid_color_shift_x"},
    {67, 4, 7, "mid_color_shift_y"},
    {67, 4, 8, "highlight_color_shift_x"},
    {67, 4, 9, "highlight_color_shift_y"},
    {67, 4, 10, "color_shift"},
    {67, 4, 11, "bias"},
    {67, 22, 0x1, "good"},
    {67, 22, 0x2, "linked"},
    {67, 22, 0x4, "keep_saturation"},
    {21, 19, 1, "color"},
    {22, 19, 1, "color"},
    {23, 3, 1, "index"},
    {23, 3, 2, "texture"},
    {23, 13, 1, "area"},
    {23, 19, 1, "color"},
    {23, 11, 1, "image"},
    {23, 5, 1, "flags"},
    {23, 22, 0x1, "horizontal_flip"},
    {23, 22, 0x2, "vertical_flip"},
    {23, 22, 0x4, "swap_axis"},
    {23, 4, 1, "mapping"},
    {23, 4, 2, "density"},
    {23, 4, 5, "size_x"},
    {23, 4, 6, "size_Z"},
    {23, 4, 7, "phase"},
    {122, 3, 1, "index"},
    {122, 3, 2, "camera_mode"},
    {122, 3, 3, "master_mode"},
    {122, 22, 0x1, "distant"},
    {122, 22, 0x2, "show_volume"},
    {122, 22, 0x4, "show_sight"},
    {122, 22, 0x8, "show_path"},
    {122, 7, 1, "position"},
    {122, 7, 2, "offset"},
    {122, 7, 3, "focus_point"},
    {122, 7, 4, "shift"},
    {122, 7, 7, "film_shift"},
    {122, 7, 6, "lens_tilt"},
    {122, 7, 5, "film_tilt"},
    {122, 4, 1, "zoom"},
    {122, 4, 2, "focus"},
    {122, 4, 3, "stereo"},
    {122, 4, 4, "bank"},
    {122, 4, 5, "parallel"},
    {122, 4, 8, "distance"},
    {122, 4, 9, "scale"},
    {122, 4, 10, "correction_value"},
    {122, 16, 1, "rotation"},
    {27, 11, 0, "image"},
    {75, 15, 2, "resume_table"},
    {42, 3, 1, "width"},
    {42, 3, 2, "height"},
    {42, 3, 3, "scale"},
    {43, 3, 12, "sequence"},
    {43, 3, 1, "total_frames"},
    {43, 3, 5, "start_frame"},
    {43, 3, 6, "end_frame"},
    {43, 3, 9, "frame_rate"},
    {43, 3, 13, "rows"},
    {43, 4, 1, "step_frames"},
    {43, 22, 0x20, "auto_scaling"},
    {43, 22, 0x40, "object_movie"},
    {49, 7, 1, "hot_spot"},
    {62, 3, 1, "n"},
    {63, 7, 1, "anchor_point"},
    {63, 7, 2, "in_handle"},
    {63, 7, 3, "out_handle"},
    {63, 7, 4, "lateral_in_handle"},
    {63, 7, 5, "lateral_out_handle"},
    {63, 22, 0x1, "linked"},
    {63, 22, 0x2, "lateral_linked"},
    {80, 14, 1, "size"},
    {80, 14, 2, "position"},
    {81, 14, 1, "size"},
    {81, 14, 2, "position"},
    {64, 22, 0x1, "fip_face"},
    {76, 22, 0x1, "display_mesh"},
    {76, 22, 0x2, "display_solid"},
    {76, 22, 0x4, "display_cull_face"},
    {76, 22, 0x8, "display_blend"},
    {76, 22, 0x10, "display_texture"},
    {76, 22, 0x20, "display_radiator"},
    {76, 3, 1, "display_updates"},
    {76, 3, 2, "solution_sky_light_accuracy"},
    {76, 3, 3, "solution_source_subdivision_sensitivity"},
    {76, 4, 1, "solution_convergence"},
    {76, 4, 2, "solution_initial_mesh_spacing"},
    {76, 4, 3, "solution_minimum_mesh_spacing"},
    {76, 4, 6, "solution_diffuse"},
    {76, 4, 9, "solution_direct_radiation_mesh_subdivision_sensitivity"},
    {76, 4, 10, "solution_indirect_radiation_mesh_subdivision_sensitivity"},
    {89, 22, 0x1, "backdrop"},
    {89, 11, 1, "image"},
    {121, 20, 1, "frame"},
    {-1, 3, 0, "int"},
    {-1, 4, 0, "float"},
    {-1, 20, 0, "double"},
    {-1, 5, 0, "flags"},
    {-1, 14, 0, "point"},
    {-1, 13, 0, "rectangle"},
    {-1, 7, 0, "vec3"},
    {-1, 8, 0, "mat4"},
    {-1, 21, 0, "string"},
    {-1, 19, 0, "rgb"},
    {-1, 15, 0, "block"},
    {-1, 0, 0, "end_of_file"},
};

// Packs the element (offset by one so that -1 fits), kind and number.
uint64_t value_key(int32_t element, int32_t kind, int32_t number)
{
    // The element goes into bits 40 and up, the kind into bits 32 to 39 (every kind in the table
    // is below 256), and the number into the low 32 bits. Example: element 80, kind 14, number 1
    // gives 81 << 40 ^ 14 << 32 ^ 1. The generic row {-1, 3, 0} gives just 3 << 32.
    return (static_cast<uint64_t>(static_cast<uint32_t>(element + 1)) << 40) ^
           (static_cast<uint64_t>(static_cast<uint32_t>(kind)) << 32) ^ static_cast<uint32_t>(number);
}

// Hashes an (element, flags number) pair by putting the element in the high 32 bits and the flags
// number in the low 32 bits.
struct flags_key_hash {
    size_t operator()(const std::pair<int32_t, int32_t>& key) const
    {
        return std::hash<uint64_t>()((static_cast<uint64_t>(static_cast<uint32_t>(key.first)) << 32) ^
                                     static_cast<uint32_t>(key.second));
    }
};

// The named bits of one flags value. rows point into the static attribute_rows in table order, so
// they stay valid for the whole run; mask is the OR of their numbers.
struct flag_bit_list {
    std::vector<const xml_attribute_row*> rows;
    uint32_t mask = 0;
};

// Built from the two tables and never changed afterwards, so the pointers and views it holds stay
// valid.
struct tag_tables {
    std::unordered_map<std::string_view, int32_t> element_by_name;
    std::unordered_map<int32_t, const char*> name_by_element;
    // (element, name) -> first row; values only (named bits go below).
    std::unordered_map<int32_t, std::unordered_map<std::string_view, const xml_attribute_row*>> value_by_name;
    // Keyed by value_key. Kind 22 rows never enter here or in value_by_name, so a named bit can
    // only be found through bits.
    std::unordered_map<uint64_t, const char*> name_by_value;
    // Keyed by element and flags number. Example: element 5's nine bits after {5, 5, 1, "aux"}
    // land under (5, 1) with mask 0x3F7.
    std::unordered_map<std::pair<int32_t, int32_t>, flag_bit_list, flags_key_hash> bits;

    tag_tables()
    {
        for (const xml_element_row& row : element_rows) {
            element_by_name.emplace(row.name, row.tag);
            name_by_element.emplace(row.tag, row.name);
        }
        // -2 matches no row's element, so the very first row starts a new run.
        int32_t current_element = -2;
        int32_t current_flags = 0;
        for (const xml_attribute_row& row : attribute_rows) {
            // A new element run restarts the grouping at flags number 0. Element 7 has no kind 5
            // row, so its has_base_color to master_surface bits land under (7, 0).
            if (row.element != current_element) {
                current_element = row.element;
                current_flags = 0;
            }
            // A named bit joins the current group and adds its mask. It is deliberately kept out
            // of the value maps.
            if (row.kind == 22) {
                flag_bit_list& list = bits[{row.element, current_flags}];
                list.rows.push_back(&row);
                list.mask |= static_cast<uint32_t>(row.number);
                continue;
            }
            // A flags row is a value itself and also opens a new bit group. In element 124,
            // aux_flags (number 2) sends blur and flip to (124, 2), while horizontal_flip,
            // vertical_flip and swap_axis stay under (124, 1).
            if (row.kind == 5)
                current_flags = row.number;
            // emplace leaves an existing key alone, so the first row with a name or a key keeps
            // it.
            value_by_name[row.element].emplace(row.name, &row);
            name_by_value.emplace(value_key(row.element, row.kind, row.number), row.name);
        }
    }
};

// Built on the first call only. C++ makes this function-local static's initialisation happen once,
// even if several threads call it at the same time.
const tag_tables& tables()
{
    static const tag_tables built;
    return built;
}

}  // namespace

// Both init functions only force the build, so the first real lookup does not pay for it.
void init_element_tags()
{
    tables();
}

void init_attribute_tags()
{
    tables();
}

// Exact, case-sensitive match on the element table. Example: "image_window_info" gives 81.
int32_t element_tag_by_name(std::string_view name)
{
    const auto& map = tables().element_by_name;
    auto found = map.find(name);
    return found == map.end() ? -1 : found->second;
}

const char* element_name_or_null(int32_t tag)
{
    const auto& map = tables().name_by_element;
    auto found = map.find(tag);
    return found == map.end() ? nullptr : found->second;
}

// The "unknown" fallback is the same element name that xmlstream_class reads back as a record or
// value given by its tag attribute.
const char* element_name(int32_t tag)
{
    const char* name = element_name_or_null(tag);
    return name ? name : "unknown";
}

// The element's own row is tried first, then the generic row of its kind. Example: (80, 14, 1)
// gives "size"; (80, 3, 0) has no row of element 80, so it falls back to "int".
const char* attribute_name_in(int32_t element, int32_t kind, int32_t number)
{
    const auto& map = tables().name_by_value;
    if (element != -1) {
        auto found = map.find(value_key(element, kind, number));
        if (found != map.end())
            return found->second;
    }
    auto found = map.find(value_key(-1, kind, number));
    return found == map.end() ? nullptr : found->second;
}

// The answer is {number, kind}, or {-1, -1} when nothing matches. Example: (80, "size") gives {1,
// 14}. (5, "rgb") has no row of element 5, so the -1 row gives {0, 19}. The name of a named bit
// never matches here.
xml_attribute_match attribute_by_name(int32_t element, std::string_view name)
{
    const auto& map = tables().value_by_name;
    const xml_attribute_row* first = nullptr;
    // The rows of -1 come last in the table, so an element's own row wins.
    for (int32_t owner : {element, -1}) {
        auto rows = map.find(owner);
        // Once the element's own map has answered, the -1 pass is skipped. With element -1, both
        // passes look in the same map.
        if (first || rows == map.end())
            continue;
        auto found = rows->second.find(name);
        if (found != rows->second.end())
            first = found->second;
    }
    if (!first)
        return {};
    return {first->number, first->kind};
}

// A linear scan of the group in table order. Example: (7, 0, "hidden") gives 0x10, and a name that
// is not in the group gives 0.
uint32_t flag_bit_by_name(int32_t element, int32_t flags_number, std::string_view name)
{
    xml_flag_bits bits = flag_bits_of(element, flags_number);
    for (int32_t i = 0; i < bits.count; ++i)
        if (name == bits.rows[i]->name)
            return static_cast<uint32_t>(bits.rows[i]->number);
    return 0;
}

// The pointers returned point into the static tables, so they outlive the call. An element or
// flags number with no named bits gives a null pointer, a count of 0 and a mask of 0.
xml_flag_bits flag_bits_of(int32_t element, int32_t flags_number)
{
    const auto& map = tables().bits;
    auto found = map.find({element, flags_number});
    if (found == map.end())
        return {};
    return {found->second.rows.data(), static_cast<int32_t>(found->second.rows.size()), found->second.mask};
}
