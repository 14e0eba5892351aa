#pragma once

#include <QStringList>

// `desossa-scale read`: the arguments after "read"; the process's exit code.
int runRead(const QStringList& args);
