/*
 * Keeps the script's numbered menus in a map of owning pointers and answers questions about their
 * items, which are the actions that carry an identifier in their data. Separators and sub-menu
 * actions carry none, so they are never treated as items. Item searches walk sub-menus depth
 * first, so an identifier is found anywhere in the tree. A chosen item becomes a recorded
 * identifier and a "menu:click" event.
 */
#include "menu_table.h"

#include "engine.h"
#include "messages.h"
#include "run_loop.h"
#include "script_error.h"

#include <QAction>
#include <QMenu>

namespace zov {
namespace {

// A dynamic property on the action; an action never given it reads as false, so it is not inert.
constexpr char kInertProperty[] = "zovInert";

bool isItem(const QAction& action) {
    return action.data().isValid();
}

void collectItems(QMenu& menu, std::vector<QAction*>& items) {
    for (QAction* action : menu.actions()) {
        // A sub-menu's action is descended into and never listed itself, even if it had data.
        if (QMenu* sub = action->menu())
            collectItems(*sub, items);
        else if (isItem(*action))
            items.push_back(action);
    }
}

} // namespace

void DeleteMenuLater::operator()(QMenu* menu) const {
    // It leaves the menus and bars that hold it now, not when it is deleted.
    QAction* own = menu->menuAction();
    for (QObject* holder : own->associatedObjects())
        if (auto* widget = qobject_cast<QWidget*>(holder)) widget->removeAction(own);
    menu->deleteLater();
}

QMenu* MenuState::find(int number) {
    const auto found = menus_.find(number);
    return found == menus_.end() ? nullptr : found->second.get();
}

QMenu& MenuState::make(int number) {
    // operator[] creates an empty entry on first use; reset passes any earlier menu to
    // DeleteMenuLater before the entry holds the new one.
    MenuPtr& menu = menus_[number];
    menu.reset(new QMenu);
    return *menu;
}

std::optional<int> menuNumber(Engine& engine, const Statement& statement, std::size_t index,
                              int fallback) {
    const int number = statement.args.integer(index, fallback);
    // With kMenuNumbers at 10000, 9999 passes, while 10000 or -1 reports the error and gives
    // nothing.
    if (number >= 0 && number < kMenuNumbers) return number;
    ReportScriptError(engine, messages::kInvalidMenuNumber);
    return std::nullopt;
}

QMenu* menuOfArgument(Engine& engine, const Statement& statement, std::size_t index, int fallback) {
    const auto number = menuNumber(engine, statement, index, fallback);
    return number ? stateOf<MenuState>(engine).find(*number) : nullptr;
}

QAction& addItem(QMenu& menu, int identifier, const QString& text) {
    QAction* item = menu.addAction(text);
    item->setData(identifier);
    return *item;
}

void setInert(QAction& item, bool inert) {
    item.setProperty(kInertProperty, inert);
}

bool isInert(const QAction& item) {
    return item.property(kInertProperty).toBool();
}

QAction* findItem(QMenu& menu, int identifier) {
    for (QAction* item : itemsOf(menu))
        if (item->data().toInt() == identifier) return item;
    return nullptr;
}

std::vector<QAction*> itemsOf(QMenu& menu) {
    std::vector<QAction*> items;
    collectItems(menu, items);
    return items;
}

bool holdsMenu(QMenu& outer, const QMenu& inner) {
    // The identity check comes first, so a menu counts as holding itself; appendSubMenu relies on
    // this to refuse adding a menu to itself.
    if (&outer == &inner) return true;
    for (QAction* action : outer.actions())
        if (action->menu() && holdsMenu(*action->menu(), inner)) return true;
    return false;
}

void itemChosen(Engine& engine, QAction& item, int windowIndex) {
    // Separators, sub-menu actions and inert items raise no event and leave lastMenuItem as it
    // was.
    if (!isItem(item) || isInert(item)) return;
    // Choosing an item never changes its check mark: only the script does. The toolkit has
    // just flipped it, and only checked items are checkable.
    if (item.isCheckable()) item.setChecked(true);
    // Stored before the event fires, so a handler that calls menu.getitem sees this identifier.
    stateOf<MenuState>(engine).lastMenuItem = item.data().toInt();
    FireEvent(engine, "menu:click", false, windowIndex, true);
}

} // namespace zov
