// The application's command entries: menu and accelerator commands go to the
// executor, update handlers to the command state.

#include "shell/application_commands.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_hooks.h"
#include "compat/CCmdTarget.h"
#include "compat/CCmdUI.h"
#include "tools/tool_commands.h"

namespace {

struct recording_ui : CCmdUI {
    int enabled = -1;
    void Enable(BOOL on) override { enabled = on; }
};

TEST(application_commands, commands_go_to_the_executor_and_updates_to_the_command_state)
{
    hook_calls hooks;
    hooks.install(select_tool, +[](uint16_t id, int32_t) { hook_calls::note("tool " + std::to_string(id)); });
    CCmdTarget& target = application_commands();
    EXPECT_TRUE(target.OnCmdMsg(40027, CN_COMMAND, nullptr, nullptr));  // Pen > Closed Line
    EXPECT_TRUE(target.OnCmdMsg(32895, CN_COMMAND, nullptr, nullptr));  // Alt+4
    EXPECT_TRUE(target.OnCmdMsg(32944, CN_COMMAND, nullptr, nullptr));  // an entry, though nobody acts
    EXPECT_FALSE(target.OnCmdMsg(12345, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(target.OnCmdMsg(32768, CN_COMMAND, nullptr, nullptr));  // Esc is the windows' own
    EXPECT_EQ(hook_calls::lines(), (std::vector<std::string>{"tool 40027", "tool 32895"}));

    recording_ui undo;
    undo.m_nID = 57643;
    EXPECT_TRUE(undo.DoUpdate(&target, TRUE));
    EXPECT_EQ(undo.enabled, 0);  // no figure

    recording_ui contents;  // Help > Contents: a handler but no update entry
    contents.m_nID = 32886;
    EXPECT_FALSE(contents.DoUpdate(&target, TRUE));
    EXPECT_EQ(contents.enabled, 1);
}

}  // namespace
