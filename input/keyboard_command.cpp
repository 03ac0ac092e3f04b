// keyboard.global.code()     the virtual-key code of the last key pressed or released in any
//                            window of the engine
// keyboard.keystate(code)    "1" while the key of that virtual-key code is down (1, 2 and 4: the
//                            left, right and middle mouse buttons)
// keyboard.N.code()          the last key pressed in window N
// keyboard.N.char()          the character it typed, empty before it typed one
#include "keyboard_command.h"

#include "designated_window.h"
#include "desktop.h"
#include "engine.h"
#include "eval_int.h"
#include "messages.h"
#include "pointer_x11.h"
#include "script_error.h"
#include "virtual_keys.h"

namespace zov {
namespace {

CommandResult globalCode(Engine& engine, Statement& statement) {
    if (statement.words[2] != "code") {
        ReportScriptError(engine, messages::kInvalidWindowIndex);
        return std::nullopt;
    }
    return IntToText(desktopOf(engine).lastGlobalKey);
}

// The virtual-key codes of the mouse buttons, with their bits in x11::PointerState::buttons.
struct MouseKey {
    int virtualKey;
    unsigned int button;
};
constexpr MouseKey kMouseKeys[] = {{1, 1u}, {2, 4u}, {4, 2u}};

CommandResult keyState(Engine&, Statement& statement) {
    const int virtualKey = statement.args.integer(0, 0);
    for (const auto& key : kMouseKeys)
        if (key.virtualKey == virtualKey)
            return BoolToText((x11::pointer().buttons & key.button) != 0);
    return BoolToText(x11::anyKeyDown(keySymbolsOfVirtualKey(virtualKey)));
}

CommandResult windowCode(Engine&, Statement&, StatementWindow& window) {
    return IntToText(window.slot.lastKey);
}

CommandResult windowChar(Engine&, Statement&, StatementWindow& window) {
    if (window.slot.lastChar == 0) return std::string();
    return std::string(1, static_cast<char>(window.slot.lastChar));
}

constexpr TargetEntry<StatementWindow> kWindowKeywords[] = {
    {"code", windowCode},
    {"char", windowChar},
};

constexpr CommandEntry kKeyboardKeywords[] = {
    {"global", globalCode},
    {"keystate", keyState},
};

} // namespace

CommandResult keyboardCommand(Engine& engine, Statement& statement) {
    if (const auto* entry = findKeyword(kKeyboardKeywords, statement.words[1]))
        return runKeyword(engine, statement, *entry, 1);
    return onDesignatedWindow(engine, statement, kWindowKeywords, UnknownWindow::Report);
}

} // namespace zov
