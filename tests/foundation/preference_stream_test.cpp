/*
 * Exercises the preference and shortcut streams, which keep their bytes as a value in an emulated
 * registry under the scratch folder and fall back to an older file under zolve/windows when that
 * value is absent or empty. Each test builds the fixture first, so a CWinApp named "test" with
 * registry key "Maker" exists. Out streams are filled through store, which writes and then
 * flushes, while in streams load everything in their constructor. Failures come out as
 * CFileException pointers for unreadable older files and as zolve_error codes 414 and 417.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "compat/CFileException.h"
#include "compat/CWinApp.h"
#include "compat/registry.h"
#include "foundation/errors.h"
#include "foundation/ktpreference_in_stream_class.h"
#include "foundation/ktpreference_out_stream_class.h"
#include "foundation/ktshortcut_in_stream_class.h"
#include "foundation/ktshortcut_out_stream_class.h"
#include "foundation/scratch_folder.h"
#include "support/expect_zolve_error.h"

namespace {

struct application_fixture : ::testing::Test {
    application_fixture() { application.SetRegistryKey("Maker"); }
    // Maps a value name to its file in the emulated registry tree, which follows Software, then
    // the registry key, then the application name, then Zolve; so "preference" becomes
    // .../Maker/test/Zolve/preference.value.
    std::string value_file(const char* name) const
    {
        return "registry/HKEY_CURRENT_USER/Software/Maker/test/Zolve/" + std::string(name) + ".value";
    }
    scratch_configuration configuration;
    CWinApp application{"test"};
    const scratch_folder& folder = configuration.folder;
};

// Writes the whole string as one block and then flushes. The flush is what stores the value: the
// destructor test shows that an out stream dropped without a flush leaves no key.
template <typename Out> void store(const std::string& bytes)
{
    Out out;
    out.write(static_cast<int32_t>(bytes.size()), bytes.data());
    out.flush();
}

}  // namespace

using preference_streams = application_fixture;

TEST_F(preference_streams, stored_value_loads_at_position_0)
{
    std::string bytes(100, 'p');
    store<ktpreference_out_stream_class>(bytes);
    // The stored file is read back raw to check its layout: 4 leading bytes of value type, then
    // the 100 data bytes.
    std::string on_disk = folder.read("zolve/" + value_file("preference"));
    EXPECT_EQ(on_disk.size(), 104u);  // the type, then the bytes
    EXPECT_EQ(on_disk.substr(4), bytes);
    ktpreference_in_stream_class in;
    EXPECT_EQ(in.length(), 100);
    EXPECT_EQ(in.tell(), 0);
    EXPECT_EQ(std::string(static_cast<const char*>(in.buffer), 100), bytes);
}

TEST_F(preference_streams, empty_value_falls_back_to_the_older_file)
{
    // An empty string still flushes, so the value exists but holds nothing, and the in stream must
    // treat it as missing.
    store<ktshortcut_out_stream_class>("");
    folder.write("zolve/windows/zolveshortcut.sct", "old shortcuts");
    ktshortcut_in_stream_class in;
    EXPECT_EQ(in.length(), 13);
    EXPECT_EQ(in.tell(), 0);
    EXPECT_EQ(std::string(static_cast<const char*>(in.buffer), 13), "old shortcuts");
}

TEST_F(preference_streams, value_present_leaves_the_older_file_alone)
{
    store<ktshortcut_out_stream_class>("new");
    // A folder in the older file's place fails any attempt to open it.
    std::filesystem::create_directories(folder.file("zolve/windows/zolveshortcut.sct"));
    // Reading "new" without a throw shows the value was used and the older path was never opened.
    ktshortcut_in_stream_class in;
    EXPECT_EQ(std::string(static_cast<const char*>(in.buffer), 3), "new");
    EXPECT_EQ(in.length(), 3);
}

TEST_F(preference_streams, neither_value_nor_file_reads_as_empty)
{
    // With neither a stored value nor an older file, both streams come up empty rather than
    // throwing.
    ktpreference_in_stream_class preferences;
    EXPECT_EQ(preferences.length(), 0);
    EXPECT_EQ(preferences.tell(), 0);
    ktshortcut_in_stream_class shortcuts;
    EXPECT_EQ(shortcuts.length(), 0);
}

TEST_F(preference_streams, older_file_that_cannot_be_read_is_a_file_error)
{
    std::filesystem::create_directories(folder.file("zolve/windows/Pravel.prf"));
    try {
        // The constructor reads the older file at once, so the directory in its place throws here;
        // CFileException is thrown as a pointer and freed with Delete.
        ktpreference_in_stream_class in;
        FAIL();
    } catch (CFileException* error) {
        error->Delete();
    }
}

TEST_F(preference_streams, older_file_read_when_the_registry_has_nothing)
{
    // Ten zero bytes ahead of "end" check that the older file is taken byte for byte, with skip
    // and read moving through it from position 0.
    folder.write("zolve/windows/Pravel.prf", std::string(10, '\0') + "end");
    ktpreference_in_stream_class in;
    EXPECT_EQ(in.length(), 13);
    in.skip(10);
    char end[3];
    in.read(3, end);
    EXPECT_EQ(std::string(end, 3), "end");
}

TEST_F(preference_streams, storing_without_a_registry_key_is_414)
{
    CWinApp* app = AfxGetApp();
    // With no registry key set, storing has nowhere to go, and each stream's flush reports 414
    // with its own location.
    app->SetRegistryKey(nullptr);
    struct case_t {
        const char* location;
        // A plain function pointer; the capture-free lambdas in the list convert to it.
        void (*run)();
    };
    for (case_t c : {case_t{"ktpreference 156", [] { store<ktpreference_out_stream_class>("x"); }},
                     case_t{"ktpreference 113", [] { store<ktshortcut_out_stream_class>("x"); }}}) {
        expect_zolve_error(414, c.location, [&] { c.run(); });
    }
}

TEST_F(preference_streams, destructor_stores_nothing)
{
    {
        ktpreference_out_stream_class out;
        out.write_int(1);
    }
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Maker\\test\\Zolve", 0, KEY_READ, &key),
              ERROR_SUCCESS);
}

// The older file's size is outside input: one larger than any setting is
// refused before the stream grows to it (sparse, so cheap).
TEST_F(preference_streams, an_older_file_above_the_limit_is_417)
{
    for (const char* name : {"Pravel.prf", "zolveshortcut.sct"}) {
        SCOPED_TRACE(name);
        const std::string path = "zolve/windows/" + std::string(name);
        folder.write(path, "");
        std::filesystem::resize_file(folder.file(path), uint64_t(registry_value_limit) + 1);
    }
    struct row {
        const char* name;
        void (*read)();
    };
    for (const row& r : {row{"preferences", [] { ktpreference_in_stream_class in; }},
                         row{"shortcuts", [] { ktshortcut_in_stream_class in; }}}) {
        SCOPED_TRACE(r.name);
        try {
            r.read();
            ADD_FAILURE() << "no error";
        } catch (const zolve_error& error) {
            EXPECT_EQ(error.code, 417);
        }
    }
}
