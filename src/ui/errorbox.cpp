#include "ui/errorbox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace ui {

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

QString errorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void showErrorBox(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical,
                    applicationTitle(QCoreApplication::applicationFilePath()), QString(),
                    QMessageBox::Ok, parent);
    // The message quotes what the user typed: never markup, never a link.
    box.setTextFormat(Qt::PlainText);
    // Selectable, so a message can be copied; but making a text selectable doubles the work of
    // laying it out, and a pasted text of a million characters would keep the box away for
    // seconds longer, with no one to select it by hand.
    constexpr qsizetype selectableUpTo = 10000;
    box.setTextInteractionFlags(message.size() <= selectableUpTo ? Qt::TextSelectableByMouse
                                                                 : Qt::NoTextInteraction);
    box.setText(errorBoxText(message));
    box.exec();
}

} // namespace ui
