// SPDX-FileCopyrightText: 2027 Vychisleniya developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QTest>
#include <QtGlobal>

// A test that cannot run because this machine lacks a tool the tests need: skipped on a
// developer's machine, but a failure where every test must run (VYCH_ALL_TESTS: CI and
// tools/test.sh), so that no suite passes with tests missing. A skip by design, where the
// platform has not got what is tested (no x87 long double, no selection offscreen), stays QSKIP.
#define VYCH_MISSING(reason)                                                                       \
    do {                                                                                           \
        if (qEnvironmentVariableIsSet("VYCH_ALL_TESTS"))                                           \
            QFAIL(reason ", and every test must run here (VYCH_ALL_TESTS)");                       \
        QSKIP(reason);                                                                             \
    } while (false)
