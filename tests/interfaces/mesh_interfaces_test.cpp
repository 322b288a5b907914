// The host interfaces over a control grid and a tessellated grid: wrapped
// and linear indices, the packed patch counts, the merged copy, the
// optional grids and what an interface without a grid answers.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "foundation/mat4.h"
#include "geometry/mesh_class.h"
#include "geometry/meshes_class.h"
#include "interfaces/image_interface.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/mesh_interface.h"
#include "interfaces/meshes_interface.h"
#include "platform/offscreen_class.h"
#include "support/expect_zolve_error.h"

namespace {

// The interface is created over grid, and AddRef gives it the one reference the returned pointer
// adopts. grid may be null, which gives an interface without a grid.
template <class Interface, class Grid> interface_pointer_template<Interface> wrap(Grid* grid)
{
    auto* made = new Interface(grid);
    made->AddRef();
    return interface_pointer_template<Interface>(made);
}

// A rows x columns control grid whose point (r, c) is (r, c, 0).
interface_pointer_template<mesh_interface> control_grid(int32_t rows, int32_t columns)
{
    auto* grid = new mesh_class;
    grid->set_size(rows, columns);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c)
            grid->at(r, c) = vec3(float(r), float(c), 0.0f);
    return wrap<mesh_interface>(grid);  // the interface holds its one reference
}

// A rows x columns tessellated grid whose node (r, c) is at (r, c, 0); its
// one patch covers all of it unless the test sets other counts.
struct grid_fixture : ::testing::Test {
    // The fixture holds its own reference to the grid from construction to destruction. held()
    // wraps this same grid each time, so a later make() is seen through an interface taken before
    // it.
    meshes_class* grid = new meshes_class;

    grid_fixture() { grid->add_reference(); }

    // make resets the options and size and refills every node with position (r, c, 0) and normal
    // +z; it can run again on the same grid.
    void make(int32_t rows, int32_t columns, uint8_t options = 0)
    {
        grid->options = options;
        grid->set_size(rows, columns);
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < columns; ++c) {
                grid->node(r, c).position = vec3(float(r), float(c), 0.0f);
                grid->node(r, c).normal = vec3(0.0f, 0.0f, 1.0f);
            }
    }
    interface_pointer_template<meshes_interface> held() { return wrap<meshes_interface>(grid); }
    ~grid_fixture() override { grid->release_reference(); }
};

}  // namespace

TEST(mesh_interface, wrapped_and_linear_points_of_a_four_by_three_grid)
{
    auto grid = control_grid(4, 3);
    EXPECT_EQ(grid->get_number_of_rows(), 4);
    EXPECT_EQ(grid->get_number_of_columns(), 3);
    // Points wrap on each axis, row mod 4 and column mod 3: (5, 7) gives (1, 1), (-1, -1) gives
    // (3, 2), (-5, 0) gives (3, 0) and (0, -4) gives (0, 2).
    struct {
        int32_t row, column, expected_row, expected_column;
    } const cases[] = {
        {5, 7, 1, 1}, {3, 2, 3, 2}, {4, 3, 0, 0}, {-1, -1, 3, 2}, {-5, 0, 3, 0}, {0, -4, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + ", " + std::to_string(c.column));
        EXPECT_EQ(*grid->get_point_at(c.row, c.column), vec3(float(c.expected_row), float(c.expected_column), 0));
    }
    // Linear index i reads row i / 3, column i % 3, so 11 is (3, 2) and 4 is (1, 1).
    EXPECT_EQ(*grid->get_point(0), vec3(0, 0, 0));
    EXPECT_EQ(*grid->get_point(11), vec3(3, 2, 0));
    // The same address comes back, so both calls reach the same stored point.
    EXPECT_EQ(grid->get_point(4), grid->get_point_at(1, 1));
    // Linear indices do not wrap: -1 and 12, one past the last, throw 414.
    for (int32_t outside : {-1, 12})
        expect_zolve_error_in(414, "source/meshinterface", [&] { grid->get_point(outside); });
}

TEST(mesh_interface, flags_and_what_an_interface_without_a_grid_answers)
{
    auto grid = control_grid(2, 2);
    // Only the along flag is set on the grid; across stays clear.
    grid->grid()->closed_along = 1;
    EXPECT_FALSE(grid->is_closed_across());
    EXPECT_TRUE(grid->is_closed_along());

    // An interface over a null grid throws 414 from every listed call instead of reading anything.
    auto empty = wrap<mesh_interface>(static_cast<mesh_class*>(nullptr));
    const std::function<void()> calls[] = {
        [&] { empty->get_number_of_rows(); }, [&] { empty->get_number_of_columns(); },
        [&] { empty->get_point(0); },         [&] { empty->get_point_at(0, 0); },
        [&] { empty->is_closed_across(); },   [&] { empty->is_closed_along(); },
    };
    for (const auto& call : calls)
        expect_zolve_error_in(414, "source/meshinterface", call);
    // A grid of no points has nothing to wrap onto.
    auto none = control_grid(0, 3);
    // With 0 rows there is no row for 1 to wrap onto, so the call throws 414.
    expect_zolve_error_in(414, "source/meshinterface", [&] { none->get_point_at(1, 1); });

    // is_same_object compares identity: another 2 x 2 grid with the same points is not the same.
    EXPECT_TRUE(grid->is_same_object(grid.get()));
    EXPECT_FALSE(grid->is_same_object(control_grid(2, 2).get()));
}

TEST_F(grid_fixture, elements_wrap_like_points_and_linear_indices_stay_inside)
{
    make(4, 3);
    auto meshes = held();
    EXPECT_EQ(meshes->get_element_at(5, 7)->position, vec3(1, 1, 0));
    // (-1, 3) wraps to row 3 and column 0 on a 4 x 3 grid.
    EXPECT_EQ(meshes->get_element_at(-1, 3)->position, vec3(3, 0, 0));
    // get_element_at_2 wraps like get_element_at and returns the same address.
    EXPECT_EQ(meshes->get_element_at_2(5, 7), meshes->get_element_at(1, 1));
    EXPECT_EQ(meshes->get_element(11)->position, vec3(3, 2, 0));
    EXPECT_EQ(meshes->get_element_2(4), meshes->get_element_at(1, 1));
    // The element is 32 bytes; a plug-in steps through them by address.
    EXPECT_EQ(reinterpret_cast<char*>(meshes->get_element(1)) - reinterpret_cast<char*>(meshes->get_element(0)),
              32);
    // As with points, linear element indices outside 0..11 throw 414 from both getters.
    for (int32_t outside : {-1, 12}) {
        expect_zolve_error_in(414, "source/meshesinterface", [&] { meshes->get_element(outside); });
        expect_zolve_error_in(414, "source/meshesinterface", [&] { meshes->get_element_2(outside); });
    }
}

TEST_F(grid_fixture, flags_and_the_optional_grids)
{
    // Both optional grids are enabled, so parameters and tangents can be written before the
    // interface reads them.
    make(3, 3, grid_option_parameters | grid_option_tangents);
    grid->closed_across = 1;
    grid->subdivided = 1;
    grid->parameter(2, 1) = vec2(0.25f, 0.75f);
    grid->tangents(1, 2)[0] = vec3(1, 2, 3);
    grid->tangents(1, 2)[1] = vec3(4, 5, 6);
    auto meshes = held();
    EXPECT_TRUE(meshes->is_closed_across());
    EXPECT_FALSE(meshes->is_closed_along());
    EXPECT_FALSE(meshes->get_third_flag());
    EXPECT_TRUE(meshes->get_fourth_flag());
    EXPECT_FALSE(meshes->always_false());

    ASSERT_TRUE(meshes->has_parameters());
    float uv[2] = {};
    // (5, -2) wraps to (2, 1) on a 3 x 3 grid; the call returns the buffer it filled.
    EXPECT_EQ(meshes->get_parameter_at(uv, 5, -2), uv);
    EXPECT_EQ(uv[0], 0.25f);
    EXPECT_EQ(uv[1], 0.75f);
    ASSERT_TRUE(meshes->has_attributes());
    float record[6] = {};
    // (4, 5) wraps to (1, 2); the six floats are the node's two tangent vectors in order.
    EXPECT_EQ(meshes->get_attribute_at(record, 4, 5), record);
    const float expected[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(std::memcmp(record, expected, sizeof record), 0);

    // Without the optional grids there is nothing to read.
    make(3, 3);
    EXPECT_FALSE(meshes->has_parameters());
    EXPECT_FALSE(meshes->has_attributes());
    expect_zolve_error_in(414, "source/meshesinterface", [&] { meshes->get_parameter_at(uv, 0, 0); });
    expect_zolve_error_in(414, "source/meshesinterface", [&] { meshes->get_attribute_at(record, 0, 0); });
}

TEST_F(grid_fixture, surface_parameters_and_patch_starts_come_from_the_packed_counts)
{
    make(5, 5);
    auto meshes = held();
    float uv[2];
    // One patch over 5 x 5 nodes gives row 2 as 2 / 4 = 0.5 and column 4 as 4 / 4 = 1.0.
    meshes->get_surface_parameter(uv, 2, 4);
    EXPECT_FLOAT_EQ(uv[0], 0.5f);
    EXPECT_FLOAT_EQ(uv[1], 1.0f);
    EXPECT_TRUE(meshes->is_patch_start(0, 0));
    // (5, -5) wraps to (0, 0), the one patch's start.
    EXPECT_TRUE(meshes->is_patch_start(5, -5));
    EXPECT_FALSE(meshes->is_patch_start(0, 1));

    // Two patches of 3 columns each side by side share no column: the
    // second's first column is the parameter of the first's last.
    make(3, 6);
    grid->node(0, 0).cell_header = make_cell_header(3, 3);
    grid->node(0, 3).cell_header = make_cell_header(0, 3);
    // Row 1 of 3 is 0.5; column 3, the second patch's first, reads 0.5 like the first patch's end,
    // and column 5 reads 1.0.
    meshes->get_surface_parameter(uv, 1, 3);
    EXPECT_FLOAT_EQ(uv[0], 0.5f);
    EXPECT_FLOAT_EQ(uv[1], 0.5f);
    meshes->get_surface_parameter(uv, 0, 5);
    EXPECT_FLOAT_EQ(uv[1], 1.0f);
    EXPECT_FALSE(meshes->is_patch_start(0, 3));  // a column count alone starts no patch
}

TEST_F(grid_fixture, the_merged_copy_shares_patch_boundaries_and_clears_the_counts)
{
    make(3, 6);
    grid->closed_along = 1;
    // Two patches of 3 columns each over 6 columns, with the grid closed along.
    grid->node(0, 0).cell_header = make_cell_header(3, 3);
    grid->node(0, 3).cell_header = make_cell_header(3, 3);
    auto meshes = held();
    interface_pointer_template<meshes_interface> merged(meshes->new_merged_meshes_interface());
    ASSERT_NE(merged.get(), nullptr);
    EXPECT_FALSE(merged->is_same_object(meshes.get()));
    EXPECT_EQ(merged->get_number_of_rows(), 3);
    // One column at the shared patch boundary is dropped, so 6 columns become 5; merged columns 3
    // and 4 hold the original columns 4 and 5.
    EXPECT_EQ(merged->get_number_of_columns(), 5);
    EXPECT_TRUE(merged->is_closed_along());
    EXPECT_EQ(merged->get_element_at(2, 1)->position, vec3(2, 1, 0));
    EXPECT_EQ(merged->get_element_at(2, 3)->position, vec3(2, 4, 0));
    EXPECT_EQ(merged->get_element_at(2, 4)->position, vec3(2, 5, 0));
    // The merged copy clears the cell header that held the patch counts.
    EXPECT_EQ(merged->get_element_at(0, 0)->cell_header, 0u);
}

TEST_F(grid_fixture, transform_moves_positions_and_turns_normals_and_answers_the_interface)
{
    make(2, 2);
    auto meshes = held();
    const mat4 shift(vec3(10.0f, 0.0f, 0.0f));
    // transform returns the interface itself; the shift moves positions by 10 in x, and the normal
    // stays +z.
    EXPECT_EQ(meshes->transform(shift), meshes.get());
    EXPECT_EQ(meshes->get_element_at(1, 1)->position, vec3(11, 1, 0));
    EXPECT_EQ(meshes->get_element_at(1, 1)->normal, vec3(0, 0, 1));
}

TEST_F(grid_fixture, the_image_interface_is_null_without_an_image)
{
    make(2, 2);
    auto meshes = held();
    EXPECT_EQ(meshes->get_image_interface(), nullptr);
    // An image set on the grid after the interface was made is still picked up by that interface.
    grid->image = shared_pointer_template<offscreen_class>(new offscreen_class(4, 4));
    interface_pointer_template<image_interface> image(meshes->get_image_interface());
    ASSERT_NE(image.get(), nullptr);
    EXPECT_EQ(image->image(), grid->image.get());
}

// Every listed call on a grid-less interface throws 414, but get_image_interface answers null
// instead.
TEST(meshes_interface, an_interface_without_a_grid_answers_414_and_no_image)
{
    auto empty = wrap<meshes_interface>(static_cast<meshes_class*>(nullptr));
    float out[6];
    const std::function<void()> calls[] = {
        [&] { empty->get_number_of_rows(); },
        [&] { empty->is_closed_across(); },
        [&] { empty->always_false(); },
        [&] { empty->get_element_at(0, 0); },
        [&] { empty->get_element(0); },
        [&] { empty->new_merged_meshes_interface(); },
        [&] { empty->has_parameters(); },
        [&] { empty->get_attribute_at(out, 0, 0); },
        [&] { empty->get_surface_parameter(out, 0, 0); },
        [&] { empty->is_patch_start(0, 0); },
        [&] { empty->transform(mat4()); },
    };
    for (const auto& call : calls)
        expect_zolve_error_in(414, "source/meshesinterface", call);
    EXPECT_EQ(empty->get_image_interface(), nullptr);
}
