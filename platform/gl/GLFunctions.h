// The GL, GLU and OSMesa functions that libplatform_gl.so exports, one line each:
//   ORVEX_GL_FUNCTION(library, result, name, (parameters), (arguments))
// library is OrvexGLMesa (libOSMesa.so.8, which holds GL too) or OrvexGLUtility (libGLU.so.1).
// The includer defines ORVEX_GL_FUNCTION; this file undefines it. The signatures must match
// <GL/gl.h>, <GL/glu.h> and <GL/osmesa.h>, which the compiler checks in GLLoader.cpp.
// No include guard: read once per use.

// OSMesa's contexts.
ORVEX_GL_FUNCTION(OrvexGLMesa, OSMesaContext, OSMesaCreateContextExt,
                  (GLenum format, GLint depthBits, GLint stencilBits, GLint accumBits, OSMesaContext sharelist),
                  (format, depthBits, stencilBits, accumBits, sharelist))
ORVEX_GL_FUNCTION(OrvexGLMesa, GLboolean, OSMesaMakeCurrent,
                  (OSMesaContext ctx, void* buffer, GLenum type, GLsizei width, GLsizei height),
                  (ctx, buffer, type, width, height))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, OSMesaDestroyContext, (OSMesaContext ctx), (ctx))

// State, buffers and queries.
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glClear, (GLbitfield mask), (mask))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glClearColor, (GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha),
                  (red, green, blue, alpha))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glClearDepth, (GLclampd depth), (depth))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glDepthFunc, (GLenum func), (func))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glEnable, (GLenum cap), (cap))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glDisable, (GLenum cap), (cap))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glFinish, (void), ())
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glGetDoublev, (GLenum pname, GLdouble* params), (pname, params))
ORVEX_GL_FUNCTION(OrvexGLMesa, GLenum, glGetError, (void), ())
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glGetFloatv, (GLenum pname, GLfloat* params), (pname, params))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glGetIntegerv, (GLenum pname, GLint* params), (pname, params))
ORVEX_GL_FUNCTION(OrvexGLMesa, const GLubyte*, glGetString, (GLenum name), (name))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glHint, (GLenum target, GLenum mode), (target, mode))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glPolygonMode, (GLenum face, GLenum mode), (face, mode))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glReadPixels,
                  (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid* pixels),
                  (x, y, width, height, format, type, pixels))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glShadeModel, (GLenum mode), (mode))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height),
                  (x, y, width, height))

// Matrices.
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glLoadIdentity, (void), ())
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glMatrixMode, (GLenum mode), (mode))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glMultMatrixf, (const GLfloat* m), (m))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glOrtho,
                  (GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble near_val,
                   GLdouble far_val),
                  (left, right, bottom, top, near_val, far_val))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glPopMatrix, (void), ())
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glPushMatrix, (void), ())
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glRotatef, (GLfloat angle, GLfloat x, GLfloat y, GLfloat z), (angle, x, y, z))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glScalef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))

// Immediate mode.
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glBegin, (GLenum mode), (mode))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glEnd, (void), ())
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glColor3f, (GLfloat red, GLfloat green, GLfloat blue), (red, green, blue))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glColor4f, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha),
                  (red, green, blue, alpha))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glVertex2f, (GLfloat x, GLfloat y), (x, y))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glVertex3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))

// Vertex arrays and display lists.
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glEnableClientState, (GLenum cap), (cap))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glDisableClientState, (GLenum cap), (cap))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glVertexPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* ptr),
                  (size, type, stride, ptr))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glColorPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* ptr),
                  (size, type, stride, ptr))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glNormalPointer, (GLenum type, GLsizei stride, const GLvoid* ptr),
                  (type, stride, ptr))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glDrawElements, (GLenum mode, GLsizei count, GLenum type, const GLvoid* indices),
                  (mode, count, type, indices))
ORVEX_GL_FUNCTION(OrvexGLMesa, GLuint, glGenLists, (GLsizei range), (range))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glNewList, (GLuint list, GLenum mode), (list, mode))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glEndList, (void), ())
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glCallList, (GLuint list), (list))
ORVEX_GL_FUNCTION(OrvexGLMesa, void, glDeleteLists, (GLuint list, GLsizei range), (list, range))

// GLU: the camera and the trackball's projections.
ORVEX_GL_FUNCTION(OrvexGLUtility, void, gluPerspective, (GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar),
                  (fovy, aspect, zNear, zFar))
ORVEX_GL_FUNCTION(OrvexGLUtility, GLint, gluProject,
                  (GLdouble objX, GLdouble objY, GLdouble objZ, const GLdouble* model, const GLdouble* proj,
                   const GLint* view, GLdouble* winX, GLdouble* winY, GLdouble* winZ),
                  (objX, objY, objZ, model, proj, view, winX, winY, winZ))
ORVEX_GL_FUNCTION(OrvexGLUtility, GLint, gluUnProject,
                  (GLdouble winX, GLdouble winY, GLdouble winZ, const GLdouble* model, const GLdouble* proj,
                   const GLint* view, GLdouble* objX, GLdouble* objY, GLdouble* objZ),
                  (winX, winY, winZ, model, proj, view, objX, objY, objZ))

#undef ORVEX_GL_FUNCTION
