/*
 * Stores one scalar per call under its key in the shared ordered object, or null when the value is
 * absent. Writing a key again replaces its value in its first position.
 */
#include "app/shared/json/json_object_writer.h"

void JsonObjectWriter::number(const char* key, const std::optional<Number>& value)
{
    _object[key] = value ? value->toJson() : nlohmann::ordered_json(nullptr);
}

void JsonObjectWriter::integer(const char* key, const std::optional<std::int64_t>& value)
{
    _object[key] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

void JsonObjectWriter::real(const char* key, const std::optional<double>& value)
{
    _object[key] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

void JsonObjectWriter::text(const char* key, const std::optional<QString>& value)
{
    // JSON text is UTF-8, which is what toStdString yields.
    _object[key] = value ? nlohmann::ordered_json(value->toStdString()) : nlohmann::ordered_json(nullptr);
}
