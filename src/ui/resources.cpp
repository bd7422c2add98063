// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "ui/resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must stand outside any namespace.
static void initTForm1Resources()
{
    Q_INIT_RESOURCE(tform1);
}

namespace ui {

void initResources()
{
    initTForm1Resources();
}

} // namespace ui
