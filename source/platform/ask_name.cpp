#include "platform/ask_name.h"

#include <deque>
#include <mutex>
#include <utility>

#include "foundation/string_class.h"

namespace {

struct scripted_answers {
    std::mutex mutex;
    std::deque<std::pair<bool, std::string>> answers;
};

scripted_answers& queue()
{
    static scripted_answers the_queue;
    return the_queue;
}

}  // namespace

bool ask_name(string_class& name)
{
    std::pair<bool, std::string> answer{true, name.c_str()};
    {
        std::lock_guard<std::mutex> guard(queue().mutex);
        if (!queue().answers.empty()) {
            answer = std::move(queue().answers.front());
            queue().answers.pop_front();
        }
    }
    if (!answer.first)
        return false;
    name.set_text(answer.second.c_str());
    return true;
}

void push_ask_name_answer(bool ok, const std::string& text)
{
    std::lock_guard<std::mutex> guard(queue().mutex);
    queue().answers.emplace_back(ok, text);
}

void clear_ask_name_answers()
{
    std::lock_guard<std::mutex> guard(queue().mutex);
    queue().answers.clear();
}
