// The desktop's mode over XRandR, for the guardian: what the screen and its CRTCs looked like
// when the guardian started, put back the way the xrandr tool would. And the one question the
// window code asks of XRandR: are this server's modes real?
#include "platform/guardian/xrandr_desktop.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace platform {
namespace {

struct CrtcSetting {
    RRCrtc crtc = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0;
    RRMode mode = 0;
    Rotation rotation = RR_Rotate_0;
    std::vector<RROutput> outputs;
};

class XrandrDesktop : public DesktopModes {
  public:
    explicit XrandrDesktop(Display* display) : display_(display) {}
    ~XrandrDesktop() override { XCloseDisplay(display_); }

    bool remember();
    bool currentSize(int* width, int* height) override;
    void restoreDesktop() override;
    bool litAsRemembered() override;
    void waitUntilWindowGone(unsigned long window) override;

  private:
    Window root() const { return DefaultRootWindow(display_); }
    void setCrtc(XRRScreenResources* resources, const CrtcSetting& setting);

    Display* display_;
    int width_ = 0, height_ = 0, widthMm_ = 0, heightMm_ = 0;
    std::vector<CrtcSetting> crtcs_;
};

bool XrandrDesktop::remember() {
    if (!currentSize(&width_, &height_))
        return false;
    widthMm_ = DisplayWidthMM(display_, DefaultScreen(display_));
    heightMm_ = DisplayHeightMM(display_, DefaultScreen(display_));
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display_, root());
    if (!resources)
        return false;
    for (int i = 0; i < resources->ncrtc; ++i) {
        XRRCrtcInfo* info = XRRGetCrtcInfo(display_, resources, resources->crtcs[i]);
        if (!info)
            continue;
        CrtcSetting setting;
        setting.crtc = resources->crtcs[i];
        setting.x = info->x;
        setting.y = info->y;
        setting.width = info->width;
        setting.height = info->height;
        setting.mode = info->mode;
        setting.rotation = info->rotation;
        setting.outputs.assign(info->outputs, info->outputs + info->noutput);
        crtcs_.push_back(setting);
        XRRFreeCrtcInfo(info);
    }
    XRRFreeScreenResources(resources);
    return true;
}

bool XrandrDesktop::currentSize(int* width, int* height) {
    Window rootReturn = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (!XGetGeometry(display_, root(), &rootReturn, &x, &y, &w, &h, &border, &depth))
        return false;
    *width = int(w);
    *height = int(h);
    return true;
}

void XrandrDesktop::setCrtc(XRRScreenResources* resources, const CrtcSetting& setting) {
    XRRSetCrtcConfig(display_, resources, setting.crtc, CurrentTime, setting.x, setting.y,
                     setting.mode, setting.rotation, const_cast<RROutput*>(setting.outputs.data()),
                     int(setting.outputs.size()));
}

// A CRTC must fit the screen at every step: those that fit the screen as it is now are set
// first, then the screen gets its size, then the rest.
void XrandrDesktop::restoreDesktop() {
    int width = 0, height = 0;
    if (!currentSize(&width, &height))
        return;
    XGrabServer(display_);
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display_, root());
    if (resources) {
        std::vector<const CrtcSetting*> later;
        for (const CrtcSetting& setting : crtcs_) {
            const bool fits = setting.mode == 0 || (setting.x + int(setting.width) <= width &&
                                                    setting.y + int(setting.height) <= height);
            if (fits)
                setCrtc(resources, setting);
            else
                later.push_back(&setting);
        }
        if (width != width_ || height != height_)
            XRRSetScreenSize(display_, root(), width_, height_, widthMm_, heightMm_);
        for (const CrtcSetting* setting : later)
            setCrtc(resources, *setting);
        XRRFreeScreenResources(resources);
    }
    XUngrabServer(display_);
    XSync(display_, False);
}

bool XrandrDesktop::litAsRemembered() {
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display_, root());
    if (!resources)
        return true;
    bool lit = true;
    for (const CrtcSetting& setting : crtcs_) {
        if (setting.mode == 0)
            continue;
        XRRCrtcInfo* info = XRRGetCrtcInfo(display_, resources, setting.crtc);
        if (info) {
            lit = lit && info->mode != 0;
            XRRFreeCrtcInfo(info);
        }
    }
    XRRFreeScreenResources(resources);
    return lit;
}

// The server frees a client's windows only after it has carried out everything the client sent.
void XrandrDesktop::waitUntilWindowGone(unsigned long window) {
    constexpr int kPollMs = 10;
    constexpr int kLongestWaitMs = 2000;
    if (window == 0)
        return;
    for (int waited = 0; waited < kLongestWaitMs; waited += kPollMs) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, Window(window), &attributes))
            return;
        usleep(kPollMs * 1000);
    }
}

// The first guardian on a screen owns this selection for as long as it runs; the server drops it
// with the guardian's connection. Looked at and taken under a grab, so two games starting at once
// cannot both take it.
bool claimScreen(Display* display) {
    const std::string name = "_KAVO_SHIP_MODE_GUARDIAN_S" + std::to_string(DefaultScreen(display));
    const Atom selection = XInternAtom(display, name.c_str(), False);
    XGrabServer(display);
    const bool free = XGetSelectionOwner(display, selection) == None;
    if (free) {
        const Window owner =
            XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(display, selection, owner, CurrentTime);
    }
    XUngrabServer(display);
    XSync(display, False);
    return free;
}

// CRTCs, outputs and screen sizes came with version 1.2.
bool hasXrandr12(Display* display) {
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    return XRRQueryExtension(display, &eventBase, &errorBase) &&
           XRRQueryVersion(display, &major, &minor) && (major > 1 || minor >= 2);
}

// XWayland names its outputs XWAYLAND0, XWAYLAND1 and so on.
bool outputsAreXWayland(Display* display) {
    XRRScreenResources* resources =
        XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
    if (!resources)
        return false;
    bool xwayland = false;
    for (int i = 0; i < resources->noutput && !xwayland; ++i) {
        XRROutputInfo* info = XRRGetOutputInfo(display, resources, resources->outputs[i]);
        if (!info)
            continue;
        xwayland = std::strncmp(info->name, "XWAYLAND", 8) == 0;
        XRRFreeOutputInfo(info);
    }
    XRRFreeScreenResources(resources);
    return xwayland;
}

} // namespace

std::unique_ptr<DesktopModes> openXrandrDesktop(bool* heldByAnother) {
    *heldByAnother = false;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    // XWayland never really changes a mode, so there is nothing to give back.
    if (!hasXrandr12(display) || outputsAreXWayland(display)) {
        XCloseDisplay(display);
        return nullptr;
    }
    if (!claimScreen(display)) {
        *heldByAnother = true;
        XCloseDisplay(display);
        return nullptr;
    }
    auto desktop = std::make_unique<XrandrDesktop>(display);
    if (!desktop->remember())
        return nullptr;
    return desktop;
}

bool xDisplayIsXWayland() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const bool xwayland = hasXrandr12(display) && outputsAreXWayland(display);
    XCloseDisplay(display);
    return xwayland;
}

} // namespace platform
