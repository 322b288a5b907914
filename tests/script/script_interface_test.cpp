/*
 * Tests the per-thread script mode word and the script interface that reads it. A
 * script_mode_scope sets the word, and its destructor puts the old value back, also while an
 * exception unwinds. The record bit sends operations to the recorder hook, and the execute bit
 * lets them change the active figure. The second fixture builds a figure of three selected
 * spheres. It checks the selection lists, the fixed and reserved entries, and the error codes and
 * locations raised when a call cannot run.
 */
#include "script/script_interface.h"
#include "script/script_record.h"

#include "foundation/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "interfaces/interface_pointer_template.h"
#include "scene/figure_class.h"
#include "support/expect_zolve_error.h"
#include "support/part_tree.h"

namespace {

// Collects every record the hook receives; SetUp empties it, so each test sees only its own
// records.
std::vector<script_record> recorded;
void keep(const script_record& record)
{
    recorded.push_back(record);
}

struct script_interface_test : ::testing::Test {
    void SetUp() override
    {
        recorded.clear();
        script_mode = 0;
        // The hook is installed at mode 0, so a test can show that nothing is recorded until the
        // record bit is set.
        global_script_interface().recorder = keep;
    }
    // Removing the hook keeps later tests from appending to this file's vector.
    void TearDown() override { global_script_interface().recorder = nullptr; }
};

TEST_F(script_interface_test, scope_sets_and_restores_the_mode_word)
{
    script_mode = 1;
    {
        script_mode_scope scope(script_mode_record);
        // The word inside is 2, not 1 | 2 = 3: the scope replaces the whole word rather than
        // adding the bit to it.
        EXPECT_EQ(script_mode, 2);
    }
    EXPECT_EQ(script_mode, 1);
}

TEST_F(script_interface_test, scope_restores_when_an_exception_passes)
{
    script_mode = 3;
    try {
        script_mode_scope scope(script_mode_record);
        // The throw leaves the block by unwinding, so only the scope's destructor can put the 3
        // back.
        throw 5;
    } catch (int) {
    }
    EXPECT_EQ(script_mode, 3);
}

TEST_F(script_interface_test, records_only_while_the_record_bit_is_set)
{
    // At mode 0 the record bit is clear, so the call never reaches the hook.
    global_script_interface().record_joint_value(nullptr, 0.5f);
    EXPECT_TRUE(recorded.empty());
    script_mode_scope scope(script_mode_record);
    global_script_interface().record_joint_value(nullptr, 0.5f);
    global_script_interface().record_joint_minimum(nullptr, -1.0f);
    global_script_interface().record_joint_maximum(nullptr, 1.0f);
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(std::string(recorded[0].operation), "joint_value");
    EXPECT_FLOAT_EQ(recorded[0].value, 0.5);
    EXPECT_EQ(std::string(recorded[1].operation), "joint_minimum");
    EXPECT_EQ(std::string(recorded[2].operation), "joint_maximum");
    // Each record carries the mode word in force when it was made, here the record bit alone.
    EXPECT_EQ(recorded[2].mode, 2);
}

TEST_F(script_interface_test, tree_walk_in_execute_mode_raises_414)
{
    // With the execute bit set as well, a tree walk cannot be recorded: the call raises 414 and
    // the hook gets nothing.
    script_mode_scope scope(script_mode_execute | script_mode_record);
    try {
        global_script_interface().record_tree_walk(nullptr, nullptr);
        FAIL();
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 414);
    }
    EXPECT_TRUE(recorded.empty());
}

}  // namespace

// The binary object: the mode word, the build number, the enumerators, the
// fixed and unbuilt positions, over a figure of three selected spheres.
namespace {

struct script_object : ::testing::Test, part_tree_builder {
    figure_class figure;  // the active figure while it lives
    // Declared after figure, so the interface is made while the figure is already active and is
    // destroyed before it.
    interface_pointer_template<script_interface> script{make_script_interface()};
    sphere_class* a = nullptr;
    sphere_class* b = nullptr;
    sphere_class* c = nullptr;
    // Captured when the fixture is made, because tests call set_script_mode directly and the
    // destructor writes this value back.
    int32_t saved_mode = script_mode;

    script_object()
    {
        owner = &figure;
        a = add_sphere(figure.root_part.get(), "a");
        b = add_sphere(figure.root_part.get(), "b");
        c = add_sphere(figure.root_part.get(), "c");
        // The selection order a, b, c is what the list and index tests below walk.
        figure.selection = shape_list::from_shape(a);
        figure.selection.append(b);
        figure.selection.append(c);
    }
    ~script_object() override { script_mode = saved_mode; }
};

}  // namespace

TEST_F(script_object, the_mode_word_is_per_thread_and_starts_at_execute)
{
    script->set_script_mode(3);
    EXPECT_EQ(script_mode, 3);
    int32_t seen = -1;
    // A new thread starts with its own word, which is read before the thread's scope changes it.
    std::thread([&] {
        seen = script_mode;
        script_mode_scope rendering(script_mode_record);
    }).join();
    EXPECT_EQ(seen, script_mode_execute);
    EXPECT_EQ(script_mode, 3);  // the other thread's restorer wrote its own word
}

TEST_F(script_object, build_number_in_every_mode)
{
    for (int32_t mode = 0; mode < 4; ++mode) {
        script->set_script_mode(mode);
        // The build number does not depend on the mode: all four modes from 0 to 3 give the same
        // value.
        EXPECT_EQ(script->get_build_number(), 32428) << mode;
    }
}

TEST_F(script_object, record_only_changes_nothing_while_getters_read)
{
    script->set_script_mode(script_mode_record);
    // With only the record bit, selecting and moving change nothing, yet the getter still answers
    // from the figure.
    script->select_shape_by_name("c");
    script->move_shape_down(1);
    EXPECT_EQ(figure.selection.count, 3);
    EXPECT_EQ(script->get_selected_shapes(nullptr), 3);
    script->set_script_mode(script_mode_execute);
    script->select_shape_by_name("c");
    EXPECT_EQ(figure.selection.count, 1);
    // An unknown name under the execute bit is refused with 414, located in the script interface.
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->select_shape_by_name("nothing"); });
}

TEST_F(script_object, lists_answer_the_items_of_the_first_call_then_the_empty_answer)
{
    // The first call fixes the list that the next calls step through; a change to the selection
    // counts only at the next first call.
    EXPECT_EQ(script->first_selected_shape(), a);
    figure.selection.clear();  // not seen until the next first
    EXPECT_EQ(script->next_selected_shape(), b);
    EXPECT_EQ(script->next_selected_shape(), c);
    EXPECT_EQ(script->next_selected_shape(), nullptr);
    EXPECT_EQ(script->next_selected_shape(), nullptr);
    EXPECT_EQ(script->first_selected_shape(), nullptr);
    EXPECT_EQ(script->next_selected_shape(), nullptr);

    figure.selection = shape_list::from_shape(c);
    figure.selection.append(a);
    figure.selection.append(b);
    // Indexes count shapes in the figure with the root at 0, so a, b and c are 1, 2 and 3. The
    // selection c, a, b therefore gives 3, 1, 2, and then -1 once it is used up.
    const int32_t expected[] = {3, 1, 2, -1, -1};
    EXPECT_EQ(script->first_selected_shape_index(), expected[0]);
    for (int32_t i = 1; i < 5; ++i)
        EXPECT_EQ(script->next_selected_shape_index(), expected[i]) << i;
}

TEST_F(script_object, an_exception_under_a_restorer_puts_the_mode_back)
{
    script->set_script_mode(1);
    try {
        // Mode 3 holds the execute bit, so select_next really runs and fails, and unwinding
        // restores the 1 set before the scope.
        script_mode_scope scope(3);
        script->select_next(5);  // c is last: 414
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 414);
    }
    EXPECT_EQ(script_mode, 1);
}

TEST_F(script_object, fixed_and_reserved_positions)
{
    EXPECT_EQ(script->inert_194(), 0);
    EXPECT_FALSE(script->inert_770());
    EXPECT_EQ(script->inert_375(), 0.0f);
    // This entry throws a plain int, not a zolve_error.
    EXPECT_THROW(script->inert_632(), int);
    expect_zolve_error_in(940, "source/scriptinterface", [&] { script->reserved_904(); });
    // 783-786 give no location, whatever the mode.
    script->set_script_mode(0);
    // Looping over member pointers runs the same check on each of the four entries, each called
    // with a null argument.
    for (void (script_interface::*reserved)(void*) :
         {&script_interface::reserved_783, &script_interface::reserved_784, &script_interface::reserved_785,
          &script_interface::reserved_786})
        expect_zolve_error(940, "", [&] { (script.get()->*reserved)(nullptr); });
}

TEST_F(script_object, without_a_figure_execution_raises_414_at_the_root)
{
    // The open figure list is copied aside and emptied, so no figure is active, and is then put
    // back for later tests.
    const list_template<figure_class*> open = open_figure_list;
    open_figure_list.clear();
    script->set_script_mode(script_mode_execute);
    // With no figure, the refusal comes from the root interface's location, not the script's.
    expect_zolve_error_in(414, "source/zolveinterface", [&] { script->select_next(1); });
    open_figure_list = open;
}

TEST(script_holder, the_global_object_is_made_once_from_the_root)
{
    script_interface* first = &global_script_interface();
    // A second make call leaves the existing object in place, and its reference count stays at
    // one.
    make_global_script_interface();
    EXPECT_EQ(&global_script_interface(), first);
    EXPECT_EQ(first->reference_count(), 1);
}
