#pragma once

#include "app/shared/functions/argb.h"

// Black or white, whichever reads better on the given background. Alpha is ignored: a card header
// is judged by its red, green and blue alone.
[[nodiscard]] Argb discoverTextColorByBgColor(Argb background);
