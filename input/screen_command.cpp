// screen.monitor.count()     screen.monitor.left(n)  .top(n)  .width(n)  .height(n)
//                            monitor 0 is the primary one
// screen.width()   screen.height()                   the primary monitor's size
// screen.desktop.left()  .top()  .width()  .height() its work area (without docks and panels)
// screen.resolution.set(w, h, bpp)                   "1" when the mode was switched, else "0"
// screen.resolution.restore()                        back to the mode from before the switch
// screen.getpixel(x, y)                              the colour shown there, "-1" off the screen
// screen.copyto.IMAGE(sx, sy, w, h, dx, dy)          the screen's pixels into an image
// Every value is in device pixels, whatever scale the toolkit draws at.
#include "screen_command.h"

#include "display_mode.h"
#include "engine.h"
#include "eval_int.h"
#include "image_table.h"
#include "image_transforms.h"
#include "messages.h"
#include "raster_operations.h"
#include "screen_x11.h"
#include "script_error.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zov {
namespace {

// A switched mode lasts as long as the engine: it is put back when the engine ends.
struct ScreenState {
    x11::SavedMode savedMode;
    ScreenState() = default;
    ScreenState(const ScreenState&) = delete;
    ScreenState& operator=(const ScreenState&) = delete;
    ~ScreenState() { x11::restoreMode(savedMode); }
};

using RectSide = int x11::ScreenRect::*;

x11::ScreenRect primaryMonitor() {
    return x11::monitors().front();
}

CommandResult monitorCount(Engine&, Statement&) {
    return IntToText(static_cast<int>(x11::monitors().size()));
}

// A monitor number that names none gives nothing.
template <RectSide side> CommandResult monitorValue(Engine&, Statement& statement) {
    const std::vector<x11::ScreenRect> monitors = x11::monitors();
    const int number = statement.args.integer(0, 0);
    if (number < 0 || number >= static_cast<int>(monitors.size())) return std::nullopt;
    return IntToText(monitors[static_cast<std::size_t>(number)].*side);
}

constexpr CommandEntry kMonitorKeywords[] = {
    {"count", monitorCount},
    {"left", monitorValue<&x11::ScreenRect::left>},
    {"top", monitorValue<&x11::ScreenRect::top>},
    {"width", monitorValue<&x11::ScreenRect::width>},
    {"height", monitorValue<&x11::ScreenRect::height>},
};

template <RectSide side> CommandResult primaryValue(Engine&, Statement&) {
    return IntToText(primaryMonitor().*side);
}

// The part of the window manager's work area on the primary monitor: docks and panels on any
// monitor are left out, and so is every other monitor.
x11::ScreenRect primaryWorkArea() {
    const x11::ScreenRect monitor = primaryMonitor();
    const auto area = x11::workArea();
    if (!area) return monitor;
    const int left = std::max(area->left, monitor.left);
    const int top = std::max(area->top, monitor.top);
    const int right = std::min(area->left + area->width, monitor.left + monitor.width);
    const int bottom = std::min(area->top + area->height, monitor.top + monitor.height);
    if (right <= left || bottom <= top) return monitor;
    return {left, top, right - left, bottom - top};
}

template <RectSide side> CommandResult workAreaValue(Engine&, Statement&) {
    return IntToText(primaryWorkArea().*side);
}

constexpr CommandEntry kDesktopKeywords[] = {
    {"left", workAreaValue<&x11::ScreenRect::left>},
    {"top", workAreaValue<&x11::ScreenRect::top>},
    {"width", workAreaValue<&x11::ScreenRect::width>},
    {"height", workAreaValue<&x11::ScreenRect::height>},
};

// The bits per pixel are the X screen's and cannot change: a mode of the size asked for is
// switched to at any depth asked for.
CommandResult setResolution(Engine& engine, Statement& statement) {
    const Args& args = statement.args;
    return BoolToText(x11::switchMode(args.integer(0, 640), args.integer(1, 480),
                                      stateOf<ScreenState>(engine).savedMode));
}

CommandResult restoreResolution(Engine& engine, Statement&) {
    x11::restoreMode(stateOf<ScreenState>(engine).savedMode);
    return std::nullopt;
}

constexpr CommandEntry kResolutionKeywords[] = {
    {"set", setResolution},
    {"restore", restoreResolution},
};

CommandResult getPixel(Engine&, Statement& statement) {
    const int x = statement.args.integer(0, 0);
    const int y = statement.args.integer(1, 0);
    const x11::ScreenRect root = x11::rootArea();
    std::uint32_t pixel = 0;
    if (x < 0 || y < 0 || x >= root.width || y >= root.height ||
        !x11::readRootPixels({x, y, 1, 1}, &pixel, 1))
        return "-1";
    return IntToText(static_cast<int>(fromQRgb(pixel)));
}

// A 64-bit sum brought back into the range of an int.
int clampedSum(std::int64_t a, std::int64_t b) {
    return static_cast<int>(std::clamp<std::int64_t>(a + b, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// Copies the screen rectangle into the image at dx, dy, after growing the image to at least the
// rectangle's size. What lies off the screen, or would land off the image, is not copied.
CommandResult copyTo(Engine& engine, Statement& statement) {
    Bitmap* image = resolveImage(engine, statement.words[2]);
    if (!image) {
        ReportScriptError(engine, messages::kInvalidImage);
        return std::nullopt;
    }
    const Args& args = statement.args;
    const x11::ScreenRect monitor = primaryMonitor();
    const PixelRect from{args.integer(0, 0), args.integer(1, 0), args.integer(2, monitor.width),
                         args.integer(3, monitor.height)};
    if (from.w <= 0 || from.h <= 0) return std::nullopt;
    growBitmap(*image, from.w, from.h);
    const x11::ScreenRect root = x11::rootArea();
    const PixelRect shown = partInside(from, QSize(root.width, root.height));
    if (shown.w <= 0 || shown.h <= 0) return std::nullopt;
    Bitmap shot;
    shot.pixels = QImage(shown.w, shown.h, QImage::Format_RGB32);
    if (shot.pixels.isNull() ||
        !x11::readRootPixels({shown.x, shown.y, shown.w, shown.h},
                             reinterpret_cast<std::uint32_t*>(shot.pixels.bits()),
                             static_cast<int>(shot.pixels.bytesPerLine() / 4)))
        return std::nullopt;
    const QPoint to(clampedSum(args.integer(4, 0), std::int64_t{shown.x} - from.x),
                    clampedSum(args.integer(5, 0), std::int64_t{shown.y} - from.y));
    rasterCopy(shot, *image, {0, 0, shown.w, shown.h}, to, kSrcCopy, 0);
    return std::nullopt;
}

constexpr CommandEntry kScreenKeywords[] = {
    {"monitor", nullptr, kMonitorKeywords},
    {"resolution", nullptr, kResolutionKeywords},
    {"width", primaryValue<&x11::ScreenRect::width>},
    {"height", primaryValue<&x11::ScreenRect::height>},
    {"desktop", nullptr, kDesktopKeywords},
    {"getpixel", getPixel},
    {"copyto", copyTo},
};

} // namespace

CommandResult screenCommand(Engine& engine, Statement& statement) {
    return dispatchSubCommand(engine, statement, kScreenKeywords);
}

} // namespace zov
