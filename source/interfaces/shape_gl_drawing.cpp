/*
 * Draws plug-in markers and outlines in the current OpenGL context. Each function opens a
 * gl_matrix_scope, which selects the model-view stack, pushes it and multiplies in the given mat4;
 * its destructor pops the stack, so the caller's matrix comes back on every return path. The
 * marker is either three axis segments from -1 to 1 or three 16-point unit circles; the outline is
 * an immediate-mode loop or strip.
 */
#include "interfaces/shape_gl_drawing.h"

#include <cmath>

#include "compat/gl/gl.h"
#include "foundation/mat4.h"
#include "foundation/vec3.h"
#include "scene/shape_class.h"

namespace {

// Row vectors times row-major matrices are OpenGL's column convention: the
// sixteen floats go in as they stand.
class gl_matrix_scope {
public:
    explicit gl_matrix_scope(const mat4& matrix)
    {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glMultMatrixf(reinterpret_cast<const GLfloat*>(&matrix));
    }
    // Pops the stack that is current at that moment, so code inside the scope must leave the
    // matrix mode at GL_MODELVIEW.
    ~gl_matrix_scope() { glPopMatrix(); }
    gl_matrix_scope(const gl_matrix_scope&) = delete;
    gl_matrix_scope& operator=(const gl_matrix_scope&) = delete;
};

}  // namespace

void draw_shape_marker_gl(const shape_class* shape, const mat4& matrix)
{
    gl_matrix_scope scope(matrix);
    if (shape->effective_switch3()) {
        glBegin(GL_LINES);
        for (int axis = 0; axis < 3; ++axis) {
            GLfloat from[3] = {0, 0, 0};
            GLfloat to[3] = {0, 0, 0};
            from[axis] = -1;
            to[axis] = 1;
            glVertex3fv(from);
            glVertex3fv(to);
        }
        glEnd();
        return;
    }
    for (int plane = 0; plane < 3; ++plane) {
        glBegin(GL_LINE_LOOP);
        for (int i = 0; i < 16; ++i) {
            // Steps of a sixteenth of 2π: i = 4 gives π/2, which puts the point at 1 on axis
            // (plane + 1) % 3.
            const float angle = static_cast<float>(i) * 6.2831855f / 16.0f;
            GLfloat p[3] = {0, 0, 0};
            p[plane] = std::cos(angle);
            // Plane 0 spans x and y, plane 1 spans y and z, and plane 2 wraps round to z and x.
            p[(plane + 1) % 3] = std::sin(angle);
            glVertex3fv(p);
        }
        glEnd();
    }
}

void draw_outline_through_gl(const mat4& matrix, int32_t count, const vec3* points, bool closed)
{
    gl_matrix_scope scope(matrix);
    glBegin(closed ? GL_LINE_LOOP : GL_LINE_STRIP);
    for (int32_t i = 0; i < count; ++i)
        glVertex3f(points[i].x, points[i].y, points[i].z);
    glEnd();
}
