#include "app/modules/configuracoes/presenter/warning_marks_setting.h"

#include "app/shared/marks/warning_marks.h"

WarningMarksSetting::WarningMarksSetting(QObject* parent) : QObject(parent), _marks(WarningMarks::ofRun())
{
    if (_marks)
        connect(_marks, &WarningMarks::enabledChanged, this, &WarningMarksSetting::changed);
}

bool WarningMarksSetting::on() const
{
    return _marks && _marks->enabled();
}

bool WarningMarksSetting::forced() const
{
    return _marks && _marks->forced();
}

void WarningMarksSetting::choose(bool on)
{
    if (_marks)
        _marks->setStoredEnabled(on);
    // The switch follows the marks, also when the choice changed nothing (forced, or none bound).
    emit changed();
}
