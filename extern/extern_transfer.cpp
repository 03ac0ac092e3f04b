#include "extern_transfer.h"

#include "app_messages.h"
#include "desktop.h"
#include "engine.h"
#include "eval_int.h"
#include "host_form.h"
#include "messages.h"
#include "script_error.h"
#include "window_flags.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zov {
namespace {

// A message number, a window handle, a parameter: 32-bit values whatever sign the script gave.
std::uint32_t wordArgument(const Statement& statement, std::size_t index, int fallback = 0) {
    return static_cast<std::uint32_t>(statement.args.integer(index, fallback));
}

// The sender of a text names itself by its main window, where the receiver's answers go.
std::uint32_t mainWindowHandle(Engine& engine) {
    Desktop& desktop = desktopOf(engine);
    if (!desktop.inUse(0)) return 0;
    return static_cast<std::uint32_t>(currentWindowId(*desktop.table[0].form));
}

void postText(Engine& engine, const Statement& statement, std::uint32_t lParam) {
    postAppMessage(wordArgument(statement, 0), kTextMessage, mainWindowHandle(engine), lParam);
}

std::uint32_t packHalves(std::uint32_t low, std::uint32_t high) {
    return (low & 0xFFFF) | ((high & 0xFFFF) << 16);
}

} // namespace

// Messages to another process cannot wait for its answer on this desktop: both keywords post.
// Other programs ignore the message: it has a type of its own that only engines read.
CommandResult postMessage(Engine&, Statement& statement) {
    postAppMessage(wordArgument(statement, 0, static_cast<int>(kTextMessage)),
                   wordArgument(statement, 1), wordArgument(statement, 2),
                   wordArgument(statement, 3));
    return std::nullopt;
}

CommandResult sendNumbers(Engine&, Statement& statement) {
    postAppMessage(wordArgument(statement, 0), kNumbersMessage,
                   packHalves(wordArgument(statement, 1), wordArgument(statement, 2)),
                   packHalves(wordArgument(statement, 3), wordArgument(statement, 4)));
    return std::nullopt;
}

CommandResult sendStart(Engine& engine, Statement& statement) {
    postText(engine, statement, kTextStart);
    return std::nullopt;
}

// Only the character's byte travels: a code such as 65000 would otherwise read as the start or
// the end of a transfer.
CommandResult sendCharacter(Engine& engine, Statement& statement) {
    postText(engine, statement, wordArgument(statement, 1) & 0xFF);
    return std::nullopt;
}

CommandResult sendFinish(Engine& engine, Statement& statement) {
    postText(engine, statement, kTextFinish);
    return std::nullopt;
}

CommandResult endTask(Engine&, Statement& statement) {
    postAppMessage(wordArgument(statement, 0), kEndMessage, 0, 0);
    return std::nullopt;
}

CommandResult receivedText(Engine& engine, Statement&) {
    return desktopOf(engine).externReceive.text;
}

CommandResult receivedNumber(Engine& engine, Statement& statement) {
    const int index = statement.args.integer(0, 0);
    if (index < 0 || index > 3) {
        ReportScriptError(engine, messages::kInvalidParamId);
        return std::nullopt;
    }
    return IntToText(desktopOf(engine).externNumbers[static_cast<std::size_t>(index)]);
}

CommandResult remoteHandle(Engine& engine, Statement&) {
    return std::to_string(desktopOf(engine).externReceive.lastSender);
}

} // namespace zov
