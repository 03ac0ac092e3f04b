// The system command inside the test process, on the X display of tools/test-session.sh.
#include "../desktop/desktop_fixture.h"
#include "../support/error_record.h"
#include "image_table.h"
#include "language_name.h"
#include "message_dialog.h"
#include "messages.h"
#include "run_loop.h"
#include "variable_access.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace zov::testing {
namespace {

namespace fs = std::filesystem;

// Each test gets a folder in the system temp directory named with the process id, for files its
// scripts create. TearDown removes it through an error_code so a failed removal does not throw,
// and it clears ZOV_MESSAGEBOX, which the dialog test sets.
class SystemCommandTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (!engine) return;
        folder_ = fs::temp_directory_path() / ("system_command_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(folder_, error);
        unsetenv("ZOV_MESSAGEBOX");
        DesktopTest::TearDown();
    }
    // A quoted script text for a path.
    std::string quoted(const fs::path& path) const { return "\"" + path.string() + "\""; }

    fs::path folder_;
};

// Each line of /proc/meminfo reads as a name with its colon, such as "MemTotal:", and a number.
// getline drops the rest of the line, usually the unit "kB", so the stored values are in the
// file's own unit.
std::map<std::string, std::int64_t> kernelMemory() {
    std::map<std::string, std::int64_t> fields;
    std::ifstream file("/proc/meminfo");
    std::string name, unit;
    std::int64_t value = 0;
    while (file >> name >> value) {
        std::getline(file, unit);
        fields[name] = value;
    }
    return fields;
}

// Splits on "^^" and parses each part with stoll, so "42^^8000^^4600" gives {42, 8000, 4600}. A
// list with no separator gives one value, and a part that is not a number throws.
std::vector<std::int64_t> numbers(const std::string& list) {
    std::vector<std::int64_t> values;
    std::size_t from = 0;
    for (std::size_t at; (at = list.find("^^", from)) != std::string::npos; from = at + 2)
        values.push_back(std::stoll(list.substr(from, at - from)));
    values.push_back(std::stoll(list.substr(from)));
    return values;
}

TEST_F(SystemCommandTest, EngineAndPlatformFacts) {
    // The engine runs inside the test process, so the file name it reports is this test binary,
    // read through /proc/self/exe.
    expectRows({
        {"system.zovengine.version()", "304"},
        {"system.plateform()", "2"},
        {"system.os()", "LINUX"},
        {"system.getcolors()", "24"}, // the depth of the test session's screen
        {"system.zovengine.filename()", fs::read_symlink("/proc/self/exe").string()},
    });
    // Keywords the command does not know, also under its groups, go to the fallback.
    for (const char* statement :
         {"system.nosuch()", "system.zovengine.nosuch()", "system.winapi.nosuch()",
          "system.clipboard.nosuch()", "system.clipboard.get.nosuch()"})
        expectError(statement, messages::kUnknownKeyword);
}

// gethostname is given one byte less than the zeroed buffer, so the last byte always stays a
// terminator. The computer name is the host name cut to 15 characters. A unique id has 16
// characters and differs between two calls.
TEST_F(SystemCommandTest, NamesOfTheComputerAndTheUser) {
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    const std::string computer = run("system.getcomputername()");
    EXPECT_EQ(computer, std::string(host).substr(0, 15));
    EXPECT_FALSE(run("system.getusername()").empty());
    const std::string first = run("system.createuniqueid()");
    EXPECT_EQ(first.size(), 16u);
    EXPECT_NE(run("system.createuniqueid()"), first);
}

TEST_F(SystemCommandTest, MemoryFiguresAreTheKernels) {
    const auto values = numbers(run("system.getmemoryinfo()"));
    const auto kernel = kernelMemory();
    ASSERT_EQ(values.size(), 3u);
    // getmemoryinfo answers with the load first, then the total, then the available memory.
    const std::int64_t load = values[0], total = values[1], available = values[2];
    EXPECT_EQ(total, kernel.at("MemTotal:"));
    // Available memory moves between the two readings: a few percent of slack.
    EXPECT_NEAR(static_cast<double>(available), static_cast<double>(kernel.at("MemAvailable:")),
                static_cast<double>(total) * 0.05);
    EXPECT_GT(available, 0);
    EXPECT_LE(available, total);
    // The load is the used share as a whole percent: with total 8000 and available 2000, (8000 -
    // 2000) * 100 / 8000 gives 75.
    EXPECT_EQ(load, (total - available) * 100 / total);
}

TEST_F(SystemCommandTest, LibrariesAndTheLastSystemError) {
    // A failed load records the system error, so lasterror then gives 2 and errormsg with no
    // argument describes that error; errormsg(13) describes the code it is given.
    expectRows({
        {"system.loadlibrary(\"libm.so.6\")", "1"},
        {"system.loadlibrary(\"/nonexistent/libnothing.so\")", "0"},
        {"system.winapi.lasterror()", "2"},
        {"system.winapi.errormsg()", "No such file or directory"},
        {"system.winapi.errormsg(13)", "Permission denied"},
        {"system.loadlibrary(\"\")", "0"},
    });
}

TEST_F(SystemCommandTest, LastScriptErrorIsTheRecord) {
    // The failing statement goes to the fallback, and lasterror then hands the whole error record
    // to the script: five fields, with the event first and the message third.
    startEngine("event.failing\nnosuch.keyword(1)\n&record = system.lasterror()\nevent.end\n");
    FireEvent(*engine, "failing", true, -1, false);
    const auto fields = errorRecordFields(var("record"));
    ASSERT_EQ(fields.size(), 5u) << var("record");
    EXPECT_EQ(fields[0], "event.failing");
    EXPECT_EQ(fields[2], messages::kUnknownKeyword);
}

TEST_F(SystemCommandTest, PriorityOfTheEngineThread) {
    // errno is cleared first because -1 is a valid niceness as well as the error result of
    // getpriority; the priority read is that of the engine thread.
    auto nice = [] {
        errno = 0;
        return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    };
    const int before = nice();
    run("system.priority(\"low\")");
    // "low" sets the niceness to 19.
    EXPECT_EQ(nice(), 19);
    run("system.priority(\"fast\")"); // not a priority: nothing changes
    EXPECT_EQ(nice(), 19);
    run("system.winapi.lasterror()");
    // Raising it needs the right to: the system refuses it otherwise.
    const bool privileged = geteuid() == 0;
    run("system.priority(\"high\")");
    // Lowering the niceness needs privilege. Without it, "high" leaves 19 and records EACCES as
    // the last system error, and "normal" cannot bring it back down to 0 either.
    EXPECT_EQ(nice(), privileged ? -5 : 19);
    if (!privileged) {
        EXPECT_EQ(run("system.winapi.lasterror()"), std::to_string(EACCES));
    }
    run("system.priority(\"normal\")");
    EXPECT_EQ(nice(), privileged ? 0 : 19);
    // Puts the thread back to the niceness it had before the test.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), before);
}

// A zero-delay timer queued before the call must have fired by the time doevents returns, so the
// call processes pending Qt events.
TEST_F(SystemCommandTest, DoEventsRunsWhatIsPending) {
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    run("system.doevents()");
    EXPECT_TRUE(ran);
}

TEST_F(SystemCommandTest, ClipboardText) {
    // Non-ASCII text comes back unchanged. After clear the format is "unknown" and the text is
    // empty.
    expectRows({
        {"system.clipboard.set.text(\"Grüße, Ωmega\")", ""},
        {"system.clipboard.get.format()", "text"},
        {"system.clipboard.get.text()", "Grüße, Ωmega"},
        {"system.clipboard.clear()", ""},
        {"system.clipboard.get.format()", "unknown"},
        {"system.clipboard.get.text()", ""},
    });
    // Long texts come back whole.
    const std::string longText(300000, 'x');
    AssignVariable(*engine, "long", longText);
    run("system.clipboard.set.text(&long)");
    EXPECT_EQ(run("system.clipboard.get.text()").size(), longText.size());
}

// Image -1 is filled 4 by 3 with one odd pixel, so the copy taken into image -2 must match it
// pixel by pixel.
TEST_F(SystemCommandTest, ClipboardImages) {
    Bitmap* source = resolveImage(*engine, "-1");
    ASSERT_NE(source, nullptr);
    source->pixels = QImage(4, 3, QImage::Format_RGB32);
    source->pixels.fill(qRgb(10, 200, 30));
    source->pixels.setPixel(3, 2, qRgb(255, 0, 128));
    expectRows({
        {"system.clipboard.set.image(-1)", ""},
        {"system.clipboard.get.format()", "bitmap"},
        {"system.clipboard.get.image(-2)", ""},
    });
    const Bitmap* copy = resolveImage(*engine, "-2");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->pixels, source->pixels);

    // Text on the clipboard leaves an image as it is.
    run("system.clipboard.set.text(\"words\")");
    // The clipboard now holds text, so the call leaves image -2 as it was.
    run("system.clipboard.get.image(-2)");
    EXPECT_EQ(copy->pixels, source->pixels);

    // Each of these image references gives the invalid-image error.
    for (const char* statement :
         {"system.clipboard.get.image(300)", "system.clipboard.set.image(7)",
          "system.clipboard.get.image(-257)", "system.clipboard.set.image(\"\")"})
        expectError(statement, messages::kInvalidImage);
}

// With ZOV_MESSAGEBOX set, the dialog is not shown. The statement returns the variable's value and
// prints one "zov-message:" line on stderr, where a '#' in the text appears as the two characters
// \n.
TEST_F(SystemCommandTest, DialogAnswersUnattended) {
    struct Case {
        const char* answer;
        const char* statement;
        const char* printed;
    };
    const Case cases[] = {
        {"6", "system.dialog(\"Save changes?#Now\", \"Editor\", 3, 0, 2)",
         "zov-message: Save changes?\\nNow"},
        {"7", "system.dialog(\"Save changes?\", \"Editor\", 3, 0, 2)",
         "zov-message: Save changes?"},
        {"2", "system.dialog(\"Go on?\", \"\", 1)", "zov-message: Go on?"},
    };
    startEngine();
    for (const auto& c : cases) {
        // A drag in progress ends: the button's release goes to the box.
        desktop->table[0].dragging = true;
        setenv("ZOV_MESSAGEBOX", c.answer, 1);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run(c.statement), c.answer) << c.statement;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string(c.printed) + "\n");
        // Showing the box ends the drag that was in progress.
        EXPECT_FALSE(desktop->table[0].dragging);
    }
}

// A2 selects the button set, A3 the default button, counted from 1, with 0 or a number past the
// set giving the first, and A4 the icon. For example, "3","2" gives Yes and No with No as the
// default. Both button lists are sorted before comparing, so the order of the buttons in the box
// is not checked.
TEST_F(SystemCommandTest, DialogBoxFromTheArguments) {
    startEngine();
    struct Case {
        std::vector<std::string> args; // A0 onwards
        std::vector<QMessageBox::StandardButton> buttons;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::Icon icon;
    };
    using B = QMessageBox;
    const Case cases[] = {
        {{"t", "c", "3", "2", "2"}, {B::Yes, B::No}, B::No, B::Question},
        {{"t", "c", "3", "0", "4"}, {B::Yes, B::No}, B::Yes, B::Warning},
        {{"t", "c", "4", "3", "3"}, {B::Yes, B::No, B::Cancel}, B::Cancel, B::Information},
        {{"t", "c", "5", "3", "7"}, {B::Abort, B::Retry, B::Ignore}, B::Ignore, B::Critical},
        {{"t", "c", "2", "2", "9"}, {B::Retry, B::Cancel}, B::Cancel, B::NoIcon},
        // A default button beyond the set is the first one.
        {{"t", "c", "1", "4", "1"}, {B::Ok, B::Cancel}, B::Ok, B::Warning},
        {{"t", "c", "7", "2"}, {B::Ok}, B::Ok, B::NoIcon},
    };
    for (const auto& c : cases) {
        Statement statement;
        for (std::size_t i = 0; i < c.args.size(); ++i)
            statement.args[i] = c.args[i];
        const auto box = buildDialog(*engine, statement);
        std::vector<QMessageBox::StandardButton> buttons;
        for (auto* button : box->buttons())
            buttons.push_back(box->standardButton(button));
        std::sort(buttons.begin(), buttons.end());
        auto expected = c.buttons;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(buttons, expected) << c.args[2];
        EXPECT_EQ(box->standardButton(box->defaultButton()), c.defaultButton) << c.args[3];
        EXPECT_EQ(box->icon(), c.icon) << c.args[4];
    }

    struct Placement {
        std::vector<std::string> args;
        bool owned;
        Qt::WindowModality modality;
        bool onTop;
        Qt::LayoutDirection direction;
    };
    // A5 "main" makes form 0 the owner and the box window-modal; any other A5 leaves it without a
    // parent and application-modal. A6 "3" keeps the owner but makes the box application-modal, A6
    // "2" keeps it on top, and setting A8 and A9 to "1" gives a box that stays on top and is laid
    // out right to left.
    const Placement placements[] = {
        {{"t", "c", "", "", "", "main"}, true, Qt::WindowModal, false, Qt::LeftToRight},
        {{"t", "c", "", "", "", "7"}, false, Qt::ApplicationModal, false, Qt::LeftToRight},
        {{"t", "c", "", "", "", "main", "3"}, true, Qt::ApplicationModal, false, Qt::LeftToRight},
        {{"t", "c", "", "", "", "", "2"}, false, Qt::ApplicationModal, true, Qt::LeftToRight},
        {{"t", "c", "", "", "", "", "", "", "1", "1"},
         false,
         Qt::ApplicationModal,
         true,
         Qt::RightToLeft},
    };
    for (const auto& p : placements) {
        Statement statement;
        for (std::size_t i = 0; i < p.args.size(); ++i)
            statement.args[i] = p.args[i];
        const auto box = buildDialog(*engine, statement);
        EXPECT_EQ(box->parentWidget(), p.owned ? &form(0) : nullptr);
        EXPECT_EQ(box->windowModality(), p.modality);
        EXPECT_EQ(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint), p.onTop);
        EXPECT_EQ(box->layoutDirection(), p.direction);
    }
}

TEST_F(SystemCommandTest, LanguageNames) {
    struct Case {
        const char* locale;
        const char* name;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", "FRENCH"},
        {"pt_BR", "PORTUGUESE"},
        {"de-AT", "GERMAN"},
        {"sr_RS@latin", "CROATIAN"},
        {"nb_NO.UTF-8", "NORWEGIAN"},
        {"fo_FO", "FAEROESE"},
        {"C", "ENGLISH"},
        {"POSIX", "ENGLISH"},
        {"C.UTF-8", "ENGLISH"},
        {"uk_UA.UTF-8", "unknown"},
        {"xx", "unknown"},
        {"", "unknown"},
    };
    // Region, encoding, modifier and hyphen forms all resolve to the language; C, POSIX and
    // C.UTF-8 are English, and an unknown or empty locale is "unknown".
    for (const auto& c : cases)
        EXPECT_EQ(languageName(c.locale), c.name) << c.locale;

    // The locale comes from the environment: LANGUAGE first, then LC_ALL, LC_MESSAGES, LANG.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    // Each variable's value, or its absence, is saved here and restored at the end.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    unsetenv("LANGUAGE");
    unsetenv("LC_MESSAGES");
    setenv("LC_ALL", "es_ES.UTF-8", 1);
    setenv("LANG", "it_IT.UTF-8", 1);
    // With LANGUAGE and LC_MESSAGES unset, LC_ALL wins over LANG. A LANGUAGE list such as "ja:en"
    // uses its first entry, and once LC_ALL is gone as well, LANG decides.
    EXPECT_EQ(run("system.language()"), "SPANISH");
    setenv("LANGUAGE", "ja:en", 1);
    EXPECT_EQ(run("system.language()"), "JAPANESE");
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    EXPECT_EQ(run("system.language()"), "ITALIAN");
    for (const auto& [name, value] : saved) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
}

TEST_F(SystemCommandTest, ExecuteStartsProgramsWithoutAShell) {
    // A program that writes each of its arguments on a line of a marker file.
    const fs::path program = folder_ / "record args";
    // The script writes to a .tmp file and then moves it into place, so the marker appears only
    // once it is complete.
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                           << (folder_ / "marker").string() << ".tmp\"\nmv \""
                           << (folder_ / "marker").string() << ".tmp\" \""
                           << (folder_ / "marker").string() << "\"\n";
    fs::permissions(program, fs::perms::owner_all);
    // Quotes group "one two" and "; touch x" into single arguments. Every other word, with its $,
    // backticks and pipe, must reach the program literally, which the marker lines and the absent
    // file x confirm.
    AssignVariable(*engine, "parameters", "\"one two\" \"; touch x\" $HOME `id` a|b");
    const std::string result =
        run("system.execute(" + quoted(program) + ", &parameters, " + quoted(folder_) + ")");
    // A result above 32 means the program was started; the run happens apart from the script, so
    // the marker is polled for.
    ASSERT_GT(std::stoi(result), 32);
    ASSERT_TRUE(waitUntil([&] { return fs::exists(folder_ / "marker"); }));
    std::ifstream marker(folder_ / "marker");
    std::stringstream lines;
    lines << marker.rdbuf();
    EXPECT_EQ(lines.str(), "one two\n; touch x\n$HOME\n`id`\na|b\n");
    EXPECT_FALSE(fs::exists(folder_ / "x"));

    const fs::path notExecutable = folder_ / "plain.bin";
    std::ofstream(notExecutable) << "data";
    fs::permissions(notExecutable, fs::perms::owner_read | fs::perms::owner_write);
    expectRows({
        {"system.execute(\"true\")", "33"},
        // Relative names are taken in the working folder.
        {"system.execute(\"record args\", \"\", " + quoted(folder_) + ")", "33"},
    });
    struct Failure {
        std::string statement;
        std::string code;
        std::string osError;
    };
    // A missing file gives 2 and a missing folder gives 3, whether the folder is in the program's
    // path or is the working folder; an empty name gives 2. In every case the last system error is
    // 2.
    const Failure failures[] = {
        {"system.execute(" + quoted(folder_ / "missing") + ")", "2", "2"},
        {"system.execute(" + quoted(folder_ / "no folder" / "missing") + ")", "3", "2"},
        {"system.execute(\"\")", "2", "2"},
        {"system.execute(" + quoted(program) + ", \"\", " + quoted(folder_ / "none") + ")", "3",
         "2"},
    };
    for (const auto& f : failures) {
        EXPECT_EQ(run(f.statement), f.code) << f.statement;
        EXPECT_EQ(run("system.winapi.lasterror()"), f.osError) << f.statement;
    }
    // Printing or exploring what does not exist starts nothing and says why.
    run("system.print(" + quoted(folder_ / "missing.txt") + ")");
    EXPECT_EQ(run("system.winapi.lasterror()"), "2");
    run("system.explore(" + quoted(folder_ / "no folder") + ")");
    EXPECT_EQ(run("system.winapi.lasterror()"), "2");
}

TEST_F(SystemCommandTest, ObjectVersionIsTheApplicationsVersion) {
    // _objectversion sets the text that app.version returns, which is empty until then.
    expectRows({
        {"app.version()", ""},
        {"system._objectversion(\"2.1 beta\")", ""},
        {"app.version()", "2.1 beta"},
    });
}

} // namespace
} // namespace zov::testing
