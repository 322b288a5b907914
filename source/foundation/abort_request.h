#pragma once
// The abort key (Ctrl and '.') as the watcher thread saw it. The watcher sets
// the request, renderings and script queries on other threads read it, and
// the start of a rendering clears it, so one press stops one rendering.

bool is_abort_requested();
void request_abort();
void clear_abort_request();
