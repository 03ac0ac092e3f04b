// The message box of `system.dialog`, built from the statement's arguments:
//   A0 text ("#" is a line break), A1 caption,
//   A2 buttons: 1 OK and Cancel, 2 Retry and Cancel, 3 Yes and No, 4 Yes, No and Cancel,
//      5 Abort, Retry and Ignore, anything else OK
//   A3 default button: 2, 3 or 4 the second, third or fourth, anything else the first
//   A4 icon: 1 or 4 warning, 2 question, 3 or 5 information, 6, 7 or 8 stop, else none
//   A5 owner window (a window designation), A6 modality: 2 system, 3 task, else application
//   A7 1: comes to the foreground, A8 1: stays on top, A9 1: right to left
#pragma once

#include "command.h"

#include <QMessageBox>
#include <memory>

namespace zov {

class Engine;

std::unique_ptr<QMessageBox> buildDialog(Engine& engine, Statement& statement);

} // namespace zov
