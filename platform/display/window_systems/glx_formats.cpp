// Pixel formats as GLX frame-buffer configurations: glXChooseFBConfig does the search that a
// Windows program hands to ChoosePixelFormat or wglChoosePixelFormatARB.
#include "platform/display/window_systems/glx_formats.h"

#include <GL/glx.h>

#include <vector>

namespace platform {
namespace {

// Builds the zero-terminated key/value list that glXChooseFBConfig reads. The colour depth asked
// for is spread evenly over red, green and blue through channelBits. The multisample keys are
// added only when sampleBuffers is above 0, so a plain request names no sample count, and
// findGlxFormat has to skip any multisampled configurations the search returns.
std::vector<int> requestAttributes(const PixelFormatRequest& request) {
    std::vector<int> attributes = {
        GLX_X_RENDERABLE,  True,
        GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT,
        GLX_RENDER_TYPE,   GLX_RGBA_BIT,
        GLX_RED_SIZE,      channelBits(request.colorBits),
        GLX_GREEN_SIZE,    channelBits(request.colorBits),
        GLX_BLUE_SIZE,     channelBits(request.colorBits),
        GLX_ALPHA_SIZE,    request.alphaBits,
        GLX_DEPTH_SIZE,    request.depthBits,
        GLX_STENCIL_SIZE,  request.stencilBits,
        GLX_DOUBLEBUFFER,  request.doubleBuffer ? True : False,
    };
    if (request.sampleBuffers > 0) {
        attributes.insert(attributes.end(), {GLX_SAMPLE_BUFFERS, request.sampleBuffers, GLX_SAMPLES,
                                             request.samples});
    }
    // None ends the pair list, so it has to come after the optional multisample pairs, not before
    // them.
    attributes.push_back(None);
    return attributes;
}

// The query's result code is ignored and value starts at 0. A query that fails therefore reads as
// 0, which usable() rejects when it is the id or the visual.
int attribute(Display* display, GLXFBConfig config, int name) {
    int value = 0;
    glXGetFBConfigAttrib(display, config, name, &value);
    return value;
}

WindowFormat describe(Display* display, GLXFBConfig config) {
    WindowFormat format;
    format.id = attribute(display, config, GLX_FBCONFIG_ID);
    // A configuration with no X visual reports 0 here, which is what usable() tests for.
    format.visualId = static_cast<unsigned long>(attribute(display, config, GLX_VISUAL_ID));
    format.redBits = attribute(display, config, GLX_RED_SIZE);
    format.greenBits = attribute(display, config, GLX_GREEN_SIZE);
    format.blueBits = attribute(display, config, GLX_BLUE_SIZE);
    format.alphaBits = attribute(display, config, GLX_ALPHA_SIZE);
    format.depthBits = attribute(display, config, GLX_DEPTH_SIZE);
    format.stencilBits = attribute(display, config, GLX_STENCIL_SIZE);
    format.doubleBuffer = attribute(display, config, GLX_DOUBLEBUFFER) != 0;
    format.sampleBuffers = attribute(display, config, GLX_SAMPLE_BUFFERS);
    format.samples = attribute(display, config, GLX_SAMPLES);
    return format;
}

// A configuration without a visual cannot back a window.
bool usable(const WindowFormat& format) {
    return format.id != 0 && format.visualId != 0;
}

} // namespace

bool findGlxFormat(Display* display, int screen, const PixelFormatRequest& request,
                   WindowFormat* format) {
    std::vector<int> attributes = requestAttributes(request);
    int count = 0;
    // On failure count stays 0, so the loop below does nothing. The array belongs to Xlib and is
    // freed with XFree.
    GLXFBConfig* configs = glXChooseFBConfig(display, screen, attributes.data(), &count);
    // found ends the loop at the first acceptable configuration, so the earliest one in GLX's
    // order wins and the array is freed at a single exit.
    bool found = false;
    // The list is best first.
    for (int i = 0; i < count && !found; ++i) {
        WindowFormat candidate = describe(display, configs[i]);
        // A plain request gets a plain format, as ChoosePixelFormat never offers multisampling.
        if (!usable(candidate) || (request.sampleBuffers <= 0 && candidate.sampleBuffers > 0))
            continue;
        *format = candidate;
        found = true;
    }
    if (configs)
        XFree(configs);
    return found;
}

// Looks up one configuration by its GLX_FBCONFIG_ID. An id of 0 or below is rejected before any
// query. *format may be written even when the answer is false.
bool describeGlxFormat(Display* display, int screen, int id, WindowFormat* format) {
    if (id <= 0)
        return false;
    const int attributes[] = {GLX_FBCONFIG_ID, id, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, screen, attributes, &count);
    bool found = false;
    if (configs && count > 0) {
        *format = describe(display, configs[0]);
        // Both checks are needed because the search returns matching configurations. For example,
        // asking for id 42 must give back a configuration whose own id is 42 and which has a
        // visual.
        found = usable(*format) && format->id == id;
    }
    if (configs)
        XFree(configs);
    return found;
}

} // namespace platform
