// window.N.transparency(key colour, alpha, click-through)
//   key colour: the back bitmap's pixels of this colour are cut out of the window's shape
//   alpha: 0 (invisible) to 255 (opaque), through the window's opacity (_NET_WM_WINDOW_OPACITY)
//   click-through "1": the mouse goes through the window to what lies below
//   neither key nor alpha: the window looks again as before its first `transparency`
// "1", or "0" when an alpha was asked for and no compositing manager runs to show it.
#include "colour_runs.h"
#include "desktop.h"
#include "engine.h"
#include "host_form.h"
#include "window_flags.h"
#include "window_keywords.h"
#include "x11_window_stack.h"

#include <QRegion>
#include <array>
#include <optional>

namespace zov {
namespace {

// How a window looked before its first `transparency`, per window; forgotten when a new window
// takes the slot.
struct SavedLook {
    std::optional<QRegion> shape; // none: the window had no shape
    qreal opacity = 1;
    bool transparentForInput = false;
};

class SavedLooks : public WindowListener {
public:
    explicit SavedLooks(Engine& engine) : desktop_(desktopOf(engine)) { desktop_.listen(*this); }
    ~SavedLooks() override { desktop_.stopListening(*this); }

    std::optional<SavedLook>& of(int index) { return looks_[static_cast<std::size_t>(index)]; }
    void windowMade(int index) override { of(index).reset(); }

private:
    Desktop& desktop_;
    std::array<std::optional<SavedLook>, kWindowSlots> looks_;
};

void setTransparentForInput(StatementWindow& window, bool on) {
    if (window.slot.clickThrough == on) return;
    window.slot.clickThrough = on;
    applyWindowFlags(window.desktop, window.index);
}

// The window's shape less the back bitmap's pixels of the key colour.
QRegion keyedShape(const StatementWindow& window, const SavedLook& saved, std::uint32_t key) {
    const QImage& pixels = window.slot.backBitmap.pixels;
    const QRegion kept = saved.shape.value_or(QRegion(window.form.rect()));
    if (pixels.isNull()) return kept;
    const QRegion cut =
        QRegion(pixels.rect()) - regionOfRuns(runsNotOfColour(pixels, pixels.rect(), toQRgb(key)));
    return kept - cut;
}

} // namespace

CommandResult transparency(Engine& engine, Statement& statement, StatementWindow& window) {
    const Args& args = statement.args;
    std::optional<SavedLook>& saved = stateOf<SavedLooks>(engine).of(window.index);
    if (!saved) {
        SavedLook look;
        if (!window.form.mask().isEmpty()) look.shape = window.form.mask();
        look.opacity = window.form.windowOpacity();
        look.transparentForInput = window.slot.clickThrough;
        saved = look;
    }
    const bool keyed = !args.text(0).empty();
    const bool alpha = !args.text(1).empty();
    if (!keyed && !alpha) {
        if (saved->shape)
            window.form.setMask(*saved->shape);
        else
            window.form.clearMask();
        window.form.setWindowOpacity(saved->opacity);
        setTransparentForInput(window, saved->transparentForInput);
        window.desktop.repaintFromBackBitmap(window.index);
        return "1";
    }
    setTransparentForInput(window, saved->transparentForInput || args.flag(2));
    if (keyed)
        window.form.setMask(
            keyedShape(window, *saved, static_cast<std::uint32_t>(args.integer(0, 0))));
    if (alpha) {
        window.form.setWindowOpacity(std::clamp(args.integer(1, 0), 0, 255) / 255.0);
        if (!x11::compositorRunning()) return "0";
    }
    return "1";
}

} // namespace zov
