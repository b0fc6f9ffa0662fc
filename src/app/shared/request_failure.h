#pragma once

#include "app/shared/console/console.h"

#include <QString>

#include <memory>

class Failure;

// The Failure of a request that threw, from inside its catch block: what the client, the data
// source or the decoder saw, kept as the failure's kind and cause. The cause goes to the console
// under `category` at debug level, prefixed by `request` (e.g. "pedidos").
[[nodiscard]] std::shared_ptr<const Failure> failureOfCurrentException(console::Category category, const QString& request);
