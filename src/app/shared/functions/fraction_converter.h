#pragma once

#include "app/shared/json/number.h"

#include <QString>

// The quantity as the kitchen reads it: a quarter, a third (as the back office writes it, 0.333) and
// a half as fractions, anything else as the number was written (2 stays 2, 2.0 stays 2.0).
[[nodiscard]] QString fraction(const Number& qtd);
