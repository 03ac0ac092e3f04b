/*
 * Maps shape names to Qt cursors and keeps at most one application override cursor in force for a
 * MouseState.
 */
#include "mouse_cursor.h"

#include <QGuiApplication>

namespace zov {
namespace {

struct NamedShape {
    std::string_view name;
    Qt::CursorShape shape;
};

constexpr NamedShape kShapes[] = {
    {"hotspot", Qt::PointingHandCursor}, {"hourglass", Qt::WaitCursor},
    {"help", Qt::WhatsThisCursor},       {"none", Qt::BlankCursor},
    {"nodrop", Qt::ForbiddenCursor},     {"sizewe", Qt::SizeHorCursor},
    {"sizens", Qt::SizeVerCursor},       {"sizenwse", Qt::SizeFDiagCursor},
    {"sizenesw", Qt::SizeBDiagCursor},   {"edit", Qt::IBeamCursor},
};

} // namespace

std::optional<QCursor> cursorOfName(std::string_view name, const MouseState& state) {
    if (name == "userdefined") return state.userDefined;
    for (const auto& entry : kShapes)
        if (entry.name == name) return QCursor(entry.shape);
    return std::nullopt;
}

void applyApplicationCursor(MouseState& state) {
    std::optional<QCursor> wanted = state.applicationShape;
    // A hidden pointer wins over any application shape.
    if (state.shownCount < 0) wanted = QCursor(Qt::BlankCursor);
    // Qt's override cursors form a stack. overriding marks the one entry pushed here, so that
    // entry is replaced rather than pushed again, and popped once nothing is wanted.
    if (wanted && state.overriding) {
        QGuiApplication::changeOverrideCursor(*wanted);
    } else if (wanted) {
        QGuiApplication::setOverrideCursor(*wanted);
    } else if (state.overriding) {
        QGuiApplication::restoreOverrideCursor();
    }
    state.overriding = wanted.has_value();
}

} // namespace zov
