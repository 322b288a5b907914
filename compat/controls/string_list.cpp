/*
 * Keeps list texts with a data value each, inserting in case-insensitive order when the list sorts
 * and no position is given, and answering prefix or exact searches that wrap round from just after
 * a given index.
 */
#include "compat/controls/string_list.h"

#include <strings.h>

#include <cstring>

int string_list::insert(const char* text, int at)
{
    std::string value = text ? text : "";
    int index = count();
    // A sorted insert goes after every item that compares equal or lower, so equal texts keep
    // their insertion order; for example "b" into {"a","B","c"} passes "a" and "B" and lands at
    // index 2.
    if (sorted_ && at < 0) {
        index = 0;
        while (index < count() && strcasecmp(items_[index].text.c_str(), value.c_str()) <= 0)
            ++index;
    } else if (at >= 0 && at < count()) {
        index = at;
    }
    items_.insert(items_.begin() + index, item{value, 0});
    return index;
}

bool string_list::remove(int index)
{
    if (!valid(index))
        return false;
    items_.erase(items_.begin() + index);
    return true;
}

int string_list::find(const char* text, int after, bool exact) const
{
    if (!text || items_.empty())
        return -1;
    // An empty text has length 0, so a prefix search matches the first item examined.
    size_t length = std::strlen(text);
    // With 4 items and after 2 the order is 3, 0, 1, 2; an invalid after starts at 0.
    int start = valid(after) ? after + 1 : 0;
    for (int step = 0; step < count(); ++step) {
        int index = (start + step) % count();
        const std::string& candidate = items_[index].text;
        bool matches = exact ? strcasecmp(candidate.c_str(), text) == 0
                             : strncasecmp(candidate.c_str(), text, length) == 0;
        if (matches)
            return index;
    }
    return -1;
}
