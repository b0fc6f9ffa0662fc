#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The one light theme of the display and the capped text scale every page lays its texts out with.
class Theme final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QUrl logo READ logo CONSTANT)
    Q_PROPERTY(qreal systemTextScale READ systemTextScale WRITE setSystemTextScale NOTIFY textScaleChanged)
    Q_PROPERTY(qreal textScale READ textScale NOTIFY textScaleChanged)

public:
    static constexpr qreal kMaxTextScale = 1.3;

    explicit Theme(QObject* parent = nullptr);
    static Theme* create(QQmlEngine*, QJSEngine*);

    [[nodiscard]] static QColor primary() { return QColor::fromRgba(0xFFF34B46); }
    [[nodiscard]] static QColor secondary() { return QColor::fromRgba(0xFF4F56A6); }
    [[nodiscard]] static QColor background() { return QColor::fromRgba(0xFFF5F5F5); }
    [[nodiscard]] QString fontFamily() const { return _fontFamily; }
    // The packaged logo, from the install prefix.
    [[nodiscard]] QUrl logo() const { return _logo; }

    [[nodiscard]] qreal systemTextScale() const { return _systemTextScale; }
    void setSystemTextScale(qreal scale);
    // The system's factor, capped at 1.3 with no lower bound.
    [[nodiscard]] qreal textScale() const { return cappedTextScale(_systemTextScale); }
    [[nodiscard]] static qreal cappedTextScale(qreal system) { return system > kMaxTextScale ? kMaxTextScale : system; }

    // The kiosk's text scale: KDS_TEXT_SCALE when set to a positive number, else 1.
    [[nodiscard]] static qreal textScaleFromEnvironment();
    // Registers the given Montserrat files; the default family is kept when they are missing.
    static QString loadFonts(const QStringList& files);

signals:
    void textScaleChanged();

private:
    QString _fontFamily;
    QUrl _logo;
    qreal _systemTextScale = 1.0;
};
