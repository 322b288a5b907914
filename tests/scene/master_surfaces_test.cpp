// Master surfaces: numbering, lookups, applying and making them.

#include "scene/master_surfaces.h"

#include "compat/automation.h"
#include "foundation/string_table.h"
#include "scene/figure_class.h"
#include "scene/master_surface_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "scene/tree_links.h"
#include "script/script_interface.h"
#include "support/expect_zolve_error.h"
#include "support/name_dialog_answer.h"
#include "support/part_tree.h"
#include "support/script_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The names of the recorded master-surface creations.
std::vector<std::string> recorded_names()
{
    // Each entry of texts() is taken as belonging to the record at the same index, so the two
    // lists are walked in step; only records whose operation string is "as" are kept, in the order
    // they were recorded.
    std::vector<std::string> names;
    for (size_t i = 0; i < script_capture::records().size(); ++i)
        if (std::string(script_capture::records()[i].operation) == "as")
            names.push_back(script_capture::texts()[i]);
    return names;
}

// The fixture is also a part_tree_builder, and SetUp points its owner at this figure so add_sphere
// and add_part build inside it; reset_automation runs both before and after each test so one
// test's automation state never carries into the next.
struct master_surface_test : ::testing::Test, part_tree_builder {
    figure_class figure;
    script_capture script;
    void SetUp() override
    {
        owner = &figure;
        load_string_table();
        reset_automation();
    }
    void TearDown() override { reset_automation(); }
    part_class* root() { return figure.root_part.get(); }
    // Makes a named master surface with no source surface, a white colour, colour word 0 and no
    // name dialog; the fifth argument set to true would ask for the name instead.
    master_surface_class* make(const char* name)
    {
        return make_master_surface(nullptr, false, rgb(1, 1, 1), 0, false, name);
    }
};

// The first master surface also creates the holder part, and both count as one undo step; later
// ones are put at index 0, pushing the older ones down.
TEST_F(master_surface_test, the_first_one_makes_the_part_and_new_ones_come_first)
{
    add_sphere(root());
    const int32_t steps = figure.undo_manager.step_count();
    master_surface_class* a = make("A");
    part_class* holder = find_master_surface_part(&figure, nullptr);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(root()->child_at(-2), holder);  // the root's last child
    EXPECT_EQ(holder->part_type, 0);
    EXPECT_EQ(figure.undo_manager.step_count(), steps + 1);
    EXPECT_EQ(figure.first_selected(), a);

    // Undoing the first one takes the part away with it.
    figure.undo_manager.steps.last().undo();
    EXPECT_EQ(find_master_surface_part(&figure, nullptr), nullptr);
    figure.undo_manager.steps.last().redo();
    // Redo reads the part back from its record: a new part with a new "A".
    holder = find_master_surface_part(&figure, nullptr);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(root()->child_at(-2), holder);
    a = static_cast<master_surface_class*>(holder->first_child());
    ASSERT_EQ(a->kind(), shape_kind_master_surface);
    EXPECT_EQ(a->name, "A");
    EXPECT_EQ(figure.first_selected(), a);

    // After A, B and C the order is C, B, A, so index 0 is C, 1 is B and 2 is A; user shares A's
    // surface, so its master surface index is 2.
    master_surface_class* b = make("B");
    sphere_class* user = add_sphere(root());
    user->surface.assign(a->surface.get());
    master_surface_class* c = make("C");
    EXPECT_EQ(figure.master_surface_at(0), c);
    EXPECT_EQ(figure.master_surface_at(1), b);
    EXPECT_EQ(figure.master_surface_at(2), a);
    EXPECT_EQ(user->master_surface_index(), 2);
    EXPECT_EQ(user->find_master_surface(), a);
    // A is recorded only once, so the redo does not record the creation a second time.
    EXPECT_EQ(recorded_names(), (std::vector<std::string>{"A", "B", "C"}));
}

// A plain shape has index -1; a master surface does not find itself through find_master_surface,
// yet get_master_surface returns it.
TEST_F(master_surface_test, lookups_of_shapes_without_a_master_surface)
{
    sphere_class* plain = add_sphere(root());
    EXPECT_EQ(plain->master_surface_index(), -1);
    master_surface_class* m = make("M");
    EXPECT_EQ(m->master_surface_index(), -1);
    EXPECT_EQ(m->find_master_surface(), nullptr);
    EXPECT_EQ(m->get_master_surface(), m);
    EXPECT_EQ(plain->get_master_surface(), nullptr);
}

// Each 414 comes from its own location: 59 when there is no holder part, 67 for applying an index
// past the only surface, 64 for a negative index, and 62 once a sphere has been put at the front
// of the holder.
TEST_F(master_surface_test, numbers_outside_the_part_raise_414)
{
    expect_zolve_error(414, "MASTERSU", 59, [&] { figure.master_surface_at(0); });
    make("A");
    sphere_class* shape = add_sphere(root());
    figure.selection.assign_single(shape);
    expect_zolve_error(414, "MASTERSU", 67, [&] { apply_master_surface(1); });
    // The failed apply leaves the shape's surface empty.
    EXPECT_EQ(shape->surface.get(), nullptr);
    expect_zolve_error(414, "MASTERSU", 64, [&] { figure.master_surface_at(-1); });
    part_class* holder = find_master_surface_part(&figure, nullptr);
    holder->insert_child(new sphere_class(&figure), 0);
    expect_zolve_error(414, "MASTERSU", 62, [&] { figure.master_surface_at(1); });
}

// Applying to a part shares the master's surface and writes its colour and colour word into the
// part and into the shape below it, which has no colour of its own.
TEST_F(master_surface_test, applying_shares_the_surface_and_the_colour)
{
    part_class* part = add_part(root());
    part->own_base_color = 1;
    part->base_color = rgb(0, 1, 0);
    sphere_class* shape = add_sphere(part);
    master_surface_class* plain = make_master_surface(nullptr, false, rgb(1, 1, 1), 0, false, "plain");
    master_surface_class* red = make_master_surface(nullptr, true, rgb(1, 0, 0), 7, false, "red");

    figure.selection.assign_single(part);
    // Index 0 is red because it was made last.
    apply_master_surface(0);  // red
    EXPECT_EQ(part->surface.get(), red->surface.get());
    EXPECT_EQ(part->base_color.x, 1.0f);
    EXPECT_EQ(shape->base_color.x, 1.0f);
    EXPECT_EQ(shape->base_color.y, 0.0f);
    EXPECT_EQ(shape->base_color_word, 7u);

    shape->own_base_color = 1;
    figure.selection.assign_single(shape);
    // Applying to a shape with its own colour clears own_base_color, so the shape takes the
    // parent's colour, which the red apply set to red.
    apply_master_surface(1);  // plain: the parent's colour again
    EXPECT_EQ(shape->own_base_color, 0);
    EXPECT_EQ(shape->surface.get(), plain->surface.get());
    EXPECT_EQ(shape->base_color.x, part->base_color.x);

    // An empty selection changes nothing.
    figure.selection.count = 0;
    apply_master_surface(0);
    EXPECT_EQ(shape->surface.get(), plain->surface.get());
}

TEST_F(master_surface_test, the_name_dialog_and_the_recorded_name)
{
    // Cancelling the dialog returns null, and no holder part is created either.
    push_name_dialog_answer(false);
    EXPECT_EQ(make_master_surface(nullptr, false, rgb(1, 1, 1), 0, true, nullptr), nullptr);
    EXPECT_EQ(find_master_surface_part(&figure, nullptr), nullptr);

    push_name_dialog_answer(true, "Brass");
    master_surface_class* brass = make_master_surface(nullptr, false, rgb(1, 1, 1), 0, true, nullptr);
    ASSERT_NE(brass, nullptr);
    EXPECT_STREQ(brass->name.c_str(), "Brass");

    // An empty typed name: the master surface has none, the record says the default, the undo step exists.
    const int32_t steps = figure.undo_manager.step_count();
    push_name_dialog_answer(true, "");
    master_surface_class* unnamed = make_master_surface(nullptr, false, rgb(1, 1, 1), 0, true, nullptr);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->name.length(), 0u);
    EXPECT_EQ(figure.undo_manager.step_count(), steps + 1);
    // Neither the cancelled attempt nor anything else adds a name, so only "Brass" and the default
    // name for the empty entry are recorded.
    EXPECT_EQ(recorded_names(), (std::vector<std::string>{"Brass", "Master Surface"}));
}

// Making a master surface from a shape's own surface gives the shape index 0 and leaves it
// selected, and this path records no creation at all.
TEST_F(master_surface_test, making_one_from_a_shapes_surface_keeps_the_selection)
{
    sphere_class* shape = add_sphere(root());
    shape->surface.assign(new texture_class());
    figure.selection.assign_single(shape);
    push_name_dialog_answer(true);
    master_surface_class* m = make_master_surface(shape->surface.get(), false, rgb(1, 1, 1), 0, true, nullptr);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(shape->master_surface_index(), 0);
    EXPECT_EQ(figure.first_selected(), shape);
    EXPECT_TRUE(recorded_names().empty());
}

// In record mode a null name raises 414 from the script interface, while a real name goes through
// without an error.
TEST(script_master_surface_test, recording_a_null_name_raises_414)
{
    script_mode_scope scope(script_mode_record);
    expect_zolve_error_in(414, "source/scriptinterface", [] { global_script_interface().create_master_surface(nullptr); });
    global_script_interface().create_master_surface("x");
}

}  // namespace
