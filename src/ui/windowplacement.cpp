// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "ui/windowplacement.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QObject>
#include <QScreen>

#include <algorithm>

namespace ui {
namespace {

// Where tform1.ui places the window; the build reads it from there.
constexpr QPoint designedFramePosition { VYCH_DESIGNED_LEFT, VYCH_DESIGNED_TOP };

int fitted(int designed, int size, int low, int high)
{
    // Keep the far edge on screen if possible, then the near edge in any case.
    return std::max(std::min(designed, high - size), low);
}

QSize screensSize(const QWidget &window)
{
    const QScreen *screen = window.screen();
    return screen ? screen->virtualSize() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// The bound follows the screens, and a size the window system handed over beyond it is taken
// back at once, before anything is drawn at that size.
class SizeLimit : public QObject {
public:
    explicit SizeLimit(QWidget &window)
        : QObject(&window), m_window(window), m_designed(window.size())
    {
    }

    void apply()
    {
        // The designed size stays allowed on a smaller screen, where the window has always
        // opened as designed with its corner on screen.
        const QSize bound = screensSize(m_window).expandedTo(m_designed);
        if (m_window.maximumSize() != bound)
            m_window.setMaximumSize(bound);
        if (m_window.width() > bound.width() || m_window.height() > bound.height())
            m_window.resize(m_window.size().boundedTo(bound));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window
            && (event->type() == QEvent::Resize || event->type() == QEvent::ScreenChangeInternal))
            apply();
        return false;
    }

private:
    QWidget &m_window;
    QSize m_designed;
};

} // namespace

void limitWindowSize(QMainWindow &window)
{
    auto *limit = new SizeLimit(window);
    window.installEventFilter(limit);
    limit->apply();
}

QPoint fittedFramePosition(QRect designedFrame, QRect available)
{
    return { fitted(designedFrame.left(), designedFrame.width(), available.left(),
                    available.left() + available.width()),
             fitted(designedFrame.top(), designedFrame.height(), available.top(),
                    available.top() + available.height()) };
}

void placeWindow(QMainWindow &window)
{
    // The menu bar's height as the description gives it: the window is not laid out yet.
    const int designedMenuBar = window.menuBar()->geometry().height();
    const QSize clientArea = window.size();
    window.resize(clientArea.width(), clientArea.height() + window.menuBar()->sizeHint().height());

    // Before the window is shown the window system has not told its frame yet. Allow for the
    // standard frame and title bar the window was designed with: its outer 1008 x 602 held the
    // client area of 992 x 543 below its menu bar.
    const QSize standardFrame { 1008 - 992, 602 - 543 - designedMenuBar };
    QSize outer = window.frameGeometry().size();
    if (outer == window.size())
        outer += standardFrame;
    const QRect frame(designedFramePosition, outer);
    if (const QScreen *screen = window.screen())
        window.move(fittedFramePosition(frame, screen->availableGeometry()));
    else
        window.move(frame.topLeft());
}

void showWindow(QMainWindow &window, Qt::WindowStates state)
{
    // Set before the window is mapped, the states reach the window manager as the X window's
    // initial state: it never shows at the designed size first.
    if (state & Qt::WindowMinimized)
        window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setWindowState(state);
    window.show();
}

} // namespace ui
