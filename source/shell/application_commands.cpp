#include "shell/application_commands.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "compat/CCmdTarget.h"
#include "platform/keys.h"
#include "resources/menu_resources.h"
#include "shell/command_state.h"
#include "shell/dispatch_command.h"

namespace {

// Commands of the framework's document and application handlers, and of the
// application object's own entries (New, Open, Print Setup, Help).
constexpr uint16_t framework_ids[] = {57600, 57601, 57603, 57604, 57606, 57607, 57616, 57664, 57665, 57670};
// Reach the executor and are recognised by nobody there.
constexpr uint16_t unrecognised_ids[] = {32944, 32947, 33368, 32789, 32796, 32799, 32879, 32894};
constexpr uint16_t escape_id = 32768;

// The ids whose menu items have update handlers, as first and last of each run.
constexpr uint16_t update_runs[][2] = {
    {183, 184},     {32788, 32795}, {32797, 32798}, {32801, 32802}, {32807, 32807}, {32817, 32818},
    {32822, 32822}, {32826, 32831}, {32833, 32848}, {32874, 32874}, {32876, 32879}, {32884, 32884},
    {32887, 32887}, {32895, 32900}, {32913, 32915}, {32924, 32926}, {32944, 32944}, {32947, 32948},
    {33322, 33322}, {33346, 33347}, {33352, 33352}, {33354, 33354}, {33357, 33357}, {33360, 33362},
    {33368, 33368}, {33372, 33372}, {33375, 33376}, {33386, 33387}, {33393, 33393}, {33399, 33399},
    {33405, 33405}, {33424, 33424}, {33427, 33427}, {33429, 33429}, {33475, 33475}, {33509, 33509},
    {33525, 33526}, {40027, 40029}, {40031, 40060}, {40062, 40083}, {40121, 40128}, {57632, 57632},
    {57634, 57635}, {57637, 57637}, {57642, 57644}, {60000, 60999},
};

void forward(CCmdTarget*, afx_call& call)
{
    dispatch_command(static_cast<uint16_t>(call.id), static_cast<int32_t>(modifier_bits()));
}

void about(CCmdTarget*, afx_call&)
{
    dispatch_command(33365, static_cast<int32_t>(modifier_bits()));
}

void update(CCmdTarget*, afx_call& call)
{
    update_command_ui(static_cast<CCmdUI*>(call.extra));
}

AFX_MSGMAP_ENTRY command_entry(uint16_t first, uint16_t last, afx_handler handler)
{
    return {WM_COMMAND, CN_COMMAND, first, last, handler};
}

// The forwarding entries are the commands of the main menu, the modelling
// window's pop-up and the main accelerator table, less the framework's.
std::vector<uint16_t> forwarded_ids()
{
    std::vector<uint16_t> ids(std::begin(unrecognised_ids), std::end(unrecognised_ids));
    for (std::size_t i = 0; i < program_menu_resource_item_count; ++i) {
        const menu_resource_item& item = program_menu_resource_items[i];
        if ((item.menu == 128 || item.menu == 165) && item.kind == menu_resource_item::kind_command)
            ids.push_back(item.command);
    }
    for (std::size_t i = 0; i < program_accelerator_resource_entry_count; ++i)
        if (program_accelerator_resource_entries[i].table == 128)
            ids.push_back(program_accelerator_resource_entries[i].command);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                             [](uint16_t id) {
                                 return id == escape_id ||
                                        std::find(std::begin(framework_ids), std::end(framework_ids), id) !=
                                            std::end(framework_ids);
                             }),
              ids.end());
    return ids;
}

std::vector<AFX_MSGMAP_ENTRY> make_entries()
{
    std::vector<AFX_MSGMAP_ENTRY> entries;
    for (uint16_t id : forwarded_ids())
        entries.push_back(command_entry(id, id, forward));
    entries.push_back(command_entry(57664, 57664, about));
    entries.push_back(command_entry(60000, 60999, forward));
    for (const auto& run : update_runs)
        entries.push_back({WM_COMMAND, CN_UPDATE_COMMAND_UI, run[0], run[1], update});
    entries.push_back({0, 0, 0, 0, nullptr});
    return entries;
}

class application_command_target : public CCmdTarget {
protected:
    const AFX_MSGMAP* GetMessageMap() const override
    {
        static const std::vector<AFX_MSGMAP_ENTRY> entries = make_entries();
        static const AFX_MSGMAP map = {nullptr, entries.data()};
        return &map;
    }
};

}  // namespace

CCmdTarget& application_commands()
{
    static application_command_target target;
    return target;
}
