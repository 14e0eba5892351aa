/*
 * Pins the edge of clocksAgree with a table of local-minus-server offsets: 10800 seconds either
 * way still agrees, 10801 does not.
 */
#include "host/ClockCheck.h"

#include <gtest/gtest.h>

using desossa::host::clocksAgree;

TEST(ClockCheck, ThreeHoursEitherWayIsTheLimit) {
    const QDateTime server(QDate(2026, 12, 15), QTime(10, 0, 0));
    struct Case {
        qint64 localOffsetSeconds;
        bool agree;
    };
    // The 24-hour row repeats the server's time of day, so a comparison that ignored the date
    // would fail it.
    const Case cases[] = {
        {0, true},
        {2 * 3600 + 59 * 60, true},
        {-(2 * 3600 + 59 * 60), true},
        {3 * 3600, true},
        {-3 * 3600, true},
        {3 * 3600 + 1, false},
        {-(3 * 3600 + 1), false},
        {3 * 3600 + 60, false},
        {-(3 * 3600 + 60), false},
        {24 * 3600, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clocksAgree(server, server.addSecs(c.localOffsetSeconds)), c.agree)
            << c.localOffsetSeconds;
}
