#pragma once
// Waits on a condition another thread makes true (the bus thread, the simulated station),
// looking every millisecond. QTRY_VERIFY and QTRY_COMPARE look only every 50 ms, which the
// many short waits of a bus test add up to seconds.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QThread>

// True as soon as predicate holds; false when it did not within timeoutMs. Events are
// delivered meanwhile.
template <class Predicate>
bool QuickWaitFor(Predicate predicate, int timeoutMs = 5000)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        QCoreApplication::processEvents();
        if (predicate())
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
}

// As QTRY_VERIFY, QTRY_VERIFY2, QTRY_VERIFY_WITH_TIMEOUT and QTRY_COMPARE: wait until the
// condition holds, then check it (so a failure reads as theirs).
#define QUICK_TRY_VERIFY_WITH_TIMEOUT(expr, timeoutMs)                                                       \
    do {                                                                                                     \
        QuickWaitFor([&] { return bool(expr); }, (timeoutMs));                                               \
        QVERIFY(expr);                                                                                       \
    } while (false)
#define QUICK_TRY_VERIFY(expr) QUICK_TRY_VERIFY_WITH_TIMEOUT(expr, 5000)
#define QUICK_TRY_VERIFY2(expr, message)                                                                     \
    do {                                                                                                     \
        QuickWaitFor([&] { return bool(expr); });                                                            \
        QVERIFY2(expr, message);                                                                             \
    } while (false)
#define QUICK_TRY_COMPARE(actual, expected)                                                                  \
    do {                                                                                                     \
        QuickWaitFor([&] { return (actual) == (expected); });                                                \
        QCOMPARE(actual, expected);                                                                          \
    } while (false)
