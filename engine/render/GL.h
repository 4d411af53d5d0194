/*
 * One macro list names the GL functions, and each expansion turns it into something else:
 * declarations here, null definitions, lookups and resets in GL.cpp. The pointers carry the usual
 * GL names inside namespace engine, so render code reads like ordinary GL code but calls through a
 * pointer. They are null before a successful loadGLFunctions() and after unloadGLFunctions(), so a
 * GL call is valid only while isGLReady() holds. The prototypes are switched off before gl2.h is
 * included, which leaves its types and constants without global functions of the same names.
 */
#pragma once

// The GL entry points the engine uses, loaded at run time from whichever context the window
// got (GLES 2, or desktop GL 2.1 as a fallback), so nothing links against a GL library.
// Private to the render layer: every header above it speaks in the engine's own types.
#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>

#include "engine/render/GLContext.h"

namespace engine {

// X receives a pointer type and a function name. X(PFNGLCLEARPROC, glClear), for example, becomes
// an extern declaration below, and in GL.cpp a null pointer, a lookup of the string "glClear" and
// a reset. One new line here is therefore enough to add a function, but it also makes that
// function required: a context that lacks it fails to load as a whole. The name must be spelled
// exactly as the driver exports it, and the type must match it, since the looked-up address is
// cast without a check.
#define KORVANE_GL_FUNCTIONS(X)                                    \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                     \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                       \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)           \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                           \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                 \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                         \
    X(PFNGLBLENDFUNCPROC, glBlendFunc)                             \
    X(PFNGLBUFFERDATAPROC, glBufferData)                           \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                     \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)   \
    X(PFNGLCLEARPROC, glClear)                                     \
    X(PFNGLCLEARCOLORPROC, glClearColor)                           \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                     \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                     \
    X(PFNGLCREATESHADERPROC, glCreateShader)                       \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                     \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)           \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                     \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                       \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                   \
    X(PFNGLDISABLEPROC, glDisable)                                 \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                       \
    X(PFNGLENABLEPROC, glEnable)                                   \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray) \
    X(PFNGLFINISHPROC, glFinish)                                   \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)       \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                           \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                 \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                         \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                         \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)             \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                       \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)               \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                         \
    X(PFNGLGETSTRINGPROC, glGetString)                             \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)           \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                         \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                         \
    X(PFNGLREADPIXELSPROC, glReadPixels)                           \
    X(PFNGLSCISSORPROC, glScissor)                                 \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                       \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                           \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                     \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                     \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                             \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                             \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                             \
    X(PFNGLUNIFORM3FPROC, glUniform3f)                             \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                             \
    X(PFNGLUNIFORMMATRIX3FVPROC, glUniformMatrix3fv)               \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)               \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                           \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)         \
    X(PFNGLVIEWPORTPROC, glViewport)

// Only declares the pointers; GL.cpp holds the single definition of each. Without extern, every
// source file that includes this header would define its own set, and linking would fail on the
// duplicates.
#define KORVANE_DECLARE_GL_FUNCTION(type, name) extern type name;
KORVANE_GL_FUNCTIONS(KORVANE_DECLARE_GL_FUNCTION)
#undef KORVANE_DECLARE_GL_FUNCTION

}  // namespace engine
