#pragma once

#include <QByteArray>
#include <QtGlobal>

// How the display rides out a back office it cannot reach. By default the orders stay on screen
// under a banner and the cooks' taps wait in a queue; KDS_OUTAGE=tela gives the logo and the error
// text instead, and a tap that fails is forgotten.
namespace outage_mode {

[[nodiscard]] inline bool keepsOrders()
{
    return qgetenv("KDS_OUTAGE").trimmed().toLower() != QByteArrayLiteral("tela");
}

} // namespace outage_mode
