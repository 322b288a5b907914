#pragma once
// The modal Name dialog: edits a name. Headless it answers from a scripted
// queue; with nothing queued it answers OK with the text unchanged.

#include <string>

class string_class;

// True and the edited text on OK, false (text unchanged) on Cancel.
bool ask_name(string_class& name);

// Queues the answer of a coming Name dialog (first in, first out).
void push_ask_name_answer(bool ok, const std::string& text);
// Forgets the queued answers.
void clear_ask_name_answers();
