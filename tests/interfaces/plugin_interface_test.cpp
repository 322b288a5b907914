/*
 * Tests plugin_interface defaults and interface_pointer_template ownership.
 * get_plugin_build_number reads the number a plug-in raises through throw_plugin_build_number, so
 * an override that just returns yields 0; calls a plain plugin_interface does not answer raise 940
 * located at "source/com ". A counting interface shows that the pointer adopts references rather
 * than adding them.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/errors.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/plugin_interface.h"
#include "interfaces/zolve_interface.h"

namespace {

// A plug-in whose position 36 returns instead of raising: an old header set.
struct silent_plugin : plugin_interface {
    void throw_plugin_build_number(void*) override {}
};

TEST(plugin_interface, the_build_number_is_raised_and_caught)
{
    interface_pointer_template<plugin_interface> own(new plugin_interface);
    own->AddRef();
    EXPECT_EQ(get_plugin_build_number(own.get()), 32428);
    interface_pointer_template<plugin_interface> silent(new silent_plugin);
    silent->AddRef();
    EXPECT_EQ(get_plugin_build_number(silent.get()), 0);
}

TEST(plugin_interface, what_an_object_does_not_answer_raises_940_at_its_header)
{
    interface_pointer_template<plugin_interface> plugin(new plugin_interface);
    plugin->AddRef();
    for (int slot : {5, 52, 204}) {
        SCOPED_TRACE(slot);
        try {
            if (slot == 5)
                plugin->get_dialog_id();
            else if (slot == 52)
                plugin->reserved_52();
            else
                plugin->reserved_204();
            ADD_FAILURE() << "no error";
        } catch (const zolve_error& error) {
            EXPECT_EQ(error.code, 940);
            EXPECT_EQ(std::string(error.location).rfind("source/com ", 0), 0u);
        }
    }
}

// Counts the references it is given back.
struct counted : zolve_interface {
    // Counts each destroy, runs the destructor, and frees the memory only when bit 0 of flags is
    // set.
    counted* destroy(int32_t flags) override
    {
        ++*destroyed;
        this->~counted();
        if (flags & 1)
            ::operator delete(this);
        return this;
    }
    int* destroyed = nullptr;
};

TEST(interface_pointer_template, releases_once_at_the_end_or_on_release)
{
    // Two references: holder adopts one, release drops it leaving 1, a second release does
    // nothing, and assign adopts the last one, so leaving the scope destroys the object exactly
    // once.
    int destroyed = 0;
    auto* face = new counted;
    face->destroyed = &destroyed;
    face->AddRef();
    face->AddRef();
    {
        interface_pointer_template<counted> holder(face);
        EXPECT_TRUE(holder);
        holder.release();
        EXPECT_FALSE(holder);
        EXPECT_EQ(face->reference_count(), 1);
        holder.release();  // nothing held: nothing released
        holder.assign(face);
    }
    EXPECT_EQ(destroyed, 1);
    interface_pointer_template<counted> empty;
    EXPECT_EQ(empty.get(), nullptr);
}

}  // namespace
