#pragma once
// OpenGL 1.1 and GLU for the program. Include this, never <GL/gl.h>: the
// calls below name or use the front and back buffers, which the platform
// keeps apart itself (a window's front is its surface), so they go through
// compat/gl first.

#include <GL/gl.h>
#include <GL/glu.h>

void APIENTRY routed_glDrawBuffer(GLenum mode);
void APIENTRY routed_glReadBuffer(GLenum mode);
void APIENTRY routed_glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                                  GLvoid* pixels);
void APIENTRY routed_glCopyPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum type);
void APIENTRY routed_glFlush();
void APIENTRY routed_glFinish();
void APIENTRY routed_glPushAttrib(GLbitfield mask);
void APIENTRY routed_glPopAttrib();
void APIENTRY routed_glPushClientAttrib(GLbitfield mask);
void APIENTRY routed_glPopClientAttrib();
void APIENTRY routed_glGetIntegerv(GLenum name, GLint* values);
void APIENTRY routed_glNewList(GLuint list, GLenum mode);
void APIENTRY routed_glBindTexture(GLenum target, GLuint texture);

#define glDrawBuffer routed_glDrawBuffer
#define glReadBuffer routed_glReadBuffer
#define glReadPixels routed_glReadPixels
#define glCopyPixels routed_glCopyPixels
#define glFlush routed_glFlush
#define glFinish routed_glFinish
#define glPushAttrib routed_glPushAttrib
#define glPopAttrib routed_glPopAttrib
#define glPushClientAttrib routed_glPushClientAttrib
#define glPopClientAttrib routed_glPopClientAttrib
#define glGetIntegerv routed_glGetIntegerv
#define glNewList routed_glNewList
#define glBindTexture routed_glBindTexture
