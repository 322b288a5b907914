#pragma once
// Divides a simple planar polygon (a cycle of points) into quads and
// triangles, preferring quads, and hands each piece to emit as four corner
// indices (a triangle repeats its third). Derived classes say where pieces go.
// The division keeps its own stack of index lists, so a long outline does not
// deepen the call stack.

#include <cstdint>

#include "foundation/list_template.h"
#include "foundation/small_array_template.h"
#include "foundation/vec2.h"
#include "foundation/vec3.h"

class polygon_divider_class {
public:
    // The points stay the caller's; the texture coordinates (one per corner or
    // none) are copied for emit.
    polygon_divider_class(const list_template<vec3>& points, const list_template<vec2>* texture_coordinates,
                          bool triangles_only);

    virtual void emit(int32_t a, int32_t b, int32_t c, int32_t d) = 0;

    void divide_all();
    // divide_all by quads and diagonals for every outline, leaving out the
    // short way for outlines without area (which gives the same pieces).
    void divide_in_general();
    // Whether the projected corners lie on one line parallel to an axis, all
    // alike included (an outline without area that divide_all divides at
    // once).
    bool lies_on_an_axis_line() const;
    // Whether every projected corner turns strictly the same way and the
    // outline goes round once: divide_all then cuts the quad at the start of
    // the list every round, which it does at once.
    bool is_strictly_convex() const;
    // The pieces divide_all would emit, without emitting any.
    int32_t count_pieces();

    const list_template<vec3>* points;
    list_template<vec2> texture_coordinates;
    float area = 0;
    float orientation = 0;  // twice the signed projected area, > 0 counter-clockwise
    bool counting = false;
    int32_t count = 0;
    small_array_template<vec2, 4> projected;
    int32_t axis = 2;  // dropped by the projection
    bool triangles_only;

protected:
    ~polygon_divider_class() = default;

private:
    struct list_span {
        int32_t start;
        int32_t length;
    };

    const vec2& at(const int32_t* list, int32_t n, int32_t position) const
    {
        return projected.data()[list[((position % n) + n) % n]];
    }
    void divide_without_area();
    void divide_convex();
    bool is_reflex(const int32_t* list, int32_t n, int32_t position) const;
    bool inside_list(const vec2& q, const int32_t* list, int32_t n) const;
    bool quad_blocked(const int32_t* list, int32_t n, int32_t a, int32_t b) const;
    bool diagonal_valid(const int32_t* list, int32_t n, int32_t i, int32_t j) const;
    bool cut_quad(int32_t* list, int32_t& n);
    // The positions of the diagonal to split by.
    void choose_diagonal(const int32_t* list, int32_t n, int32_t& i, int32_t& j) const;
    void emit_piece(int32_t a, int32_t b, int32_t c, int32_t d);

    list_template<int32_t> pool_;
    list_template<list_span> stack_;
    list_template<int32_t> scratch_;
};
