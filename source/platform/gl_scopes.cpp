/*
 * Routes each immediate-mode call of the drawing helpers to one of three targets: an installed
 * software_drawing_sink, the measuring mode that only grows measured_box through software_matrix,
 * or OpenGL itself. software_drawing_scope and measuring_scope switch the target, and restore it
 * on exit. Most of the other scopes save one piece of state (colour, a matrix, the viewport, the
 * point size, a name, client attributes) and put it back when they end. The scissor scope does the
 * same. Colour tracking lets gl_color_scope take the current colour from what was last set through
 * this code instead of asking OpenGL. That holds as long as nothing else sets the colour inside
 * the tracked span.
 */
#include "platform/gl_scopes.h"

#include <cassert>

#include "foundation/errors.h"

namespace {

const GLfloat* gl_floats(const mat4& m)
{
    // These are the sixteen floats in the order glLoadMatrixf reads them. vertex below treats
    // m[c][r] as column c, row r, which is OpenGL's column-major layout.
    return &m.m[0][0];
}

}  // namespace

void software_drawing_sink::pane(int32_t, const GLint*, const mat4& projection)
{
    // The viewport and the index are not used here. The combined matrix is recomputed with the
    // modelview already loaded, so a new pane keeps the current modelview.
    projection_ = projection;
    load_modelview(modelview_);
}

void software_drawing_sink::load_modelview(const mat4& m)
{
    modelview_ = m;
    // The cached product lets vertex use a single matrix for each corner. It is refreshed whenever
    // pane or load_modelview changes either factor.
    combined_ = modelview_ * projection_;
}

void software_drawing_sink::pop_matrix()
{
    // A pop without a matching push leaves the modelview as it is.
    if (stack_.empty())
        return;
    load_modelview(stack_.back());
    stack_.pop_back();
}

void software_drawing_sink::begin(GLenum mode)
{
    mode_ = mode;
    inside_ = true;
    // A new primitive starts with no corners; corners from an earlier begin that never ended are
    // dropped.
    open_.clear();
}

void software_drawing_sink::vertex(const vec4& p)
{
    const auto& m = combined_.m;
    // Each clip coordinate is x·m[0][k] + y·m[1][k] + z·m[2][k] + w·m[3][k]. Example: with the
    // identity, (1, 2, 3, 1) stays (1, 2, 3, 1). The transform runs even outside begin/end, but
    // then the result is discarded.
    const vec4 clip{p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + p.w * m[3][0],
                    p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + p.w * m[3][1],
                    p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + p.w * m[3][2],
                    p.x * m[0][3] + p.y * m[1][3] + p.z * m[2][3] + p.w * m[3][3]};
    if (inside_) {
        open_.push_back(clip);
        return;
    }
    // A vertex outside begin and end draws nothing.
}

void software_drawing_sink::end()
{
    // An end without a begin is ignored, and so is a primitive with no corners. primitive gets the
    // clip coordinates of all corners at once.
    if (!inside_)
        return;
    inside_ = false;
    if (!open_.empty())
        primitive(mode_, open_.data(), static_cast<int32_t>(open_.size()));
}

software_drawing_scope::software_drawing_scope(software_drawing_sink& sink)
    : previous_(drawing_sink), measuring_(measuring_mode)
{
    // The previous sink and measuring mode are kept, so the scopes nest. Measuring is turned off
    // so that scopes which skip work in measuring mode still save and restore the sink's state.
    drawing_sink = &sink;
    measuring_mode = 0;
}

software_drawing_scope::~software_drawing_scope()
{
    drawing_sink = previous_;
    measuring_mode = measuring_;
}

void gl_push_name(GLuint name)
{
    if (drawing_sink)
        drawing_sink->push_name(name);
    else
        glPushName(name);
}

void gl_pop_name()
{
    if (drawing_sink)
        drawing_sink->pop_name();
    else
        glPopName();
}

measuring_scope::measuring_scope() : previous_(measuring_mode)
{
    // Each measurement starts afresh, with an empty matrix stack, the identity and an empty box.
    // The destructor restores only the mode, so measured_box can still be read after the scope.
    software_matrix_stack.count = 0;
    software_matrix = mat4_identity;
    measured_box = bounding_box{};
    measuring_mode = 1;
}

measuring_scope::~measuring_scope()
{
    measuring_mode = previous_;
}

void emit_vertex(const vec3& p)
{
    // A sink comes before measuring mode, which comes before OpenGL. emit_vertex4, gl_begin and
    // gl_end check in the same order.
    if (drawing_sink) {
        drawing_sink->vertex({p.x, p.y, p.z, 1.0f});
        return;
    }
    if (measuring_mode) {
        measured_box.include(transform_point(p, software_matrix));
        return;
    }
    const GLfloat v[3] = {p.x, p.y, p.z};
    glVertex3fv(v);
}

void emit_vertex4(const vec4& p)
{
    if (drawing_sink) {
        drawing_sink->vertex(p);
        return;
    }
    if (measuring_mode) {
        const vec4 q = transform_homogeneous(p, software_matrix);
        // The point is divided by w after the software matrix. Example: q = (2, 4, 6, 2) adds (1,
        // 2, 3) to the box.
        measured_box.include(vec3(q.x / q.w, q.y / q.w, q.z / q.w));
        return;
    }
    const GLfloat v[4] = {p.x, p.y, p.z, p.w};
    glVertex4fv(v);
}

void gl_begin(GLenum mode)
{
    // In measuring mode nothing reaches OpenGL; only the vertices count, through the box.
    if (drawing_sink)
        drawing_sink->begin(mode);
    else if (!measuring_mode)
        glBegin(mode);
}

void gl_end()
{
    if (drawing_sink)
        drawing_sink->end();
    else if (!measuring_mode)
        glEnd();
}

namespace {

// known_rgba mirrors the last colour set through this file. It is valid only while tracking is on
// and color_known is set.
uint8_t color_tracked = 0;
uint8_t color_known = 0;
GLfloat known_rgba[4] = {0, 0, 0, 1};

void note_color(const GLfloat* rgba)
{
    if (!color_tracked)
        return;
    for (int i = 0; i < 4; ++i)
        known_rgba[i] = rgba[i];
    color_known = 1;
}

}  // namespace

gl_color_tracking_scope::gl_color_tracking_scope(bool track) : previous_(color_tracked)
{
    color_tracked = track ? 1 : 0;
    // Entering or leaving a tracked span forgets the known colour, since it may have been set
    // elsewhere.
    color_known = 0;
}

gl_color_tracking_scope::~gl_color_tracking_scope()
{
    color_tracked = previous_;
    color_known = 0;
}

void forget_gl_color()
{
    color_known = 0;
}

void gl_color(const vec3& colour)
{
    if (drawing_sink) {
        // A sink keeps only the RGB; nothing is sent to OpenGL.
        drawing_sink->colour = colour;
        return;
    }
    if (measuring_mode)
        return;
    glColor3f(colour.x, colour.y, colour.z);
    // The colour is recorded with alpha 1, which is what glColor3f sets.
    const GLfloat rgba[4] = {colour.x, colour.y, colour.z, 1.0f};
    note_color(rgba);
}

// restore_ is off in measuring mode, where no colour is set, so none needs saving.
gl_color_scope::gl_color_scope() : restore_(measuring_mode ? 0 : 1)
{
    if (drawing_sink) {
        // Only the sink's RGB is saved, and it goes back to the sink alone.
        software_ = 1;
        rgba_[0] = drawing_sink->colour.x;
        rgba_[1] = drawing_sink->colour.y;
        rgba_[2] = drawing_sink->colour.z;
        return;
    }
    if (!restore_)
        return;
    // Without a known colour, OpenGL is asked once and the answer noted, so later scopes in a
    // tracked span can use the copy.
    if (!color_tracked || !color_known) {
        glGetFloatv(GL_CURRENT_COLOR, rgba_);
        note_color(rgba_);
        return;
    }
    for (int i = 0; i < 4; ++i)
        rgba_[i] = known_rgba[i];
#ifndef NDEBUG
    // Something set the colour behind the tracking's back.
    GLfloat asked[4];
    glGetFloatv(GL_CURRENT_COLOR, asked);
    for (int i = 0; i < 4; ++i)
        assert(asked[i] == rgba_[i]);
#endif
}

void gl_color_scope::gl_color_if_set()
{
    // The sink's colour is written back only if a sink is still installed.
    if (software_) {
        if (drawing_sink)
            drawing_sink->colour = {rgba_[0], rgba_[1], rgba_[2]};
        return;
    }
    if (!restore_)
        return;
    // The same size as gl_color's: Mesa flushes when a colour's size changes.
    if (rgba_[3] == 1.0f)
        glColor3f(rgba_[0], rgba_[1], rgba_[2]);
    else
        glColor4fv(rgba_);
    note_color(rgba_);
}

gl_enable_scope::gl_enable_scope(GLenum capability, bool enable) : capability_(capability)
{
    if (!enable)
        return;
    glEnable(capability);
    active_ = measuring_mode ? 0 : 1;
}

gl_enable_scope::~gl_enable_scope()
{
    if (active_)
        glDisable(capability_);
}

// Leaves OpenGL in projection mode, with the old mode and matrix saved; the destructor restores
// the matrix and then the mode.
void gl_projection_scope::save()
{
    glGetIntegerv(GL_MATRIX_MODE, &mode_);
    glMatrixMode(GL_PROJECTION);
    glGetFloatv(GL_PROJECTION_MATRIX, saved_);
    active_ = measuring_mode ? 0 : 1;
}

gl_projection_scope::gl_projection_scope(const mat4& m, bool enable)
{
    if (!enable)
        return;
    save();
    glLoadMatrixf(gl_floats(m));
}

gl_projection_scope::gl_projection_scope(float left, float right, float bottom, float top, float near, float far,
                                         bool enable)
{
    if (!enable)
        return;
    save();
    // glOrtho multiplies the current matrix, so the identity is loaded first; the orthographic
    // matrix then replaces the projection instead of composing with it.
    glLoadIdentity();
    glOrtho(left, right, bottom, top, near, far);
}

gl_projection_scope::~gl_projection_scope()
{
    if (!active_)
        return;
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(saved_);
    glMatrixMode(static_cast<GLenum>(mode_));
}

gl_modelview_scope::gl_modelview_scope(const mat4& m, bool enable)
{
    if (!enable)
        return;
    glGetIntegerv(GL_MATRIX_MODE, &mode_);
    glMatrixMode(GL_MODELVIEW);
    glGetFloatv(GL_MODELVIEW_MATRIX, saved_);
    glLoadMatrixf(gl_floats(m));
    active_ = measuring_mode ? 0 : 1;
}

gl_modelview_scope::~gl_modelview_scope()
{
    if (!active_)
        return;
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(saved_);
    glMatrixMode(static_cast<GLenum>(mode_));
}

gl_viewport_scope::gl_viewport_scope(GLint x, GLint y, GLsizei width, GLsizei height, bool enable)
{
    if (!enable)
        return;
    glGetIntegerv(GL_VIEWPORT, saved_);
    glViewport(x, y, width, height);
    active_ = measuring_mode ? 0 : 1;
}

gl_viewport_scope::~gl_viewport_scope()
{
    if (active_)
        glViewport(saved_[0], saved_[1], saved_[2], saved_[3]);
}

gl_point_size_scope::gl_point_size_scope(float size, bool enable)
{
    if (!enable)
        return;
    // With a sink, the size lives in the sink for its own points, and OpenGL's state is left
    // untouched.
    if (drawing_sink) {
        software_ = 1;
        saved_ = drawing_sink->point_size;
        drawing_sink->point_size = size;
        return;
    }
    glGetFloatv(GL_POINT_SIZE, &saved_);
    glPointSize(size);
    active_ = measuring_mode ? 0 : 1;
}

gl_point_size_scope::~gl_point_size_scope()
{
    if (software_) {
        if (drawing_sink)
            drawing_sink->point_size = saved_;
        return;
    }
    if (active_)
        glPointSize(saved_);
}

gl_matrix_scope::gl_matrix_scope(bool enable)
{
    if (!enable)
        return;
    active_ = 1;
    // The target is chosen here and remembered, so the destructor pops the stack that was pushed
    // even if the mode changes inside the scope.
    measured_ = measuring_mode;
    if (drawing_sink) {
        software_ = 1;
        drawing_sink->push_matrix();
    } else if (measured_)
        software_matrix_stack.append(software_matrix);
    else
        glPushMatrix();
}

gl_matrix_scope::gl_matrix_scope(const mat4& m, bool enable) : gl_matrix_scope(enable)
{
    if (!enable)
        return;
    // This comes after the push, so the matching pop undoes the multiply.
    if (software_)
        drawing_sink->multiply_matrix(m);
    else if (measured_)
        software_matrix = m * software_matrix;
    else
        glMultMatrixf(gl_floats(m));
}

gl_matrix_scope::~gl_matrix_scope()
{
    if (!active_)
        return;
    if (software_) {
        if (drawing_sink)
            drawing_sink->pop_matrix();
    } else if (measured_) {
        // A measured stack that is already empty is left as it is. For example, a measuring_scope
        // that began inside this scope resets the count to 0.
        if (software_matrix_stack.count > 0) {
            software_matrix = software_matrix_stack.unchecked(software_matrix_stack.count - 1);
            software_matrix_stack.count -= 1;
        }
    } else {
        glPopMatrix();
    }
}

gl_name_scope::gl_name_scope(GLuint name, bool enable)
{
    if (!enable)
        return;
    if (drawing_sink) {
        software_ = 1;
        drawing_sink->push_name(name);
        return;
    }
    glPushName(name);
    active_ = measuring_mode ? 0 : 1;
}

gl_name_scope::~gl_name_scope()
{
    if (software_) {
        if (drawing_sink)
            drawing_sink->pop_name();
    } else if (active_)
        glPopName();
}

gl_client_attrib_scope::gl_client_attrib_scope(GLbitfield mask, bool enable)
{
    if (!enable)
        return;
    // This is pushed even in measuring mode, so the pop in the destructor always matches.
    glPushClientAttrib(mask);
    active_ = 1;
}

gl_client_attrib_scope::~gl_client_attrib_scope()
{
    if (active_)
        glPopClientAttrib();
}

gl_scissor_scope::gl_scissor_scope(GLint x, GLint y, GLsizei width, GLsizei height)
{
    // The scissor box is saved and restored whatever the mode, with no sink or measuring check.
    glGetIntegerv(GL_SCISSOR_BOX, saved_);
    glScissor(x, y, width, height);
}

gl_scissor_scope::~gl_scissor_scope()
{
    glScissor(saved_[0], saved_[1], saved_[2], saved_[3]);
}

GLenum check_gl_error()
{
    const GLenum error = glGetError();
    // Only running out of memory throws. Any other error goes back to the caller, and glGetError
    // clears the flag it answers.
    if (error == GL_OUT_OF_MEMORY)
        throw zolve_error(1019, "gl_scopes", __LINE__);
    return error;
}
