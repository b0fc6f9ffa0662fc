#pragma once

#include <QString>

// The server address used when none has been saved. KDS_DEFAULT_IP replaces it, so that tests,
// the demo and CI stay on this machine.
[[nodiscard]] inline QString defaultServerIp()
{
    const QString fromEnvironment = qEnvironmentVariable("KDS_DEFAULT_IP");
    return fromEnvironment.isEmpty() ? QStringLiteral("192.168.0.1") : fromEnvironment;
}
