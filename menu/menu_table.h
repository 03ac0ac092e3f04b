// The menus a script builds: a numbered table of menus, each a list of items, separators and
// sub-menus that shows as a pop-up or as the menu bar of one or more windows. An item is an
// action whose data is the script's identifier.
#pragma once

#include "command.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QString;
class QMenu;

namespace zov {

class Engine;

inline constexpr int kMenuNumbers = 10000; // menu numbers are 0 to 9999

// A menu goes once the event loop is back: the script may replace or destroy a menu from the
// handler of a click on one of its items, while the toolkit still handles that click.
struct DeleteMenuLater {
    void operator()(QMenu* menu) const;
};

using MenuPtr = std::unique_ptr<QMenu, DeleteMenuLater>;

class MenuState {
public:
    // The menu with that number, or null when the script has not made it (or destroyed it).
    QMenu* find(int number);
    // A new empty menu in entry `number`; a menu the entry held before is destroyed.
    QMenu& make(int number);
    void destroy(int number) { menus_.erase(number); }

    int lastMenuItem = 0; // the identifier of the item chosen last

private:
    std::map<int, MenuPtr> menus_; // only the entries a script uses
};

// Argument `index` as a menu number. A number outside 0 to 9999 reports "The menu number is
// invalid." and gives nothing.
std::optional<int> menuNumber(Engine& engine, const Statement& statement, std::size_t index,
                              int fallback);
// The menu that argument `index` numbers, or null (with the error above when out of range).
QMenu* menuOfArgument(Engine& engine, const Statement& statement, std::size_t index, int fallback);

// Appends a text item that reports `identifier` when chosen.
QAction& addItem(QMenu& menu, int identifier, const QString& text);
// An item disabled without graying looks enabled, but choosing it does nothing.
void setInert(QAction& item, bool inert);
bool isInert(const QAction& item);

// The item with the script's identifier in the menu or its sub-menus, or null.
QAction* findItem(QMenu& menu, int identifier);
// The items of the menu and its sub-menus, in order.
std::vector<QAction*> itemsOf(QMenu& menu);
// True when `inner` is `outer` or one of its sub-menus, at any depth.
bool holdsMenu(QMenu& outer, const QMenu& inner);

// What the user picked shows as an item of the script: records its identifier and fires
// "menu:click" for the window that owns the menu. An item disabled without graying is ignored.
void itemChosen(Engine& engine, QAction& item, int windowIndex);

} // namespace zov
