#pragma once
// What a figure's creation session still builds when the session or the
// figure ends: the line and the polygon mesh (each held by one reference
// of the session) and the contour builder (owned), dropped unlinked. The
// interface layer, which makes contour builders, gives the way to free them
// before it makes the first.

#include "scene/creation_session_record.h"

void set_contour_builder_deleter(void (*deleter)(contour_builder* builder));
void discard_contour_builder(creation_session_record& session);
void discard_under_construction(creation_session_record& session);
