// window.N.appbar.enable(on)                      "1" makes the window an app bar, anything else
//                                                 stops that and gives its edge back
// window.N.appbar.setpos(edge, left, top, w, h)   reserves that rectangle along the edge (0 left,
//                                                 1 top, 2 right, 3 bottom); the window stays
// window.N.appbar.refreshpos(edge)                docks the window along the edge at its width
//                                                 or height, next to the bars already there
// An app bar's edge is reserved through the window manager (EWMH struts): maximized windows and
// the work area leave it free. "appbar:poschanged" fires when other bars or the screen change.
#include "desktop.h"
#include "engine.h"
#include "eval_int.h"
#include "host_form.h"
#include "run_loop.h"
#include "window_flags.h"
#include "window_keywords.h"
#include "x11_struts.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace zov {
namespace {

using x11::ScreenEdge;

// What an app bar's place depends on; a change fires "appbar:poschanged".
struct Surroundings {
    x11::EdgeReservation others;
    QSize screen;
    bool operator==(const Surroundings&) const = default;
};

QSize screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

std::uint32_t windowId(const Desktop& desktop, int index) {
    return static_cast<std::uint32_t>(
        currentWindowId(*desktop.table[static_cast<std::size_t>(index)].form));
}

class AppBars : public QObject, public WindowListener {
public:
    explicit AppBars(Engine& engine) : engine_(engine), desktop_(desktopOf(engine)) {
        desktop_.listen(*this);
        for (QScreen* screen : QGuiApplication::screens())
            watch(screen);
        connect(qGuiApp, &QGuiApplication::screenAdded, this, &AppBars::watch);
    }
    ~AppBars() override { desktop_.stopListening(*this); }

    bool registered(int index) const { return registered_[static_cast<std::size_t>(index)]; }

    void setRegistered(int index, bool on) {
        if (registered(index) == on) return;
        registered_[static_cast<std::size_t>(index)] = on;
        if (!on) x11::releaseEdge(windowId(desktop_, index));
        last_ = surroundings();
    }

    void windowMade(int index) override { registered_[static_cast<std::size_t>(index)] = false; }
    void windowClosing(int index) override { setRegistered(index, false); }

private:
    void watch(QScreen* screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, &AppBars::surroundingsChanged);
        connect(screen, &QScreen::geometryChanged, this, &AppBars::surroundingsChanged);
    }

    // Everything but this engine's own bars.
    Surroundings surroundings() const {
        std::vector<std::uint32_t> own;
        for (int index = 0; index < kWindowSlots; ++index)
            if (registered(index) && desktop_.inUse(index))
                own.push_back(windowId(desktop_, index));
        return {x11::reservedByOthers(own), screenSize()};
    }

    // The work area changes whenever a bar reserves or gives back its edge, this engine's own
    // included: only a change of the other bars or of the screen concerns the bars here.
    void surroundingsChanged() {
        if (std::find(registered_.begin(), registered_.end(), true) == registered_.end()) return;
        const Surroundings now = surroundings();
        if (now == last_) return;
        last_ = now;
        for (int index = 0; index < kWindowSlots; ++index)
            if (registered(index) && desktop_.inUse(index))
                FireEvent(engine_, "appbar:poschanged", false, index, true);
    }

    Engine& engine_;
    Desktop& desktop_;
    std::array<bool, kWindowSlots> registered_{};
    Surroundings last_;
};

ScreenEdge edgeOf(std::string_view digit) {
    if (digit == "0") return ScreenEdge::left;
    if (digit == "2") return ScreenEdge::right;
    if (digit == "3") return ScreenEdge::bottom;
    return ScreenEdge::top;
}

// Moves the side of `bar` along the edge clear of the other bars; a bar on the left or right
// edge also keeps clear of the bars at the top and bottom.
void clearOfOtherBars(const StatementWindow& window, ScreenEdge edge, QRect& bar) {
    const std::uint32_t self = windowId(window.desktop, window.index);
    const x11::EdgeReservation others = x11::reservedByOthers({&self, 1});
    const QSize screen = screenSize();
    const bool side = edge == ScreenEdge::left || edge == ScreenEdge::right;
    if (edge == ScreenEdge::top || side) bar.setTop(std::max(bar.top(), others.top));
    if (edge == ScreenEdge::bottom || side)
        bar.setBottom(std::min(bar.bottom(), screen.height() - others.bottom - 1));
    if (edge == ScreenEdge::left) bar.setLeft(std::max(bar.left(), others.left));
    if (edge == ScreenEdge::right)
        bar.setRight(std::min(bar.right(), screen.width() - others.right - 1));
}

// Moves the side of `bar` away from the edge so that the bar is as thick as `size` across it.
void keepThickness(QRect& bar, ScreenEdge edge, QSize size) {
    switch (edge) {
    case ScreenEdge::left:
        bar.setWidth(size.width());
        break;
    case ScreenEdge::top:
        bar.setHeight(size.height());
        break;
    case ScreenEdge::right:
        bar.setLeft(bar.right() + 1 - size.width());
        break;
    case ScreenEdge::bottom:
        bar.setTop(bar.bottom() + 1 - size.height());
        break;
    }
}

// Reserves the bar's rectangle when the window is an app bar.
void reserve(Engine& engine, const StatementWindow& window, ScreenEdge edge, const QRect& bar) {
    if (!stateOf<AppBars>(engine).registered(window.index)) return;
    x11::reserveEdge(windowId(window.desktop, window.index), edge, bar, screenSize());
}

CommandResult enable(Engine& engine, Statement& statement, StatementWindow& window) {
    stateOf<AppBars>(engine).setRegistered(window.index, statement.args.text(0) == "1");
    return std::nullopt;
}

CommandResult setPos(Engine& engine, Statement& statement, StatementWindow& window) {
    const Args& args = statement.args;
    const QRect current = outerRect(window.desktop, window.index);
    QRect bar(args.integer(1, current.left()), args.integer(2, current.top()),
              args.integer(3, current.width()), args.integer(4, current.height()));
    const ScreenEdge edge = edgeOf(args.text(0));
    clearOfOtherBars(window, edge, bar);
    reserve(engine, window, edge, bar);
    return std::nullopt;
}

CommandResult refreshPos(Engine& engine, Statement& statement, StatementWindow& window) {
    const std::string& digit = statement.args.text(0);
    if (digit.size() != 1 || digit[0] < '0' || digit[0] > '3') return std::nullopt;
    const ScreenEdge edge = edgeOf(digit);
    const QSize screen = screenSize();
    const QSize size = outerRect(window.desktop, window.index).size();
    // The whole width or height of the screen, as thick as the window along the edge; the side
    // away from the edge keeps that thickness once the bar is clear of the others.
    QRect bar(QPoint(0, 0), screen);
    keepThickness(bar, edge, size);
    clearOfOtherBars(window, edge, bar);
    keepThickness(bar, edge, size);
    reserve(engine, window, edge, bar);
    setOuterGeometry(window.desktop, window.index, bar);
    window.slot.posX = static_cast<float>(bar.left()) * 100;
    window.slot.posY = static_cast<float>(bar.top()) * 100;
    return std::nullopt;
}

constexpr TargetEntry<StatementWindow> kAppBarKeywords[] = {
    {"enable", enable},
    {"setpos", setPos},
    {"refreshpos", refreshPos},
};
constexpr TargetEntry<StatementWindow> kBarKeywords[] = {{"appbar", nullptr, kAppBarKeywords}};

} // namespace

std::span<const TargetEntry<StatementWindow>> windowAppBarKeywords() {
    return kBarKeywords;
}

} // namespace zov
