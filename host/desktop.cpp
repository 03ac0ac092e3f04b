#include "desktop.h"

#include "engine.h"
#include "eval_int.h"
#include "host_form.h"
#include "image_transforms.h"
#include "run_loop.h"
#include "window_flags.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace zov {
namespace {

// With ZOV_MESSAGEBOX set to a button number, message boxes are printed and answered at once.
std::optional<int> unattendedButton() {
    const char* value = std::getenv("ZOV_MESSAGEBOX");
    if (!value || !*value) return std::nullopt;
    return std::atoi(value);
}

std::string oneLine(const std::string& text) {
    std::string line;
    for (const char c : text) {
        if (c == '\n')
            line += "\\n";
        else if (c != '\r')
            line += c;
    }
    return line;
}

// The identifiers scripts know the buttons by.
int buttonIdentifier(QMessageBox::StandardButton button) {
    static constexpr std::pair<QMessageBox::StandardButton, int> kIdentifiers[] = {
        {QMessageBox::Ok, 1},    {QMessageBox::Cancel, 2}, {QMessageBox::Abort, 3},
        {QMessageBox::Retry, 4}, {QMessageBox::Ignore, 5}, {QMessageBox::Yes, 6},
        {QMessageBox::No, 7},
    };
    for (const auto& [standard, identifier] : kIdentifiers)
        if (standard == button) return identifier;
    return 2; // closed without a button: as Cancel
}

} // namespace

Desktop::Desktop() : positionStore(std::make_unique<MemoryWindowPositionStore>()) {
    clock_.start();
    QCoreApplication::instance()->installNativeEventFilter(&appMessages_);
    // The session ends (or someone asks the process to terminate): unload as for a closed
    // main window, except that the script cannot cancel it.
    connect(&sessionEnd_, &SessionEnd::requested, this, &Desktop::endSession);
    delayTimer_.setSingleShot(true);
    connect(&delayTimer_, &QTimer::timeout, this, &Desktop::scheduleIdle);
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            // Idle work is done from a zero timer, not inside the dispatcher's own call, and
            // only when there is some: an engine that waits for nothing sleeps.
            bool work = busyIdle;
            for (int i = 0; i < windowCount && !work; ++i) {
                const WindowSlot& slot = table[static_cast<std::size_t>(i)];
                work = slot.form && slot.enginePositioned &&
                       (slot.form->x() != static_cast<int>(slot.posX) / 100 ||
                        slot.form->y() != static_cast<int>(slot.posY) / 100);
            }
            if (!work && engine_) work = hasRunnableQueuedEvent(*engine_, tickCount());
            if (work)
                scheduleIdle();
            else
                armDelayTimer();
        });
}

void Desktop::attach(Engine& engine) {
    engine_ = &engine;
    sessionEnd_.interrupts(engine.run.interrupted);
}

Desktop::~Desktop() {
    QCoreApplication::instance()->removeNativeEventFilter(&appMessages_);
}

std::uint32_t Desktop::tickCount() {
    return static_cast<std::uint32_t>(clock_.elapsed());
}

int Desktop::showMessage(const std::string& text) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(),
                    QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())),
                    QMessageBox::Ok, inUse(0) ? table[0].form : nullptr);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return showMessageBox(box);
}

int Desktop::showMessageBox(QMessageBox& box) {
    for (WindowSlot& slot : table)
        slot.dragging = false; // the button's release goes to the box, not to the window
    if (const auto button = unattendedButton()) {
        std::fprintf(stderr, "zov-message: %s\n",
                     oneLine(box.text().toLocal8Bit().toStdString()).c_str());
        std::fflush(stderr);
        return *button;
    }
    box.exec();
    return buttonIdentifier(box.standardButton(box.clickedButton()));
}

std::string Desktop::windowGroupName(int windowIndex) {
    if (windowIndex < 0 || windowIndex >= kWindowSlots) return {};
    return table[static_cast<std::size_t>(windowIndex)].groupName.value_or(std::string());
}

void Desktop::requestTerminate() {
    QCoreApplication::exit(engine_ ? engine_->run.exitStatus : 0);
}

void Desktop::eventQueued(std::uint32_t) {
    armDelayTimer();
}

void Desktop::scriptErrorReported(const std::string (&fields)[5]) {
    const char* trace = std::getenv("ZOV_TRACE_ERRORS");
    if (!trace || std::string_view(trace) != "1") return;
    std::fprintf(stderr, "zov-error: %s | %s | %s | %s | %s\n", fields[0].c_str(),
                 fields[1].c_str(), fields[2].c_str(), fields[3].c_str(), fields[4].c_str());
    std::fflush(stderr);
}

int Desktop::resolveWindow(std::string_view text) const {
    if (text.empty()) return -1;
    const int index = text == "main" ? 0 : EvalInt(text, -1);
    return inUse(index) ? index : -1;
}

int Desktop::createWindow(int parentIndex) {
    int index = 1;
    while (index < kWindowSlots && table[static_cast<std::size_t>(index)].form)
        ++index;
    if (index == kWindowSlots) return -1;
    creatingIndex = index;
    skipMoveIndex = index;
    windowCount = std::max(windowCount, index + 1);
    new TzovEngineWin(*this, index); // the window table owns it
    table[static_cast<std::size_t>(index)].parentIndex = -1;
    applyWindowFlags(*this, index); // borderless, no taskbar button
    // A window created inside another is a child widget: placed in its parent's coordinates
    // and drawn inside it.
    if (parentIndex >= 0 && inUse(parentIndex)) reparentWindow(*this, index, parentIndex);
    return index;
}

void Desktop::closeWindow(int index) {
    if (!inUse(index)) return;
    WindowSlot& slot = table[static_cast<std::size_t>(index)];
    if (index > 0) FireEvent(*engine_, "unload", true, index, true);
    TzovEngineWin* form = slot.form;
    if (!form) return; // the unload handler closed it already
    // Qt deletes a widget's children with it, so the windows inside this one close first. The
    // main window, which only the engine unload closes, becomes a top-level window again.
    for (int child = 0; child < kWindowSlots; ++child) {
        if (!inUse(child) || table[static_cast<std::size_t>(child)].form->parentWidget() != form)
            continue;
        if (child == 0)
            reparentWindow(*this, 0, -1);
        else
            closeWindow(child);
    }
    if (slot.form != form) return; // an unload handler closed it meanwhile
    for (WindowListener* listener : std::vector(listeners_))
        listener->windowClosing(index);
    form->hide();
    slot.backBitmap = Bitmap();
    slot.groupName.reset();
    form->windowTimer().stop();
    form->closeFromEngine();
    slot.form = nullptr;
    form->deleteLater();
}

void Desktop::ensureBackBitmap(int index) {
    if (!inUse(index)) return;
    WindowSlot& slot = table[static_cast<std::size_t>(index)];
    if (!slot.backBitmap.pixels.isNull()) return;
    slot.backBitmap.pixels = QImage(std::max(slot.form->width(), 1),
                                    std::max(slot.form->height(), 1), QImage::Format_RGB32);
    slot.backBitmap.pixels.fill(Qt::black);
    slot.backBitmap.depth = 24;
}

void Desktop::repaintFromBackBitmap(int index) {
    if (!inUse(index)) return;
    WindowSlot& slot = table[static_cast<std::size_t>(index)];
    if (slot.backBitmap.pixels.isNull()) return;
    growBitmap(slot.backBitmap, slot.form->width(), slot.form->height());
    slot.form->update();
}

bool Desktop::unloaded() const {
    return engine_ && engine_->run.terminating;
}

void Desktop::unloadEngine() {
    runShutdown(false);
}

void Desktop::endSession() {
    runShutdown(true);
}

void Desktop::runShutdown(bool forced) {
    if (!engine_ || engine_->run.terminating) return;
    if (forced) shutdownForced_ = true;
    // Asked for while the unload events run (the script closes the engine from its own
    // "unload", or the session ends meanwhile): the running sequence decides, and sees a forced
    // end when it finishes.
    if (unloading_) return;
    cancelClose = false;
    {
        struct Unloading {
            bool& flag;
            explicit Unloading(bool& f) : flag(f) { flag = true; }
            ~Unloading() { flag = false; }
        } unloading(unloading_);
        // Each runs once per shutdown; a failure in one goes on to the next step. A signal that
        // stopped a busy "unload" leaves "terminate" its own chance.
        for (const std::string_view event : {"unload", "terminate"}) {
            engine_->run.interrupted = false;
            FireEvent(*engine_, event, true, 0, true);
        }
    }
    // Only a close the script asked for, without a failure on the way, may be cancelled.
    if (cancelClose && !shutdownForced_ && engine_->run.exitStatus == 0) return;
    engine_->run.terminating = true;
    for (int index = 1; index < kWindowSlots; ++index)
        closeWindow(index);
    closeWindow(0);
    QCoreApplication::exit(engine_->run.exitStatus);
}

void Desktop::scheduleIdle() {
    if (idleScheduled_) return;
    idleScheduled_ = true;
    QTimer::singleShot(0, this, &Desktop::idlePass);
}

void Desktop::armDelayTimer() {
    if (!engine_) return;
    const std::uint32_t now = tickCount();
    const auto due = engine_->queue.earliestDueAfter(now);
    if (!due) return;
    const int wait = static_cast<int>(*due - now);
    if (!delayTimer_.isActive() || delayTimer_.remainingTime() > wait) delayTimer_.start(wait);
}

void Desktop::idlePass() {
    idleScheduled_ = false;
    for (int index = 0; index < windowCount; ++index) {
        WindowSlot& slot = table[static_cast<std::size_t>(index)];
        if (!slot.form || !slot.enginePositioned) continue;
        if (index == skipMoveIndex) {
            skipMoveIndex = -1;
            continue;
        }
        slot.form->move(static_cast<int>(slot.posX) / 100, static_cast<int>(slot.posY) / 100);
    }
    if (engine_) DrainEventQueue(*engine_);
    if (busyIdle) scheduleIdle();
}

Desktop& desktopOf(Engine& engine) {
    return static_cast<Desktop&>(engine.host);
}

} // namespace zov
