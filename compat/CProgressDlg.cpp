#include "compat/CProgressDlg.h"

#include <cstdio>

CProgressDlg::CProgressDlg(int32_t caption) : caption_id(caption) {}

CProgressDlg::~CProgressDlg()
{
    close();
}

bool CProgressDlg::open(void*)
{
    open_flag = 1;
    parent_disabled = 1;
    bar_position = lower;
    return true;
}

void CProgressDlg::close()
{
    open_flag = 0;
    parent_disabled = 0;
}

void CProgressDlg::set_range(int32_t low, int32_t high)
{
    lower = low;
    upper = high;
}

int32_t CProgressDlg::set_position(int32_t p)
{
    int32_t previous = bar_position;
    bar_position = p;
    update_percentage();
    return previous;
}

bool CProgressDlg::check_cancel()
{
    bool cancelled = cancel_requested != 0;
    cancel_requested = 0;
    return cancelled;
}

void CProgressDlg::update_percentage()
{
    // A range that does not run upwards has no percentage to show.
    if (upper <= lower)
        return;
    int64_t p = (static_cast<int64_t>(bar_position) - lower) * 100 / (static_cast<int64_t>(upper) - lower);
    if (p != 100)
        p %= 100;
    char text[32];
    std::snprintf(text, sizeof text, "%d%c", static_cast<int>(p), '%');
    if (percentage != text)
        percentage = text;
}
