#pragma once
// OpenGL (OSMesa, and LLVM beneath it) is loaded when first used, not at
// exec: relocating LLVM alone takes longer than the rest of start-up. The
// program calls these names as usual; each is a jump through a pointer that
// the first call anywhere fills for all of them. A name the program starts
// to use must be added here (the link reports it as undefined).
// Internal to compat/gl.

#define ZOLVE_OSMESA_ENTRY_POINTS(X) \
    X(OSMesaCreateContextExt) X(OSMesaDestroyContext) X(OSMesaGetProcAddress) X(OSMesaMakeCurrent) \
    X(OSMesaPixelStore) X(glAlphaFunc) X(glArrayElement) X(glBegin) X(glBindBuffer) X(glBindFramebuffer) X(glBindRenderbuffer) \
    X(glBindTexture) X(glBitmap) X(glBlendFunc) X(glCallList) X(glCallLists) X(glClear) X(glClearColor) \
    X(glClearDepth) X(glColor3f) X(glColor4f) X(glColor4fv) X(glColorMask) X(glColorMaterial) X(glCopyPixels) \
    X(glCullFace) X(glDeleteLists) X(glDeleteTextures) X(glDepthFunc) X(glDepthMask) X(glDisable) \
    X(glDisableClientState) X(glDrawArrays) X(glDrawBuffer) X(glDrawElements) X(glDrawPixels) X(glEdgeFlag) \
    X(glEnable) X(glEnableClientState) X(glEnd) X(glEndList) X(glFeedbackBuffer) X(glFinish) X(glFlush) \
    X(glFramebufferRenderbuffer) X(glFramebufferTexture2D) X(glFrontFace) X(glGenFramebuffers) X(glGenLists) \
    X(glGenRenderbuffers) X(glGenTextures) X(glGetBooleanv) X(glGetError) X(glGetFloatv) X(glGetIntegerv) X(glInitNames) \
    X(glIsEnabled) X(glIsList) X(glIsTexture) X(glLightModeli) X(glLightfv) X(glLineWidth) X(glListBase) \
    X(glLoadIdentity) X(glLoadMatrixf) X(glLoadName) X(glLogicOp) X(glMaterialfv) X(glMatrixMode) \
    X(glMultMatrixf) X(glNewList) X(glNormal3f) X(glNormal3fv) X(glNormalPointer) X(glOrtho) X(glPixelStorei) \
    X(glPixelTransferf) X(glPixelTransferi) X(glPixelZoom) X(glPointSize) X(glPopAttrib) X(glPopClientAttrib) \
    X(glPopMatrix) X(glPopName) X(glPushAttrib) X(glPushClientAttrib) X(glPushMatrix) X(glPushName) \
    X(glRasterPos2f) X(glRasterPos2i) X(glReadBuffer) X(glReadPixels) X(glRenderMode) X(glRenderbufferStorage) \
    X(glScissor) X(glSelectBuffer) X(glShadeModel) X(glTexCoord2f) X(glTexCoord4f) X(glTexImage1D) \
    X(glTexImage2D) X(glTexParameteri) X(glTranslatef) X(glVertex2f) X(glVertex3f) X(glVertex3fv) X(glVertex4f) \
    X(glVertex4fv) X(glVertexPointer) X(glViewport) X(glWindowPos2i)

#define ZOLVE_GLU_ENTRY_POINTS(X) X(gluPickMatrix)

// Loads the libraries and fills every entry point; waits for a load that
// another thread started. Calling any entry point does it first.
void load_gl_libraries();
