#pragma once
// The set of live windows, shared by every thread (PostMessage runs anywhere).

#include "compat/window_messages.h"

struct window_class_record;

void register_window(HWND window);
void unregister_window(HWND window);
bool window_class_in_use(const window_class_record* window_class);
const window_class_record* find_window_class(const char* name);
// Posts to the queue of the window's thread; false when the window is gone.
bool post_to_window(HWND window, const MSG& message, bool input);
BOOL IsWindow(HWND window);
class message_queue;
// The queue's thread ends: its windows lose their queue.
void detach_queue(message_queue* queue);
