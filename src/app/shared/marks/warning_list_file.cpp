#include "app/shared/marks/warning_list_file.h"

#include "app/shared/console/console.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

namespace warning_marks {

QString listPath()
{
    // The generic folder, as the key map's: tests and the learning mode run under other names.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/korvel-kds/avisos.txt");
}

LoadedTerms loadTerms(const QString& path, const QString& languageCode)
{
    LoadedTerms loaded;
    auto fallBack = [&](QString fault) {
        loaded.terms = defaultTerms(languageCode);
        loaded.fromFile = false;
        loaded.fault = std::move(fault);
        return loaded;
    };
    const QFileInfo info(path);
    if (!info.exists())
        return fallBack(QStringLiteral("o arquivo não existe"));
    if (info.isDir())
        return fallBack(QStringLiteral("é uma pasta, não um arquivo"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fallBack(QStringLiteral("não foi possível ler (%1)").arg(file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fallBack(QStringLiteral("não foi possível ler (%1)").arg(file.errorString()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return fallBack(QStringLiteral("o texto não está em UTF-8"));
    ParsedTerms parsed = parseTerms(text);
    loaded.skipped = std::move(parsed.skipped);
    // A list with nothing to match is a file gone wrong, not a wish for no marks (the switch is there
    // for that): the display keeps warning.
    if (parsed.terms.empty())
        return fallBack(QStringLiteral("nenhum termo de duas letras ou mais"));
    loaded.terms = std::move(parsed.terms);
    loaded.fromFile = true;
    return loaded;
}

std::vector<Term> loadTermsReporting(const QString& path, const QString& languageCode)
{
    LoadedTerms loaded = loadTerms(path, languageCode);
    if (!loaded.skipped.isEmpty()) {
        QStringList quoted;
        for (const QString& line : loaded.skipped)
            quoted << QLatin1Char('"') + line + QLatin1Char('"');
        console::warning(kdsUi, QStringLiteral("Marcas de aviso: %1: termos vazios ou de uma letra ignorados: %2")
                                    .arg(path, quoted.join(QStringLiteral(", "))));
    }
    // No file is the usual case: said, but not as a fault.
    const QString line = QStringLiteral("Marcas de aviso: %1: %2; vale a lista de fábrica").arg(path, loaded.fault);
    if (!loaded.fromFile && !QFileInfo::exists(path))
        console::info(kdsUi, line);
    else if (!loaded.fromFile)
        console::warning(kdsUi, line);
    return std::move(loaded.terms);
}

} // namespace warning_marks
