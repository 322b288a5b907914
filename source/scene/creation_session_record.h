#pragma once
// A figure's creation session, shared by every scene interface over the
// figure: where the next created shape goes and what is being built. A
// session is open exactly while the insertion point is set.

class contour_builder;
class line_class;
class polygon_mesh_class;
class shape_class;

struct creation_session_record {
    // The next shape is linked right after it; a part's sentinel makes it
    // that part's first child. Null when no session is open.
    shape_class* insertion_point = nullptr;
    // The session was opened without a given insertion point: each created
    // shape becomes the selection.
    bool select = false;
    line_class* line = nullptr;                  // the line under construction
    polygon_mesh_class* polygon_mesh = nullptr;  // the polygon mesh under construction
    contour_builder* contour = nullptr;          // the outline contour under construction

    bool is_open() const { return insertion_point != nullptr; }
};
