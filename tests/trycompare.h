// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTest>

// How long a test waits for what it expects, a window shown or a tick come: what comes at all
// comes well within a minute, however busy the machine; the limit only fails what never comes.
constexpr int WaitLimitMs = 60000;

// QTRY_COMPARE and QTRY_VERIFY as every Qt we build on expands them without a warning: Qt 6.8's
// own narrow their time-out to an int. Each lets events through until the condition holds, for
// up to WaitLimitMs; TRY_COMPARE then compares once more, so that a failure shows both values.
#define TRY_COMPARE(actual, expected)                                                              \
    do {                                                                                           \
        (void)QTest::qWaitFor([&] { return (actual) == (expected); }, WaitLimitMs);                \
        QCOMPARE(actual, expected);                                                                \
    } while (false)
#define TRY_VERIFY(condition) QVERIFY(QTest::qWaitFor([&] { return bool(condition); }, WaitLimitMs))
