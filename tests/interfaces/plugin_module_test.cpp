// Plug-in modules built apart (tests/plugins_so) loaded as the host loads
// them: entry points by name, components through the root, errors across
// the boundary both ways.

#include <gtest/gtest.h>

#include <cstring>

#include "compat/guid.h"
#include "foundation/errors.h"
#include "interfaces/critical_section_interface.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/plugin_interface.h"
#include "interfaces/zolve_interface.h"
#include "plugins/plugin_kinds.h"
#include "plugins_so/abi_probe_report.h"
#include "support/expect_zolve_error.h"
#include "support/loaded_module.h"

namespace {

using probe_entry = void (*)(plugin_interface* component, abi_probe_report* report);

// Every test starts with a fresh root and must give back each interface it takes: TearDown
// releases the root and expects the live count to equal the value SetUp saw.
struct plugin_module : testing::Test {
    void SetUp() override
    {
        live_at_start = live_interface_count();
        root = new zolve_interface;
        root->AddRef();
    }
    void TearDown() override
    {
        root->Release();
        EXPECT_EQ(live_interface_count(), live_at_start);
    }

    // Asks the module's factory for its first command component with the root as host; the result
    // stays null if the factory does not fill it.
    plugin_interface* create(loaded_module& module)
    {
        plugin_interface* component = nullptr;
        module.entries.create_interface(command_kind, 0, &component, root, nullptr);
        return component;
    }

    int32_t live_at_start = 0;
    zolve_interface* root = nullptr;
};

TEST_F(plugin_module, abi_probe_answers_its_entry_points_and_the_header_build_number)
{
    loaded_module module(ABI_PROBE_MODULE);
    EXPECT_EQ(module.entries.get_interface_version(nullptr), 25);
    EXPECT_EQ(module.entries.has_interface(command_kind, nullptr), 1);
    EXPECT_STREQ(module.entries.get_name(command_kind, 0, root, nullptr), "ABI Probe");
    EXPECT_EQ(module.entries.get_id(command_kind, 0, nullptr), 9000);
    ASSERT_NE(module.entries.is_resident, nullptr);
    EXPECT_EQ(module.entries.is_resident(command_kind, 0, nullptr), 0);

    plugin_interface* component = create(module);
    ASSERT_NE(component, nullptr);
    // The component starts with one reference and holds one on the root, so the root count goes
    // from 1 to 2 and falls back once the component's last Release returns 0.
    EXPECT_EQ(component->reference_count(), 1);
    EXPECT_EQ(root->reference_count(), 2);  // the component holds the root
    EXPECT_EQ(get_plugin_build_number(component), 32428);
    // What the module does not give is the program's: 940 at the plug-in header.
    try {
        component->reserved_52();
        ADD_FAILURE() << "no error";
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 940);
        EXPECT_EQ(std::strncmp(error.location, "source/com ", 11), 0) << error.location;
    }
    EXPECT_EQ(component->AddRef(), 2u);
    EXPECT_EQ(component->Release(), 1u);
    EXPECT_EQ(component->Release(), 0u);
    EXPECT_EQ(root->reference_count(), 1);
}

// probe_reserved_position catches the host's 940 inside the module and records it in the report,
// yet the call still leaves with the module's own 414, whose location names the probe.
TEST_F(plugin_module, errors_cross_the_boundary_both_ways)
{
    loaded_module module(ABI_PROBE_MODULE);
    interface_pointer_template<plugin_interface> component(create(module));
    auto probe = module.find<probe_entry>("probe_reserved_position");
    ASSERT_NE(probe, nullptr);
    abi_probe_report report;
    try {
        probe(component.get(), &report);
        ADD_FAILURE() << "no error";
    } catch (const zolve_error& error) {
        // The module's own error, caught here.
        EXPECT_EQ(error.code, 414);
        EXPECT_EQ(std::strncmp(error.location, "abi_probe ", 10), 0) << error.location;
    }
    // The host's 940, caught in the module's frame.
    EXPECT_EQ(report.caught_code, 940);
    EXPECT_EQ(std::strncmp(report.caught_location, "source/zolveinterface ", 22), 0) << report.caught_location;
}

TEST_F(plugin_module, abi_probe_calls_the_root_services_by_position)
{
    loaded_module module(ABI_PROBE_MODULE);
    interface_pointer_template<plugin_interface> component(create(module));
    auto run = module.find<probe_entry>("run_abi_probe");
    ASSERT_NE(run, nullptr);
    abi_probe_report report;
    run(component.get(), &report);
    EXPECT_EQ(report.build_number, 32428);
    // report.swapped must equal this sequence byte for byte.
    const uint8_t reversed[8] = {0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11};
    EXPECT_EQ(std::memcmp(report.swapped, reversed, 8), 0);
    // Scale x comes last of the three scales.
    EXPECT_FLOAT_EQ(report.decomposed[5], 2.0f);
    EXPECT_FLOAT_EQ(report.decomposed[3], 1.0f);
    EXPECT_FLOAT_EQ(report.decomposed[4], 1.0f);
    // The square in two triangles, each repeating its third corner.
    ASSERT_EQ(report.piece_count, 2);
    // pieces has a fixed capacity, so the loop stops at piece_count by pointer distance and
    // compares slots 2 and 3 only for filled pieces.
    for (const auto& piece : report.pieces) {
        if (&piece - report.pieces >= report.piece_count)
            break;
        EXPECT_EQ(piece[2], piece[3]);
    }
}

TEST_F(plugin_module, old_probe_raises_no_build_number_and_has_no_resident_entry)
{
    // The older module exports no is_resident entry, and its component leaves the build number at
    // 0 instead of raising one.
    loaded_module module(OLD_PROBE_MODULE);
    EXPECT_EQ(module.entries.is_resident, nullptr);
    interface_pointer_template<plugin_interface> component(create(module));
    ASSERT_TRUE(component);
    EXPECT_EQ(get_plugin_build_number(component.get()), 0);
    EXPECT_STREQ(module.entries.get_name(command_kind, 0, root, nullptr), "Old Probe");
}

TEST(plugin_module_file, a_missing_one_is_414_at_ktdll_91)
{
    // Constructing loaded_module on a path that does not exist must raise 414 at location "ktdll"
    // with number 91.
    expect_zolve_error(414, "ktdll", 91, [] { loaded_module module("/nonexistent/module.so"); });
}

TEST(live_interface_count, each_factory_reference_is_balanced)
{
    // The root and the critical section each add one to the live count, and each is subtracted
    // again when its last Release returns 0.
    const int32_t start = live_interface_count();
    auto* root = new zolve_interface;
    root->AddRef();
    EXPECT_EQ(live_interface_count(), start + 1);
    critical_section_interface* section = root->new_critical_section_interface();
    EXPECT_EQ(live_interface_count(), start + 2);
    EXPECT_EQ(section->reference_count(), 1);
    section->enter();
    section->enter();  // no effect: re-entering never waits
    section->leave();
    section->leave();
    EXPECT_EQ(section->AddRef(), 2u);
    EXPECT_EQ(section->Release(), 1u);
    EXPECT_EQ(section->Release(), 0u);
    EXPECT_EQ(live_interface_count(), start + 1);
    root->Release();
    EXPECT_EQ(live_interface_count(), start);
}

}  // namespace
