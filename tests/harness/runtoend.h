// A program's message loop run to its end, as its main runs it: for tests
// that close a program's main window and check that the program then ends,
// and with what status.
#pragma once
#include "platform/gui/app.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

namespace runtoend {

// What RunToEnd returns when the loop had to be ended from outside.
constexpr int kNeverEnded = -77;
// How long the loop may run before it is ended from outside: a program that
// never asks for its end would otherwise keep the test waiting for ever. A
// program that asked for it ends as soon as the loop takes that request.
constexpr int kRunLimitMs = 30000;

// Runs `app`'s message loop (CWinApp::Run, which ends with ExitInstance) and
// returns what Run returned: the program's exit status.
inline int RunToEnd(CWinApp& app)
{
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(kNeverEnded); });
    limit.start(kRunLimitMs);
    return app.Run();
}

} // namespace runtoend
