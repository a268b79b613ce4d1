#include "backends/sdl/kept_back_buffer.hpp"

#include <cstring>

#if !defined(__EMSCRIPTEN__)
#include <EGL/egl.h>
#include <dlfcn.h>
#endif

namespace sdl {

#if defined(__EMSCRIPTEN__)

back_buffer keep_back_buffer(bool) { return {}; }  // a WebGL canvas is cleared once it is shown

#else

namespace {

// A function of a library SDL has loaded for the window's GL, or null: the game links neither
// EGL nor GLX and loads neither itself (a GL library's own lookup answers for any name, even one
// its driver lacks, so what it gives may not be the function).
template <class F>
F loaded_function(const char* library, const char* name) {
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (!handle) return nullptr;
    void* f = dlsym(handle, name);
    dlclose(handle);  // SDL still holds it
    return reinterpret_cast<F>(f);
}

template <class F>
F egl_function(const char* name) {
    return loaded_function<F>("libEGL.so.1", name);
}

back_buffer preserved_swaps() {
    const auto current_display = egl_function<EGLDisplay (*)()>("eglGetCurrentDisplay");
    const auto current_surface = egl_function<EGLSurface (*)(EGLint)>("eglGetCurrentSurface");
    const auto surface_attrib =
        egl_function<EGLBoolean (*)(EGLDisplay, EGLSurface, EGLint, EGLint)>("eglSurfaceAttrib");
    const auto query_surface = egl_function<EGLBoolean (*)(EGLDisplay, EGLSurface, EGLint, EGLint*)>("eglQuerySurface");
    if (!current_display || !current_surface || !surface_attrib || !query_surface) return {};
    const EGLDisplay display = current_display();
    const EGLSurface surface = current_surface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return {};
    surface_attrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED);
    EGLint behaviour = 0;
    back_buffer b;
    b.kept = query_surface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) && behaviour == EGL_BUFFER_PRESERVED;
    return b;
}

back_buffer copied_areas() {
    using display_t = void*;
    constexpr const char* glx = "libGL.so.1";
    const auto current_display = loaded_function<display_t (*)()>(glx, "glXGetCurrentDisplay");
    const auto current_drawable = loaded_function<unsigned long (*)()>(glx, "glXGetCurrentDrawable");
    const auto extensions = loaded_function<const char* (*)(display_t, int)>(glx, "glXQueryExtensionsString");
    const auto lookup = loaded_function<void (*(*)(const unsigned char*))()>(glx, "glXGetProcAddressARB");
    if (!current_display || !current_drawable || !extensions || !lookup) return {};
    const display_t display = current_display();
    const unsigned long drawable = current_drawable();
    if (!display || !drawable) return {};
    const auto default_screen = loaded_function<int (*)(display_t)>("libX11.so.6", "XDefaultScreen");
    const char* names = extensions(display, default_screen ? default_screen(display) : 0);
    if (!names || !std::strstr(names, "GLX_MESA_copy_sub_buffer")) return {};
    // An extension the display has: its function is the real one.
    const auto copy = reinterpret_cast<void (*)(display_t, unsigned long, int, int, int, int)>(
        lookup(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")));
    if (!copy) return {};
    back_buffer b;
    b.kept = true;
    b.show = [=](std::span<const SDL_Rect> areas, int output_height) {
        // GL counts rows from the bottom.
        for (const SDL_Rect& a : areas) copy(display, drawable, a.x, output_height - a.y - a.h, a.w, a.h);
    };
    return b;
}

}  // namespace

back_buffer keep_back_buffer(bool copy_areas) {
    // Which of the two libraries the context is from: only EGL's has a current EGL context.
    const auto current_context = egl_function<EGLContext (*)()>("eglGetCurrentContext");
    if (current_context && current_context() != EGL_NO_CONTEXT) return preserved_swaps();
    return copy_areas ? copied_areas() : back_buffer{};
}

#endif

}  // namespace sdl
