// The file and folder dialogs of the disk command, answered with keys typed through XTest as a
// user would answer them, and by ZOV_FILEDIALOG without showing them.
#include "../examples/x_desktop.h"
#include "desktop_fixture.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace zov::testing {
namespace {

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;

class FileDialogTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (IsSkipped()) return;
        unsetenv("ZOV_FILEDIALOG");
        // Only lower-case letters, digits, "/" and ".": what is typed needs no shift key.
        folder_ = "/tmp/zovdialog" + std::to_string(::getpid());
        fs::remove_all(folder_);
        fs::create_directories(folder_ + "/sub");
        for (const char* name : {"a.txt", "b.txt", "c.bmp"})
            std::ofstream(folder_ + "/" + name) << name;
        startEngine();
    }
    void TearDown() override {
        unsetenv("ZOV_FILEDIALOG");
        fs::remove_all(folder_);
        DesktopTest::TearDown();
    }

    void setArray(const char* name, std::initializer_list<const char*> elements) {
        const int number = engine->variables.findOrCreate(name);
        int index = 0;
        for (const char* element : elements)
            engine->variables.setElement(number, index++, element);
    }

    // Runs `act` on the modal window of type T once it shows and has the keyboard.
    template <class T> static void whenShown(std::function<void(T&)> act) {
        DesktopTest::whenShown(
            [] {
                auto* shown = qobject_cast<T*>(QApplication::activeModalWidget());
                return shown && shown->isActiveWindow() ? shown : nullptr;
            },
            [act](QWidget& shown) { act(static_cast<T&>(shown)); });
    }

    void type(const std::string& text) {
        for (const char c : text) {
            const std::string key = c == '/' ? "slash" : c == '.' ? "period" : std::string(1, c);
            x_.pressKey(key.c_str());
        }
    }
    // Types the text into the dialog's file name box, replacing what it holds, and presses
    // Return.
    void typeAndEnter(const std::string& text) {
        whenShown<QFileDialog>([this, text](QFileDialog&) {
            type(text);
            x_.pressKey("Return");
        });
    }

    std::string folder_;
    XDesktop x_;
};

TEST_F(FileDialogTest, OpenTakesATypedPathOrIsCancelled) {
    setArray("filters", {"Text", "*.txt", "Pictures", "*.bmp;*.jpg", "Everything"});
    QStringList filters;
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        filters = dialog.nameFilters();
        type(folder_ + "/b.txt");
        x_.pressKey("Return");
    });
    EXPECT_EQ(run(R"(disk.dialogbox.open("Pick", ")" + folder_ + R"(", "filters"))"),
              folder_ + "/b.txt");
    // Pairs of description and pattern; a description alone stands for every file.
    EXPECT_EQ(filters,
              QStringList({u"Text (*.txt)"_s, u"Pictures (*.bmp *.jpg)"_s, u"Everything (*)"_s}));

    whenShown<QFileDialog>([&](QFileDialog&) { x_.pressKey("Escape"); });
    EXPECT_EQ(run(R"(disk.dialogbox.open("Pick", ")" + folder_ + R"("))"), "");
}

TEST_F(FileDialogTest, OpenWithSeveralFilesJoinsThem) {
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        // The names as a user types them, each in double quotes (which need the shift key).
        auto* names = dialog.findChild<QLineEdit*>(u"fileNameEdit"_s);
        ASSERT_NE(names, nullptr);
        names->setText(uR"("a.txt" "b.txt" "c.bmp")"_s);
        x_.pressKey("Return");
    });
    const std::string chosen =
        run(R"(disk.dialogbox.open("Pick", ")" + folder_ + R"(", , , , "1"))");
    EXPECT_EQ(chosen, folder_ + "/a.txt^^" + folder_ + "/b.txt^^" + folder_ + "/c.bmp");
}

TEST_F(FileDialogTest, SaveAsksBeforeReplacingAFileAndKeepsTheFilter) {
    setArray("kinds", {"Pictures", "*.bmp", "Text", "*.txt"});
    EXPECT_EQ(run("disk.dialogbox.save.getfilter()"), "0");
    // The second filter, and a file that exists: the question comes; No goes back to the
    // dialog, which is then cancelled.
    bool asked = false;
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        dialog.selectNameFilter(u"Text (*.txt)"_s);
        type("a");
        x_.pressKey("Return");
        whenShown<QMessageBox>([&](QMessageBox& box) {
            asked = box.text().contains(u"a.txt"_s);
            x_.pressKey("Escape");
            whenShown<QFileDialog>([&](QFileDialog&) { x_.pressKey("Escape"); });
        });
    });
    const std::string save = R"(disk.dialogbox.save("Keep", ")" + folder_ + R"(", "kinds", "txt"))";
    EXPECT_EQ(run(save), "");
    EXPECT_TRUE(asked) << "no question before replacing a.txt";
    EXPECT_EQ(run("disk.dialogbox.save.getfilter()"), "0") << "a cancelled dialog keeps it";

    // Yes replaces it: the name comes back with the default extension added.
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        dialog.selectNameFilter(u"Text (*.txt)"_s);
        type("a");
        x_.pressKey("Return");
        whenShown<QMessageBox>([&](QMessageBox& box) {
            const QPushButton* yes = qobject_cast<QPushButton*>(box.button(QMessageBox::Yes));
            ASSERT_NE(yes, nullptr);
            const QPoint centre = yes->mapToGlobal(yes->rect().center());
            x_.click(centre.x(), centre.y());
        });
    });
    EXPECT_EQ(run(save), folder_ + "/a.txt");
    EXPECT_EQ(run("disk.dialogbox.save.getfilter()"), "2");
}

TEST_F(FileDialogTest, FolderTakesATypedFolder) {
    typeAndEnter(folder_ + "/sub");
    EXPECT_EQ(run(R"(disk.dialogbox.folder(main, "Where", , ")" + folder_ + R"("))"),
              folder_ + "/sub");
}

TEST_F(FileDialogTest, TheEnvironmentAnswersWithoutADialog) {
    setArray("filters", {"Text", "*.txt"});
    setenv("ZOV_FILEDIALOG", "/home/someone/x.txt", 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run(R"(disk.dialogbox.open("Pick", "/tmp", "filters", "txt", "x.txt"))"),
              "/home/someone/x.txt");
    EXPECT_EQ(run(R"(disk.dialogbox.save("Keep", "/tmp", "filters"))"), "/home/someone/x.txt");
    EXPECT_EQ(run("disk.dialogbox.save.getfilter()"), "1");
    setenv("ZOV_FILEDIALOG", "", 1);
    EXPECT_EQ(run(R"(disk.dialogbox.folder(, "Where", , "/tmp"))"), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "zov-filedialog: open | Pick | /tmp | Text (*.txt) | x.txt\n"
              "zov-filedialog: save | Keep | /tmp | Text (*.txt) | \n"
              "zov-filedialog: folder | Where | /tmp |  | \n");
}

} // namespace
} // namespace zov::testing
