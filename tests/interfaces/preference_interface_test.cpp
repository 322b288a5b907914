// The preference interface's stored values, the positions that hold nothing,
// and the Targa options it hands to the writer.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/images/targa_exporter_class.h"
#include "files/images/targa_options.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "foundation/preference_values.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/preference_interface.h"
#include "interfaces/root_host_interface.h"
#include "interfaces/zolve_interface.h"
#include "platform/offscreen_class.h"
#include "support/expect_zolve_error.h"

namespace {

using preference_pointer = interface_pointer_template<preference_interface>;

// The interfaces write global values, so the fixture copies preference_values and the Targa
// options when it is built and puts them back when it is destroyed. The root host is made only
// when there is none yet.
struct preference_interface_test : ::testing::Test {
    preference_values_record saved = preference_values;
    targa_options saved_targa = current_targa_options();
    preference_pointer a, b;

    preference_interface_test()
    {
        if (root_host_interface() == nullptr)
            make_root_host_interface();
        a.assign(root_host_interface()->new_preference_interface());
        b.assign(root_host_interface()->new_preference_interface());
    }
    ~preference_interface_test() override
    {
        preference_values = saved;
        current_targa_options() = saved_targa;
    }
};

}  // namespace

TEST_F(preference_interface_test, the_stored_text_is_a_copy_of_what_was_given)
{
    EXPECT_EQ(a->always_null("anything"), nullptr);
    char text[] = "kept";
    // The text is copied when stored: overwriting the caller's buffer afterwards does not change
    // what either interface reads.
    a->set_stored_text(text);
    std::strcpy(text, "gone");
    ASSERT_NE(b->get_stored_text(), nullptr);
    EXPECT_STREQ(b->get_stored_text(), "kept");
    EXPECT_STREQ(preference_values.stored_text.c_str(), "kept");
    // An empty string and a null pointer both clear the stored text, and the getter then returns
    // null rather than "".
    for (const char* empty : {"", static_cast<const char*>(nullptr)}) {
        a->set_stored_text(empty);
        EXPECT_EQ(b->get_stored_text(), nullptr);
    }
}

TEST_F(preference_interface_test, stored_values_are_seen_by_every_interface)
{
    // The stored switch lands in preference_values.image_cache, and Targa compression in the
    // current Targa options the writer uses.
    a->set_stored_switch(true);
    EXPECT_TRUE(b->get_stored_switch());
    EXPECT_EQ(preference_values.image_cache, 1);
    a->set_stored_number(-7);
    EXPECT_EQ(b->get_stored_number(), -7);
    a->set_targa_compression(false);
    EXPECT_FALSE(b->get_targa_compression());
    EXPECT_FALSE(current_targa_options().compression);
}

TEST_F(preference_interface_test, the_inert_positions_hold_nothing)
{
    // A set through one interface is not seen through the other; these positions accept calls and
    // keep nothing.
    a->set_inert_switch(true);
    EXPECT_FALSE(b->get_inert_switch());
    EXPECT_TRUE(a->always_true());
    a->ignores_value_256(5);
    a->ignores_value_258(5);
    a->ignores_value_260(5);
    EXPECT_EQ(a->answers_zero_255(), 0);
    EXPECT_EQ(a->answers_zero_257(), 0);
    EXPECT_EQ(a->answers_zero_259(), 0);
}

TEST_F(preference_interface_test, a_targa_resolution_out_of_range_is_stored_and_refused_by_the_writer)
{
    // The value 5 is stored unchanged; only the Targa writer refuses it, with code 414 from a
    // location starting "source/targa".
    a->set_targa_resolution(5);
    EXPECT_EQ(b->get_targa_resolution(), 5);
    offscreen_class image(2, 2, 32);
    memory_stream_class stream;
    expect_zolve_error_in(414, "source/targa", [&] { targa_exporter_class(image, stream).write(); });
    a->set_targa_resolution(1);
    targa_exporter_class(image, stream).write();
    // With resolution 1 the write succeeds and the stream holds more than the 18-byte Targa
    // header.
    EXPECT_GT(stream.length(), 18);
}
