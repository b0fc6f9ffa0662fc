#pragma once

// Lets QCOMPARE take JSON values: QTest's float16 overloads need the complete type once JSON's
// conversion operators are in play, and failures print the JSON text.
#include <QFloat16>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <cstring>

namespace nlohmann {
inline char* toString(const ordered_json& json) { return qstrdup(json.dump().c_str()); }
} // namespace nlohmann
