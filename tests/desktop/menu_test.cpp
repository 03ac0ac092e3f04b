// The menu command on a real X display: the keywords' results, a pop-up chosen with keys and a
// menu bar chosen with the mouse, both driven through XTest, and the item events they fire.
#include "../examples/x_desktop.h"
#include "desktop_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <functional>

namespace zov::testing {
namespace {

constexpr std::string_view kMenuEvents = R"q(
event.menu:click
&log = &log"click " menu.getitem() ","
event.end
)q";

// Menu 1: "one" (5), "two" (6, grayed), a separator, and the sub-menu "more" holding menu 2
// with "seven" (7, checked) and "eight" (8).
constexpr std::string_view kBuildMenus[] = {
    "menu.popup.create(1)",
    "menu.popup.create(2)",
    R"(menu.add.item(1, 5, "one"))",
    R"(menu.add.item(1, 6, "two", "0", "0", "1"))",
    "menu.add.separator(1)",
    R"(menu.add.item(2, 7, "seven", "1"))",
    R"(menu.add.item(2, 8, "eight"))",
    R"(menu.add.popup(1, 2, "more"))",
};

class MenuTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (IsSkipped()) return;
        startEngine(kMenuEvents);
        run("&log = \"\"");
        for (const std::string_view statement : kBuildMenus)
            run(statement);
        ASSERT_EQ(lastError(), "");
    }

    // Runs `act` on the pop-up menu once it shows.
    static void whenPopupShows(std::function<void(QMenu&)> act) {
        whenShown(
            [] {
                auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                return popup && popup->isVisible() ? popup : nullptr;
            },
            [act](QWidget& popup) { act(static_cast<QMenu&>(popup)); });
    }

    QPoint centreOf(QWidget& widget, const QRect& area) {
        return widget.mapToGlobal(area.center());
    }

    XDesktop x_;
};

TEST_F(MenuTest, KeywordsReadAndChangeItemStates) {
    expectRows({
        {"menu.getitem()", "0"},
        // The former check mark; "" unchecks, other texts change nothing.
        {R"(menu.item.checked(2, 7, ""))", "1"},
        {R"(menu.item.checked(2, 7, "1"))", "0"},
        {R"(menu.item.checked(2, 7, "x"))", "0"},
        {R"(menu.item.checked(2, 7, "0"))", "1"},
        // Items are found in sub-menus too; a missing one gives "0".
        {R"(menu.item.checked(1, 8, "1"))", "0"},
        {R"(menu.item.checked(1, 8, "1"))", "1"},
        {R"(menu.item.checked(1, 99, "1"))", "0"},
        {R"(menu.item.checked(3, 5, "1"))", "0"},
        // Enabled before the call: grayed and ungrayed-disabled items are not.
        {R"(menu.item.enabled(1, 6, "1"))", "0"},
        {R"(menu.item.enabled(1, 6, "2"))", "1"},
        {R"(menu.item.enabled(1, 6, ""))", "0"},
        {R"(menu.item.enabled(1, 6, "0"))", "1"},
        {R"(menu.item.enabled(1, 99, "1"))", "0"},
        // Radio: 8 checked, 7 unchecked, 5 outside the range untouched.
        {R"(menu.item.checked(1, 5, "1"))", "0"},
        {"menu.item.radio(1, 6, 8, 8)", ""},
        {R"(menu.item.checked(1, 7, "1"))", "0"},
        {R"(menu.item.checked(1, 8, "1"))", "1"},
        {R"(menu.item.checked(1, 5, "1"))", "1"},
        // A destroyed menu answers as one never made.
        {"menu.destroy(2)", ""},
        {R"(menu.item.checked(1, 8, "1"))", "0"},
    });
}

TEST_F(MenuTest, BadNumbersAndWindowsAreScriptErrors) {
    for (const char* statement :
         {"menu.create(10000)", "menu.popup.create(-1)", R"(menu.add.item(12000, 1, "x"))",
          "menu.set(main, 10000)", "menu.popup.show(main, -5)", "menu.destroy(99999)"})
        expectError(statement, "The menu number is invalid.");
    expectError("menu.set(77, 1)", "The window index is invalid.");
    EXPECT_EQ(run("menu.set(77, 1)"), "0");
    EXPECT_EQ(run(R"(menu.item.enabled(10000, 1, "1"))"), "0");
    // Words the command does not know go to the script's functions.
    expectError("menu.popup.remove(1)", "Syntax Error or Unknown keyword or function");
}

TEST_F(MenuTest, APopupChosenWithKeysSkipsGrayItemsAndFiresTheClick) {
    // Down selects "one", Down skips the grayed "two" and the separator to "more", Right opens
    // it on "seven", Return chooses it.
    QRect shownAt;
    whenPopupShows([&](QMenu& popup) {
        shownAt = popup.geometry();
        for (const char* key : {"Down", "Down", "Right", "Return"})
            x_.pressKey(key);
    });
    EXPECT_EQ(run(R"(menu.popup.show(main, 1, 200, 150))"), "");
    EXPECT_EQ(shownAt.topLeft(), QPoint(200, 150));
    // The event runs after the statement's event, once the engine is idle.
    EXPECT_TRUE(waitUntil([&] { return var("log") == "click 7,"; })) << var("log");
    EXPECT_EQ(run(R"(menu.item.checked(2, 7, "1"))"), "1") << "choosing keeps the mark";

    // Aligned to the right and bottom, the menu ends at the point; Escape chooses nothing.
    whenPopupShows([&](QMenu& popup) {
        shownAt = popup.geometry();
        x_.pressKey("Escape");
    });
    run(R"(menu.popup.show(300, 1, 400, 300, "right", "bottom"))");
    EXPECT_EQ(shownAt.bottomRight(), QPoint(399, 299));
    settle();
    EXPECT_EQ(var("log"), "click 7,");
}

TEST_F(MenuTest, AnItemDisabledWithoutGrayingFiresNothing) {
    run(R"(menu.item.enabled(1, 5, "2"))");
    whenPopupShows([&](QMenu& popup) {
        QAction* one = popup.actions().at(0);
        EXPECT_TRUE(one->isEnabled()) << "it is not drawn grayed";
        x_.click(centreOf(popup, popup.actionGeometry(one)).x(),
                 centreOf(popup, popup.actionGeometry(one)).y());
    });
    run("menu.popup.show(main, 1, 100, 100)");
    settle();
    EXPECT_EQ(var("log"), "");
}

TEST_F(MenuTest, AMenuBarOnTheWindowIsChosenWithTheMouse) {
    run("window.main.width(300)");
    run("window.main.height(200)");
    run("menu.create(0)");
    run(R"(menu.add.popup(0, 1, "File"))");
    run("menu.set(main, 0)");
    ASSERT_EQ(lastError(), "");
    auto* bar = form(0).findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(waitUntil([&] { return bar->isVisible() && bar->actions().size() == 1; }));
    // An item added after the bar is set shows in it.
    run(R"(menu.add.item(0, 9, "Help"))");
    ASSERT_EQ(bar->actions().size(), 2);
    // It spans the window, and follows its width.
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 300, bar->sizeHint().height()));
    run("window.main.width(320)");
    EXPECT_TRUE(waitUntil([&] { return bar->width() == 320; }));

    const QPoint file = centreOf(*bar, bar->actionGeometry(bar->actions().at(0)));
    settle(); // the window manager has placed the resized window
    ASSERT_EQ(QApplication::widgetAt(file), bar);
    x_.click(file.x(), file.y());
    QMenu* popup = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return popup && popup->isVisible();
    }));
    const QPoint one = centreOf(*popup, popup->actionGeometry(popup->actions().at(0)));
    x_.click(one.x(), one.y());
    EXPECT_TRUE(waitUntil([&] { return var("log") == "click 5,"; })) << var("log");

    const QPoint help = centreOf(*bar, bar->actionGeometry(bar->actions().at(1)));
    x_.click(help.x(), help.y());
    EXPECT_TRUE(waitUntil([&] { return var("log") == "click 5,click 9,"; })) << var("log");

    // A number without a menu takes the bar away.
    run("menu.set(main, 40)");
    settle();
    EXPECT_EQ(form(0).findChild<QMenuBar*>(), nullptr);
}

} // namespace
} // namespace zov::testing
