#pragma once
// The items of a list box or combo box: texts with a data value each, kept
// sorted when the control sorts, and the searches both controls answer.

#include <string>
#include <vector>

#include "compat/win_types.h"

class string_list {
public:
    explicit string_list(bool sorted = false) : sorted_(sorted) {}

    // The index the text went to; at < 0 appends (or sorts in).
    int insert(const char* text, int at = -1);
    bool remove(int index);
    void clear() { items_.clear(); }
    int count() const { return static_cast<int>(items_.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }
    const std::string& text(int index) const { return items_[index].text; }
    LPARAM data(int index) const { return items_[index].data; }
    void set_data(int index, LPARAM data) { items_[index].data = data; }
    // The first item after `after` (wrapping, -1 for the start) whose text
    // begins with `text` (or equals it), ignoring case; -1 when none.
    int find(const char* text, int after, bool exact) const;

private:
    struct item {
        std::string text;
        LPARAM data = 0;
    };
    std::vector<item> items_;
    bool sorted_;
};
