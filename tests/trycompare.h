// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTest>

// QTRY_COMPARE and QTRY_VERIFY as every Qt we build on expands them without a warning: Qt 6.8's
// own narrow their time-out to an int. Each lets events through for up to five seconds until the
// condition holds; TRY_COMPARE then compares once more, so that a failure shows both values.
#define TRY_COMPARE(actual, expected)                                                              \
    do {                                                                                           \
        (void)QTest::qWaitFor([&] { return (actual) == (expected); });                             \
        QCOMPARE(actual, expected);                                                                \
    } while (false)
#define TRY_VERIFY(condition) QVERIFY(QTest::qWaitFor([&] { return bool(condition); }))
