#pragma once
// Runs before the divider for the converters: when asked to, it recognises a
// rectangle with a notch (eight right-angled corners) or with a groove hanging
// from one side and cuts it into rectangles; every other polygon goes on
// unchanged. Derived classes say where the polygons go.

#include <cstdint>

#include "foundation/list_template.h"
#include "foundation/mat4.h"
#include "foundation/vec2.h"
#include "foundation/vec3.h"

class polygon_predivider_class {
public:
    polygon_predivider_class(const list_template<vec3>& points,
                             const list_template<vec2>* texture_coordinates, bool recognise_shapes);

    // Recognised pieces come as new point lists on the polygon's plane without
    // texture coordinates (null); an unchanged polygon as the caller's lists.
    virtual void emit(const list_template<vec3>& points, const list_template<vec2>* texture_coordinates) = 0;

    void divide();

    bool recognise_shapes;
    const list_template<vec3>* points;
    const list_template<vec2>* texture_coordinates;
    list_template<vec2> normalised;  // the polygon in the square -1..1
    mat4 back_matrix;                // a normalised (x, y, 0) back onto the plane

protected:
    ~polygon_predivider_class() = default;

private:
    bool normalise();
    int32_t turn(int32_t j) const;
    // Rotates the normalised points and the back matrix a quarter turn:
    // (x, y) to (y, -x).
    void quarter_turn();
    void rotate_left(int32_t by);
    bool cut_notched();
    bool cut_grooved();
    void emit_normalised(const vec2* corners, int32_t count);
    void emit_rectangle(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);

    mat4 forward_;
    list_template<vec3> piece_;
};
