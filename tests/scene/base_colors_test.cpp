// Base colours down the part tree and across shared surfaces, the surface
// setters of the active shape, new surfaces in the figure's unit and the
// shape finder's order.

#include "scene/shape_edits.h"

#include <cmath>
#include <algorithm>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "scene/figure_class.h"
#include "scene/light_class.h"
#include "scene/mapping_class.h"
#include "scene/shape_finder_class.h"
#include "scene/surface_values.h"
#include "scene/texture_class.h"
#include "support/part_tree.h"

namespace {

const rgb red{1, 0, 0};
const rgb green{0, 1, 0};
const rgb blue{0, 0, 1};

// A part holding a sphere with its own colour and a plain one; the first
// sphere shares its surface with a sphere beside the part.
struct base_colors_test : ::testing::Test, part_tree_builder {
    // Owns the tree; the fixture builds under its root_part.
    figure_class figure;
    part_class* part;
    sphere_class* own;
    sphere_class* plain;
    sphere_class* sharer;
    void SetUp() override
    {
        // The builder's owner is set before any part or sphere is added below.
        owner = &figure;
        part = add_part(figure.root_part.get(), "Part");
        own = add_sphere(part);
        plain = add_sphere(part);
        sharer = add_sphere(figure.root_part.get());
        // Only own gets a surface; sharer then points at the same one, so a colour set on either
        // shows on both.
        own->new_surface();
        sharer->surface.assign(own->surface.get());
        // Green with value 0.5 becomes own's colour and, through the shared surface, sharer's as
        // well.
        set_shape_base_color(own, green, 0.5f);
    }
};

TEST_F(base_colors_test, a_colour_passes_to_children_without_their_own)
{
    EXPECT_EQ(sharer->base_color, green);  // two shapes sharing a surface keep one colour
    EXPECT_EQ(sharer->own_base_color, 1);
    // base_color_value reads back the value passed with the colour.
    EXPECT_FLOAT_EQ(base_color_value(sharer), 0.5f);

    // The part takes red. Plain has no colour of its own and inherits it, while own and its sharer
    // keep green.
    set_shape_base_color(part, red, 1.0f);
    EXPECT_EQ(part->own_base_color, 1);
    EXPECT_EQ(plain->base_color, red);
    EXPECT_EQ(own->base_color, green);
    EXPECT_EQ(sharer->base_color, green);
}

TEST_F(base_colors_test, forced_colour_overrides_children_and_their_surface_sharers)
{
    // The trailing true forces the colour down: children lose their own colour, and the loss
    // spreads to shapes that share their surface.
    set_shape_base_color(part, red, 1.0f, true);
    EXPECT_EQ(own->own_base_color, 0);
    EXPECT_EQ(own->base_color, red);
    EXPECT_EQ(plain->base_color, red);
    // The sharer follows the child that lost its colour: it inherits again.
    EXPECT_EQ(sharer->own_base_color, 0);
    // Sharer sits directly under the root, which has no colour, so it falls back to white.
    EXPECT_EQ(sharer->base_color, rgb(1, 1, 1));
}

TEST_F(base_colors_test, switch_off_takes_the_parents_colour_or_white)
{
    set_shape_base_color(part, red, 0.25f);
    // Turning a shape's colour off makes it take its parent's colour and value, here red and 0.25;
    // sharer goes off with it.
    set_has_base_color(own, false);
    EXPECT_EQ(own->own_base_color, 0);
    EXPECT_EQ(own->base_color, red);
    EXPECT_FLOAT_EQ(base_color_value(own), 0.25f);
    EXPECT_EQ(sharer->own_base_color, 0);

    // The root has no parent: white with diffuse 1.
    part_class* root = figure.root_part.get();
    set_shape_base_color(root, blue, 0.5f);
    set_has_base_color(root, false);
    EXPECT_EQ(root->base_color, rgb(1, 1, 1));
    EXPECT_FLOAT_EQ(base_color_value(root), 1.0f);

    // Turning it on keeps the inherited colour and value.
    set_has_base_color(own, true);
    EXPECT_EQ(own->own_base_color, 1);
    EXPECT_EQ(own->base_color, red);
    EXPECT_FLOAT_EQ(base_color_value(own), 0.25f);
}

TEST_F(base_colors_test, inherited_colours_are_read_again_below_coloured_parts)
{
    set_shape_base_color(part, red, 1.0f);
    plain->base_color = blue;  // as a reader may leave it
    // Walks down from the root. Plain has no colour of its own, so its stale blue is replaced by
    // the part's red, while own keeps its green.
    refresh_inherited_base_colors(figure.root_part.get());
    EXPECT_EQ(plain->base_color, red);
    EXPECT_EQ(own->base_color, green);
}

TEST_F(base_colors_test, flip_face_is_stored)
{
    // The flag is stored as 1 or 0 in flipped.
    set_flip_face(plain, true);
    EXPECT_EQ(plain->flipped, 1);
    set_flip_face(plain, false);
    EXPECT_EQ(plain->flipped, 0);
}

TEST_F(base_colors_test, new_surface_layers_measure_two_units)
{
    struct row {
        int32_t unit;
        float scale;
    } rows[] = {{0, 4.0f}, {1, 40.0f}, {2, 4000.0f}, {4, 4.0f / 0.03937008f}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.unit);
        figure.settings.units[0].unit = r.unit;
        // Two calls in a row show that each call replaces the surface with a fresh one.
        texture_class* old = plain->new_surface();
        texture_class* surface = plain->new_surface();
        EXPECT_NE(surface, old);
        // A new surface has four layers, each with pattern kind 0 and scaled for the figure's
        // first unit.
        ASSERT_EQ(surface->layers.count, 4);
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(surface->layers[i].pattern_kind, 0);
            EXPECT_NEAR(surface->layers[i].mapping_scale, r.scale, r.scale * 1e-5);
        }
    }
}

TEST_F(base_colors_test, setters_act_on_the_active_surface_and_refuse_non_finite_values)
{
    // The setters act on the surface of the single selected shape.
    figure.selection.assign_single(own);
    set_surface_highlight(0.75f);
    set_surface_refraction(5.0f);  // the slider's range is not forced
    set_surface_glow_color(red);
    EXPECT_FLOAT_EQ(own->surface->highlight, 0.75f);
    EXPECT_FLOAT_EQ(own->surface->refraction, 5.0f);
    EXPECT_EQ(own->surface->glow_color, red);

    // NaN and infinite inputs are ignored, so the earlier values stay; roughness was never set and
    // stays 0.
    set_surface_highlight(std::numeric_limits<float>::quiet_NaN());
    set_surface_roughness(std::numeric_limits<float>::infinity());
    // One infinite channel is enough for the whole colour to be refused.
    set_surface_glow_color(rgb(0, std::numeric_limits<float>::infinity(), 0));
    EXPECT_FLOAT_EQ(own->surface->highlight, 0.75f);
    EXPECT_FLOAT_EQ(own->surface->roughness, 0.0f);
    EXPECT_EQ(own->surface->glow_color, red);

    // Without a surface nothing happens.
    figure.selection.assign_single(plain);
    set_surface_highlight(0.1f);
    // Plain has no surface, so there is nothing active to change.
    EXPECT_EQ(active_surface(), nullptr);
}

TEST_F(base_colors_test, a_light_has_no_current_surface)
{
    auto* light = new light_class(&figure);
    figure.root_part->insert_child(light, -1);
    // Even with a surface of its own, a selected light gives no current surface.
    light->new_surface();
    figure.selection.assign_single(light);
    EXPECT_EQ(figure.current_surface(), nullptr);
    figure.selection.assign_single(own);
    EXPECT_EQ(figure.current_surface(), own->surface.get());
}

// A finder that accepts exactly the shapes listed in wanted, so each test chooses the matches.
struct accepting : shape_finder_class {
    std::vector<const shape_class*> wanted;
    bool accepts(const shape_class* shape) override
    {
        return std::find(wanted.begin(), wanted.end(), shape) != wanted.end();
    }
};

TEST_F(base_colors_test, the_finder_returns_the_part_before_its_child_and_the_first_sibling)
{
    accepting finder;
    finder.wanted = {plain, part};
    // With no argument the finder searches the open figures. The part is reached before its child
    // plain, so the parent is returned.
    EXPECT_EQ(finder.find(), part);
    finder.wanted = {sharer, plain, own};
    // Inside part, own is the first child, ahead of plain; sharer lies outside this subtree.
    EXPECT_EQ(finder.find_in_tree(part), own);
    // Over the whole figure the walk meets part, then own, before sharer, which comes after part
    // under the root.
    EXPECT_EQ(finder.find_in_figure(&figure), own);
    finder.wanted = {};
    EXPECT_EQ(finder.find(), nullptr);
}

TEST(shape_finder_without_figures, finds_nothing)
{
    accepting finder;
    // find() with no argument only sees open figures, so none may be open here for the empty
    // result to mean anything.
    ASSERT_EQ(open_figure_list.count, 0);
    EXPECT_EQ(finder.find(), nullptr);
}

}  // namespace
