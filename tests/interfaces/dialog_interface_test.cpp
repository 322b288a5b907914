// The program's own plug-in dialog: items by index, the hold of a value
// setter, its errors, and the values remembered for its id.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "files/dialog_value_list.h"
#include "foundation/errors.h"
#include "foundation/vec3.h"
#include "interfaces/dialog_interface.h"
#include "interfaces/dialog_runner.h"
#include "interfaces/interface_pointer_template.h"
#include "compat/message_box.h"
#include "compat/modal_loop.h"
#include "plugins/plugin_dialog_runner.h"
#include "support/box_capture.h"

namespace {

// Turns an integer into the opaque pointer id a dialog is made with, so two dialogs can share an
// id such as 42.
void* id_of(intptr_t n)
{
    return reinterpret_cast<void*>(n);
}

// A new dialog holding one reference.
interface_pointer_template<dialog_interface> new_dialog(void* id)
{
    auto* dialog = new dialog_interface(id);
    dialog->AddRef();
    return interface_pointer_template<dialog_interface>(dialog);
}

struct dialog_interface_test : box_capture {
    // The shared value store is emptied before each test so that dialog_value_store.count() starts
    // at zero.
    void SetUp() override
    {
        box_capture::SetUp();
        dialog_value_store.clear();
    }
    void TearDown() override
    {
        // Uninstalling the runner and clearing queued modal steps keeps one test's dialog answers
        // from reaching the next.
        dialog_runner.install(nullptr);
        clear_modal_script();
        dialog_value_store.clear();
        box_capture::TearDown();
    }
};


}  // namespace

TEST_F(dialog_interface_test, items_answer_by_index_and_the_list_ends_outside)
{
    auto dialog = new_dialog(nullptr);
    // append_property answers the new item's index. Item 0 is type 1 with id 4; item 1 is type 4
    // with id -1, an empty name and the unit "mm".
    EXPECT_EQ(dialog->append_property(1, "Shadows", 4, "ignored"), 0);
    EXPECT_EQ(dialog->append_property(4, "", -1, "mm"), 1);
    EXPECT_EQ(dialog->get_property_type(0), 1);
    // Indexes outside the list, 2 and -1, answer type 0 rather than raising an error.
    EXPECT_EQ(dialog->get_property_type(2), 0);
    EXPECT_EQ(dialog->get_property_type(-1), 0);
    EXPECT_EQ(dialog->get_property_id(0), 4);
    EXPECT_EQ(dialog->get_property_id(1), 1);  // a negative id: the index
    // Index 7 is past both items and answers 7 itself, as the negative id of item 1 answers its
    // index.
    EXPECT_EQ(dialog->get_property_id(7), 7);
    EXPECT_STREQ(dialog->get_property_name(0), "Shadows");
    EXPECT_EQ(dialog->get_property_name(1), nullptr);
    EXPECT_EQ(dialog->get_property_trailing_text(0), nullptr);  // a bool has no unit
    EXPECT_STREQ(dialog->get_property_trailing_text(1), "mm");
    EXPECT_EQ(dialog->get_dialog_title(), nullptr);
    dialog->set_dialog_title("Options");
    EXPECT_STREQ(dialog->get_dialog_title(), "Options");
    EXPECT_EQ(dialog->set_choice_separator('|'), '|');
}

TEST_F(dialog_interface_test, a_held_setter_skips_the_next_one)
{
    auto dialog = new_dialog(nullptr);
    dialog->append_property(3, "Count", 1, nullptr);
    // The top bit of the index marks a held set: 0 | held stores 5 and arms the hold, the plain
    // set of 6 is dropped and clears it, and 7 then lands.
    const int32_t held = static_cast<int32_t>(0x80000000u);
    dialog->set_int_property_value(0 | held, 5);
    dialog->set_int_property_value(0, 6);  // held: nothing, and the hold ends
    int32_t value = 0;
    dialog->get_int_property_value(0, value);
    EXPECT_EQ(value, 5);
    dialog->set_int_property_value(0, 7);
    dialog->get_int_property_value(0, value);
    EXPECT_EQ(value, 7);
}

TEST_F(dialog_interface_test, errors_of_index_kind_and_type)
{
    auto dialog = new_dialog(nullptr);
    dialog->append_property(2, "Mode/One/Two", 1, nullptr);
    int32_t value = 0;
    // Each failing call must raise 414 with a location that starts with the given file; the detail
    // text is checked only where a row gives one.
    const struct {
        std::function<void()> call;
        const char* file;
        const char* detail;
    } rows[] = {
        {[&] { dialog->get_int_property_value(3, value); }, "source/listtemplate ", "Index out of range."},
        {[&] { dialog->set_int_property_value(-1, 1); }, "source/listtemplate ", "Index out of range."},
        {[&] { dialog->get_int_property_value(0, value); }, "source/dialoginterface ", nullptr},  // a selection
        {[&] { dialog->set_float_property_default(0, 1.0f); }, "source/dialoginterface ", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        try {
            row.call();
            ADD_FAILURE() << "no error";
        } catch (const zolve_error& error) {
            EXPECT_EQ(error.code, 414);
            // rfind with start 0 can match only at the beginning, so this tests that the location
            // starts with the file.
            EXPECT_EQ(std::string(error.location).rfind(row.file, 0), 0u) << error.location;
            if (row.detail) {
                EXPECT_STREQ(error.detail, row.detail);
            }
        }
    }
    for (int32_t type : {0, 12}) {
        SCOPED_TRACE(type);
        EXPECT_THROW(dialog->append_property(type, "x", 2, nullptr), zolve_error);
    }
    // Both reserved operations share a signature, so member pointers let one loop call each and
    // expect 940.
    for (auto reserved : {&dialog_interface::reserved_220, &dialog_interface::reserved_404}) {
        try {
            (dialog.get()->*reserved)(nullptr);
            ADD_FAILURE() << "no error";
        } catch (const zolve_error& error) {
            EXPECT_EQ(error.code, 940);
        }
    }
}

TEST_F(dialog_interface_test, defaults_are_null_until_given)
{
    auto dialog = new_dialog(nullptr);
    dialog->append_property(6, "Colour", 1, nullptr);
    EXPECT_EQ(dialog->get_rgb_property_default(0), nullptr);
    dialog->set_rgb_property_default(0, vec3{0.5f, 0.25f, 1.0f});
    // The default comes back as a pointer to the stored colour, cast here from void*.
    auto* given = static_cast<vec3*>(dialog->get_rgb_property_default(0));
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->y, 0.25f);
    // The colour item has no float default, so asking for that kind answers null rather than
    // raising.
    EXPECT_EQ(dialog->get_float_property_default(0), nullptr);  // another kind
}

TEST_F(dialog_interface_test, values_come_back_at_the_next_ask_of_the_same_id)
{
    {
        auto dialog = new_dialog(id_of(42));
        dialog->append_property(7, "Name", 1, nullptr);
        dialog->append_property(8, "Scale", 2, nullptr);
        dialog->set_string_property_value(0, "kept");
        dialog->set_double_property_value(1, 0.1);
        EXPECT_TRUE(dialog->ask());
        dialog->set_double_property_value(1, 0.2);  // the release remembers once more
    }
    auto dialog = new_dialog(id_of(42));
    dialog->append_property(7, "Name", 1, nullptr);
    dialog->append_property(8, "Scale", 2, nullptr);
    // The runner is installed only for the second dialog; its queued step answers IDCANCEL, so ask
    // answers false, yet the items read back the values kept for id 42: "kept" and 0.2, the value
    // set after the first ask.
    install_plugin_dialog_runner();
    push_modal_step([](HWND) { return static_cast<int>(IDCANCEL); });
    EXPECT_FALSE(dialog->ask());
    const char* text = nullptr;
    dialog->get_string_property_value(0, text);
    EXPECT_STREQ(text, "kept");
    double scale = 0;
    dialog->get_double_property_value(1, scale);
    EXPECT_EQ(scale, 0.2);
    // Both dialogs share id 42, so the store holds a single entry.
    EXPECT_EQ(dialog_value_store.count(), 1);
}

TEST_F(dialog_interface_test, a_dialog_without_id_or_items_keeps_nothing)
{
    {
        auto anonymous = new_dialog(nullptr);
        anonymous->append_property(1, "On", 1, nullptr);
        EXPECT_TRUE(anonymous->ask());
        auto empty = new_dialog(id_of(9));
        // An id with no items loads nothing and still answers true.
        EXPECT_TRUE(empty->load_remembered_values());
    }
    EXPECT_EQ(dialog_value_store.count(), 0);
}

namespace {

// A dialog whose first item answers a type that no value record holds, so
// that remembering its values fails.
class unwritable_dialog : public dialog_interface {
public:
    using dialog_interface::dialog_interface;
    int32_t get_property_type(int32_t index, void* reserved = nullptr) override
    {
        // Only item 0 changes; other indexes keep the base type.
        return index == 0 ? 99 : dialog_interface::get_property_type(index, reserved);
    }
};

// Counts the modal steps actually run, so a test can tell whether ask showed a dialog.
int shown_dialogs = 0;


}  // namespace

TEST_F(dialog_interface_test, a_failed_record_at_release_is_reported_and_the_dialog_freed)
{
    // Made by hand rather than through new_dialog so that Release can be called directly inside
    // EXPECT_NO_THROW.
    auto* dialog = new unwritable_dialog(id_of(5));
    dialog->AddRef();
    dialog->append_property(1, "On", 1, nullptr);
    EXPECT_THROW(dialog->load_remembered_values(), zolve_error);  // the error leaves an operation
    EXPECT_NO_THROW(dialog->Release());                          // but never the release
    // The failure is shown as one message box, caught by the box_capture sink, and nothing reaches
    // the store.
    ASSERT_EQ(sink().shown().size(), 1u);
    EXPECT_EQ(dialog_value_store.count(), 0);
}

TEST_F(dialog_interface_test, an_empty_dialog_is_confirmed_unseen_and_a_colour_starts_black)
{
    shown_dialogs = 0;
    install_plugin_dialog_runner();
    clear_modal_script();
    // Two steps are queued, but the empty dialog's ask confirms without using one, so only the
    // second ask runs a step.
    for (int i = 0; i < 2; ++i)
        push_modal_step([](HWND) {
            ++shown_dialogs;
            return static_cast<int>(IDOK);
        });
    auto dialog = new_dialog(id_of(3));
    EXPECT_TRUE(dialog->ask());
    EXPECT_EQ(shown_dialogs, 0);
    dialog->append_property(6, "Tint", 1, nullptr);
    vec3 colour{1, 1, 1};
    // A colour never set reads back black, overwriting the white placed in colour beforehand.
    dialog->get_rgb_property_value(0, colour);
    EXPECT_EQ(colour, (vec3{0, 0, 0}));
    EXPECT_TRUE(dialog->ask());
    EXPECT_EQ(shown_dialogs, 1);
}
