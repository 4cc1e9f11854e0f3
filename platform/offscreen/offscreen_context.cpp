// Offscreen GL context over EGL: Mesa's surfaceless platform with a pbuffer surface, so tests and
// benchmarks draw with the same GL as the program and need no display.
#include "platform/offscreen/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "platform/offscreen/offscreen_state.h"

namespace platform {
namespace {

// These four values hold the single offscreen context, and EGL_NO_DISPLAY in offscreenDisplay
// means none exists. createOffscreenContext sets them, and destroyOffscreenContext puts them all
// back together.
EGLDisplay offscreenDisplay = EGL_NO_DISPLAY;
EGLSurface offscreenSurface = EGL_NO_SURFACE;
EGLContext offscreenContext = EGL_NO_CONTEXT;
// Only this module sets it, after a successful eglMakeCurrent, so it tracks this context alone and
// not what other code makes current on the thread.
bool offscreenIsCurrent = false;

// When the EGL library does not export eglGetPlatformDisplayEXT, this returns EGL_NO_DISPLAY and
// creation fails before anything is initialised.
EGLDisplay openSurfacelessDisplay() {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
        return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

// Needs offscreenDisplay already initialised. It asks for one pbuffer-capable desktop GL config
// with 8-bit RGBA and at least 16 bits of depth.
bool chooseConfig(EGLConfig* config) {
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_DEPTH_SIZE,
                                 16,
                                 EGL_NONE};
    EGLint count = 0;
    // A true return with count 0 means nothing matched, so both must hold before config is used.
    return eglChooseConfig(offscreenDisplay, attributes, config, 1, &count) && count == 1;
}

} // namespace

bool createOffscreenContext(int width, int height) {
    // Any earlier context is torn down first, so a second call replaces the old one rather than
    // keeping two.
    destroyOffscreenContext();
    offscreenDisplay = openSurfacelessDisplay();
    if (offscreenDisplay == EGL_NO_DISPLAY || !eglInitialize(offscreenDisplay, nullptr, nullptr))
        return false;
    EGLConfig config;
    // The API must be bound before eglCreateContext, because EGL otherwise creates an OpenGL ES
    // context.
    if (!eglBindAPI(EGL_OPENGL_API) || !chooseConfig(&config)) {
        destroyOffscreenContext();
        return false;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    offscreenSurface = eglCreatePbufferSurface(offscreenDisplay, config, surfaceAttributes);
    // The program draws with the fixed-function pipeline, so ask for a compatibility profile.
    const EGLint contextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    offscreenContext =
        eglCreateContext(offscreenDisplay, config, EGL_NO_CONTEXT, contextAttributes);
    // A failed pbuffer is only caught here, together with the context, and the teardown releases
    // whichever of them did get made.
    if (offscreenSurface == EGL_NO_SURFACE || offscreenContext == EGL_NO_CONTEXT ||
        !eglMakeCurrent(offscreenDisplay, offscreenSurface, offscreenSurface, offscreenContext)) {
        destroyOffscreenContext();
        return false;
    }
    offscreenIsCurrent = true;
    // For example, createOffscreenContext(640, 480) makes offscreenSize report 640 x 480 until the
    // next teardown resets it to 0 x 0.
    setOffscreenSize(width, height);
    return true;
}

// Returns at once when no display is open, so it can run before any creation. It releases the
// context from the thread before destroying it and the surface, then terminates the display.
void destroyOffscreenContext() {
    if (offscreenDisplay == EGL_NO_DISPLAY)
        return;
    eglMakeCurrent(offscreenDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (offscreenContext != EGL_NO_CONTEXT)
        eglDestroyContext(offscreenDisplay, offscreenContext);
    if (offscreenSurface != EGL_NO_SURFACE)
        eglDestroySurface(offscreenDisplay, offscreenSurface);
    eglTerminate(offscreenDisplay);
    offscreenDisplay = EGL_NO_DISPLAY;
    offscreenSurface = EGL_NO_SURFACE;
    offscreenContext = EGL_NO_CONTEXT;
    offscreenIsCurrent = false;
    setOffscreenSize(0, 0);
}

bool makeOffscreenContextCurrent(bool current) {
    if (offscreenContext == EGL_NO_CONTEXT)
        return false;
    EGLBoolean done =
        current
            ? eglMakeCurrent(offscreenDisplay, offscreenSurface, offscreenSurface, offscreenContext)
            : eglMakeCurrent(offscreenDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    // The flag changes only when EGL accepted the switch, so a failed release still reads as
    // current.
    if (done)
        offscreenIsCurrent = current;
    return done;
}

bool offscreenContextCurrent() {
    // Both must hold: a released context is not current, and neither is a context that was never
    // created.
    return offscreenContext != EGL_NO_CONTEXT && offscreenIsCurrent;
}

void* offscreenProcAddress(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

} // namespace platform

namespace platform {
namespace {
// Kept apart from the EGL handles and changed only through setOffscreenSize.
int surfaceWidth = 0;
int surfaceHeight = 0;
} // namespace

void setOffscreenSize(int width, int height) {
    surfaceWidth = width;
    surfaceHeight = height;
}

// Both pointers are written without a check, so callers must pass valid ones.
void offscreenSize(int* width, int* height) {
    *width = surfaceWidth;
    *height = surfaceHeight;
}
} // namespace platform
