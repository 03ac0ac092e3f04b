// The one form class of every engine window: the main window (index 0) and every script
// window. It turns the window system's input into named script events.
#pragma once

#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace zov {

class Desktop;
struct WindowSlot;

class TzovEngineWin : public QWidget {
    Q_OBJECT

public:
    TzovEngineWin(Desktop& desktop, int windowIndex);

    int windowIndex() const { return windowIndex_; }
    // The script's own timer of this window ("window:timer").
    QTimer& windowTimer() { return windowTimer_; }
    // Closes the form as the engine does (not as a user's click on a close button would).
    void closeFromEngine();
    // Shows the rectangle `source` of the back bitmap in the rectangle `target` of the window at
    // once, scaled when the sizes differ; the rest of the window keeps what it shows.
    void showBackBitmapArea(const QRect& target, const QRect& source);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    WindowSlot& slot();
    // Fires an event for this window, with its group name appended.
    void fire(std::string_view name, bool immediate = false);
    void firstShow();
    // Escape or a right click: the main window unloads the engine, others close.
    void closeByUser();

    Desktop& desktop_;
    int windowIndex_;
    QTimer windowTimer_;
    std::uint32_t downTick_ = 0;
    int downLeft_ = 0;
    int downTop_ = 0;
    QPoint cursorLast_;
    QPoint cursorBefore_;
    bool keyHeld_ = false;
    int focusSkip_ = 0;
    bool engineClosing_ = false;
    std::vector<std::pair<QRect, QRect>> pendingCopies_; // target and source of area copies
};

} // namespace zov
