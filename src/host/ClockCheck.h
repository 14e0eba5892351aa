#pragma once

#include <QDateTime>

namespace desossa::host {

// The local clock may differ from the server's by up to 0.125 day (3 hours)
// either way; exactly 3 hours still agrees.
bool clocksAgree(const QDateTime& server, const QDateTime& local);

} // namespace desossa::host
