// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "ui/errorbox/errorbox.h"

#include "ui/displaytext.h"
#include "ui/errorbox/keyboardreturn.h"
#include "ui/errorbox/plaincopy.h"
#include "ui/windowplacement.h"

#include "lesson/errortext.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>
#include <QTextOption>
#include <QWindow>

#include <xcb/xproto.h>

namespace ui::errorbox {
namespace {

// A box whose X window another client destroyed (a window manager gone wrong, xkill, xdotool
// windowclose) can no longer be seen or answered, and Qt's loop for it (6.4 and 6.8, shown by
// tests/access/tst_qtfaults.cpp) would block the main window for good: it is ended as if OK were
// pressed.
class DestroyedWindowWatch : public QAbstractNativeEventFilter {
public:
    explicit DestroyedWindowWatch(QMessageBox &box) : m_box(box)
    {
        if (QGuiApplication::platformName() != u"xcb")
            return;
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_installed = true;
    }
    ~DestroyedWindowWatch() override
    {
        if (m_installed)
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    DestroyedWindowWatch(const DestroyedWindowWatch &) = delete;
    DestroyedWindowWatch &operator=(const DestroyedWindowWatch &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
            return false;
        const auto *destroyed = static_cast<const xcb_destroy_notify_event_t *>(message);
        // The box's window is asked for here, once it is shown, not with QWidget::winId()
        // beforehand: that marks the box a native widget, and Qt then makes every child widget
        // of the window behind it native too, each an X window of its own to expose and draw.
        const QWindow *window = m_box.windowHandle();
        if (window && destroyed->window == static_cast<xcb_window_t>(window->winId())) {
            // After the event is handled: not from inside the window system's dispatch.
            QAbstractButton *ok = m_box.button(QMessageBox::Ok);
            QMetaObject::invokeMethod(ok, &QAbstractButton::click, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QMessageBox &m_box;
    bool m_installed = false;
};

// The box takes its final size only as it is shown, after it was centred on the window: it is
// then moved, if need be, to lie wholly on the screen's available area.
class OnScreen : public QObject {
public:
    explicit OnScreen(QWidget &box) : QObject(&box), m_box(box) { box.installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_box && (event->type() == QEvent::Show || event->type() == QEvent::Resize)
            && m_box.isVisible()) {
            if (const QScreen *screen = m_box.screen()) {
                const QRect frame = m_box.frameGeometry();
                const QPoint place = fittedFramePosition(frame, screen->availableGeometry());
                if (place != frame.topLeft())
                    m_box.move(place);
            }
        }
        return false;
    }

private:
    QWidget &m_box;
};

// Opening the box makes the window behind it draw itself again: its field gets the caret back
// from the closed menu, then loses it to the box, and its colours turn inactive. Qt draws a field
// by laying out the whole of its text each time, a quarter of a second for a million characters,
// and those frames came before the box's own. The window behind keeps what it has to draw until
// the box has drawn its first frame, then draws it all at once.
// What the closed menu uncovers meanwhile is shown again at once from the window's last frame:
// without a compositor nobody else restores those pixels, and a picture of the menu would stay
// on the window until something there happened to be drawn anew.
class DrawnFirst : public QObject {
public:
    DrawnFirst(QWidget *behind, QWidget &box) : QObject(&box), m_box(box), m_behind(behind)
    {
        if (!behind)
            return;
        behind->installEventFilter(this);
        m_behindWindow = behind->windowHandle();
        if (m_behindWindow)
            m_behindWindow->installEventFilter(this);
        box.installEventFilter(this);
    }
    ~DrawnFirst() override { release(); }
    DrawnFirst(const DrawnFirst &) = delete;
    DrawnFirst &operator=(const DrawnFirst &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt draws a window when asked to (UpdateRequest); a window already on screen that the
        // window system says was uncovered gets a Paint event, which Qt would answer by drawing
        // what is due as well.
        if (watched == m_behind && event->type() == QEvent::UpdateRequest) {
            m_updateDue = true;
            return true;
        }
        if (watched == m_behindWindow && event->type() == QEvent::Paint) {
            showLastFrame(static_cast<QPaintEvent *>(event)->region());
            return true;
        }
        // Released once this paint is done and handed to the window system.
        if (watched == &m_box && event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(this, &DrawnFirst::release, Qt::QueuedConnection);
        return false;
    }

private:
    void showLastFrame(const QRegion &uncovered)
    {
        // Copied from the window's store of pixels, nothing drawn anew: the part due to be drawn
        // shows what it showed before the menu opened until it is drawn.
        if (QBackingStore *store = m_behind->backingStore())
            store->flush(uncovered, m_behindWindow);
    }

    void release()
    {
        if (!m_behind)
            return;
        m_behind->removeEventFilter(this);
        if (m_behindWindow)
            m_behindWindow->removeEventFilter(this);
        // Asked again, since Qt asks only once for a window's pending drawing.
        if (m_updateDue)
            QCoreApplication::postEvent(m_behind, new QEvent(QEvent::UpdateRequest),
                                        Qt::LowEventPriority);
        m_behind = nullptr;
    }

    QWidget &m_box;
    QPointer<QWidget> m_behind;
    QPointer<QWindow> m_behindWindow;
    bool m_updateDue = false;
};

} // namespace

QString applicationTitle(const QString &programFilePath)
{
    QString title = QFileInfo(programFilePath).fileName();
    const qsizetype stop = title.indexOf(u'.');
    if (stop >= 0)
        title.truncate(stop);
    if (title.size() > 1)
        title = title.front() + title.mid(1).toLower();
    return title;
}

ErrorBoxTexts errorBoxTexts(const QString &message, const QFontMetrics &metrics, int typedWidth)
{
    // The parts and the shortening are the core's; only the widths of the glyphs are the
    // screen's.
    const lesson::ErrorBoxParts parts = lesson::errorBoxParts(message.toStdString());
    QString typed = QString::fromStdString(parts.typed);
    bool shortened = parts.shortened;
    if (!typed.isEmpty() && metrics.horizontalAdvance(typed) > typedWidth) {
        typed = metrics.elidedText(typed, Qt::ElideMiddle, typedWidth);
        shortened = true;
    }
    QString shown = QString::fromStdString(parts.before) + isolatedForDisplay(typed)
        + QString::fromStdString(parts.after);
    return { std::move(shown), shortened ? QString::fromStdString(parts.whole) : QString() };
}

void showErrorBox(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical,
                    applicationTitle(QCoreApplication::applicationFilePath()), QString(),
                    QMessageBox::Ok, parent);
    // The message quotes what the user typed: never markup, never a link.
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The typed text takes at most half the screen's width, so the box fits any screen.
    const QScreen *screen = parent ? parent->screen() : box.screen();
    const int typedWidth = screen ? screen->availableGeometry().width() / 2 : 400;
    const ErrorBoxTexts texts = errorBoxTexts(message, box.fontMetrics(), typedWidth);
    box.setText(texts.shown);
    // The whole message, in a scrollable area of its own, and copied with the box.
    if (!texts.details.isEmpty()) {
        box.setDetailedText(texts.details);
        // Broken anywhere: breaking a word of a million digits at word boundaries first looks
        // for the word's end on every line, and opening the details took over a minute on Qt
        // 6.4 and 6.8 (benchmarks/errorbox/qtfaults_bench shows it on Qt's own text area).
        if (auto *area = box.findChild<QTextEdit *>()) {
            area->setWordWrapMode(QTextOption::WrapAnywhere);
            new PlainCopy(box, *area);
        }
    }
    new OnScreen(box);
    new DrawnFirst(parent ? parent->window() : nullptr, box);
    const DestroyedWindowWatch watch(box);
    const KeyboardReturn keyboardBack(parent);
    box.exec();
}

} // namespace ui::errorbox
