// The automation object and the script mode word outside every command.

#include <gtest/gtest.h>

#include <algorithm>

#include "compat/COleDocument.h"
#include "compat/COleObjectFactory.h"
#include "compat/framework_stubs.h"
#include "script/script_interface.h"
#include "shell/application_class.h"
#include "shell_test_support.h"

TEST(application_object, a_client_asking_by_name_gets_an_object_that_keeps_the_program_alive)
{
    // The factory is looked up by its registered name, and it must be the one application_factory
    // returns.
    COleObjectFactory* factory = COleObjectFactory::find("Pravel.Application");
    ASSERT_EQ(factory, &application_factory());
    EXPECT_FALSE(factory->m_bMultiInstance);
    // The framework lock count is taken first, so the checks below measure only what this object
    // adds to whatever earlier tests left.
    const int locks = afx_ole_lock_count();
    CCmdTarget* made = factory->OnCreateObject();
    auto* object = dynamic_cast<application_class*>(made);
    ASSERT_NE(object, nullptr);
    // The object answers for its dispatch interface id but not for its class id.
    EXPECT_TRUE(object->serves_interface(application_class::dispatch_interface_id));
    EXPECT_FALSE(object->serves_interface(application_class::class_id));
    // Creating the object takes one framework lock, and that lock keeps the program alive while a
    // client holds the object.
    EXPECT_EQ(afx_ole_lock_count(), locks + 1);
    object->ExternalAddRef();
    // One added reference and its release bring the count back to 1, the reference from creation,
    // and the lock stays taken.
    EXPECT_EQ(object->ExternalRelease(), 1u);
    EXPECT_EQ(afx_ole_lock_count(), locks + 1);
    // The last reference deletes it and lets the program end.
    EXPECT_EQ(object->ExternalRelease(), 0u);
    EXPECT_EQ(afx_ole_lock_count(), locks);
}

using script_mode_after_start = started_program;

TEST_F(script_mode_after_start, is_execute_right_after_start_up_and_after_a_recorded_copy)
{
    ASSERT_TRUE(start());
    // script_mode is the global mode word; a started program must leave it at execute.
    EXPECT_EQ(script_mode, script_mode_execute);
    command(57634);  // Edit > Copy records in mode 2
    // The copy records in another mode, yet the word must be back at execute once the command
    // ends.
    EXPECT_EQ(script_mode, script_mode_execute);
}

TEST_F(script_mode_after_start, the_factories_are_registered_for_an_embedded_start_and_updated_for_a_normal_one)
{
    // Recorded stub calls are cleared and the factory is revoked, so the registration and calls
    // seen next come from this start alone.
    clear_framework_stub_calls();
    application_factory().Revoke();
    ASSERT_TRUE(start());
    // A normal start leaves the factory unregistered but must update the registry entries of all
    // factories.
    EXPECT_FALSE(application_factory().IsRegistered());
    const auto& calls = framework_stub_calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "COleObjectFactory::UpdateRegistryAll"), calls.end());
    stop();
    ASSERT_TRUE(start({"-Automation"}));
    EXPECT_TRUE(application_factory().IsRegistered());
    // Revoked again, so later tests start with the factory unregistered.
    application_factory().Revoke();
}
