// Start-up without arguments, the second calls of the one-time steps, and
// the message filter.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "compat/CFrameWnd.h"
#include "compat/CMenu.h"
#include "compat/CWnd.h"
#include "compat/automation.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/menus.h"
#include "compat/message_box.h"
#include "compat/message_box_sink.h"
#include "compat/message_loop.h"
#include "compat/window_paint.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"
#include "files/document_writer.h"
#include "platform/hidden_tool_windows_scope.h"
#include "platform/ktwindow_class.h"
#include "platform/platform_hooks.h"
#include "platform/process_info_class.h"
#include "platform/program_state.h"
#include "platform/splash_window_class.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "plugins/plugin_registry.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "shell/CPravelApp.h"
#include "shell/create_tool_windows.h"
#include "shell/initialize_program.h"
#include "shell_test_support.h"
#include "support/child_process.h"
#include "support/part_tree.h"
#include "support/snapshot.h"
#include "views/controlbar_window_class.h"
#include "views/figure_window_class.h"
#include "views/kept_pane_overlay.h"
#include "views/local_mode.h"
#include "windows/CPravelDoc.h"

using start_up = started_program;

TEST_F(start_up, without_arguments_makes_one_figure_in_an_untitled_main_window)
{
    ASSERT_TRUE(start());
    ASSERT_NE(application->m_pMainWnd, nullptr);
    EXPECT_EQ(application->m_pMainWnd->GetWindowText(), "Untitled - Zolve");
    EXPECT_TRUE(application->m_pMainWnd->IsWindowVisible());
    EXPECT_EQ(open_figure_list.count, 1);
    ASSERT_NE(figure(), nullptr);
    EXPECT_EQ(active_figure(), figure());
    auto* modelling_window = static_cast<figure_window_class*>(figure()->figure_window.get());
    ASSERT_NE(modelling_window, nullptr);
    EXPECT_TRUE(modelling_window->has_window());
    EXPECT_TRUE(modelling_window->window->is_visible());
    EXPECT_NE(current_controlbar_window(), nullptr);
    for (int32_t entry = 0; entry < tool_window_count; ++entry) {
        SCOPED_TRACE(entry);
        // Entries 12, 14 and 15 stay empty after start-up; every other entry must hold a window.
        const bool never_filled = entry == 12 || entry == 14 || entry == 15;
        EXPECT_EQ(tool_window_table[entry] == nullptr, never_filled);
        // The modelling window's first paint shows the tool box alone.
        if (tool_window_table[entry]) {
            // Among the filled entries only the tool box is visible.
            EXPECT_EQ(tool_window_table[entry]->is_visible(), entry == tool_box_entry);
        }
    }
    // Its first paint ended the hiding of the tool windows that start-up began.
    EXPECT_EQ(current_hidden_tool_windows, nullptr);
    EXPECT_NE(figure()->image_window.get(), nullptr);
    EXPECT_EQ(figure()->document->IsModified(), false);
    EXPECT_EQ(pravel_app(), application.get());
    EXPECT_TRUE(plugins_registered());
    EXPECT_TRUE(program_state.preferences_may_be_written);
    EXPECT_TRUE(program_state.shortcuts_may_be_written);
    // A first start: the first paint showed the splash it asked for.
    EXPECT_FALSE(program_state.splash_requested);
    EXPECT_NE(current_splash_window, nullptr);
    // A start without arguments shows no message box.
    EXPECT_TRUE(boxes().shown().empty());
}

// The tool box comes with the modelling window's first paint. It takes the
// activation from the main window, but not from a box asking meanwhile: keys
// typed for the box would go to the tool box.
namespace {

// Which window is active after the first paint: "box", "tool box" or "other".
std::string active_after_first_paint_showing_the_tool_box(HWND frame, figure_class* figure, bool box_up)
{
    window_class* tool_box = tool_window_table[tool_box_entry];
    if (!tool_box)
        return "no tool box";
    // Hiding the tool box and clearing tool_box_shown makes the next paint of the modelling window
    // show it as a first paint would.
    tool_box->hide();
    program_state.tool_box_shown = 0;
    // A visible popup owned by the frame is the box that asks while the paint comes.
    HWND box = CreateWindowExA(0, "Static", "Zolve", WS_POPUP | WS_VISIBLE, 10, 10, 200, 80, frame, nullptr,
                               nullptr, nullptr);
    // box_up decides whether the box or the main frame is active when the paint runs.
    SetActiveWindow(box_up ? box : frame);
    auto* modelling = static_cast<figure_window_class*>(figure->figure_window.get())->window;
    // Invalidating the modelling window and running idle brings on its paint.
    InvalidateRect(modelling->host_window(), nullptr, TRUE);
    run_until_idle();
    EXPECT_TRUE(tool_box->is_visible());
    HWND active = GetActiveWindow();
    // The tool box's root ancestor is compared because activation goes to its top-level window,
    // not to its host window.
    const char* name = active == box                                             ? "box"
                       : active == GetAncestor(tool_box->host_window(), GA_ROOT) ? "tool box"
                                                                                 : "other";
    // Destroyed before returning so that the box does not outlive the call.
    DestroyWindow(box);
    return name;
}

}  // namespace

TEST_F(start_up, the_tool_box_of_the_first_paint_takes_the_activation_from_the_main_window)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(active_after_first_paint_showing_the_tool_box(application->m_pMainWnd->m_hWnd, figure(), false),
              "tool box");
}

TEST_F(start_up, the_tool_box_of_the_first_paint_takes_no_activation_from_a_box)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(active_after_first_paint_showing_the_tool_box(application->m_pMainWnd->m_hWnd, figure(), true),
              "box");
}

// The tool box paints without OpenGL: the first paint paints it before the
// panes, while OpenGL's warm-up may still be running.
namespace {

class tool_box_state_at_panes_paint : public kept_pane_overlay {
public:
    int32_t panes() const override { return 0; }
    // The test relies on changed being called while the panes paint; it records the tool box's
    // state at that moment and returns false.
    bool changed() const override
    {
        window_class* tool_box = tool_window_table[tool_box_entry];
        // A nonzero update rectangle means the tool box still has an invalid region, so it
        // "waits"; none means it was "painted" already.
        seen = tool_box->is_visible() ? (GetUpdateRect(tool_box->host_window(), nullptr, FALSE) ? "waits" : "painted")
                                      : "hidden";
        return false;
    }
    void update_in_scope(int32_t) override {}
    // Mutable because changed is const; it stays "no paint" if the panes never paint.
    mutable std::string seen = "no paint";
};

}  // namespace

TEST_F(start_up, the_first_paint_paints_the_tool_box_before_the_panes)
{
    ASSERT_TRUE(start());
    window_class* tool_box = tool_window_table[tool_box_entry];
    ASSERT_NE(tool_box, nullptr);
    tool_box->hide();
    program_state.tool_box_shown = 0;
    auto* modelling = static_cast<figure_window_class*>(figure()->figure_window.get());
    tool_box_state_at_panes_paint probe;
    // The probe is removed again before it goes out of scope, so the window keeps no pointer to
    // it.
    modelling->kept_overlay = &probe;
    InvalidateRect(modelling->window->host_window(), nullptr, TRUE);
    run_until_idle();
    modelling->kept_overlay = nullptr;
    EXPECT_EQ(probe.seen, "painted");
}

TEST_F(start_up, the_one_time_steps_do_nothing_when_called_again)
{
    ASSERT_TRUE(start());
    texture_class* surface = default_surface();
    auto* image_window = figure()->image_window.get();
    window_class* table_before[tool_window_count];
    // A copy of every table entry taken before the second calls, to compare pointer by pointer
    // afterwards.
    std::copy(std::begin(tool_window_table), std::end(tool_window_table), table_before);
    ktwindow_class* bar = current_controlbar_window();
    // Second calls of both one-time steps; everything checked below must be the same object as
    // before.
    initialize_program();
    create_tool_windows(true);
    EXPECT_EQ(default_surface(), surface);
    EXPECT_EQ(figure()->image_window.get(), image_window);
    // Equal pointers in every entry mean no tool window was rebuilt or replaced.
    EXPECT_TRUE(std::equal(std::begin(table_before), std::end(table_before), std::begin(tool_window_table)));
    EXPECT_EQ(current_controlbar_window(), bar);
    EXPECT_EQ(open_figure_list.count, 1);
}

// The program opens with its new document and a box that names the file.
TEST_F(start_up, a_document_that_cannot_be_opened_is_reported_and_the_start_goes_on)
{
    // 48 bytes that are no readable document; the other case names a file that does not exist.
    files.write("damaged.zlv", std::string(48, '\x5a'));
    for (const char* name : {"missing.zlv", "damaged.zlv"}) {
        SCOPED_TRACE(name);
        const std::string path = files.file(name);
        EXPECT_TRUE(start({path}));
        EXPECT_TRUE(program_state.preferences_may_be_written);
        EXPECT_TRUE(program_state.tool_windows_created);
        ASSERT_NE(figure(), nullptr);
        // An empty path name shows that the start went on with a new, untitled document.
        EXPECT_EQ(document()->GetPathName(), "");
        EXPECT_FALSE(document()->IsModified());
        ASSERT_EQ(boxes().shown().size(), 1u);
        // The one box must name the file that could not be opened.
        EXPECT_NE(boxes().last_text().find(path), std::string::npos) << boxes().last_text();
        stop();
        // SetUp runs once per test, so each loop pass resets the boxes and the program state
        // itself.
        boxes().clear();
        program_state = program_state_bytes{};
    }
}

namespace {

std::string menu_bar_titles()
{
    // Joins the top-level menu titles, each followed by "|"; empty when there is no main window or
    // no menu.
    std::string titles;
    CWnd* main = AfxGetMainWnd();
    CMenu* bar = main ? main->GetMenu() : nullptr;
    for (int i = 0; bar && i < bar->GetMenuItemCount(); ++i) {
        std::string title;
        bar->GetMenuString(static_cast<UINT>(i), title, MF_BYPOSITION);
        titles += title + "|";
    }
    return titles;
}

}  // namespace

// The box about the document shows over a menu bar that stays as it is.
TEST_F(start_up, the_menu_bar_is_whole_before_the_box_about_a_document_that_cannot_be_opened)
{
    files.write("damaged.zlv", std::string(48, '\x5a'));
    struct menu_seeing_sink : message_box_sink {
        std::string titles;
        // Records the menu bar at the moment the box is shown and answers OK.
        int show_box(const char*, UINT) override
        {
            titles = menu_bar_titles();
            return IDOK;
        }
    } sink;
    // The earlier sink is put back right after the start, so later boxes go to it again.
    message_box_sink* previous = install_message_box_sink(&sink);
    const bool started = start({files.file("damaged.zlv")});
    install_message_box_sink(previous);
    ASSERT_TRUE(started);
    // Non-empty titles prove that the box was shown and that the bar already had its menus then.
    ASSERT_FALSE(sink.titles.empty());
    // Equal to the bar after the start: the bar did not change once the box had been shown.
    EXPECT_EQ(sink.titles, menu_bar_titles());
}

TEST_F(start_up, auto_repeated_key_downs_are_swallowed_while_ctrl_is_down)
{
    ASSERT_TRUE(start());
    struct filter_case {
        bool ctrl_down;
        bool repeated;
        BOOL swallowed;
    };
    // Only the case with Ctrl down and a repeated key is swallowed.
    const filter_case cases[] = {
        {true, true, TRUE},
        {false, true, FALSE},
        {true, false, FALSE},
        {false, false, FALSE},
    };
    for (const filter_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ctrl " << c.ctrl_down << " repeated " << c.repeated);
        set_key_down(VK_CONTROL, c.ctrl_down);
        MSG message{};
        message.hwnd = application->m_pMainWnd->m_hWnd;
        message.message = WM_KEYDOWN;
        message.wParam = VK_F1 + 11;  // F12: no accelerator
        // Repeat count 1; bit 30 is the previous key state, which is set for an auto-repeated
        // key-down.
        message.lParam = 1 | (c.repeated ? LPARAM(1) << 30 : 0);
        EXPECT_EQ(application->PreTranslateMessage(&message), c.swallowed);
        set_key_down(VK_CONTROL, false);
        GetAsyncKeyState(VK_CONTROL);  // forget the press
    }
}

TEST_F(start_up, a_key_or_button_press_closes_the_splash_after_it_is_handled)
{
    ASSERT_TRUE(start());
    const UINT presses[] = {WM_KEYDOWN, WM_SYSKEYDOWN, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_NCLBUTTONDOWN};
    for (UINT press : presses) {
        SCOPED_TRACE(press);
        // Each press starts with a fresh splash.
        show_splash_until_closed();
        ASSERT_NE(current_splash_window, nullptr);
        MSG moved{};
        moved.hwnd = application->m_pMainWnd->m_hWnd;
        moved.message = WM_MOUSEMOVE;
        // A mouse move is no press, so the splash must survive it.
        application->PreTranslateMessage(&moved);
        EXPECT_NE(current_splash_window, nullptr);
        MSG message{};
        message.hwnd = application->m_pMainWnd->m_hWnd;
        message.message = press;
        message.wParam = VK_F1 + 11;
        // Handling the press closes the splash; afterwards its pointer is null.
        application->PreTranslateMessage(&message);
        EXPECT_EQ(current_splash_window, nullptr);
    }
}

TEST_F(start_up, help_about_shows_the_splash_over_the_started_program)
{
    ASSERT_TRUE(start());
    command(ID_APP_ABOUT);
    ASSERT_NE(current_splash_window, nullptr);
    EXPECT_TRUE(current_splash_window->is_visible());
    char title[256];
    current_splash_window->get_title(title);
    // The splash carries the program's name as its title.
    EXPECT_STREQ(title, "Zolve");
    save_snapshot(application->m_pMainWnd->m_hWnd, "shell_main_window");
    save_snapshot(current_splash_window->host_window(), "shell_about_splash");
}

TEST_F(start_up, the_main_menu_has_no_script_item)
{
    ASSERT_TRUE(start());
    CMenu* bar = application->m_pMainWnd->GetMenu();
    ASSERT_NE(bar, nullptr);
    int commands = 0;
    for (int top = 0; top < bar->GetMenuItemCount(); ++top) {
        CMenu* popup = bar->GetSubMenu(top);
        for (int item = 0; popup && item < popup->GetMenuItemCount(); ++item) {
            // No item of any popup may carry the command id 32947.
            EXPECT_NE(popup->GetMenuItemID(item), 32947u);
            ++commands;
        }
    }
    // More than 20 items show that the loop really walked the menus and did not pass on an empty
    // bar.
    EXPECT_GT(commands, 20);
}

namespace {

// What the document's reading found when it entered local mode.
struct local_mode_visit {
    // Times local mode was entered during one start.
    int calls = 0;
    bool tool_windows_existed = false;
    bool figure_existed = false;
};
// Kept at namespace scope because note_local_mode, a free function, has to reach it.
local_mode_visit local_mode_seen;

void note_local_mode(figure_class* figure)
{
    ++local_mode_seen.calls;
    // Shows whether the tool windows had been created before local mode began.
    local_mode_seen.tool_windows_existed = tool_window_table[tool_box_entry] != nullptr;
    // True only when the figure handed over is the program's active figure.
    local_mode_seen.figure_existed = figure != nullptr && figure == active_figure();
}

// A document of one sphere under a root part with the name given.
void write_document(const std::string& path, const char* root_name, int32_t options)
{
    // The figure is built outside the program and written with the options given.
    figure_class figure;
    figure.root_part->rename(root_name);
    figure.add_shape(new sphere_class(&figure), nullptr);
    save_document_file(figure, path.c_str(), options);
}

}  // namespace

TEST_F(start_up, a_document_on_the_command_line_is_read_after_the_windows_exist)
{
    struct document_case {
        const char* name;
        const char* root_name;
        int32_t options;  // 0x1000: the text form
        int local_mode_calls;
    };
    // Local mode is expected exactly when the root part's name starts with an underscore, in the
    // binary and in the text form alike.
    const document_case cases[] = {
        {"plain.zlv", "Scene", 0, 0},
        {"local.zlv", "_Scene", 0, 1},
        {"text.txt", "_Scene", 0x1000, 1},
    };
    // The hook stays installed for every case and is removed after the loop.
    enter_local.install(note_local_mode);
    for (const document_case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = files.file(c.name);
        write_document(path, c.root_name, c.options);
        // Reset per case so each start is counted on its own.
        local_mode_seen = local_mode_visit{};
        ASSERT_TRUE(start({path}));
        ASSERT_NE(figure(), nullptr);
        EXPECT_EQ(children_of(figure()->root_part.get()).size(), 1u);
        EXPECT_EQ(document()->GetPathName(), path);
        EXPECT_FALSE(document()->IsModified());
        EXPECT_EQ(local_mode_seen.calls, c.local_mode_calls);
        if (c.local_mode_calls) {
            // Both true means the document was read after the tool windows and the figure existed.
            EXPECT_TRUE(local_mode_seen.tool_windows_existed);
            EXPECT_TRUE(local_mode_seen.figure_existed);
        }
        EXPECT_TRUE(boxes().shown().empty()) << boxes().last_text();
        stop();
        // The program state is reset between starts because SetUp ran only once.
        program_state = program_state_bytes{};
    }
    enter_local.install(nullptr);
}

TEST_F(start_up, started_for_embedding_the_main_window_stays_hidden)
{
    ASSERT_TRUE(start({"-Embedding"}));
    EXPECT_TRUE(program_state.started_for_embedding);
    // An embedded start registers no plug-ins.
    EXPECT_FALSE(plugins_registered());
    ASSERT_NE(application->m_pMainWnd, nullptr);
    EXPECT_FALSE(application->m_pMainWnd->IsWindowVisible());
    ASSERT_NE(figure(), nullptr);
    EXPECT_TRUE(program_state.tool_windows_created);
    EXPECT_TRUE(program_state.preferences_may_be_written);
    // Nothing of the run is kept: not even the recent files.
    application->AddToRecentFileList(files.file("embedded.zlv").c_str());
    stop();
    // A separate CWinApp reading the same registry key after stop finds no first recent file.
    CWinApp reader("Zolve");
    reader.SetRegistryKey("Zolve");
    EXPECT_EQ(reader.GetProfileString("Recent File List", "File1"), "");
}

TEST_F(start_up, a_second_running_instance_does_not_ask_for_the_splash)
{
    // The first instance's shared layout exists already.
    process_info_class first(unique_name("layout").c_str());
    ASSERT_TRUE(start());
    EXPECT_FALSE(program_state.splash_requested);
}

TEST_F(start_up, activations_after_the_first_leave_the_frame_where_it_is)
{
    ASSERT_TRUE(start());
    CFrameWnd* frame = static_cast<CFrameWnd*>(application->m_pMainWnd);
    frame->MoveWindow(40, 50, 640, 480);
    RECT before{};
    GetWindowRect(frame->m_hWnd, &before);
    // An activation after the first must not move or resize the frame; all four edges are
    // compared.
    frame->ActivateFrame();
    RECT after{};
    GetWindowRect(frame->m_hWnd, &after);
    EXPECT_EQ(before.left, after.left);
    EXPECT_EQ(before.top, after.top);
    EXPECT_EQ(before.right, after.right);
    EXPECT_EQ(before.bottom, after.bottom);
}

TEST_F(start_up, pumping_dispatches_what_waits_and_drops_the_idle_kick)
{
    ASSERT_TRUE(start());
    HWND frame = application->m_pMainWnd->m_hWnd;
    // Two posts wait: message 0x036A, which pumping is to drop, and File New, which it must
    // dispatch.
    PostMessageA(frame, 0x036A, 0, 0);
    PostMessageA(frame, WM_COMMAND, ID_FILE_NEW, 0);
    // A sphere and a cleared modified flag let New run without asking to save and leave its mark
    // as an empty scene.
    figure()->add_shape(new sphere_class(figure()), nullptr);
    document()->SetModifiedFlag(FALSE);
    pump_messages();
    MSG left{};
    // Nothing may be left in the queue after pumping.
    EXPECT_FALSE(PeekMessageA(&left, nullptr, 0, 0, PM_NOREMOVE));
    // New ran: a fresh scene.
    EXPECT_EQ(children_of(figure()->root_part.get()).size(), 0u);
    // A paint is pending after invalidation, and only run_until_idle handles it.
    InvalidateRect(frame, nullptr, TRUE);
    EXPECT_TRUE(paint_pending());
    run_until_idle();
    EXPECT_FALSE(paint_pending());
}

TEST_F(start_up, refreshing_every_window_reaches_the_modelling_window)
{
    ASSERT_TRUE(start());
    ktwindow_class* modelling = static_cast<figure_window_class*>(figure()->figure_window.get())->window;
    ASSERT_NE(modelling, nullptr);
    // Cleared first so that the 1 below can only come from refresh_all_windows.
    modelling->refresh_pending = 0;
    refresh_all_windows();
    EXPECT_EQ(modelling->refresh_pending, 1);
    EXPECT_TRUE(is_active_modelling_window(modelling));
    // The tool box is a window, but not the active modelling window.
    EXPECT_FALSE(is_active_modelling_window(tool_window_table[tool_box_entry]));
}
