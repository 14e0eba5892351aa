/*
 * Tests local time against a window centred on server time.
 */
#include "ClockCheck.h"

namespace desossa::host {

bool clocksAgree(const QDateTime& server, const QDateTime& local) {
    constexpr qint64 toleranceSeconds = 3 * 60 * 60;
    // Server 12:00 accepts local 09:00 through 15:00, ends included.
    return !(server.addSecs(-toleranceSeconds) > local || server.addSecs(toleranceSeconds) < local);
}

} // namespace desossa::host
