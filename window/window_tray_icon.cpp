// window.N.statusicon.show(tip, icon file)   the window's icon in the system tray, with the tip's
//                                            first 63 characters; a second call changes it
// window.N.statusicon.hide()                 removes it
// The mouse on the icon fires the window's "statusicon:mouse:..." events. An icon file that
// cannot be read leaves the icon's place empty, as a file without an icon does.
#include "desktop.h"
#include "engine.h"
#include "picture_file.h"
#include "qt_text.h"
#include "run_loop.h"
#include "window_keywords.h"

#include <QApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>
#include <array>
#include <memory>

namespace zov {
namespace {

constexpr qsizetype kMaxTipLength = 63;

// One window's tray icon. On a tray that embeds the icon's own window (XEmbed), every press,
// release, double click and move of the mouse on it is seen; on a tray that only reports
// activations (StatusNotifier over D-Bus), a click fires the press and the release together.
class ScriptTrayIcon : public QObject {
public:
    ScriptTrayIcon(Engine& engine, int index) : engine_(engine), index_(index) {
        QObject::connect(&icon_, &QSystemTrayIcon::activated, this,
                         [this](QSystemTrayIcon::ActivationReason reason) { activated(reason); });
    }

    void show(const QString& tip, const QIcon& picture) {
        icon_.setToolTip(tip.left(kMaxTipLength));
        icon_.setIcon(picture);
        if (icon_.isVisible()) return;
        const QWidgetList before = QApplication::topLevelWidgets();
        icon_.show();
        // The toolkit makes the embedded window as the icon shows; it is the new top-level
        // widget of its tray-icon class.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (!before.contains(widget) && widget->inherits("QSystemTrayIconSys")) {
                embedded_ = widget;
                embedded_->installEventFilter(this);
            }
    }

    // Fires no more events. The icon itself stays until the object is deleted.
    void silence() {
        disconnect(&icon_, nullptr, this, nullptr);
        if (embedded_) embedded_->removeEventFilter(this);
        embedded_ = nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != embedded_) return false;
        const auto* mouse = dynamic_cast<QMouseEvent*>(event);
        if (!mouse) return false;
        const bool right = mouse->button() == Qt::RightButton;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (right) {
                fire("statusicon:mouse:rightclick");
                fire("statusicon:mouse:right:down");
            } else if (mouse->button() == Qt::LeftButton) {
                fire("statusicon:mouse:down");
            }
            break;
        case QEvent::MouseButtonRelease:
            if (right)
                fire("statusicon:mouse:right:up");
            else if (mouse->button() == Qt::LeftButton)
                fire("statusicon:mouse:up");
            break;
        case QEvent::MouseButtonDblClick:
            if (right)
                fire("statusicon:mouse:right:dblclick");
            else if (mouse->button() == Qt::LeftButton)
                fire("statusicon:mouse:dblclick");
            break;
        case QEvent::MouseMove:
            fire("statusicon:mouse:move");
            break;
        default:
            break;
        }
        return false;
    }

private:
    void activated(QSystemTrayIcon::ActivationReason reason) {
        if (embedded_) return; // its mouse events are seen one by one
        switch (reason) {
        case QSystemTrayIcon::Trigger:
            fire("statusicon:mouse:down");
            fire("statusicon:mouse:up");
            break;
        case QSystemTrayIcon::DoubleClick:
            fire("statusicon:mouse:dblclick");
            break;
        case QSystemTrayIcon::Context:
            fire("statusicon:mouse:rightclick");
            fire("statusicon:mouse:right:down");
            fire("statusicon:mouse:right:up");
            break;
        default:
            break;
        }
    }

    void fire(const char* name) { FireEvent(engine_, name, false, index_, true); }

    Engine& engine_;
    int index_;
    QSystemTrayIcon icon_;
    QPointer<QWidget> embedded_; // owned by icon_
};

// An icon goes once the event that removes it has ended: the script may remove it from the
// handler of a click on it, while the toolkit is still handling that click.
struct RemoveLater {
    void operator()(ScriptTrayIcon* icon) const {
        icon->silence();
        icon->deleteLater();
    }
};
using TrayIconPtr = std::unique_ptr<ScriptTrayIcon, RemoveLater>;

// The tray icons of the windows, made on a window's first `statusicon show`.
class TrayIcons : public WindowListener {
public:
    explicit TrayIcons(Engine& engine) : desktop_(desktopOf(engine)) { desktop_.listen(*this); }
    ~TrayIcons() override { desktop_.stopListening(*this); }

    TrayIconPtr& of(int index) { return icons_[static_cast<std::size_t>(index)]; }

    void windowMade(int index) override { of(index).reset(); }
    void windowClosing(int index) override { of(index).reset(); }

private:
    Desktop& desktop_;
    std::array<TrayIconPtr, kWindowSlots> icons_;
};

// The icon in the file, or an empty one of the tray's size when the file has none.
QIcon iconFromFile(const std::string& file) {
    QIcon picture(qtText(scriptPath(file)));
    if (!picture.availableSizes().isEmpty()) return picture;
    QPixmap blank(22, 22);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

CommandResult show(Engine& engine, Statement& statement, StatementWindow& window) {
    TrayIcons& icons = stateOf<TrayIcons>(engine);
    auto& icon = icons.of(window.index);
    if (!icon) icon = TrayIconPtr(new ScriptTrayIcon(engine, window.index));
    icon->show(qtText(statement.args.text(0)), iconFromFile(statement.args.text(1)));
    return std::nullopt;
}

CommandResult hide(Engine& engine, Statement&, StatementWindow& window) {
    stateOf<TrayIcons>(engine).of(window.index).reset();
    return std::nullopt;
}

constexpr TargetEntry<StatementWindow> kStatusIconKeywords[] = {{"show", show}, {"hide", hide}};
constexpr TargetEntry<StatementWindow> kTrayKeywords[] = {
    {"statusicon", nullptr, kStatusIconKeywords},
};

} // namespace

std::span<const TargetEntry<StatementWindow>> windowTrayKeywords() {
    return kTrayKeywords;
}

} // namespace zov
