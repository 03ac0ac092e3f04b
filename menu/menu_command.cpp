// menu.create(menu)   menu.popup.create(menu)        an empty menu in entry `menu` (0 to 9999)
// menu.add.item(menu, id, text, checked, disabled, grayed, break)
// menu.add.separator(menu)   menu.add.popup(menu, sub-menu, text)
// menu.item.checked(menu, id, state)     "1" checks, "0" or "" unchecks; the former mark
// menu.item.enabled(menu, id, state)     "1" or "" enables, "0" grays, "2" disables ungrayed
// menu.item.radio(menu, first, last, id) checks `id`, unchecks the rest of first..last
// menu.popup.show(window, menu, x, y, horizontal, vertical, animation)
// menu.set(window, menu)   menu.redraw(menu)   menu.destroy(menu)
// menu.getitem()                          the identifier of the item chosen last
// Events: "menu:click" for the window whose bar or pop-up the item was chosen in.
#include "menu_command.h"

#include "dispatcher.h"
#include "engine.h"
#include "eval_int.h"
#include "menu_keywords.h"
#include "menu_table.h"
#include "qt_text.h"

#include <QAction>
#include <QMenu>

namespace zov {
namespace {

// Only a checked item is checkable: the toolkit draws an empty box beside unchecked checkable
// items, which the script's menus do not have.
void setCheckMark(QAction& item, bool checked) {
    item.setCheckable(checked);
    item.setChecked(checked);
}

CommandResult create(Engine& engine, Statement& statement) {
    if (const auto number = menuNumber(engine, statement, 0, 0))
        stateOf<MenuState>(engine).make(*number);
    return std::nullopt;
}

CommandResult destroy(Engine& engine, Statement& statement) {
    if (const auto number = menuNumber(engine, statement, 0, 0))
        stateOf<MenuState>(engine).destroy(*number);
    return std::nullopt;
}

CommandResult appendItem(Engine& engine, Statement& statement) {
    QMenu* menu = menuOfArgument(engine, statement, 0, 0);
    if (!menu) return std::nullopt;
    const Args& args = statement.args;
    QAction& item = addItem(*menu, args.integer(1, 1), qtText(args.text(2)));
    setCheckMark(item, args.flag(3));
    setInert(item, args.flag(4));
    item.setEnabled(!args.flag(5));
    // A column break (argument 6) has no counterpart: a menu here is one column.
    return std::nullopt;
}

CommandResult appendSeparator(Engine& engine, Statement& statement) {
    if (QMenu* menu = menuOfArgument(engine, statement, 0, 0)) menu->addSeparator();
    return std::nullopt;
}

// A menu never holds itself, at any depth: such a menu could not be shown.
CommandResult appendSubMenu(Engine& engine, Statement& statement) {
    QMenu* menu = menuOfArgument(engine, statement, 0, 0);
    QMenu* sub = menu ? menuOfArgument(engine, statement, 1, 1) : nullptr;
    if (!sub || holdsMenu(*sub, *menu)) return std::nullopt;
    // The sub-menu's own action stands for it, so it leaves every menu when it is destroyed.
    sub->setTitle(qtText(statement.args.text(2)));
    menu->addMenu(sub);
    return std::nullopt;
}

QAction* itemOfArguments(Engine& engine, const Statement& statement) {
    QMenu* menu = menuOfArgument(engine, statement, 0, 0);
    return menu ? findItem(*menu, statement.args.integer(1, 0)) : nullptr;
}

CommandResult itemChecked(Engine& engine, Statement& statement) {
    const std::string& state = statement.args.text(2);
    QAction* item = itemOfArguments(engine, statement);
    if (!item || (state != "1" && state != "0" && !state.empty())) return BoolToText(false);
    const bool before = item->isChecked();
    setCheckMark(*item, state == "1");
    return BoolToText(before);
}

CommandResult itemEnabled(Engine& engine, Statement& statement) {
    const std::string& state = statement.args.text(2);
    QAction* item = itemOfArguments(engine, statement);
    if (!item) return BoolToText(false);
    const bool before = item->isEnabled() && !isInert(*item);
    if (state.empty() || state == "1" || state == "0" || state == "2") {
        item->setEnabled(state != "0");
        setInert(*item, state == "2");
    }
    return BoolToText(before);
}

CommandResult itemRadio(Engine& engine, Statement& statement) {
    QMenu* menu = menuOfArgument(engine, statement, 0, 0);
    if (!menu) return std::nullopt;
    const Args& args = statement.args;
    const int first = args.integer(1, 0);
    const int last = args.integer(2, 0);
    const int checked = args.integer(3, 0);
    for (QAction* item : itemsOf(*menu)) {
        const int identifier = item->data().toInt();
        if (identifier >= first && identifier <= last) setCheckMark(*item, identifier == checked);
    }
    return std::nullopt;
}

CommandResult getItem(Engine& engine, Statement&) {
    return IntToText(stateOf<MenuState>(engine).lastMenuItem);
}

constexpr CommandEntry kPopupKeywords[] = {{"create", create}, {"show", showPopup}};
constexpr CommandEntry kItemKeywords[] = {
    {"checked", itemChecked},
    {"enabled", itemEnabled},
    {"radio", itemRadio},
};
constexpr CommandEntry kAddKeywords[] = {
    {"item", appendItem},
    {"separator", appendSeparator},
    {"popup", appendSubMenu},
};
constexpr CommandEntry kMenuKeywords[] = {
    {"create", create},
    {"popup", nullptr, kPopupKeywords},
    {"item", nullptr, kItemKeywords},
    {"destroy", destroy},
    {"redraw", redrawMenuBars},
    {"add", nullptr, kAddKeywords},
    {"getitem", getItem},
    {"set", setMenuBar},
};

} // namespace

CommandResult menuCommand(Engine& engine, Statement& statement) {
    return dispatchSubCommand(engine, statement, kMenuKeywords);
}

} // namespace zov
