#include "app/theme.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QJSEngine>

Theme::Theme(QObject* parent) : QObject(parent), _fontFamily(loadFonts()), _systemTextScale(textScaleFromEnvironment()) {}

Theme* Theme::create(QQmlEngine*, QJSEngine*)
{
    // One per engine; the engine owns it.
    return new Theme;
}

void Theme::setSystemTextScale(qreal scale)
{
    if (qFuzzyCompare(scale, _systemTextScale) || scale <= 0)
        return;
    _systemTextScale = scale;
    emit textScaleChanged();
}

qreal Theme::textScaleFromEnvironment()
{
    bool ok = false;
    const qreal scale = qEnvironmentVariable("KDS_TEXT_SCALE").toDouble(&ok);
    return ok && scale > 0 ? scale : 1.0;
}

QString Theme::loadFonts()
{
    QString family;
    for (const char* file : {":/fonts/Montserrat-Regular.ttf", ":/fonts/Montserrat-Bold.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        if (id >= 0 && family.isEmpty()) {
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                family = families.first();
        }
    }
    return family.isEmpty() ? QGuiApplication::font().family() : family;
}
