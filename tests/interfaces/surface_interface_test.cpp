// The surface interface: attributes and switches, surface files with their
// base colour, copies, and the mapping layers by index (growth, patterns and
// their defaults, size, projections, pictures with undo).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

#include <unistd.h>

#include "files/chunk_writer.h"
#include "files/images/image_files.h"
#include "foundation/errors.h"
#include "foundation/file_path_class.h"
#include "foundation/ktfile_class.h"
#include "foundation/shared_pointer_template.h"
#include "interfaces/image_interface.h"
#include "interfaces/surface_interface.h"
#include "platform/offscreen_class.h"
#include "scene/image_interface_query.h"
#include "scene/mapping_class.h"
#include "scene/master_surfaces.h"
#include "scene/shape_edits.h"
#include "scene/texture_class.h"
#include "scene/undo/undo_manager_class.h"
#include "support/figure_selection.h"
#include "support/expect_zolve_error.h"
#include "support/interface_fixture.h"
#include "support/modified_document.h"

namespace {

// Runs call and requires it to throw a zolve_error with the given code, a location that starts
// with file followed by a space, and the exact detail when one is given. If call returns normally,
// the test fails with "no error". Other exception types are not caught here.
void expect_error(const std::function<void()>& call, int32_t code, const char* file,
                  const char* detail = nullptr)
{
    try {
        call();
        ADD_FAILURE() << "no error";
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, code);
        // rfind with position 0 can only match at the start, so it works as a prefix test. The
        // added space keeps a longer name that merely begins with file from passing.
        EXPECT_EQ(std::string(error.location).rfind(std::string(file) + " ", 0), 0u) << error.location;
        if (detail) {
            EXPECT_STREQ(error.detail, detail);
        }
    }
}

void expect_index_error(const std::function<void()>& call)
{
    // Bad layer indices are reported by the list code in source/listtemplate, not by the surface
    // interface, so they have their own code, location and detail.
    expect_error(call, 414, "source/listtemplate", "Index out of range.");
}

// Each test starts with one sphere under the root that owns a fresh texture_class, and surface
// wraps that texture. The inherited figure is pointed at document so that figure.is_modified() can
// show whether a call marked it.
struct surface_interface_test : interface_test {
    modified_document document;
    // The member initialiser runs before the constructor body, so the sphere already exists when
    // the body gives it a texture and builds the interface over it.
    sphere_class* sphere = add_sphere(root());
    interface_pointer_template<surface_interface> surface;

    surface_interface_test()
    {
        figure.document = &document;
        // The texture has to be in place first, because interface_of hands the shape's current
        // texture pointer to the new interface.
        sphere->surface.assign(new texture_class);
        surface.assign(interface_of(sphere));
    }
    ~surface_interface_test() override
    {
        // The interface is released while the figure still refers to document, and the link is
        // cleared only afterwards.
        surface.release();
        figure.document = nullptr;
    }
    static surface_interface* interface_of(shape_class* shape)
    {
        // The interface is built over whatever texture the shape holds right now and over the
        // shape itself. AddRef gives the caller the one reference that the tests pass to an
        // interface_pointer_template.
        auto* made = new surface_interface(shape->surface.get(), shape);
        made->AddRef();
        return made;
    }
    // texture() and layer() read the model directly, so the tests can check what the interface
    // stored without going back through its own getters.
    texture_class& texture() { return *sphere->surface; }
    mapping_class& layer(int32_t i) { return texture().layers[i]; }
};

}  // namespace

TEST_F(surface_interface_test, switches_change_only_their_bit_and_mark_without_refresh)
{
    // Each switch setter changes only its own bit. Texture transformation, which a new surface
    // already has on, is still set after no shading is turned on.
    surface->set_no_shading(true);
    EXPECT_TRUE(surface->get_no_shading());
    EXPECT_TRUE(surface->get_texture_transformation());  // on in a new surface, untouched
    EXPECT_TRUE(figure.is_modified());
    surface->set_mapping_by_parameter(true);
    // The mapping-by-parameter switch lives in switches_2, which is why switches still holds only
    // the two bits checked on the next line.
    EXPECT_EQ(texture().switches_2, 1);
    EXPECT_EQ(texture().switches, surface_no_shading | surface_texture_transformation);
    surface->set_texture_transformation(false);
    EXPECT_EQ(texture().switches, surface_no_shading);
    // Setting inert_221 leaves inert_222 reporting false.
    surface->inert_221(true);
    EXPECT_FALSE(surface->inert_222());
}

TEST_F(surface_interface_test, attributes_store_what_they_are_given)
{
    surface->set_refraction(1.5f);
    EXPECT_EQ(surface->get_refraction(), 1.5f);
    // A negative highlight reads back unchanged, so the setter applies no range.
    surface->set_highlight(-3.0f);  // nothing is clamped
    EXPECT_EQ(surface->get_highlight(), -3.0f);
    surface->set_glow_color(vec3{0.25f, 0.5f, 2.0f});
    vec3 color;
    // get_glow_color fills the vector passed to it and also returns it, so its result can be
    // compared directly.
    EXPECT_EQ(surface->get_glow_color(color), (vec3{0.25f, 0.5f, 2.0f}));
    surface->set_back_light(0.7f);
    EXPECT_EQ(texture().back_light, 0.7f);
    EXPECT_TRUE(figure.is_modified());
}

TEST_F(surface_interface_test, without_a_surface_every_operation_is_414_but_the_notice)
{
    // With no texture and no shape, every call listed below throws 414 from
    // source/surfaceinterface; notify_changed is the one that does not throw.
    auto* empty = new surface_interface(nullptr, nullptr);
    empty->AddRef();
    // held takes over the single reference added above.
    interface_pointer_template<surface_interface> held(empty);
    vec3 color;
    const std::function<void()> calls[] = {
        [&] { held->get_highlight(); },       [&] { held->set_dracula(true); },
        [&] { held->get_glow_color(color); }, [&] { held->duplicate(); },
        [&] { held->get_mapping_count(); },   [&] { held->set_mapping_pattern(0, 2); },
        [&] { held->is_master_surface(); },
    };
    for (const auto& call : calls)
        expect_error(call, 414, "source/surfaceinterface");
    EXPECT_NO_THROW(held->notify_changed());
}

TEST_F(surface_interface_test, reserved_positions_raise_940)
{
    // Both reserved entries are called through member pointers with a null argument, and each one
    // throws 940.
    for (auto reserved : {&surface_interface::reserved_325, &surface_interface::reserved_404})
        expect_error([&] { (surface.get()->*reserved)(nullptr); }, 940, "source/surfaceinterface");
}

TEST_F(surface_interface_test, a_copy_changes_alone_and_marks_nothing)
{
    // duplicate gives a separate object, so every later change goes to the copy's texture only.
    interface_pointer_template<surface_interface> copy(surface->duplicate());
    EXPECT_FALSE(copy->is_same_object(surface.get()));
    copy->set_highlight(0.9f);
    copy->set_mapping_pattern(0, pattern_kind_image);
    // The copy has no figure, so making a picture through it records no undo step and marks
    // nothing.
    copy->create_mapping_image(0, 4, 4);  // no figure: no undo step
    // 0.5 is the highlight of the fixture's untouched texture, which shows that the copy's 0.9 did
    // not reach it.
    EXPECT_EQ(texture().highlight, 0.5f);
    EXPECT_EQ(layer(0).pattern_kind, pattern_kind_none);
    EXPECT_FALSE(figure.is_modified());
    EXPECT_EQ(figure.undo_manager.step_count(), 0);
    EXPECT_FALSE(copy->is_master_surface());
}

TEST_F(surface_interface_test, a_copy_shares_its_pictures)
{
    surface->set_mapping_pattern(1, pattern_kind_image);
    surface->create_mapping_image(1, 8, 8);
    interface_pointer_template<surface_interface> copy(surface->duplicate());
    // The copy's layer 1 points at the very same offscreen object as the original's, so the
    // picture is shared rather than rebuilt.
    EXPECT_EQ(copy->surface()->layers[1].mapping_image.get(), layer(1).mapping_image.get());
}

TEST_F(surface_interface_test, master_surface_only_for_a_child_of_the_master_part)
{
    EXPECT_FALSE(surface->is_master_surface());
    // The sphere is selected before make_master_surface is handed its texture. If no master comes
    // back, the ASSERT stops the test before the final check.
    select_shapes(figure, {sphere});
    master_surface_class* master =
        make_master_surface(&figure, sphere->surface.get(), false, rgb_white, 0, false, "Glass");
    ASSERT_NE(master, nullptr);
    EXPECT_TRUE(surface->is_master_surface());
}

// ---- Surface files

std::string temp_path(const char* name)
{
    // Files go under the gtest temporary directory with a fixed prefix, so a later run with the
    // same name overwrites the earlier file.
    return ::testing::TempDir() + "surface_interface_test_" + name;
}

struct surface_file_test : surface_interface_test {
    // Wraps temp_path in the file_path_class that save_to_file and load_from_file take.
    file_path_class path_of(const char* name) { return file_path_class(temp_path(name).c_str()); }
};

TEST_F(surface_file_test, loading_replaces_the_surface_and_gives_its_colour_to_every_user)
{
    set_shape_base_color(sphere, rgb{1, 0, 0}, 0.8f);
    surface->set_highlight(0.125f);
    // Writing index 5 grows the four layers to six (indices 0 to 5), and code 8 puts
    // pattern_kind_stripe in the last one; the load is checked for both below.
    surface->set_mapping_texture(5, 8);  // Stripe, six layers
    const file_path_class path = path_of("s.sfc");
    surface->save_to_file(&path);

    sphere_class* other = add_sphere(root());
    sphere_class* sharer = add_sphere(root());
    other->surface.assign(new texture_class);
    // sharer holds the same texture as other, so a load through other's interface has to reach
    // both shapes.
    sharer->surface.assign(other->surface.get());
    interface_pointer_template<surface_interface> target(interface_of(other));
    texture_class* kept = other->surface.get();
    // The flag is cleared here so the is_modified check at the end can only come from the load.
    figure.clear_modified();
    target->load_from_file(&path);
    // Loading writes the file's contents into the existing texture object instead of swapping in a
    // new one, so every shape holding the pointer sees them.
    EXPECT_EQ(other->surface.get(), kept);  // the same object, new contents
    EXPECT_EQ(kept->highlight, 0.125f);
    EXPECT_EQ(kept->layers.count, 6);
    EXPECT_EQ(kept->layers[5].pattern_kind, pattern_kind_stripe);
    // Both users take the saved base colour: their own colour becomes red with value 0.8.
    for (shape_class* user : {static_cast<shape_class*>(other), static_cast<shape_class*>(sharer)}) {
        EXPECT_TRUE(user->own_base_color);
        EXPECT_EQ(user->base_color, (rgb{1, 0, 0}));
        EXPECT_EQ(base_color_value(user), 0.8f);
    }
    EXPECT_TRUE(figure.is_modified());
}

TEST_F(surface_file_test, a_file_without_a_colour_makes_the_users_take_their_parents)
{
    const file_path_class path = path_of("plain.sfc");
    surface->save_to_file(&path);  // the sphere has no colour of its own
    sphere_class* other = add_sphere(root());
    other->surface.assign(new texture_class);
    set_shape_base_color(other, rgb{0, 1, 0}, 1.0f);
    // The root gets blue, which differs from other's own green, so the result shows that other
    // took its parent's colour once the colourless file was loaded.
    set_shape_base_color(root(), rgb{0, 0, 1}, 1.0f);
    interface_pointer_template<surface_interface> target(interface_of(other));
    target->load_from_file(&path);
    EXPECT_FALSE(other->own_base_color);
    EXPECT_EQ(other->base_color, (rgb{0, 0, 1}));
}

TEST_F(surface_file_test, a_file_of_another_record_is_a_format_error_and_changes_nothing)
{
    const std::string name = temp_path("camera.sfc");
    // The file holds nothing but the begin and end of record 12. The surface loader refuses it
    // with 417, and the texture keeps its highlight of 0.3 and its four layers.
    auto* file = new ktfile_class(name.c_str());
    file->open(2);
    write_begin_record(*file, 12, 0);
    write_end_record(*file, 12, 0);
    file->destroy(1);
    surface->set_highlight(0.3f);
    const file_path_class path(name.c_str());
    expect_error([&] { surface->load_from_file(&path); }, 417, "source/surfaceinterface");
    EXPECT_EQ(texture().highlight, 0.3f);
    EXPECT_EQ(texture().layers.count, 4);
}

TEST_F(surface_file_test, a_file_cut_short_is_a_format_error_and_changes_nothing)
{
    surface->set_mapping_texture(5, 8);
    const std::string name = temp_path("cut.sfc");
    const file_path_class whole(name.c_str());
    surface->save_to_file(&whole);
    std::FILE* file = std::fopen(name.c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    // The size is found by seeking to the end, and the stream is closed before truncate shortens
    // the file on disk.
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fclose(file);
    // Keeps only the first half of the bytes; a 1000-byte file, for example, would be cut to 500.
    ASSERT_EQ(truncate(name.c_str(), size / 2), 0);

    sphere_class* other = add_sphere(root());
    other->surface.assign(new texture_class);
    other->surface->highlight = 0.3f;
    interface_pointer_template<surface_interface> target(interface_of(other));
    // The error comes from the file reader (source/Fileio_r) rather than the surface interface,
    // and other's texture keeps its 0.3 and four layers, so a failed read writes nothing.
    expect_zolve_error_in(417, "source/Fileio_r", [&] { target->load_from_file(&whole); });
    EXPECT_EQ(other->surface->highlight, 0.3f);
    EXPECT_EQ(other->surface->layers.count, 4);
}

// ---- Mapping layers

TEST_F(surface_interface_test, index_checks_and_growth)
{
    // A new texture has four layers. Reading index 4 or writing index -1 fails with the list error
    // and does not grow the list.
    EXPECT_EQ(surface->get_mapping_count(), 4);
    EXPECT_EQ(surface->get_mapping_pattern(0), 0);
    expect_index_error([&] { surface->get_mapping_weight(4); });
    expect_index_error([&] { surface->get_mapping(4); });
    expect_index_error([&] { surface->set_mapping_texture(-1, 1); });
    layer(3).weight = 0.25f;
    // Writing index 6 grows the list from 4 to 7 layers (index plus one). The filler layers 4 and
    // 5 get pattern none, weight 1 and size 2, and layer 3 keeps the weight set above.
    surface->set_mapping_pattern(6, pattern_kind_stripe);
    EXPECT_EQ(surface->get_mapping_count(), 7);
    for (int32_t i : {4, 5}) {
        EXPECT_EQ(layer(i).pattern_kind, pattern_kind_none) << i;
        EXPECT_EQ(layer(i).weight, 1.0f) << i;
        EXPECT_EQ(surface->get_mapping_size(i), 2.0f) << i;
    }
    EXPECT_EQ(layer(3).weight, 0.25f);
    // get_mapping returns the address of the layer inside the texture, not a copy.
    EXPECT_EQ(surface->get_mapping(6), &layer(6));
}

TEST_F(surface_interface_test, growth_stops_at_256_layers)
{
    // Writing index 255 grows the list to 256. Index 256 and the largest int32_t are refused by
    // all three setters, and the count stays at 256.
    surface->set_mapping_attribute(255, attribute_kind_bump);
    EXPECT_EQ(surface->get_mapping_count(), 256);
    for (int32_t index : {256, 0x7FFFFFFF}) {
        SCOPED_TRACE(index);
        expect_index_error([&] { surface->set_mapping_pattern(index, 2); });
        expect_index_error([&] { surface->set_mapping_texture(index, 1); });
        expect_index_error([&] { surface->set_mapping_attribute(index, 1); });
    }
    EXPECT_EQ(surface->get_mapping_count(), 256);
}

TEST_F(surface_interface_test, size_is_a_mantissa_and_a_power_of_two)
{
    const struct {
        float given, size, scale;
    } rows[] = {{3.0f, 0.75f, 4.0f}, {0.2f, 0.8f, 0.25f}, {1.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 1.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.given);
        surface->set_mapping_size(0, row.given);
        EXPECT_EQ(layer(0).mapping_size, row.size);
        EXPECT_EQ(layer(0).mapping_scale, row.scale);
        EXPECT_FLOAT_EQ(surface->get_mapping_size(0), row.given);
    }
}

TEST_F(surface_interface_test, a_size_that_cannot_be_normalised_is_refused)
{
    // Layer 1 starts at 0.75 × 4. Zero, a negative value, infinity and NaN are each refused with
    // 414 and leave that pair untouched.
    surface->set_mapping_size(1, 3.0f);
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        SCOPED_TRACE(bad);
        expect_error([&] { surface->set_mapping_size(1, bad); }, 414, "source/surfaceinterface");
        EXPECT_EQ(layer(1).mapping_size, 0.75f);
        EXPECT_EQ(layer(1).mapping_scale, 4.0f);
    }
}

TEST_F(surface_interface_test, combined_texture_codes_and_their_defaults)
{
    // Code 9 sets an image pattern on the diffuse attribute with white colour, turbulence 1 and
    // weight 1, and get_mapping_texture gives 9 back. The projection reads as wrap because no mesh
    // is selected.
    surface->set_mapping_texture(0, 9);
    EXPECT_EQ(layer(0).pattern_kind, pattern_kind_image);
    EXPECT_EQ(layer(0).attribute_kind, attribute_kind_diffuse);
    EXPECT_EQ(layer(0).mapping_color, rgb_white);
    EXPECT_EQ(layer(0).turbulence, 1.0f);
    EXPECT_EQ(layer(0).weight, 1.0f);
    EXPECT_EQ(surface->get_mapping_texture(0), 9);
    EXPECT_EQ(surface->get_mapping_projection(0), mapping_projection_wrap);  // no mesh selected

    surface->set_mapping_texture(1, 11);
    EXPECT_EQ(surface->get_mapping_texture(1), 11);
    surface->set_mapping_pattern(1, pattern_kind_woody);
    // Changing only the pattern of a code-11 layer to woody leaves a pattern and attribute pair
    // that no code stands for, so the getter answers 0.
    EXPECT_EQ(surface->get_mapping_texture(1), 0);  // Woody on Environment is no code

    // Code 13 also brings its own colour, projection and turbulence: black, Z and 0.5.
    surface->set_mapping_texture(2, 13);  // Log: black, projection Z
    EXPECT_EQ(layer(2).mapping_color, rgb_black);
    EXPECT_EQ(surface->get_mapping_projection(2), mapping_projection_z);
    EXPECT_EQ(layer(2).turbulence, 0.5f);

    layer(3).weight = 0.3f;
    // Codes outside the table, here 18 and -1, change nothing: the layer keeps pattern none and
    // its weight of 0.3.
    surface->set_mapping_texture(3, 18);  // outside the table: nothing
    surface->set_mapping_texture(3, -1);
    EXPECT_EQ(layer(3).pattern_kind, pattern_kind_none);
    EXPECT_EQ(layer(3).weight, 0.3f);
}

TEST_F(surface_interface_test, pattern_changes_keep_or_take_defaults)
{
    // Layer 0 is untouched, so it takes the wave defaults of weight 0.5, turbulence 0.5 and the
    // bump attribute.
    surface->set_mapping_pattern(0, pattern_kind_wave);
    EXPECT_FALSE(figure.is_modified());  // a pattern alone does not mark the document
    EXPECT_EQ(layer(0).weight, 0.5f);
    EXPECT_EQ(layer(0).turbulence, 0.5f);
    EXPECT_EQ(layer(0).attribute_kind, attribute_kind_bump);
    surface->set_mapping_pattern(1, pattern_kind_stripe);
    surface->set_mapping_weight(1, 0.2f);
    // Softness and turbulence read the same value, since 0.3 set as softness comes back as
    // turbulence.
    surface->set_mapping_softness(1, 0.3f);
    EXPECT_EQ(surface->get_mapping_turbulence(1), 0.3f);
    // Layer 1's weight and softness were set by hand, and both survive the change from stripe to
    // marble.
    surface->set_mapping_pattern(1, pattern_kind_marble);
    EXPECT_EQ(layer(1).weight, 0.2f);
    EXPECT_EQ(layer(1).turbulence, 0.3f);
}

TEST_F(surface_interface_test, one_projection_per_pattern)
{
    surface->set_mapping_pattern(0, pattern_kind_check);
    // The projection is stored per pattern: 4 set under check reads as 0 under stripe and as 4
    // again once check is restored.
    surface->set_mapping_projection(0, 4);
    surface->set_mapping_pattern(0, pattern_kind_stripe);
    EXPECT_EQ(surface->get_mapping_projection(0), 0);
    surface->set_mapping_pattern(0, pattern_kind_check);
    EXPECT_EQ(surface->get_mapping_projection(0), 4);
}

TEST_F(surface_interface_test, codes_that_would_pass_the_projection_entries_are_refused)
{
    // Pattern codes -1, 15 and 1 << 20 are refused. Projection 6 is refused as well, while 4 was
    // accepted in the test above.
    for (int32_t pattern : {-1, 15, 1 << 20})
        expect_error([&] { surface->set_mapping_pattern(0, pattern); }, 414, "source/surfaceinterface");
    for (int32_t projection : {-1, 6})
        expect_error([&] { surface->set_mapping_projection(0, projection); }, 414, "source/surfaceinterface");
    // A pattern_kind outside the accepted codes, written straight into the layer, makes both the
    // projection getter and the setter throw. The count is still 4 afterwards, so none of the
    // failed calls grew the list.
    layer(1).pattern_kind = 40;  // as a stored record or a layer's own slot could leave it
    expect_error([&] { surface->get_mapping_projection(1); }, 414, "source/surfaceinterface");
    expect_error([&] { surface->set_mapping_projection(1, 2); }, 414, "source/surfaceinterface");
    EXPECT_EQ(surface->get_mapping_count(), 4);
}

TEST_F(surface_interface_test, flags_origin_matrix_and_area)
{
    surface->set_mapping_vertical_flip(0, true);
    surface->set_mapping_swap_axis(0, true);
    surface->set_mapping_vertical_flip(0, false);
    // Vertical flip and swap axis are separate bits in flags: turning flip on and then off leaves
    // only the swap-axis bit.
    EXPECT_EQ(layer(0).flags, mapping_swap_axis);
    EXPECT_TRUE(surface->get_mapping_swap_axis(0));
    surface->set_mapping_blur(0, true);
    EXPECT_TRUE(surface->get_mapping_blur(0));
    surface->set_mapping_repetition_x(0, -2);  // stored as given
    EXPECT_EQ(surface->get_mapping_repetition_x(0), -2);

    surface->set_mapping_origin(1, vec3{1, 2, 3});
    vec3 origin;
    surface->get_mapping_origin(1, origin);
    // The origin is compared within 1e-5 rather than exactly.
    EXPECT_NEAR(origin.x, 1, 1e-5);
    EXPECT_NEAR(origin.z, 3, 1e-5);

    figure.clear_modified();
    mat4 m;
    m.m[3][0] = 5;
    surface->set_mapping_matrix(2, m);
    mat4 back;
    // The matrix reads back with the value written at m[3][0], and setting it leaves the document
    // unmarked after the clear above.
    EXPECT_EQ(surface->get_mapping_matrix(2, back).m[3][0], 5);
    EXPECT_FALSE(figure.is_modified());

    surface->set_mapping_area(0, rectangle{1, 2, 3, 4});
    rectangle area;
    // get_mapping_area fills the rectangle passed to it and returns it, as get_glow_color does.
    EXPECT_EQ(surface->get_mapping_area(0, area).bottom, 4);
}

// ---- Pictures

TEST_F(surface_interface_test, pictures_only_on_image_layers_and_undone_in_one_step)
{
    select_shapes(figure, {sphere});
    // On a marble layer, creating or loading a picture is refused with 414 and adds no undo step.
    surface->set_mapping_pattern(0, pattern_kind_marble);
    const int32_t steps = figure.undo_manager.step_count();
    expect_error([&] { surface->create_mapping_image(0, 4, 4); }, 414, "source/surfaceinterface");
    expect_error([&] { surface->load_mapping_image(0, nullptr); }, 414, "source/surfaceinterface");
    EXPECT_EQ(figure.undo_manager.step_count(), steps);

    surface->set_mapping_texture(1, 10);  // Image on Bump
    shared_pointer_template<offscreen_class> source(new offscreen_class(6, 5, 32));
    image_interface* wrapped = new_image_interface(source.get());
    ASSERT_NE(wrapped, nullptr);
    surface->set_mapping_image(1, wrapped);
    // The interface drops its own reference after handing the picture over. The stored picture has
    // 8 bits per pixel against the source's 32, so the layer holds a separate converted copy.
    wrapped->Release();
    offscreen_class* picture = layer(1).mapping_image.get();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->bits_per_pixel(), 8);
    // The area covers the whole 6 × 5 source.
    EXPECT_EQ(layer(1).area, (rectangle{0, 0, 6, 5}));
    // get_mapping_image returns a new interface to the stored picture, and the caller has to
    // release it.
    image_interface* answered = surface->get_mapping_image(1);
    ASSERT_NE(answered, nullptr);
    EXPECT_EQ(image_of_interface(answered), picture);
    answered->Release();

    // Setting the texture code and setting the picture add exactly one undo step together, and
    // undoing it leaves the layer with no picture.
    EXPECT_EQ(figure.undo_manager.step_count(), steps + 1);
    figure.undo_manager.undo();
    EXPECT_EQ(layer(1).mapping_image.get(), nullptr);
}

TEST_F(surface_interface_test, a_picture_from_a_file)
{
    const std::string name = temp_path("p.bmp");
    offscreen_class image(3, 2, 32);
    write_image_file(image, name.c_str());
    surface->set_mapping_texture(0, 9);
    const file_path_class path(name.c_str());
    // A picture loaded from a file keeps its width of 3 and its 32 bits per pixel, unlike
    // set_mapping_image, which stored 8 bits.
    surface->load_mapping_image(0, &path);
    ASSERT_NE(layer(0).mapping_image.get(), nullptr);
    EXPECT_EQ(layer(0).mapping_image->width, 3);
    EXPECT_EQ(layer(0).mapping_image->bits_per_pixel(), 32);
}
