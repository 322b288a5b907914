#pragma once
// OpenGL state helpers of the modelling window's drawing: measuring mode
// (the drawing code measures instead of drawing), scoped guards that change
// one piece of OpenGL state and put it back, the vertex emission rule and
// the OpenGL error check. User-interface thread only.

#include <cstdint>
#include <vector>

#include "compat/gl/gl.h"
#include "foundation/bounding_box.h"
#include "foundation/list_template.h"
#include "foundation/mat4.h"
#include "foundation/vec4.h"

// While set, vertices go into measured_box through software_matrix and
// nothing reaches OpenGL.
inline uint8_t measuring_mode = 0;
inline mat4 software_matrix;
inline list_template<mat4> software_matrix_stack;
inline bounding_box measured_box;

// Sets measuring mode with an empty stack, the identity and an empty box;
// the previous mode comes back at the end.
class measuring_scope {
public:
    measuring_scope();
    ~measuring_scope();
    measuring_scope(const measuring_scope&) = delete;
    measuring_scope& operator=(const measuring_scope&) = delete;

private:
    uint8_t previous_;
};

// Software drawing: while a sink is set, the helpers below (vertices,
// begin and end, colours, point sizes, the model-view stack and the name
// stack) hand their work to it in clip coordinates and nothing reaches
// OpenGL. The picks clip it on the CPU; a pane's drawing batches it.
class software_drawing_sink {
public:
    virtual ~software_drawing_sink() = default;
    // One primitive between begin and end, in clip coordinates.
    virtual void primitive(GLenum mode, const vec4* clip, int32_t count) = 0;
    virtual void push_name(GLuint name) = 0;
    virtual void pop_name() = 0;
    // A pane's viewport and projection (row-vector form) begin.
    virtual void pane(int32_t index, const GLint viewport[4], const mat4& projection);
    // Before drawing that goes past the helpers straight to OpenGL: true when
    // the sink has drawn what it kept and such drawing may follow; false
    // when it cannot take part (a pick), and the result is then incomplete.
    virtual bool make_way() { return false; }
    // Segments between shared corners (a mesh's edges): `corners` positions
    // `stride` bytes apart from `first`, each pair of `indices` (all below
    // `corners`) one segment, as GL_LINES through glArrayElement would
    // draw them. A sink that can take them whole transforms each corner
    // once and answers true; false, and the caller sends each vertex.
    // Asked with no corners, it answers whether it takes them so.
    virtual bool indexed_segments(const vec3*, int32_t, int32_t, const GLuint*, int32_t) { return false; }

    void load_modelview(const mat4& m);
    void push_matrix() { stack_.push_back(modelview_); }
    void pop_matrix();
    // modelview = m x modelview.
    void multiply_matrix(const mat4& m) { load_modelview(m * modelview_); }
    void begin(GLenum mode);
    void vertex(const vec4& p);
    void end();

    vec3 colour{1, 1, 1};
    float point_size = 1.0f;
    // Set when something drew past the helpers (a plug-in's own OpenGL):
    // the software result is not the whole drawing.
    bool incomplete = false;

protected:
    // Model-view x projection: object to clip coordinates.
    const mat4& combined() const { return combined_; }
    mat4 projection_;

private:
    mat4 modelview_;
    mat4 combined_;
    std::vector<mat4> stack_;
    std::vector<vec4> open_;
    GLenum mode_ = GL_POINTS;
    bool inside_ = false;
};
inline software_drawing_sink* drawing_sink = nullptr;

// Sets a sink for its lifetime (and measuring mode off); the previous come back.
class software_drawing_scope {
public:
    explicit software_drawing_scope(software_drawing_sink& sink);
    ~software_drawing_scope();
    software_drawing_scope(const software_drawing_scope&) = delete;
    software_drawing_scope& operator=(const software_drawing_scope&) = delete;

private:
    software_drawing_sink* previous_;
    uint8_t measuring_;
};

// No sink for its lifetime: drawing goes straight to OpenGL; the sink
// comes back at the end.
class software_drawing_pause {
public:
    software_drawing_pause() : previous_(drawing_sink) { drawing_sink = nullptr; }
    ~software_drawing_pause() { drawing_sink = previous_; }
    software_drawing_pause(const software_drawing_pause&) = delete;
    software_drawing_pause& operator=(const software_drawing_pause&) = delete;

private:
    software_drawing_sink* previous_;
};

// Name-stack push and pop through the sink when one is set.
void gl_push_name(GLuint name);
void gl_pop_name();

// The vertex emission rule: glVertex3fv / glVertex4fv, or measured.
void emit_vertex(const vec3& p);
void emit_vertex4(const vec4& p);
// Immediate-mode begin and end, skipped while measuring.
void gl_begin(GLenum mode);
void gl_end();
// glColor3f unless measuring.
void gl_color(const vec3& colour);

// While a tracking scope is open, the colour set through gl_color and the
// colour scopes is kept here, and a colour scope takes it from here: under
// Mesa asking OpenGL for the current colour costs as much as a draw. Code
// that sets the colour another way (replaying a display list) forgets it;
// while a list is compiled the colour is not tracked (the list's colours
// are not the current one). The colour is asked once when unknown.
class gl_color_tracking_scope {
public:
    explicit gl_color_tracking_scope(bool track = true);
    ~gl_color_tracking_scope();
    gl_color_tracking_scope(const gl_color_tracking_scope&) = delete;
    gl_color_tracking_scope& operator=(const gl_color_tracking_scope&) = delete;

private:
    uint8_t previous_;
};
void forget_gl_color();

// Saves the current colour (unless measuring) and puts it back at the end.
class gl_color_scope {
public:
    gl_color_scope();
    ~gl_color_scope() { gl_color_if_set(); }
    gl_color_scope(const gl_color_scope&) = delete;
    gl_color_scope& operator=(const gl_color_scope&) = delete;
    void gl_color_if_set();

private:
    uint8_t restore_ = 0;
    uint8_t software_ = 0;
    GLfloat rgba_[4] = {0, 0, 0, 1};
};

class gl_enable_scope {
public:
    gl_enable_scope(GLenum capability, bool enable = true);
    ~gl_enable_scope();
    gl_enable_scope(const gl_enable_scope&) = delete;
    gl_enable_scope& operator=(const gl_enable_scope&) = delete;

private:
    GLenum capability_;
    uint8_t active_ = 0;
};

// Selects GL_PROJECTION and loads a matrix (or an orthographic projection);
// the saved matrix and matrix mode come back at the end.
class gl_projection_scope {
public:
    gl_projection_scope(const mat4& m, bool enable = true);
    gl_projection_scope(float left, float right, float bottom, float top, float near, float far,
                        bool enable = true);
    ~gl_projection_scope();
    gl_projection_scope(const gl_projection_scope&) = delete;
    gl_projection_scope& operator=(const gl_projection_scope&) = delete;

private:
    void save();
    uint8_t active_ = 0;
    GLint mode_ = GL_MODELVIEW;
    GLfloat saved_[16] = {};
};

class gl_modelview_scope {
public:
    gl_modelview_scope(const mat4& m, bool enable = true);
    ~gl_modelview_scope();
    gl_modelview_scope(const gl_modelview_scope&) = delete;
    gl_modelview_scope& operator=(const gl_modelview_scope&) = delete;

private:
    uint8_t active_ = 0;
    GLint mode_ = GL_MODELVIEW;
    GLfloat saved_[16] = {};
};

class gl_viewport_scope {
public:
    gl_viewport_scope(GLint x, GLint y, GLsizei width, GLsizei height, bool enable = true);
    ~gl_viewport_scope();
    gl_viewport_scope(const gl_viewport_scope&) = delete;
    gl_viewport_scope& operator=(const gl_viewport_scope&) = delete;

private:
    uint8_t active_ = 0;
    GLint saved_[4] = {};
};

class gl_point_size_scope {
public:
    explicit gl_point_size_scope(float size, bool enable = true);
    ~gl_point_size_scope();
    gl_point_size_scope(const gl_point_size_scope&) = delete;
    gl_point_size_scope& operator=(const gl_point_size_scope&) = delete;

private:
    uint8_t active_ = 0;
    uint8_t software_ = 0;
    GLfloat saved_ = 1.0f;
};

// Pushes the model-view matrix (measuring: the software matrix) and, in the
// second form, multiplies it by m; pops at the end.
class gl_matrix_scope {
public:
    explicit gl_matrix_scope(bool enable = true);
    explicit gl_matrix_scope(const mat4& m, bool enable = true);
    ~gl_matrix_scope();
    gl_matrix_scope(const gl_matrix_scope&) = delete;
    gl_matrix_scope& operator=(const gl_matrix_scope&) = delete;

private:
    uint8_t active_ = 0;
    uint8_t measured_ = 0;
    uint8_t software_ = 0;
};

class gl_name_scope {
public:
    explicit gl_name_scope(GLuint name, bool enable = true);
    ~gl_name_scope();
    gl_name_scope(const gl_name_scope&) = delete;
    gl_name_scope& operator=(const gl_name_scope&) = delete;

private:
    uint8_t active_ = 0;
    uint8_t software_ = 0;
};

class gl_client_attrib_scope {
public:
    explicit gl_client_attrib_scope(GLbitfield mask, bool enable = true);
    ~gl_client_attrib_scope();
    gl_client_attrib_scope(const gl_client_attrib_scope&) = delete;
    gl_client_attrib_scope& operator=(const gl_client_attrib_scope&) = delete;

private:
    uint8_t active_ = 0;
};

class gl_scissor_scope {
public:
    gl_scissor_scope(GLint x, GLint y, GLsizei width, GLsizei height);
    ~gl_scissor_scope();
    gl_scissor_scope(const gl_scissor_scope&) = delete;
    gl_scissor_scope& operator=(const gl_scissor_scope&) = delete;

private:
    GLint saved_[4] = {};
};

// Disables the array kind at the end (0: none), as its owner enabled it.
class gl_client_state_scope {
public:
    explicit gl_client_state_scope(GLenum kind = 0) : kind_(kind) {}
    ~gl_client_state_scope()
    {
        if (kind_ != 0)
            glDisableClientState(kind_);
    }
    gl_client_state_scope(const gl_client_state_scope&) = delete;
    gl_client_state_scope& operator=(const gl_client_state_scope&) = delete;
    void enable(GLenum kind)
    {
        glEnableClientState(kind);
        kind_ = kind;
    }

private:
    GLenum kind_;
};

// glGetError: out of memory throws 1019; anything else is answered.
GLenum check_gl_error();
