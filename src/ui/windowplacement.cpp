#include "ui/windowplacement.h"

#include <QMainWindow>
#include <QMenuBar>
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

} // namespace

QPoint fittedFramePosition(QRect designedFrame, QRect available)
{
    return { fitted(designedFrame.left(), designedFrame.width(), available.left(),
                    available.left() + available.width()),
             fitted(designedFrame.top(), designedFrame.height(), available.top(),
                    available.top() + available.height()) };
}

void placeWindow(QMainWindow &window)
{
    const QSize clientArea = window.size();
    window.resize(clientArea.width(), clientArea.height() + window.menuBar()->sizeHint().height());

    // Before the window is shown the window system has not told its frame yet. Allow for the
    // standard frame and title bar the window was designed with: its outer 1008 x 602 held the
    // client area of 992 x 543 below a menu bar of 20.
    constexpr QSize standardFrame { 1008 - 992, 602 - 543 - 20 };
    QSize outer = window.frameGeometry().size();
    if (outer == window.size())
        outer += standardFrame;
    const QRect frame(designedFramePosition, outer);
    if (const QScreen *screen = window.screen())
        window.move(fittedFramePosition(frame, screen->availableGeometry()));
    else
        window.move(frame.topLeft());
}

} // namespace ui
