/*
 * Runs the learning window in its own event loop and returns a result code: 0 when the map was
 * saved, 1 when saving failed or the window did not load, 2 when it was closed early. A
 * QGuiApplication has to exist already.
 */
#include "app/keys/learn_keys.h"

#include "app/keys/key_learner.h"
#include "app/keys/key_map_file.h"
#include "app/language/display_language.h"
#include "app/shared/console/console.h"
#include "app/shared/localstorage/local_storage_hive.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QTimer>

namespace learn_keys {

int run()
{
    console::out(QStringLiteral("Aprendendo as teclas; o arquivo será gravado em ") + key_map_file::path());
    LocalStorageHive store;
    DisplayLanguage language;
    // Blocks until follow() completes; the QML is loaded only after it.
    QCoro::waitFor(language.follow(qEnvironmentVariable("KDS_LANGUAGE"), store));
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Korvel/app/keys/LearnKeysWindow.qml")));
    auto* learner = engine.rootObjects().isEmpty()
                        ? nullptr
                        : engine.rootObjects().first()->findChild<KeyLearner*>(QStringLiteral("keyLearner"));
    if (!learner)
        return 1;
    int code = 2; // the window closed before the last key
    // `code` is a local captured by reference, which holds because exec() below runs inside this
    // function.
    QObject::connect(learner, &KeyLearner::finished, qApp, [&code](bool saved) {
        code = saved ? 0 : 1;
        // Long enough to read where the file went.
        QTimer::singleShot(1500, qApp, &QCoreApplication::quit);
    });
    QGuiApplication::exec();
    return code;
}

} // namespace learn_keys
