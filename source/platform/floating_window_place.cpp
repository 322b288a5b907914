#include "platform/floating_window_place.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <unordered_set>
#include <vector>

#include "compat/CWinThread.h"
#include "compat/CWnd.h"
#include "compat/system_metrics.h"
#include "compat/window_attributes.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"
#include "platform/ktwindow_class.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"

namespace {

// The tool windows placed while hidden: placed again when first shown; later
// showings keep where the user left them.
std::unordered_set<const ktwindow_class*>& placed_windows()
{
    static std::unordered_set<const ktwindow_class*> placed;
    return placed;
}

int32_t overlap(const RECT& a, const RECT& b)
{
    const int32_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int32_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// The frames of the other shown top-level windows of the program that a new
// one should not cover: the tool windows and the image windows.
std::vector<RECT> other_floating_windows(const window_class* placed)
{
    std::vector<RECT> taken;
    for (ktwindow_class* other : window_list()) {
        if (other == placed || other->parent || !other->is_visible() || !other->has_host_window())
            continue;
        HWND host = other->host_window();
        CWnd* main = AfxGetMainWnd();
        if ((main && host == main->m_hWnd) || GetAncestor(host, GA_ROOT) != host)
            continue;
        RECT frame{};
        if (IsWindowVisible(host) && GetWindowRect(host, &frame))
            taken.push_back(frame);
    }
    return taken;
}

// Moves the window's frame there; placed while hidden, it is placed again when first shown.
void move_host(window_class* window, const RECT& outer, int32_t left, int32_t top)
{
    if (left != outer.left || top != outer.top)
        SetWindowPos(window->host_window(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!IsWindowVisible(window->host_window()))
        placed_windows().insert(window);
}

}  // namespace

RECT main_frame_menu_bar_band()
{
    CWnd* main = AfxGetMainWnd();
    RECT frame{};
    if (!main || !main->m_hWnd || !IsWindowVisible(main->m_hWnd) || !GetWindowRect(main->m_hWnd, &frame))
        return RECT{};
    POINT client{0, 0};
    ClientToScreen(main->m_hWnd, &client);
    return RECT{frame.left, frame.top, frame.right, std::max<LONG>(frame.top, client.y)};
}

void keep_off_menu_bar(HWND window)
{
    const RECT band = main_frame_menu_bar_band();
    RECT outer{};
    if (!IsWindow(window) || band.bottom <= band.top || !GetWindowRect(window, &outer) ||
        overlap(outer, band) == 0)
        return;
    SetWindowPos(window, nullptr, outer.left, band.bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void place_tool_window(window_class* window)
{
    // Beside the main frame where there is room: right of it (the tool box
    // left of it), then the other side, then below it, as near its top corner
    // as the windows already shown there allow. Without room beside it, over
    // the frame's right edge, never over its title and menu bar, where it
    // covers the fewest other windows. Always wholly on the screen.
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    CWnd* main = AfxGetMainWnd();
    RECT frame{};
    const bool framed = main && main->m_hWnd && IsWindowVisible(main->m_hWnd) &&
                        GetWindowRect(main->m_hWnd, &frame) && frame.right > screen.left &&
                        frame.bottom > screen.top && frame.left < screen.right && frame.top < screen.bottom;
    const RECT area = framed ? frame : screen;
    const bool tool_box = window == tool_window_table[tool_box_entry];
    window->move_client_to(tool_box ? area.left : area.right - window->client_rect().right, area.top + 16);
    if (!window->has_host_window())
        return;
    RECT outer{};
    GetWindowRect(window->host_window(), &outer);
    const int32_t width = outer.right - outer.left;
    const int32_t height = outer.bottom - outer.top;
    const std::vector<RECT> taken = other_floating_windows(window);
    auto covered = [&](int32_t left, int32_t top) {
        const RECT place{left, top, left + width, top + height};
        int32_t sum = 0;
        for (const RECT& other : taken)
            sum += overlap(place, other);
        return sum;
    };

    // A band of places and the corner the window goes nearest to.
    struct band {
        int32_t left, right, top, bottom;  // range of the window's top-left corner
        POINT corner;
    };
    std::vector<band> bands;
    const int32_t last_left = screen.right - width;
    const int32_t last_top = screen.bottom - height;
    if (framed) {
        const band right{std::max<int32_t>(frame.right, screen.left), last_left, screen.top, last_top,
                         POINT{frame.right, frame.top}};
        const band left{screen.left, frame.left - width, screen.top, last_top, POINT{frame.left - width, frame.top}};
        const band below{screen.left, last_left, std::max<int32_t>(frame.bottom, screen.top), last_top,
                         POINT{tool_box ? frame.left : frame.right - width, frame.bottom}};
        bands = tool_box ? std::vector<band>{left, right, below} : std::vector<band>{right, left, below};
    }
    for (const band& b : bands) {
        bool found = false;
        int32_t best_left = 0, best_top = 0, best_distance = 0;
        for (int32_t top = b.top; top <= b.bottom; top += 8)
            for (int32_t left = b.left; left <= b.right; left += 8) {
                const int32_t distance = std::abs(left - b.corner.x) + std::abs(top - b.corner.y);
                if ((found && distance >= best_distance) || covered(left, top) > 0)
                    continue;
                found = true;
                best_left = left;
                best_top = top;
                best_distance = distance;
            }
        if (found) {
            move_host(window, outer, best_left, best_top);
            return;
        }
    }

    // Over the frame (or the screen) at its right edge (without a frame the
    // tool box at the left), below the title and menu bar.
    int32_t inside_top = area.top + 16;
    if (framed) {
        POINT client{0, 0};
        ClientToScreen(main->m_hWnd, &client);
        inside_top = std::max<int32_t>(inside_top, client.y);
    }
    const int32_t left = std::max<int32_t>(
        screen.left, std::min<int32_t>(framed || !tool_box ? area.right - width : area.left, last_left));
    const int32_t first = std::max<int32_t>(screen.top, std::min<int32_t>(inside_top, last_top));
    int32_t best_top = first;
    int32_t best_cover = std::numeric_limits<int32_t>::max();
    for (int32_t top = first; top <= std::max(first, last_top) && best_cover > 0; top += 8) {
        const int32_t cover = covered(left, top);
        if (cover < best_cover) {
            best_cover = cover;
            best_top = top;
        }
    }
    move_host(window, outer, left, best_top);
}


void place_on_first_show(ktwindow_class* window)
{
    if (placed_windows().erase(window) == 0 || !window->has_host_window() || IsWindowVisible(window->host_window()))
        return;
    // Placed when made, the windows made together at start-up would all take
    // the one free place: each is placed again among those shown when it first shows.
    if (auto* tool = dynamic_cast<window_class*>(window))
        place_tool_window(tool);
    placed_windows().erase(window);
}

void forget_placed_window(const ktwindow_class* window)
{
    placed_windows().erase(window);
}
