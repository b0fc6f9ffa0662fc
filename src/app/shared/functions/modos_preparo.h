#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The preparation notes of a line: the first note as it stands, then every further note that is not
// empty, each after the separator. Nothing when the result is empty.
template <class Record>
[[nodiscard]] std::optional<QString> joinModosPreparo(const Record& record, QStringView separator)
{
    QString text = record.modoPreparo1.value_or(QString());
    for (const auto* mode : {&record.modoPreparo2, &record.modoPreparo3, &record.modoPreparo4, &record.modoPreparo5}) {
        if (*mode && !(*mode)->isEmpty()) {
            text += separator;
            text += **mode;
        }
    }
    if (text.isEmpty())
        return std::nullopt;
    return text;
}
