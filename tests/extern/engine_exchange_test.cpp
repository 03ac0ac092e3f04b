// Two real engines: one finds the other's main window by its title and sends it texts (short,
// exactly as long as a transfer holds, and longer), four numbers and the end task.
#include "../support/script_package.h"
#include "engine_process.h"
#include "engine_run_fixture.h"

#include <algorithm>
#include <string>

namespace zov::testing {
namespace {

// Script lines that send `count` times `fill` and then `last` to the engine &h, as one text. A
// loop runs from its first value up to, not including, its last.
std::string sentText(int count, char fill, char last) {
    return "extern.sendstart(&h)\nfor(&i, 0, " + std::to_string(count) + ")\nextern.send(&h, " +
           std::to_string(fill) + ")\nfor.next\nextern.send(&h, " + std::to_string(last) +
           ")\nextern.sendfinish(&h)\n";
}

TEST_F(EngineRunTest, TwoEnginesExchangeTextsNumbersAndTheEndTask) {
    const std::string title = "extern receiver " + packageId();
    writeCompiledCode(folder_ / "receiver", R"(event.load
window.0.title(")" + title + R"(")
system.message("ready")
event.end
event.extern:received
&text = extern.received()
&n = str.len(&text)
&from = extern.remotehandle()
&first = str.left(&text, 5)
&m = &n - 1
&last = str.right(&text, &m)
system.message(text-&n-&first-&last-&from)
event.end
event.extern:received:num
&a = extern.receivednum(0)
&b = extern.receivednum(1)
&c = extern.receivednum(2)
&d = extern.receivednum(3)
system.message(numbers-&a-&b-&c-&d)
event.end
event.unload
system.message("unload")
event.end
)");
    // The texts: "Hello"; 64999 times "a" and a "z" (65000 characters); 65000 times "b" and a
    // "c", which the receiver cuts off at the 65000th without an event.
    writeCompiledCode(folder_ / "sender", R"(event.load
&h = extern.get.handle(")" + title + R"(")
&me = window.0.handle()
system.message(sender-&h-&me)
extern.sendstart(&h)
extern.send(&h, 72)
extern.send(&h, 101)
extern.send(&h, 108)
extern.send(&h, 108)
extern.send(&h, 111)
extern.sendfinish(&h)
)" + sentText(64999, 'a', 'z') + sentText(65000, 'b', 'c') +
                                              R"(extern.sendnum(&h, 1, 2, 3, 4)
extern.endtask(&h)
app.close()
event.end
)");
    const std::string receiverPackage = (folder_ / "receiver.zov").string();
    const std::string senderPackage = (folder_ / "sender.zov").string();
    packFolder(folder_ / "receiver", receiverPackage, packageId() + "R", "externfamily");
    packFolder(folder_ / "sender", senderPackage, packageId() + "S", "externfamily");

    EngineProcess receiver({ZOV_ENGINE_PATH, receiverPackage}, engineEnvironment());
    ASSERT_TRUE(receiver.waitForLine(messageLine("ready")));
    EngineProcess sender({ZOV_ENGINE_PATH, senderPackage}, engineEnvironment());
    EXPECT_EQ(sender.waitForExit(std::chrono::seconds(120)), 0);
    // "sender-<receiver's handle>-<own handle>": the handle was found by the title.
    const auto introduction =
        std::find_if(sender.lines().begin(), sender.lines().end(), [](const std::string& line) {
            return line.starts_with(messageLine("sender-"));
        });
    ASSERT_NE(introduction, sender.lines().end());
    const std::string handles = introduction->substr(messageLine("sender-").size());
    const std::string own = handles.substr(handles.find('-') + 1);
    ASSERT_NE(handles.substr(0, handles.find('-')), "0");

    EXPECT_EQ(receiver.waitForExit(), 0);
    std::vector<std::string> received;
    for (const std::string& line : receiver.lines())
        if (line.starts_with(messageLine(""))) received.push_back(line);
    const std::vector<std::string> expected = {
        messageLine("ready"),
        messageLine("text-5-Hello-o-" + own),
        messageLine("text-65000-aaaaa-z-" + own),
        messageLine("numbers-1-2-3-4"),
        messageLine("unload"),
    };
    std::string everything;
    for (const std::string& line : receiver.lines())
        everything += line.substr(0, 200) + "\n";
    EXPECT_EQ(received, expected) << everything;
}

} // namespace
} // namespace zov::testing
