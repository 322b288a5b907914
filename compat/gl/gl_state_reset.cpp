// Taking a kept context back to the state of a new one.

#include "compat/gl/gl_context_pool.h"

#include <initializer_list>

namespace {

GLint integer(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// Down to the baseline (depth 1), which is restored and saved again.
void back_to_baseline()
{
    for (GLint depth = integer(GL_ATTRIB_STACK_DEPTH); depth > 1; --depth)
        glPopAttrib();
    for (GLint depth = integer(GL_CLIENT_ATTRIB_STACK_DEPTH); depth > 1; --depth)
        glPopClientAttrib();
    glPopAttrib();
    glPopClientAttrib();
    push_gl_baseline();
}

void identity_matrices()
{
    const std::pair<GLenum, GLenum> stacks[] = {{GL_TEXTURE, GL_TEXTURE_STACK_DEPTH},
                                                {GL_PROJECTION, GL_PROJECTION_STACK_DEPTH},
                                                {GL_MODELVIEW, GL_MODELVIEW_STACK_DEPTH}};
    for (auto [mode, depth_name] : stacks) {
        glMatrixMode(mode);
        for (GLint depth = integer(depth_name); depth > 1; --depth)
            glPopMatrix();
        glLoadIdentity();
    }
}

}  // namespace

void push_gl_baseline()
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
}

void reset_gl_state(const gl_context& context)
{
    // Whatever the last owner left open: a primitive, a list, a render mode.
    glEnd();
    if (integer(GL_LIST_INDEX) != 0)
        glEndList();
    glRenderMode(GL_RENDER);
    glSelectBuffer(0, nullptr);
    glFeedbackBuffer(0, GL_2D, nullptr);
    glInitNames();
    back_to_baseline();
    identity_matrices();
    if (context.highest_list > 0)
        glDeleteLists(1, static_cast<GLsizei>(context.highest_list));
    // The window's colour buffers are textures too; they stay.
    for (GLuint name = 1; name <= context.highest_texture; ++name)
        if (name != context.targets.front && name != context.targets.back)
            glDeleteTextures(1, &name);
    for (GLenum target : {GL_TEXTURE_1D, GL_TEXTURE_2D}) {
        glBindTexture(target, 0);
        if (target == GL_TEXTURE_1D)
            glTexImage1D(target, 0, GL_RGBA, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        else
            glTexImage2D(target, 0, GL_RGBA, 0, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    // The matrix mode and the texture bindings come from the baseline again;
    // the current values are set, as Mesa's pops do not always restore them.
    back_to_baseline();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glTexCoord4f(0.0f, 0.0f, 0.0f, 1.0f);
    glEdgeFlag(GL_TRUE);
    while (glGetError() != GL_NO_ERROR) {
    }
}
