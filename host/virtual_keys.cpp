/*
 * Translates Qt key codes to virtual-key codes and virtual-key codes to X key symbols. Letters,
 * digits and function keys are handled by arithmetic on contiguous ranges, and every other key by
 * a linear search of one table. The forward direction takes the first row whose Qt key matches,
 * while the reverse collects every row with the matching virtual code.
 */
#include "virtual_keys.h"

#include <Qt>
#include <X11/keysym.h>

namespace zov {
namespace {

// One row per key: its Qt key (0 for keys Qt does not tell apart, such as the right Shift), its
// virtual-key code and its X key symbol. Letters, digits and function keys follow by arithmetic.
struct KeyRow {
    int qt;
    int virtualKey;
    std::uint32_t keySymbol;
};

// Several rows share a virtual code: Return and keypad Enter are both 13, 16 names both Shift
// keys, and 160 to 165 repeat the left and right modifier symbols.
constexpr KeyRow kKeys[] = {
    {Qt::Key_Backspace, 8, XK_BackSpace},
    {Qt::Key_Tab, 9, XK_Tab},
    {Qt::Key_Return, 13, XK_Return},
    {Qt::Key_Enter, 13, XK_KP_Enter},
    {Qt::Key_Shift, 16, XK_Shift_L},
    {0, 16, XK_Shift_R},
    {Qt::Key_Control, 17, XK_Control_L},
    {0, 17, XK_Control_R},
    {Qt::Key_Alt, 18, XK_Alt_L},
    {0, 18, XK_Alt_R},
    {Qt::Key_Pause, 19, XK_Pause},
    {Qt::Key_CapsLock, 20, XK_Caps_Lock},
    {Qt::Key_Escape, 27, XK_Escape},
    {Qt::Key_Space, 32, XK_space},
    {Qt::Key_PageUp, 33, XK_Page_Up},
    {Qt::Key_PageDown, 34, XK_Page_Down},
    {Qt::Key_End, 35, XK_End},
    {Qt::Key_Home, 36, XK_Home},
    {Qt::Key_Left, 37, XK_Left},
    {Qt::Key_Up, 38, XK_Up},
    {Qt::Key_Right, 39, XK_Right},
    {Qt::Key_Down, 40, XK_Down},
    {Qt::Key_Print, 44, XK_Print},
    {Qt::Key_Insert, 45, XK_Insert},
    {Qt::Key_Delete, 46, XK_Delete},
    {Qt::Key_Meta, 91, XK_Super_L},
    {0, 92, XK_Super_R},
    {Qt::Key_Menu, 93, XK_Menu},
    {0, 96, XK_KP_0},
    {0, 97, XK_KP_1},
    {0, 98, XK_KP_2},
    {0, 99, XK_KP_3},
    {0, 100, XK_KP_4},
    {0, 101, XK_KP_5},
    {0, 102, XK_KP_6},
    {0, 103, XK_KP_7},
    {0, 104, XK_KP_8},
    {0, 105, XK_KP_9},
    {0, 106, XK_KP_Multiply},
    {0, 107, XK_KP_Add},
    {0, 109, XK_KP_Subtract},
    {0, 110, XK_KP_Decimal},
    {0, 111, XK_KP_Divide},
    {Qt::Key_NumLock, 144, XK_Num_Lock},
    {Qt::Key_ScrollLock, 145, XK_Scroll_Lock},
    {0, 160, XK_Shift_L},
    {0, 161, XK_Shift_R},
    {0, 162, XK_Control_L},
    {0, 163, XK_Control_R},
    {0, 164, XK_Alt_L},
    {0, 165, XK_Alt_R},
    {Qt::Key_Semicolon, 186, XK_semicolon},
    {Qt::Key_Equal, 187, XK_equal},
    {Qt::Key_Comma, 188, XK_comma},
    {Qt::Key_Minus, 189, XK_minus},
    {Qt::Key_Period, 190, XK_period},
    {Qt::Key_Slash, 191, XK_slash},
    {Qt::Key_QuoteLeft, 192, XK_grave},
    {Qt::Key_BracketLeft, 219, XK_bracketleft},
    {Qt::Key_Backslash, 220, XK_backslash},
    {Qt::Key_BracketRight, 221, XK_bracketright},
    {Qt::Key_Apostrophe, 222, XK_apostrophe},
};

// Function keys run on from this code in the same order in which Qt and X number them, so F3 is
// 112 + 2 = 114.
constexpr int kFirstFunctionKey = 112; // F1; F24 is 135

} // namespace

int virtualKeyFromQt(int qtKey) {
    // Qt codes A to Z and 0 to 9 are their ASCII values, which the virtual codes reuse unchanged.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey; // the same codes
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return kFirstFunctionKey + (qtKey - Qt::Key_F1);
    // Rows whose Qt key is 0 never match here, so their virtual codes are reached only in the
    // other direction.
    for (const auto& key : kKeys)
        if (key.qt != 0 && key.qt == qtKey) return key.virtualKey;
    return 0;
}

std::vector<std::uint32_t> keySymbolsOfVirtualKey(int virtualKey) {
    // Letter codes give the lower-case symbols: 67 ('C') becomes XK_a + 2, the symbol of c.
    if (virtualKey >= 'A' && virtualKey <= 'Z') return {XK_a + std::uint32_t(virtualKey - 'A')};
    if (virtualKey >= '0' && virtualKey <= '9') return {XK_0 + std::uint32_t(virtualKey - '0')};
    if (virtualKey >= kFirstFunctionKey && virtualKey < kFirstFunctionKey + 24)
        return {XK_F1 + std::uint32_t(virtualKey - kFirstFunctionKey)};
    std::vector<std::uint32_t> symbols;
    // For 13 this yields both Return and keypad Enter; a code with no row, such as 0, leaves the
    // list empty.
    for (const auto& key : kKeys)
        if (key.virtualKey == virtualKey) symbols.push_back(key.keySymbol);
    return symbols;
}

} // namespace zov
