/*
 * Builds the message box of a dialog statement from its arguments: a button set and its default,
 * an icon, an owner window looked up through the desktop's window table, a modality and window
 * flags. The box is returned without being shown, and the caller takes ownership of it.
 */
#include "message_dialog.h"

#include "desktop.h"
#include "engine.h"
#include "host_form.h"
#include "qt_text.h"
#include "window_keywords.h"

#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

namespace zov {
namespace {

using Buttons = std::vector<QMessageBox::StandardButton>;

// The button sets in the order the buttons are counted for the default one.
Buttons buttonSet(int choice) {
    switch (choice) {
    case 1:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case 2:
        return {QMessageBox::Retry, QMessageBox::Cancel};
    case 3:
        return {QMessageBox::Yes, QMessageBox::No};
    case 4:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case 5:
        return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    default:
        return {QMessageBox::Ok};
    }
}

// A default button beyond the set falls back to the first one.
std::size_t defaultIndex(int choice, std::size_t count) {
    // Choice 3 with set 4 (Yes, No, Cancel) gives index 2, which is Cancel. Choice 3 with set 3
    // (Yes, No) gives 2, which is beyond the set, so Yes is the default. Choice 4 always falls
    // back, since no set has four buttons.
    const std::size_t index = choice >= 2 && choice <= 4 ? static_cast<std::size_t>(choice - 1) : 0;
    return index < count ? index : 0;
}

QMessageBox::Icon icon(int choice) {
    switch (choice) {
    case 1:
    case 4:
        return QMessageBox::Warning;
    case 2:
        return QMessageBox::Question;
    case 3:
    case 5:
        return QMessageBox::Information;
    case 6:
    case 7:
    case 8:
        return QMessageBox::Critical;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

std::unique_ptr<QMessageBox> buildDialog(Engine& engine, Statement& statement) {
    Desktop& desktop = desktopOf(engine);
    const Args& args = statement.args;
    std::string text = args.text(0);
    // Every "#" becomes a line break, so the text cannot show a literal "#".
    std::replace(text.begin(), text.end(), '#', '\n');
    // A negative index leaves the box with no owner.
    const int ownerIndex = desktop.resolveWindow(args.text(5));
    QWidget* owner =
        ownerIndex >= 0 ? desktop.table[static_cast<std::size_t>(ownerIndex)].form : nullptr;

    auto box = std::make_unique<QMessageBox>(icon(args.integer(4, 0)), qtText(args.text(1)),
                                             qtText(text), QMessageBox::NoButton, owner);
    const Buttons buttons = buttonSet(args.integer(2, 0));
    for (const auto button : buttons)
        box->addButton(button);
    // buttonSet never returns an empty set, so the index from defaultIndex always names a button.
    box->setDefaultButton(buttons[defaultIndex(args.integer(3, 0), buttons.size())]);

    // X11 knows no modality across programs: a system-modal box stays above every window
    // instead. An application-modal box with an owner blocks its owner only, as there.
    const int modality = args.integer(6, 0);
    const bool systemModal = modality == 2;
    // An owner with modality 0 gives window modality. Modality 2 or 3, or no owner, gives
    // application modality.
    box->setWindowModality(owner && modality != 2 && modality != 3 ? Qt::WindowModal
                                                                   : Qt::ApplicationModal);
    if (systemModal || args.integer(8, 0) == 1) box->setWindowFlag(Qt::WindowStaysOnTopHint);
    if (args.integer(9, 0) == 1) box->setLayoutDirection(Qt::RightToLeft);
    if (args.integer(7, 0) == 1) {
        QMessageBox* shown = box.get();
        // The zero delay runs the raise once the event loop runs again. Because the box is the
        // context object, Qt drops the call if the box is destroyed first.
        QTimer::singleShot(0, shown, [shown] {
            shown->raise();
            shown->activateWindow();
        });
    }
    return box;
}

} // namespace zov
