// Menus on the screen: the menu bar of a window and pop-up menus owned by a window.
#include "desktop.h"
#include "engine.h"
#include "host_form.h"
#include "menu_keywords.h"
#include "menu_table.h"
#include "messages.h"
#include "script_error.h"

#include <QActionEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <string_view>

namespace zov {
namespace {

// The bar across the top of a window, over its client area. It shows the actions of one
// script menu and follows that menu as the script adds to it.
class WindowMenuBar : public QMenuBar {
public:
    WindowMenuBar(Engine& engine, TzovEngineWin& form) : QMenuBar(&form) {
        form.installEventFilter(this);
        connect(this, &QMenuBar::triggered, this,
                [&engine, &form](QAction* item) { itemChosen(engine, *item, form.windowIndex()); });
    }

    void showMenu(QMenu& menu) {
        if (source_) source_->removeEventFilter(this);
        source_ = &menu;
        menu.installEventFilter(this);
        takeItems();
        fit();
        show();
    }
    bool shows(const QMenu& menu) const { return source_ == &menu; }

    void takeItems() {
        clear();
        if (source_) addActions(source_->actions());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize) fit();
        if (watched == source_ &&
            (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved))
            takeItems();
        return false;
    }

private:
    void fit() { setGeometry(0, 0, parentWidget()->width(), sizeHint().height()); }

    QPointer<QMenu> source_;
};

WindowMenuBar* barOf(TzovEngineWin& form) {
    return form.findChild<WindowMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
}

// Where the menu's top-left corner goes for the alignment words at a point.
QPoint popupCorner(const Statement& statement, const QSize& size) {
    const std::string_view horizontal = statement.args.text(4);
    const std::string_view vertical = statement.args.text(5);
    QPoint corner(statement.args.integer(2, 0), statement.args.integer(3, 0));
    if (horizontal == "center") corner.rx() -= size.width() / 2;
    if (horizontal == "right") corner.rx() -= size.width();
    if (vertical == "center") corner.ry() -= size.height() / 2;
    if (vertical == "bottom") corner.ry() -= size.height();
    return corner;
}

} // namespace

// Returns when the menu closes; the chosen item's event runs after the statement's event. The
// animation word (argument 6) changes nothing: menus open as the desktop's style has them.
CommandResult showPopup(Engine& engine, Statement& statement) {
    Desktop& desktop = desktopOf(engine);
    QMenu* menu = menuOfArgument(engine, statement, 1, 0);
    if (!menu) return std::nullopt;
    int owner = desktop.resolveWindow(statement.args.text(0));
    if (owner < 0) owner = 0;
    if (TzovEngineWin* form = desktop.table[static_cast<std::size_t>(owner)].form) {
        form->raise();
        form->activateWindow();
    }
    const QPointer<QAction> chosen = menu->exec(popupCorner(statement, menu->sizeHint()));
    if (chosen) itemChosen(engine, *chosen, owner);
    return std::nullopt;
}

// A menu number whose entry holds no menu takes the bar away.
CommandResult setMenuBar(Engine& engine, Statement& statement) {
    Desktop& desktop = desktopOf(engine);
    const int index = desktop.resolveWindow(statement.args.text(0));
    if (index < 0) {
        ReportScriptError(engine, messages::kInvalidWindowIndex);
        return "0";
    }
    const auto number = menuNumber(engine, statement, 1, 0);
    if (!number) return std::nullopt;
    TzovEngineWin& form = *desktop.table[static_cast<std::size_t>(index)].form;
    WindowMenuBar* bar = barOf(form);
    QMenu* menu = stateOf<MenuState>(engine).find(*number);
    if (!menu) {
        delete bar;
        return std::nullopt;
    }
    if (!bar) bar = new WindowMenuBar(engine, form);
    bar->showMenu(*menu);
    return std::nullopt;
}

// The bars follow their menus by themselves; this takes the items again and repaints.
CommandResult redrawMenuBars(Engine& engine, Statement& statement) {
    QMenu* menu = menuOfArgument(engine, statement, 0, 0);
    if (!menu) return std::nullopt;
    for (WindowSlot& slot : desktopOf(engine).table) {
        WindowMenuBar* bar = slot.form ? barOf(*slot.form) : nullptr;
        if (bar && bar->shows(*menu)) {
            bar->takeItems();
            bar->update();
        }
    }
    return std::nullopt;
}

} // namespace zov
