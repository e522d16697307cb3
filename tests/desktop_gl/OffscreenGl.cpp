/*
 * Sets up a GL ES 3 context that is current without a surface, and tears it down again. A missing
 * display or context records a reason and returns, leaving the context null. The display is stored
 * as soon as it is initialised, so the destructor still terminates it when context creation fails
 * afterwards.
 */
#include "desktop_gl/OffscreenGl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace orrivex::desktop::test {

OffscreenGl::OffscreenGl() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        reason_ = "EGL has no platform displays";
        return;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        reason_ = "no surfaceless EGL display";
        return;
    }
    display_ = display;
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &count);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    // If no config matched, a null one is passed, which works only where EGL allows contexts
    // without a config; elsewhere creation fails and the reason is set.
    EGLContext context =
        eglCreateContext(display, count > 0 ? config : EGLConfig(nullptr), EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        reason_ = "no GL ES 3 context without a surface";
        return;
    }
    context_ = context;
}

OffscreenGl::~OffscreenGl() {
    if (!display_) return;
    // Released first, because destroying a context that is still current is put off until it no
    // longer is.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    eglTerminate(display_);
}

} // namespace orrivex::desktop::test
