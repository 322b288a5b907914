/*
 * Shows message boxes without a display: each box is echoed to standard error while echo is on,
 * recorded in a bounded history, and answered from the scripted answer queue or a default. Every
 * method but instance takes the one mutex, so a test thread may script answers and read the
 * history while boxes appear on another thread.
 */
#include "compat/headless_message_box_sink.h"

#include <cstdio>

#include "compat/message_box.h"

headless_message_box_sink& headless_message_box_sink::instance()
{
    static headless_message_box_sink sink;
    return sink;
}

int headless_message_box_sink::show_box(const char* text, UINT type)
{
    std::lock_guard<std::mutex> hold(mutex_);
    if (echo_) {
        std::fputs(text, stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
    shown_.push_back({text, type});
    // The history keeps the newest kept_boxes (64) boxes, so the 65th box drops the oldest.
    if (shown_.size() > kept_boxes)
        shown_.pop_front();
    if (!answers_.empty()) {
        int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    // With no scripted answer, Yes/No and Yes/No/Cancel boxes get IDYES, and any other button set
    // (OK/Cancel and Retry/Cancel included) gets IDOK.
    UINT buttons = type & MB_TYPEMASK;
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
}

void headless_message_box_sink::push_answer(int answer)
{
    std::lock_guard<std::mutex> hold(mutex_);
    answers_.push_back(answer);
}

std::vector<shown_message_box> headless_message_box_sink::shown() const
{
    std::lock_guard<std::mutex> hold(mutex_);
    return {shown_.begin(), shown_.end()};
}

std::string headless_message_box_sink::last_text() const
{
    std::lock_guard<std::mutex> hold(mutex_);
    return shown_.empty() ? std::string() : shown_.back().text;
}

void headless_message_box_sink::clear()
{
    std::lock_guard<std::mutex> hold(mutex_);
    shown_.clear();
    answers_.clear();
}

void headless_message_box_sink::set_echo(bool echo)
{
    std::lock_guard<std::mutex> hold(mutex_);
    echo_ = echo;
}
