// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

// A modal box is checked from inside its own event loop, by a zero-time timer started before the
// command that shows it. The timer only records what it sees; the test asserts once the box has
// closed. An assertion inside the timer would return before the box is dismissed, and the test
// would wait for CTest's time-out instead of failing.

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <utility>

namespace testing {

// Starts the timer: inspect(box) runs on the message box that the command about to run shows,
// inside the box's own loop; nothing runs when no box appears.
template<typename Inspect> void whenBoxShown(QObject *context, Inspect inspect)
{
    QTimer::singleShot(0, context, [inspect = std::move(inspect)]() mutable {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            inspect(box);
    });
}

// After a way of closing the box was tried: true if the box is closed. Otherwise it is closed
// here, so that the test goes on to fail instead of hanging.
inline bool closedOrForced(QDialog *box)
{
    if (!box || !box->isVisible())
        return true;
    box->done(QDialog::Rejected);
    return false;
}

} // namespace testing
