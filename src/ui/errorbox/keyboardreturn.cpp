// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "ui/errorbox/keyboardreturn.h"

#include <QApplication>
#include <QGuiApplication>

namespace ui::errorbox {

KeyboardReturn::KeyboardReturn(QWidget *window)
    : m_window(window ? window->window() : nullptr), m_control(QApplication::focusWidget())
{
    if (m_control && m_control->window() != m_window)
        m_control = m_window ? m_window->focusWidget() : nullptr;
}

KeyboardReturn::~KeyboardReturn()
{
    // The box has just gone: the program still counts as active unless the user had moved on
    // while the box was up.
    if (!m_window || !m_window->isVisible() || m_window->isMinimized()
        || QGuiApplication::applicationState() != Qt::ApplicationActive)
        return;
    m_window->activateWindow();
    if (m_control && m_control->isVisible() && m_control->isEnabled())
        m_control->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace ui::errorbox
