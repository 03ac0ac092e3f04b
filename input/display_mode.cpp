/*
 * Switches the primary monitor's CRTC to another RandR mode and back. switchMode finds the primary
 * output and a mode of the asked size among those it lists, then passes the CRTC and mode to
 * setCrtcMode. setCrtcMode works out the screen size the lit CRTCs need, resizes the root window
 * around the switch and applies the mode. restoreMode sends the recorded CRTC and mode through the
 * same path. The caller's SavedMode is the only state kept between calls.
 */
#include "display_mode.h"

#include "screen_x11.h"
#include "x11_display.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <algorithm>
#include <memory>
#include <span>

namespace zov::x11 {
namespace {

using Resources = std::unique_ptr<XRRScreenResources, decltype(&XRRFreeScreenResources)>;
using CrtcInfo = std::unique_ptr<XRRCrtcInfo, decltype(&XRRFreeCrtcInfo)>;
using OutputInfo = std::unique_ptr<XRROutputInfo, decltype(&XRRFreeOutputInfo)>;

// Null when the server lacks RandR. The Current variant reads the configuration the server already
// holds instead of having it probe the outputs again.
Resources resourcesOf(Display* connection) {
    int eventBase = 0;
    int errorBase = 0;
    if (!XRRQueryExtension(connection, &eventBase, &errorBase))
        return Resources(nullptr, &XRRFreeScreenResources);
    return Resources(XRRGetScreenResourcesCurrent(connection, DefaultRootWindow(connection)),
                     &XRRFreeScreenResources);
}

CrtcInfo crtcInfo(Display* connection, XRRScreenResources& resources, RRCrtc crtc) {
    return CrtcInfo(XRRGetCrtcInfo(connection, &resources, crtc), &XRRFreeCrtcInfo);
}

// A linear search of the screen's mode table by id; null when no entry has the id, which every
// caller treats as a failure.
const XRRModeInfo* modeInfo(const XRRScreenResources& resources, RRMode mode) {
    for (const XRRModeInfo& info : std::span(resources.modes, resources.nmode))
        if (info.id == mode) return &info;
    return nullptr;
}

// The output of the primary monitor: the one RandR names primary, else the first one lit.
OutputInfo primaryOutput(Display* connection, XRRScreenResources& resources) {
    // With no primary set, the first output that has a CRTC is taken; with one set, only that
    // output is accepted, and only while it has a CRTC.
    const RROutput primary = XRRGetOutputPrimary(connection, DefaultRootWindow(connection));
    for (const RROutput output : std::span(resources.outputs, resources.noutput)) {
        OutputInfo info(XRRGetOutputInfo(connection, &resources, output), &XRRFreeOutputInfo);
        if (info && info->crtc != None && (primary == None || output == primary)) return info;
    }
    return OutputInfo(nullptr, &XRRFreeOutputInfo);
}

// The size a CRTC covers with `mode`, turned with the CRTC.
std::pair<int, int> coveredSize(const XRRCrtcInfo& crtc, const XRRModeInfo& mode) {
    // Example: a 1920 by 1080 mode on a CRTC turned 90 degrees covers 1080 by 1920.
    const bool sideways = (crtc.rotation & (RR_Rotate_90 | RR_Rotate_270)) != 0;
    const int width = static_cast<int>(sideways ? mode.height : mode.width);
    const int height = static_cast<int>(sideways ? mode.width : mode.height);
    return {width, height};
}

// Gives `crtc` the mode, in place and with its outputs, and makes the screen as large as the lit
// CRTCs then cover. The screen grows before the switch and shrinks after it, so that every CRTC
// lies inside it throughout; the server is grabbed so that no client sees the steps between.
bool setCrtcMode(Display* connection, XRRScreenResources& resources, RRCrtc crtc, RRMode mode) {
    const CrtcInfo info = crtcInfo(connection, resources, crtc);
    const XRRModeInfo* target = modeInfo(resources, mode);
    if (!info || !target) return false;
    const auto [width, height] = coveredSize(*info, *target);
    int right = info->x + width;
    int bottom = info->y + height;
    // The other lit CRTCs keep their present size and place, so the screen must reach their far
    // edges too. Example: the switched CRTC at x 1920 taking 1280 by 1024, beside one of 1920 by
    // 1080 at 0, 0, needs 3200 by 1080.
    for (const RRCrtc other : std::span(resources.crtcs, resources.ncrtc)) {
        const CrtcInfo otherInfo = crtcInfo(connection, resources, other);
        if (other == crtc || !otherInfo || otherInfo->mode == None) continue;
        right = std::max(right, otherInfo->x + static_cast<int>(otherInfo->width));
        bottom = std::max(bottom, otherInfo->y + static_cast<int>(otherInfo->height));
    }
    const Window root = DefaultRootWindow(connection);
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    XRRGetScreenSizeRange(connection, root, &minWidth, &minHeight, &maxWidth, &maxHeight);
    // A layout beyond the server's largest screen fails before anything changes; one below the
    // smallest is padded up to it.
    if (right > maxWidth || bottom > maxHeight) return false;
    right = std::max(right, minWidth);
    bottom = std::max(bottom, minHeight);

    const ScreenRect oldSize = rootArea();
    const int oldWidth = oldSize.width;
    const int oldHeight = oldSize.height;
    // The physical size follows the pixel size, so that the resolution in dots per inch stays
    // (the one the connection started with).
    const int screen = DefaultScreen(connection);
    // Example: a screen of 1920 pixels and 508 mm resized to 1280 pixels gets 508 * 1280 / 1920 =
    // 338 mm. The max with 1 keeps a zero pixel size from dividing by zero.
    const auto resize = [&](int newWidth, int newHeight) {
        XRRSetScreenSize(connection, root, newWidth, newHeight,
                         DisplayWidthMM(connection, screen) * newWidth /
                             std::max(DisplayWidth(connection, screen), 1),
                         DisplayHeightMM(connection, screen) * newHeight /
                             std::max(DisplayHeight(connection, screen), 1));
    };
    XGrabServer(connection);
    // The screen grows here only when the new mode reaches past its present edges, and it keeps at
    // least its present size so the other CRTCs stay inside.
    if (info->x + width > oldWidth || info->y + height > oldHeight)
        resize(std::max(oldWidth, right), std::max(oldHeight, bottom));
    const Status status =
        XRRSetCrtcConfig(connection, &resources, crtc, CurrentTime, info->x, info->y, mode,
                         info->rotation, info->outputs, info->noutput);
    // Only after a successful switch is the screen set to the exact size, which may shrink it.
    if (status == RRSetConfigSuccess) resize(right, bottom);
    XUngrabServer(connection);
    // Waits for the server, so the new mode is in force when the caller returns.
    XSync(connection, False);
    return status == RRSetConfigSuccess;
}

} // namespace

bool switchMode(int width, int height, SavedMode& original) {
    Display* connection = display();
    if (!connection || width <= 0 || height <= 0) return false;
    const Resources resources = resourcesOf(connection);
    if (!resources) return false;
    const OutputInfo output = primaryOutput(connection, *resources);
    if (!output) return false;
    const CrtcInfo crtc = crtcInfo(connection, *resources, output->crtc);
    if (!crtc) return false;
    // The first listed mode of exactly the asked size is taken, whatever its refresh rate.
    for (const RRMode mode : std::span(output->modes, output->nmode)) {
        const XRRModeInfo* info = modeInfo(*resources, mode);
        if (!info || info->width != static_cast<unsigned>(width) ||
            info->height != static_cast<unsigned>(height))
            continue;
        // Already in force: success, with nothing recorded.
        if (mode == crtc->mode) return true;
        if (!setCrtcMode(connection, *resources, output->crtc, mode)) return false;
        // Only the first switch records, so later switches still lead back to the mode from before
        // any of them.
        if (original.crtc == 0) original = {output->crtc, crtc->mode};
        return true;
    }
    return false;
}

void restoreMode(SavedMode& original) {
    Display* connection = display();
    if (!connection || original.crtc == 0) return;
    if (const Resources resources = resourcesOf(connection))
        setCrtcMode(connection, *resources, original.crtc, original.mode);
    // The record is cleared whether or not the resources could be read.
    original = {};
}

} // namespace zov::x11
