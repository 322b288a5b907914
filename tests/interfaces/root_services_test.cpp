// The root's host services as a plug-in calls them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "compat/message_box.h"
#include "compat/beep.h"
#include "foundation/errors.h"
#include "foundation/ktthread_class.h"
#include "foundation/mat4.h"
#include "foundation/matrix_builders.h"
#include "foundation/sized_block.h"
#include "foundation/vec3.h"
#include "interfaces/image_interface.h"
#include "interfaces/root_service_hooks.h"
#include "interfaces/zolve_interface.h"
#include "platform/hidden_tool_windows_scope.h"
#include "platform/offscreen_class.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "support/box_capture.h"
#include "support/figure_selection.h"
#include "support/interface_fixture.h"

namespace {

// Runs the call and turns a thrown zolve_error into its code, copying the error's location into
// location when one is given. It returns 0 when the call throws nothing, so 0 means no error was
// raised. Exceptions of any other type pass through to the test.
int32_t error_code_of(const std::function<void()>& call, std::string* location = nullptr)
{
    try {
        call();
    } catch (const zolve_error& error) {
        if (location)
            *location = error.location;
        return error.code;
    }
    return 0;
}

// The root with its hooks: the commands routed and the documents opened
// are recorded; everything else not installed.
struct root_services : ::testing::Test {
    // The hooks below are capture-free lambdas, so what they record has to live in static members.
    // The constructor clears these members so that each test starts from empty records.
    static inline std::vector<int32_t> routed;
    static inline std::vector<std::string> opened;
    static inline std::vector<int32_t> hemispheres;
    static inline int pumps = 0;
    static inline int32_t language = 0;

    // Made with new; the constructor's AddRef and the destructor's Release bracket its life for
    // one test.
    zolve_interface* root = new zolve_interface;

    root_services()
    {
        root->AddRef();
        routed.clear();
        opened.clear();
        hemispheres.clear();
        pumps = 0;
        language = 0;
        // Only the fields assigned here are installed. route_command answers 1, which is the value
        // the document commands are expected to return below. system_language reports whatever a
        // test stores in language.
        root_service_hooks hooks;
        hooks.route_command = [](int32_t command) {
            routed.push_back(command);
            return int32_t{1};
        };
        hooks.open_document = [](const char* path) -> void* {
            opened.emplace_back(path);
            return nullptr;
        };
        hooks.select_background_hemisphere = [](int32_t hemisphere) { hemispheres.push_back(hemisphere); };
        hooks.mapping_layer_chosen = [](figure_class*) {};
        hooks.pump_messages = [] { ++pumps; };
        hooks.system_language = [] { return language; };
        install_root_service_hooks(hooks);
    }
    ~root_services() override
    {
        // An empty set removes this fixture's hooks, so the next test sees only the hooks it
        // installs itself.
        install_root_service_hooks({});
        root->Release();
    }
};

TEST_F(root_services, constants_and_inert_positions)
{
    EXPECT_EQ(root->get_build_number(), 32428);
    EXPECT_EQ(root->constant_106(), 31053);
    EXPECT_EQ(root->inert_5(), 0);
    EXPECT_TRUE(root->inert_9());
    EXPECT_TRUE(root->inert_23());
    EXPECT_EQ(root->inert_54(), 0.0f);
    EXPECT_FALSE(root->inert_99());
    EXPECT_FALSE(root->inert_107());
    EXPECT_FALSE(root->inert_108());
    EXPECT_FALSE(root->inert_116());
    EXPECT_TRUE(root->is_little_endian());
    EXPECT_FALSE(root->is_big_endian());
    EXPECT_TRUE(root->is_heap_valid());
    EXPECT_EQ(root->get_text_stream_interface(), nullptr);
    EXPECT_EQ(root->get_main_window_handle(), nullptr);  // no application here
    // The marks are checked by content and by length: 31 characters, with the escaped backslash
    // counting as one.
    const std::string marks = root->get_name_mark_characters();
    EXPECT_EQ(marks, "`-=[]\\;',./~!@#$%^&*()_+{}|:<>?");
    EXPECT_EQ(marks.size(), 31u);
}

TEST_F(root_services, byte_order_conversions)
{
    // Each case gives the 8-byte buffer after conversion. For size 2, 4 or 8 the first size bytes
    // are reversed and the rest are kept. For size 3 or 0 the buffer is left unchanged. Because
    // the host is little-endian, as the constants test asserts, big_endian_to_host must match
    // host_to_big_endian.
    const struct {
        int32_t size;
        std::vector<uint8_t> big;  // what host_to_big_endian leaves
    } cases[] = {
        {2, {0x22, 0x11, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}},
        {4, {0x44, 0x33, 0x22, 0x11, 0x55, 0x66, 0x77, 0x88}},
        {8, {0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}},
        {3, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}},
        {0, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}},
    };
    const std::vector<uint8_t> bytes = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // The buffer is refilled before each conversion, so every call starts from the same eight
        // bytes.
        std::vector<uint8_t> value = bytes;
        root->host_to_big_endian(c.size, value.data());
        EXPECT_EQ(value, c.big);
        value = bytes;
        root->big_endian_to_host(c.size, value.data());
        EXPECT_EQ(value, c.big);
        value = bytes;
        // For the little-endian pair only the round trip is checked: converting there and back
        // must give the original bytes.
        root->host_to_little_endian(c.size, value.data());
        root->little_endian_to_host(c.size, value.data());
        EXPECT_EQ(value, bytes);
    }
}

TEST_F(root_services, documents_route_through_the_application)
{
    // Each command returns the route hook's 1 and is recorded in call order. Opening an empty path
    // and opening a null path route the same command as open_document_with_dialog, so 57601
    // appears three times.
    EXPECT_EQ(root->new_document(), 1);
    EXPECT_EQ(root->open_document_with_dialog(), 1);
    EXPECT_EQ(root->exit_application(), 1);
    EXPECT_EQ(root->print_setup(), 1);
    const char* empty = "";
    const char* none = nullptr;
    root->open_document(empty);
    root->open_document(none);
    EXPECT_EQ(routed, (std::vector<int32_t>{57600, 57601, 57665, 57606, 57601, 57601}));

    std::string location;
    const char* text_file = "x.txt";
    // A path ending in .txt raises 98. rfind with position 0 only checks that location begins with
    // the given prefix.
    EXPECT_EQ(error_code_of([&] { root->open_document(text_file); }, &location), 98);
    EXPECT_EQ(location.rfind("source/zolveinterface ", 0), 0u);
    const char* native = "/tmp/scene.ZLV";
    // A .ZLV path goes to the open_document hook with the path unchanged.
    root->open_document(native);
    EXPECT_EQ(opened, std::vector<std::string>{native});
}

TEST_F(root_services, what_goes_up_a_layer_raises_414_until_the_shell_installs_it)
{
    // With every hook removed, each of these calls raises 414 instead of doing nothing.
    install_root_service_hooks({});
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { root->new_document(); },
             [&] { root->get_application(); },
             [&] { root->get_background_hemisphere(); },
             [&] { root->new_script_interface(); },
             [&] {
                 const char* path = "a.clr";
                 root->save_color_list(path);
             },
         })
        EXPECT_EQ(error_code_of(call), 414);
}

TEST_F(root_services, windows_this_program_never_makes)
{
    // Showing the script or radiosity window raises 414, and both still report hidden. The figure
    // window setter returns silently, yet the window still reports hidden.
    EXPECT_EQ(error_code_of([&] { root->set_script_window_visible(true); }), 414);
    EXPECT_FALSE(root->is_script_window_visible());
    EXPECT_EQ(error_code_of([&] { root->set_radiosity_window_visible(true); }), 414);
    EXPECT_FALSE(root->is_radiosity_window_visible());
    root->set_figure_window_visible(true);
    EXPECT_FALSE(root->is_figure_window_visible());
}

TEST_F(root_services, without_a_figure)
{
    // The precondition is that no figure is active. Queries that need a figure raise 414, while
    // set_relative and set_current_mapping_layer return without effect.
    ASSERT_EQ(active_figure(), nullptr);
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { root->get_scene_interface(); },
             [&] { root->get_document_path(); },
             [&] { root->set_image_window_visible(true); },
             [&] { root->is_image_window_visible(); },
         })
        EXPECT_EQ(error_code_of(call), 414);
    root->set_relative(true);  // nothing
    EXPECT_FALSE(root->is_relative());
    root->set_current_mapping_layer(0);  // nothing
}

TEST_F(root_services, decompose_matrix_gives_the_scales_in_reverse_order)
{
    // decompose_matrix writes twelve floats through references. For this product of a (2,1,1)
    // scale and a (5,6,7) translation, slots 1–3 receive 5, 6, 7 and slots 4–6 receive the scales
    // as 1, 1, 2. The last six slots are zero for this matrix.
    float out[12];
    root->decompose_matrix(scaling_matrix({2, 1, 1}) * translation_matrix({5, 6, 7}), out[0], out[1], out[2],
                           out[3], out[4], out[5], out[6], out[7], out[8], out[9], out[10], out[11]);
    const float expected[12] = {5, 6, 7, 1, 1, 2, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(out[i], expected[i], 1e-6f) << "argument " << i + 1;
}

TEST_F(root_services, polygon_plane_and_rotations)
{
    // The square lies in the plane z = 2. With plane[2] = 1 and plane[3] = -2, the equation a·x +
    // b·y + c·z + d = 0 gives 1·2 − 2 = 0 at every vertex.
    const vec3 square[4] = {{0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2}};
    float plane[4];
    root->get_polygon_plane(4, square, plane);
    EXPECT_NEAR(plane[2], 1.0f, 1e-6f);
    EXPECT_NEAR(plane[3], -2.0f, 1e-6f);
    // Two coincident vertices and a third leave no plane to find, so the call raises 414.
    const vec3 degenerate[3] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(error_code_of([&] { root->get_polygon_plane(3, degenerate, plane); }), 414);

    // The vectors are normalised first.
    const mat4 turn = root->get_vector_rotation_matrix({2, 0, 0}, {0, 3, 0});
    // The expected matrix is built from the unit vectors. Matching it element by element within
    // 1e-6 shows that lengths 2 and 3 make no difference.
    const mat4 unit = vector_rotation_matrix({1, 0, 0}, {0, 1, 0});
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(turn.element(i), unit.element(i), 1e-6f);
    // (0,0,-4) points down −z. Element 10 is the z–z entry in either storage order, and −1 there
    // means z is reversed.
    const mat4 to_z = root->get_rotation_to_z_matrix({0, 0, -4});
    EXPECT_NEAR(to_z.element(10), -1.0f, 1e-6f);
    EXPECT_NEAR(root->atan(1.0f), std::atan(1.0f), 1e-7f);
    EXPECT_EQ(root->sqrt(9.0f), 3.0f);
}

TEST_F(root_services, memory_blocks_refuse_a_negative_size)
{
    // Blocks report their own size. A failed resize to −1 must leave the block at its 40 bytes,
    // and free_memory accepts null.
    void* block = root->allocate_memory(16);
    EXPECT_EQ(block_size(block), 16u);
    block = root->resize_memory(block, 40);
    EXPECT_EQ(block_size(block), 40u);
    std::string location;
    EXPECT_EQ(error_code_of([&] { root->resize_memory(block, -1); }, &location), 414);
    EXPECT_EQ(location.rfind("source/zolveinterface ", 0), 0u);
    EXPECT_EQ(block_size(block), 40u);
    root->free_memory(block);
    EXPECT_EQ(error_code_of([&] { root->allocate_memory(-8); }), 414);
    root->free_memory(nullptr);
}

TEST_F(root_services, hemisphere_outside_0_and_1_does_nothing)
{
    // Only 0 and 1 reach the select_background_hemisphere hook; −1, 2 and 1000 are dropped without
    // an error.
    for (int32_t value : {-1, 0, 1, 2, 1000})
        root->set_background_hemisphere(value);
    EXPECT_EQ(hemispheres, (std::vector<int32_t>{0, 1}));
}

TEST_F(root_services, languages_from_the_system_locale)
{
    // The hook returns the static language, which each case sets. The cases treat 0x11 as Japanese
    // and 0x12 as Korean. is_system_language is true for whatever the hook reports, including 0.
    const struct {
        int32_t language;
        bool japanese, korean;
    } cases[] = {{0x11, true, false}, {0x12, false, true}, {0x09, false, false}, {0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        language = c.language;
        EXPECT_EQ(root->is_japanese_system(), c.japanese);
        EXPECT_EQ(root->is_korean_system(), c.korean);
        EXPECT_TRUE(root->is_system_language(c.language));
        // The language resource module is never in use here.
        EXPECT_FALSE(root->is_japanese_ui());
        EXPECT_FALSE(root->is_korean_ui());
        EXPECT_FALSE(root->is_ui_language(c.language));
    }
    language = 0x400 | 0x11;  // a sub-language above the low 10 bits
    // This stays Japanese, so only the low bits take part in the comparison.
    EXPECT_TRUE(root->is_japanese_system());
}

TEST(root_language, the_locale_names_the_language)
{
    const struct {
        const char* locale;
        int32_t language;
    } cases[] = {{"ja_JP.UTF-8", 0x11}, {"ja", 0x11},   {"ko_KR.eucKR", 0x12}, {"en_GB@euro", 0x09},
                 {"C", 0},              {"POSIX", 0},   {"", 0},               {"jap", 0},
                 {"de_DE", 0},          {nullptr, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(language_of_locale(c.locale), c.language) << (c.locale ? c.locale : "null");

    // Without the hook the system's variables decide, LC_ALL first.
    install_root_service_hooks({});
    // The value is copied into kept before setenv, because setenv may overwrite the storage that
    // getenv pointed to. Afterwards LC_ALL is restored or unset so that later tests see the
    // original environment.
    const char* saved = std::getenv("LC_ALL");
    const std::string kept = saved ? saved : "";
    setenv("LC_ALL", "ko_KR.UTF-8", 1);
    // This root is made after the hooks are cleared and LC_ALL is set, so it takes Korean from the
    // environment.
    interface_pointer_template<zolve_interface> root(new zolve_interface);
    root->AddRef();
    EXPECT_TRUE(root->is_korean_system());
    if (saved)
        setenv("LC_ALL", kept.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST_F(root_services, beep_sounds_the_error_beep)
{
    // The history is reset first, so a count of 1 belongs to this call alone.
    reset_beep_history();
    root->beep();
    const beep_record beeps = beep_history();
    EXPECT_EQ(beeps.count, 1u);
    EXPECT_EQ(beeps.frequency, 1000u);
    EXPECT_EQ(beeps.duration_ms, 1000u);
}

TEST_F(root_services, idle_tick_runs_on_the_main_thread_only)
{
    // On a worker thread the tick returns without pumping. Once adopt_main_thread marks this
    // thread as the main thread, one tick calls pump_messages exactly once.
    std::thread worker([&] { root->run_idle_tick(); });
    worker.join();
    EXPECT_EQ(pumps, 0);
    adopt_main_thread();
    ASSERT_TRUE(is_main_thread());
    root->run_idle_tick();
    EXPECT_EQ(pumps, 1);
}

TEST_F(root_services, a_new_image_has_32_bits_per_pixel)
{
    interface_pointer_template<image_interface> image(root->new_image_interface(4, 3));
    ASSERT_NE(image->image(), nullptr);
    EXPECT_EQ(image->image()->width, 4);
    EXPECT_EQ(image->image()->height, 3);
    EXPECT_EQ(image->image()->bits_per_pixel(), 32);
}

TEST_F(root_services, showing_one_tool_window_ends_the_group_hiding_without_showing_the_others)
{
    // Three tool windows of the kind hidden with the tool group are shown. The scope then hides
    // all three and remembers them, which gives the count of 3.
    const uint32_t kind = window_tool | window_hidden_with_tools;
    const int32_t entries[] = {tool_box_entry, camera_entry, colour_entry};
    for (int32_t entry : entries) {
        tool_window_table[entry] = new window_class(kind, nullptr);
        tool_window_table[entry]->show();
    }
    current_hidden_tool_windows = new hidden_tool_windows_scope(true);
    ASSERT_EQ(current_hidden_tool_windows->remembered.count, 3);
    EXPECT_FALSE(root->is_camera_window_visible());
    // Showing the camera window ends the group hiding, so current_hidden_tool_windows becomes
    // null. The colour window and tool box stay hidden.
    root->set_camera_window_visible(true);
    EXPECT_TRUE(root->is_camera_window_visible());
    EXPECT_EQ(current_hidden_tool_windows, nullptr);
    EXPECT_FALSE(root->is_color_window_visible());
    EXPECT_FALSE(root->is_tool_box_window_visible());
    root->set_camera_window_visible(true);  // shown already: nothing
    root->set_camera_window_visible(false);
    EXPECT_FALSE(root->is_camera_window_visible());
    // Hiding an already hidden window raises nothing and leaves it hidden.
    root->set_camera_window_visible(false);
    EXPECT_FALSE(root->is_camera_window_visible());
    for (int32_t entry : entries)
        delete tool_window_table[entry];
    // Deleting a window is what clears its slot in tool_window_table.
    for (int32_t entry : entries)
        EXPECT_EQ(tool_window_table[entry], nullptr);
    // The windows exist once start-up made them.
    EXPECT_EQ(error_code_of([&] { root->is_camera_window_visible(); }), 414);
}

// Pieces as the divider hands them to a plug-in's receiver.
struct piece_list : polygon_piece_receiver {
    // Stores each piece's four indices. A triangle repeats its third index as the fourth.
    void receive_piece(int32_t a, int32_t b, int32_t c, int32_t d) override { pieces.push_back({a, b, c, d}); }
    std::vector<std::vector<int32_t>> pieces;
};

TEST_F(root_services, divide_polygon_hands_triangles_or_quads_to_the_receiver)
{
    const vec3 square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    piece_list triangles;
    // With the fifth argument 0, the square comes back as two triangles; with 1, it stays one quad
    // whose last two indices differ.
    root->divide_polygon(&triangles, 4, square, 0, 0, 0);
    ASSERT_EQ(triangles.pieces.size(), 2u);
    for (const auto& piece : triangles.pieces)
        EXPECT_EQ(piece[2], piece[3]);
    piece_list quads;
    root->divide_polygon(&quads, 4, square, 0, 1, 0);
    ASSERT_EQ(quads.pieces.size(), 1u);
    EXPECT_NE(quads.pieces[0][2], quads.pieces[0][3]);
}

using root_message_box = box_capture;

TEST_F(root_message_box, asks_with_ok_and_cancel_or_informs)
{
    // The box_capture sink hands out the pushed answers in order. An asking box shows OK and
    // Cancel and returns true only for IDOK. An informing box shows OK and returns true without
    // consuming an answer. Masking the type with 0xf compares only the button group.
    interface_pointer_template<zolve_interface> root(new zolve_interface);
    root->AddRef();
    sink().push_answer(IDOK);
    EXPECT_TRUE(root->message_box("Go on?", true));
    sink().push_answer(IDCANCEL);
    EXPECT_FALSE(root->message_box("Go on?", true));
    EXPECT_TRUE(root->message_box("Done.", false));
    const auto boxes = sink().shown();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].type & 0xf, UINT(MB_OKCANCEL));
    EXPECT_EQ(boxes[2].text, "Done.");
    EXPECT_EQ(boxes[2].type & 0xf, UINT(MB_OK));
}

}  // namespace

// With a figure open.
namespace {

// Runs over interface_test's open figure. Only mapping_layer_chosen is installed, and it counts
// its calls in chosen, which is reset after installation.
struct root_services_on_a_figure : interface_test {
    zolve_interface* host = new zolve_interface;
    root_services_on_a_figure()
    {
        host->AddRef();
        root_service_hooks hooks;
        hooks.mapping_layer_chosen = [](figure_class*) { ++chosen; };
        install_root_service_hooks(hooks);
        chosen = 0;
    }
    ~root_services_on_a_figure() override
    {
        install_root_service_hooks({});
        host->Release();
    }
    static inline int chosen = 0;
};

TEST_F(root_services_on_a_figure, mapping_layer_index_outside_the_layers_does_nothing)
{
    sphere_class* sphere = add_sphere(root());
    sphere->surface.assign(new texture_class);
    texture_class* surface = sphere->surface.get();
    select_shapes(figure, {sphere});
    // The surface must already have more than one layer. Setting 1 selects layer 1 and fires the
    // hook once. The indices −1, layers + 1 and 1 << 30 are ignored. An index equal to layers adds
    // a layer and fires the hook again; for example, with 3 layers, 3 makes a new layer while 4 is
    // refused.
    const int32_t layers = surface->layers.count;
    ASSERT_GT(layers, 1);
    host->set_current_mapping_layer(1);
    EXPECT_EQ(surface->current_layer, 1);
    EXPECT_EQ(host->get_current_mapping_layer(), 1);  // no layer pop-up: the surface's own
    EXPECT_EQ(chosen, 1);
    for (int32_t index : {-1, layers + 1, 1 << 30}) {
        host->set_current_mapping_layer(index);
        EXPECT_EQ(surface->current_layer, 1) << index;
    }
    host->set_current_mapping_layer(layers);  // a new layer
    EXPECT_EQ(surface->current_layer, layers);
    EXPECT_EQ(chosen, 2);
}

TEST_F(root_services_on_a_figure, document_path_and_relative_option)
{
    // With no document the path is an empty string, not null. Unlike the case with no figure, the
    // relative option now keeps what is set.
    EXPECT_STREQ(host->get_document_path(), "");  // no document
    host->set_relative(true);
    EXPECT_TRUE(host->is_relative());
    host->set_relative(false);
    EXPECT_FALSE(host->is_relative());
}

}  // namespace
