// Choosing tools by command, Tools > OK, the saved tool, presses and idle
// calls reaching the current tool, and tools replaced while they run.

#include "tools/tool_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/command_state_buffer.h"
#include "platform/platform_hooks.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "scene/figure_class.h"
#include "scene/master_surface_class.h"
#include "scene/master_surfaces.h"
#include "scene/tool_mode_notice.h"
#include "support/expect_zolve_error.h"
#include "support/name_dialog_answer.h"
#include "tools/click_handler_class.h"
#include "tools/creation_tools.h"
#include "tools/normal_click_handler_class.h"
#include "tools/tool_box_window.h"
#include "tools/tool_commands.h"

namespace {

// Where note writes; null outside a test, so tools deleted after TearDown note nothing.
std::vector<std::string>* tool_log = nullptr;

void note(const std::string& text)
{
    if (tool_log)
        tool_log->push_back(text);
}

// A tool that notes what reaches it.
class noting_tool : public click_handler_class {
public:
    // install_now false lets a derived tool install itself another way, as saving_tool does;
    // pending is what has_pending_operation reports.
    noting_tool(figure_class* owner, std::string name, bool pending = false, bool install_now = true)
        : click_handler_class(owner), name(std::move(name)), pending(pending)
    {
        if (install_now)
            install();
    }
    // The "~" entry shows when, and after which other notes, each tool is deleted.
    ~noting_tool() override { note("~" + name); }

    void finish() override
    {
        note("finish " + name);
        // The base finish runs after the note, so finishing otherwise goes as it does for other
        // tools.
        click_handler_class::finish();
    }
    void mouse_down(int32_t button, vec3 point, int32_t pane, int32_t x, int32_t y, int32_t bits, int32_t time,
                    vec3*) override
    {
        note(name + " press " + std::to_string(button) + " " + std::to_string(pane) + " " + std::to_string(x) + "," +
             std::to_string(y) + " " + std::to_string(bits) + " " + std::to_string(time) + " " +
             std::to_string(int(point.x)));
        if (replace_on_press) {
            // Made at the press, the new tool deletes nothing under our feet.
            new noting_tool(figure, name + "'");
            // Noted after the new tool has installed itself, so the log shows this tool is still
            // alive when its press goes on.
            note(name + " still here");
        }
    }
    void idle(int32_t bits) override { note(name + " idle " + std::to_string(bits)); }
    void modify_control_points(bool forward, command_state_buffer*) override
    {
        note(forward ? "modify forward" : "modify backward");
    }
    void iron(command_state_buffer*) override { note("iron"); }
    void smooth(command_state_buffer*, bool smooth, int32_t) override { note(smooth ? "smooth" : "unsmooth"); }
    void switch_surface(command_state_buffer*) override { note("switch"); }
    void convert(command_state_buffer*, bool alternate, int32_t* divisions) override
    {
        note(std::string("convert ") + (alternate ? "alternate" : "plain") + (divisions ? " divisions" : ""));
    }
    void edge(command_state_buffer*, bool round, bool alternate) override
    {
        note(std::string(round ? "round" : "bevel") + (alternate ? " alternate" : ""));
    }
    void reverse(command_state_buffer*) override { note("reverse"); }
    void degenerate(command_state_buffer*) override { note("degenerate"); }
    bool has_pending_operation() override { return pending; }
    void set_mapping_mode(bool on) override { mapping = on; }
    bool is_mapping_mode() override { return mapping; }

    std::string name;
    bool pending;
    bool mapping = false;
    bool replace_on_press = false;
};

// As the Move and Copy tools: takes a tool with a pending operation over.
class saving_tool : public noting_tool {
public:
    explicit saving_tool(figure_class* owner) : noting_tool(owner, "mover", false, false)
    {
        install_keeping_pending_tool();
    }
};

// Each test gets its own log and figure; SetUp points tool_log at the log and clears
// refresh_pending, so a test sees only the flag its own calls set.
struct tool_selection_test : ::testing::Test {
    std::vector<std::string> log;
    figure_class figure;

    void SetUp() override
    {
        tool_log = &log;
        create_tool_box();
        tool_box()->refresh_pending = 0;
    }
    void TearDown() override
    {
        // The maker set for 40045 is cleared and install_creation_tools runs again, so makers
        // replaced in one test do not reach the next.
        set_tool_maker(40045, 40045, nullptr);
        install_creation_tools();
        tool_log = nullptr;
    }
    static window_class* tool_box() { return tool_window_table[tool_box_entry]; }
    // The figure's current click handler, cast to the tool type the tests compare and call.
    click_handler_class* tool() const { return static_cast<click_handler_class*>(figure.current_click_handler.get()); }
};

// The maker test tools register under Pen > Rectangle.
bool last_keep = false;
// Records only the keep flag that select_tool hands to the maker.
void note_keep(figure_class*, uint16_t, bool keep)
{
    last_keep = keep;
}

TEST_F(tool_selection_test, the_keep_flag_follows_z_or_ctrl_only)
{
    set_tool_maker(40029, 40029, note_keep);
    struct row {
        int32_t bits;
        bool keep;
    };
    // Bits 1 and 4 set keep, while 2, 8 and 16 do not; 13 = 8 + 4 + 1 keeps and 10 = 8 + 2 does
    // not, so other bits never change the answer.
    const row rows[] = {{0, false}, {1, true}, {2, false}, {4, true}, {8, false}, {10, false}, {16, false}, {13, true}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.bits);
        // Set opposite to the expected value, so a row whose maker never runs fails.
        last_keep = !r.keep;
        select_tool(40029, r.bits);
        EXPECT_EQ(last_keep, r.keep);
    }
}

TEST_F(tool_selection_test, without_an_open_figure_nothing_happens)
{
    set_tool_maker(40029, 40029, note_keep);
    // With no open figure, neither the maker runs nor is the error for an id with no tool raised,
    // and the tool box is not flagged.
    open_figure_list.remove(&figure);
    last_keep = false;
    select_tool(40029, 1);
    select_tool(40030, 0);  // not even the error
    EXPECT_FALSE(last_keep);
    EXPECT_EQ(tool_box()->refresh_pending, 0);
    // Put back at index 0, as it stood when the test began.
    open_figure_list.insert_at(0, &figure);
}

TEST_F(tool_selection_test, ids_outside_the_table_are_940_and_change_nothing)
{
    click_handler_class* before = tool();
    // Ids with no row in the table: select_tool_command raises error 940, checked with the
    // arguments expect_zolve_error is given, and neither the tool nor the refresh flag moves.
    for (uint16_t id : {uint16_t(40030), uint16_t(40061), uint16_t(32826), uint16_t(1)}) {
        SCOPED_TRACE(id);
        expect_zolve_error(940, "tools", 1880, [id] { select_tool_command(id, 0); });
        EXPECT_EQ(tool(), before);
        EXPECT_EQ(tool_box()->refresh_pending, 0);
    }
    // A maker may only be set for an id that has a tool row; 40030 has none, so set_tool_maker
    // throws a zolve_error with code 414.
    try {
        set_tool_maker(40030, 40030, note_keep);
        ADD_FAILURE() << "a maker for an id that names no tool";
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 414);
    }
}

TEST_F(tool_selection_test, tools_not_built_yet_are_accepted_the_tool_stays_and_the_tool_box_is_flagged)
{
    click_handler_class* before = tool();
    // These ids are accepted with no tool built for them: the current tool stays and only the tool
    // box is flagged for refresh.
    for (uint16_t id : {40051, 33361, 40062, 40071}) {
        SCOPED_TRACE(id);
        tool_box()->refresh_pending = 0;
        select_tool(id, 0);
        EXPECT_EQ(tool(), before);
        EXPECT_EQ(tool_box()->refresh_pending, 1);
    }
}

TEST_F(tool_selection_test, modify_rows_reach_the_current_tool_with_the_keep_flag_as_alternate)
{
    // The constructor installs the tool as the current one; the figure holds it from then on, so
    // the test never deletes it.
    new noting_tool(&figure, "t");
    struct row {
        uint16_t id;
        int32_t bits;
        const char* call;
    };
    // Each command and its bits map to the single note it must leave; for convert and the edges
    // the alternate argument follows the keep flag, so bits 4 and 1 set it as in the keep test.
    const row rows[] = {
        {40075, 0, "modify forward"}, {32924, 0, "modify backward"},    {40076, 0, "iron"},
        {40077, 0, "smooth"},         {40078, 0, "unsmooth"},           {40079, 0, "switch"},
        {32807, 0, "reverse"},        {40080, 0, "convert plain"},      {40080, 4, "convert alternate"},
        {40081, 0, "round"},          {40081, 1, "round alternate"},    {40082, 0, "bevel"},
        {40082, 4, "bevel alternate"}, {40083, 0, "degenerate"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.call);
        log.clear();
        tool_box()->refresh_pending = 0;
        select_tool(r.id, r.bits);
        // Exactly one call reaches the tool per row, and every row flags the tool box.
        EXPECT_EQ(log, std::vector<std::string>{r.call});
        EXPECT_EQ(tool_box()->refresh_pending, 1);
    }
}

TEST_F(tool_selection_test, tools_ok_with_the_selection_tool_keeps_it_and_ends_mapping_mode)
{
    click_handler_class* selection = tool();
    // A fresh figure starts with the normal click handler as its tool.
    ASSERT_NE(dynamic_cast<normal_click_handler_class*>(selection), nullptr);
    selection->set_mapping_mode(true);
    // Ending the selection tool does not replace it; mapping mode ends and the box needs no
    // refresh.
    finish_tool(&figure);
    EXPECT_EQ(tool(), selection);
    EXPECT_FALSE(selection->is_mapping_mode());
    EXPECT_EQ(tool_box()->refresh_pending, 0);

    new noting_tool(&figure, "t");
    tool_box()->refresh_pending = 0;
    // Any other tool is finished, then deleted, then replaced by a normal click handler, and the
    // box is flagged.
    finish_tool(&figure);
    EXPECT_NE(dynamic_cast<normal_click_handler_class*>(tool()), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"finish t", "~t"}));
    EXPECT_EQ(tool_box()->refresh_pending, 1);
}

TEST_F(tool_selection_test, a_tool_taken_over_with_its_pending_operation_comes_back_at_ok)
{
    // 40045 now makes a saving_tool, which takes over a current tool that has a pending operation.
    set_tool_maker(40045, 40045, [](figure_class* f, uint16_t, bool) { new saving_tool(f); });
    auto* modify = new noting_tool(&figure, "modify", true);
    select_tool(40045, 0);
    // The modify tool is kept in the mover's saved_tool, neither finished nor deleted.
    EXPECT_EQ(tool()->saved_tool.get(), modify);
    EXPECT_EQ(log, std::vector<std::string>{});  // kept, not finished
    // OK finishes and deletes the mover and makes the kept tool current again.
    finish_tool(&figure);
    EXPECT_EQ(tool(), modify);
    EXPECT_EQ(log, (std::vector<std::string>{"finish mover", "~mover"}));

    // Without a pending operation the mover replaces the tool as any other.
    log.clear();
    modify->pending = false;
    // With pending false the mover replaces modify outright: modify is finished and deleted and
    // nothing is saved.
    select_tool(40045, 0);
    EXPECT_FALSE(tool()->saved_tool);
    EXPECT_EQ(log, (std::vector<std::string>{"finish modify", "~modify"}));
    // With nothing kept, OK ends the mover and the normal click handler comes back.
    finish_tool(&figure);
    EXPECT_NE(dynamic_cast<normal_click_handler_class*>(tool()), nullptr);
}

TEST_F(tool_selection_test, a_tool_replaced_during_its_own_press_is_deleted_after_the_press)
{
    auto* first = new noting_tool(&figure, "a");
    first->replace_on_press = true;
    const vec3 point(7, 0, 0);
    vec3 depth_half;
    // The press note shows the order these arrive in: button 0, pane 2, pixel 10,20, bits 4, time
    // 900, then point.x 7.
    hand_tool_to_figure_window(0, 10, 20, 4, 900, nullptr, &point, 2, &depth_half);
    // The old tool is finished inside its press but deleted only after mouse_down returns, so "a
    // still here" comes before "~a".
    EXPECT_EQ(log, (std::vector<std::string>{"a press 0 2 10,20 4 900 7", "finish a", "a still here", "~a"}));
    EXPECT_EQ(static_cast<noting_tool*>(tool())->name, "a'");
    // Nothing stays in retired_tools once the press has returned.
    EXPECT_EQ(figure.retired_tools.count, 0);
}

TEST_F(tool_selection_test, idle_reaches_each_current_tool_and_runs_a_clear_asked_from_elsewhere)
{
    new noting_tool(&figure, "t");
    // An open undo step plus a clear asked for from elsewhere; tool_idle passes the bits to the
    // current tool and carries out the clear, leaving no steps.
    figure.undo_manager.start_new_step(true).open_step();
    figure.undo_manager.clear_requested = true;
    tool_idle(5);
    EXPECT_EQ(log, std::vector<std::string>{"t idle 5"});
    EXPECT_EQ(figure.undo_manager.step_count(), 0);
}

TEST_F(tool_selection_test, edit_undo_and_redo_and_the_immediate_tools_commands)
{
    // Queues OK with the name Gold for a name dialog, so command 40035 completes and leaves
    // exactly one undo step.
    push_name_dialog_answer(true, "Gold");
    select_tool(40035, 0);
    ASSERT_EQ(figure.undo_manager.step_count(), 1);
    EXPECT_EQ(tool_box()->refresh_pending, 1);
    // undo and redo move the undo position between 0 and 1.
    undo(&figure);
    EXPECT_EQ(figure.undo_manager.position, 0);
    redo(&figure);
    EXPECT_EQ(figure.undo_manager.position, 1);
}

}  // namespace

namespace {

TEST_F(tool_selection_test, a_press_at_the_cursor_reaches_the_tool_without_pixel_or_keys)
{
    new noting_tool(&figure, "a");
    figure.cursor.position = {7, 8, 9};
    log.clear();
    // The press carries pixel -32768,-32768 and bits 0, with the cursor position as its point.
    press_at_cursor(0, 2);
    ASSERT_EQ(log.size(), 1u);
    // Only the prefix is checked, so the time field in the note is left out of the comparison.
    EXPECT_EQ(log[0].rfind("a press 0 2 -32768,-32768 0 ", 0), 0u) << log[0];
    // The note ends with point.x, the cursor's 7.
    EXPECT_EQ(log[0].substr(log[0].size() - 2), " 7");
}

}  // namespace
