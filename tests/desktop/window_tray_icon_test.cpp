// The tray icon of a window in a real system tray (the test session's tray host): embedded in
// the tray, its tip, one icon however often it is shown, and the mouse on it firing the
// window's tray events.
#include "../examples/x_desktop.h"
#include "../support/test_folder.h"
#include "desktop_fixture.h"
#include "x11_probe.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <filesystem>

namespace zov::testing {
namespace {

constexpr std::string_view kTrayEvents = R"q(
event.statusicon:mouse:down
&log = &log"down,"
event.end
event.statusicon:mouse:up
&log = &log"up,"
event.end
event.statusicon:mouse:rightclick
&log = &log"rightclick,"
event.end
event.statusicon:mouse:right:down
&log = &log"right:down,"
event.end
event.statusicon:mouse:right:up
&log = &log"right:up,"
event.end
event.statusicon:mouse:dblclick
&log = &log"dblclick,"
window.main.statusicon.hide()
event.end
)q";

class TrayIconTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (IsSkipped()) return;
        if (!probe_.selectionOwner("_NET_SYSTEM_TRAY_S0"))
            GTEST_SKIP() << "no system tray (run inside tools/test-session.sh --tray)";
        folder_ = freshTestFolder("tray_icon");
        icon_ = (folder_ / "icon.ico").string();
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(QString::fromStdString(icon_), "ICO"));
        startEngine(kTrayEvents);
        run("&log = \"\"");
    }
    void TearDown() override {
        DesktopTest::TearDown();
        std::filesystem::remove_all(folder_);
    }

    // The windows the toolkit made for tray icons that the tray has taken in.
    std::vector<QWidget*> embeddedIcons() {
        std::vector<QWidget*> icons;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("QSystemTrayIconSys") && widget->isVisible() &&
                probe_.parent(static_cast<std::uint32_t>(widget->winId())) != probe_.root())
                icons.push_back(widget);
        return icons;
    }
    // The centre of the one icon on the screen, once the tray has stopped laying it out.
    QPoint iconCentre() {
        QRect before;
        QRect now;
        waitUntil([&] {
            before = now;
            settle(100);
            const auto icons = embeddedIcons();
            if (icons.size() != 1) return false;
            now = probe_.screenGeometry(static_cast<std::uint32_t>(icons[0]->winId()));
            return now.isValid() && now == before;
        });
        return now.center();
    }
    // Clicks a button at the icon's centre `clicks` times in a row and waits until the script's
    // log holds `expected`.
    bool clickIcon(unsigned int button, int clicks, const std::string& expected) {
        run("&log = \"\"");
        const QPoint centre = iconCentre();
        pointer_.movePointer(centre.x(), centre.y());
        settle(100);
        for (int click = 0; click < clicks; ++click) {
            pointer_.button(button, true);
            pointer_.button(button, false);
        }
        const bool logged = waitUntil([&] { return var("log") == expected; });
        settle(QApplication::doubleClickInterval()); // the next click is a click of its own
        return logged;
    }

    X11Probe probe_;
    XDesktop pointer_;
    std::filesystem::path folder_;
    std::string icon_;
};

TEST_F(TrayIconTest, ShowsOneIconInTheTrayWithItsTipCut) {
    const std::string longTip(100, 'x');
    run("window.main.statusicon.show(\"first\", \"" + icon_ + "\")");
    ASSERT_TRUE(waitUntil([&] { return embeddedIcons().size() == 1; }));
    run("window.main.statusicon.show(\"" + longTip + "\", \"" + icon_ + "\")");
    settle();
    ASSERT_EQ(embeddedIcons().size(), 1u) << "a second show changes the icon";

    // The tip shows when the pointer rests on the icon.
    const QPoint centre = iconCentre();
    pointer_.movePointer(centre.x() - 1, centre.y());
    pointer_.movePointer(centre.x(), centre.y());
    QString shownTip;
    EXPECT_TRUE(waitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("QTipLabel") && widget->isVisible())
                shownTip = static_cast<QLabel*>(widget)->text();
        return !shownTip.isEmpty();
    }));
    EXPECT_EQ(shownTip.toStdString(), longTip.substr(0, 63));

    run("window.main.statusicon.hide()");
    EXPECT_TRUE(waitUntil([&] { return embeddedIcons().empty(); }));
}

TEST_F(TrayIconTest, TheMouseOnTheIconFiresTheTrayEvents) {
    run("window.main.statusicon.show(\"tray\", \"" + icon_ + "\")");
    ASSERT_TRUE(waitUntil([&] { return embeddedIcons().size() == 1; }));
    EXPECT_TRUE(clickIcon(3, 1, "rightclick,right:down,right:up,")) << var("log");
    EXPECT_TRUE(clickIcon(1, 1, "down,up,")) << var("log");
    // The double click's handler removes the icon while the icon is handling the click.
    EXPECT_TRUE(clickIcon(1, 2, "down,up,dblclick,")) << var("log");
    EXPECT_TRUE(waitUntil([&] { return embeddedIcons().empty(); }));
}

TEST_F(TrayIconTest, AFileWithoutAnIconLeavesAnEmptyPlace) {
    run("window.main.statusicon.show(\"tray\", \"" + (folder_ / "missing.ico").string() + "\")");
    EXPECT_TRUE(waitUntil([&] { return embeddedIcons().size() == 1; }));
    EXPECT_EQ(lastError(), "");
}

} // namespace
} // namespace zov::testing
