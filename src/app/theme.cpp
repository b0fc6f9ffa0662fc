/*
 * Sets up the font, logo and text scale of the display. The constructor fixes the first two from
 * the detected install layout; the scale starts from the environment and may change later, stored
 * uncapped because the cap is applied on read.
 */
#include "app/theme.h"

#include "app/shared/install_layout.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QJSEngine>

Theme::Theme(QObject* parent) : QObject(parent), _systemTextScale(textScaleFromEnvironment())
{
    const InstallLayout layout = InstallLayout::detect();
    _fontFamily = loadFonts(layout.fontFiles());
    _logo = layout.logo();
}

Theme* Theme::create(QQmlEngine*, QJSEngine*)
{
    // One per engine; the engine owns it.
    return new Theme;
}

void Theme::setSystemTextScale(qreal scale)
{
    if (qFuzzyCompare(scale, _systemTextScale) || scale <= 0)
        return;
    // Going from 1.5 to 2.0 still signals, though the capped scale stays at 1.3.
    _systemTextScale = scale;
    emit textScaleChanged();
}

qreal Theme::textScaleFromEnvironment()
{
    bool ok = false;
    const qreal scale = qEnvironmentVariable("KDS_TEXT_SCALE").toDouble(&ok);
    return ok && scale > 0 ? scale : 1.0;
}

QString Theme::loadFonts(const QStringList& files)
{
    QString family;
    for (const QString& file : files) {
        const int id = QFontDatabase::addApplicationFont(file);
        // Every file gets registered, but the first one that yields a family names it.
        if (id >= 0 && family.isEmpty()) {
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                family = families.first();
        }
    }
    return family.isEmpty() ? QGuiApplication::font().family() : family;
}
