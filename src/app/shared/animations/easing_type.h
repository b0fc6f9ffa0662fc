#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Directions of the slide-in wrapper. The kitchen display only slides vertically.
namespace EasingTypeNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(EasingType)

enum class EasingType { Vertical };
Q_ENUM_NS(EasingType)
} // namespace EasingTypeNs
