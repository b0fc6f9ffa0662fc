/*
 * Turns the argument list into a CommandLine that carries one mode and its values, or Invalid with
 * a reason to show; it only decides and carries nothing out. Syntax errors and stray arguments are
 * refused first, then help, version, history, the display or key learning, and configure are tried
 * in that order, the first match returning. Each later step therefore relies on the earlier ones
 * having returned. Configure values are checked here but stay text, and an option that was not
 * given stays an empty optional, so whoever applies them can leave the stored value alone.
 */
#include "app/cli/command_line.h"

#include "app/language/language_choice.h"
#include "app/modules/painel/painel_settings.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>

#ifndef KDS_VERSION
#error "KDS_VERSION comes from the build"
#endif

namespace {
// Also stands in for argv[0] when the argument list is empty.
const QString kProgram = QStringLiteral("korvel-kds");

// The same option objects are registered with the parser and later used to query it, so each name
// is spelled once. Those built with a value name, such as HOST, require a value; the others are
// plain flags.
struct Options {
    QCommandLineOption help {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Mostra esta ajuda e sai.")};
    QCommandLineOption version {{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Mostra a versão e sai.")};
    QCommandLineOption configure {QStringLiteral("configure"),
        QStringLiteral("Configura o painel sem abrir a janela: baixa a configuração do servidor e grava os dados, como "
                       "\"Salvar\" na tela de configurações. Exige --server, --port, --configuration e --station.")};
    QCommandLineOption server {QStringLiteral("server"), QStringLiteral("Ip ou nome do servidor."), QStringLiteral("HOST")};
    QCommandLineOption port {QStringLiteral("port"), QStringLiteral("Porta do servidor."), QStringLiteral("PORT")};
    QCommandLineOption configuration {QStringLiteral("configuration"),
        QStringLiteral("Descrição da configuração publicada pelo servidor."), QStringLiteral("NAME")};
    QCommandLineOption station {QStringLiteral("station"),
        QStringLiteral("Local de impressão (LocImpId); vários, separados por vírgula (1,2,5), numa tela só (expo)."),
        QStringLiteral("ID")};
    QCommandLineOption attention {QStringLiteral("attention"), QStringLiteral("Tempo para atenção, em minutos."),
        QStringLiteral("MINUTES")};
    QCommandLineOption language {QStringLiteral("language"),
        QStringLiteral("Idioma dos textos do painel: pt_BR, en ou es (KDS_LANGUAGE, quando definida, prevalece)."),
        QStringLiteral("LANG")};
    QCommandLineOption history {QStringLiteral("history"),
        QStringLiteral("Escreve em CSV, na saída padrão, os pedidos mostrados de --from a --to (dias de serviço "
                       "AAAA-MM-DD, das 04:00 às 04:00 do dia seguinte, inclusive) e sai. Separador e vírgula "
                       "decimal do idioma do painel: \";\" e \"3,5\" em pt_BR e es, \",\" e \"3.5\" em en.")};
    QCommandLineOption csvSeparator {QStringLiteral("csv-separator"),
        QStringLiteral("Separador do --history, \";\" (decimal \"3,5\") ou \",\" (decimal \"3.5\"), em vez do "
                       "idioma do painel."),
        QStringLiteral("SEP")};
    QCommandLineOption from {QStringLiteral("from"), QStringLiteral("Primeiro dia do --history."), QStringLiteral("DATE")};
    QCommandLineOption to {QStringLiteral("to"), QStringLiteral("Último dia do --history."), QStringLiteral("DATE")};
    QCommandLineOption learnKeys {QStringLiteral("learn-keys"),
        QStringLiteral("Pergunta a tecla de cada ação do bump bar, grava o mapa de teclas e sai.")};
    QCommandLineOption painel {QStringLiteral("painel"),
        QStringLiteral("Abre o painel de senhas para os clientes (\"Preparando\" e \"Pronto\") em vez do painel de "
                       "cozinha; com --configure, grava esse modo para as próximas partidas. KDS_PAINEL=1 ou 0, "
                       "quando definida, prevalece.")};
    QCommandLineOption cozinha {QStringLiteral("cozinha"),
        QStringLiteral("Com --configure: grava o modo de painel de cozinha (o padrão) para as próximas partidas.")};
    QCommandLineOption readyMinutes {QStringLiteral("ready-minutes"),
        QStringLiteral("Com --configure: minutos que uma senha fica em \"Pronto\" no painel de senhas (1 a 120, "
                       "padrão 5)."),
        QStringLiteral("MINUTES")};
    QCommandLineOption chime {QStringLiteral("chime"),
        QStringLiteral("Com --configure: som de chamada do painel de senhas, on ou off."), QStringLiteral("on|off")};
    QCommandLineOption webPort {QStringLiteral("web-port"),
        QStringLiteral("Com --configure: porta da página web do painel de senhas (vazia: desligada, o padrão)."),
        QStringLiteral("PORT")};
    QCommandLineOption webAddress {QStringLiteral("web-address"),
        QStringLiteral("Com --configure: endereço em que a página web do painel de senhas escuta (padrão 127.0.0.1)."),
        QStringLiteral("IP")};

    // A new member must be added to this list too: the parser rejects an option it was not given,
    // and the whole command line becomes Invalid.
    void addTo(QCommandLineParser& parser) const
    {
        for (const QCommandLineOption* option :
            {&help, &version, &configure, &server, &port, &configuration, &station, &attention, &language, &history,
                &from, &to, &csvSeparator, &learnKeys, &painel, &cozinha, &readyMinutes, &chime, &webPort,
                &webAddress})
            parser.addOption(*option);
    }
};

// Starts from a fresh CommandLine, so values already gathered before the error do not reach the
// caller.
CommandLine invalid(const QString& reason)
{
    CommandLine line;
    line.mode = CommandLine::Mode::Invalid;
    line.text = reason;
    return line;
}

QString helpText(const QCommandLineParser& parser)
{
    // The parser names the program after the running executable, which it only knows once an
    // application object exists; the usage line always names the installed command.
    QString text = parser.helpText();
    // If the marker is not found, the help text is returned unchanged.
    const qsizetype usage = text.indexOf(QLatin1String("Usage: "));
    if (usage >= 0) {
        // 7 is the length of "Usage: ". For "Usage: foo [options]" at index 0, start is 7 and end
        // is 10, so the three characters of "foo" are replaced. When no space follows, end is -1
        // and the test below skips the replacement.
        const qsizetype start = usage + 7;
        const qsizetype end = text.indexOf(QLatin1Char(' '), start);
        if (end > start)
            text.replace(start, end - start, kProgram);
    }
    return text;
}
} // namespace

QString versionText()
{
    // KDS_VERSION has to be a quoted string literal, because QStringLiteral builds its data at
    // compile time.
    return kProgram + QLatin1Char(' ') + QStringLiteral(KDS_VERSION);
}

CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Painel de cozinha Korvel: mostra os pedidos abertos de um local de impressão.\n"
        "Sem opções, abre o painel em tela cheia."));
    Options options;
    options.addTo(parser);

    // parse() reports an error by returning false, where process() would print and exit and needs
    // an application object. It takes the first element as the program name, hence the substitute
    // for an empty list.
    if (!parser.parse(arguments.isEmpty() ? QStringList {kProgram} : arguments))
        return invalid(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return invalid(QStringLiteral("argumento desconhecido: %1").arg(parser.positionalArguments().first()));

    CommandLine line;
    // Comes before the checks between options, so --help beside an incomplete --configure still
    // shows the help. With --version also given, help wins.
    if (parser.isSet(options.help)) {
        line.mode = CommandLine::Mode::Help;
        line.text = helpText(parser);
        return line;
    }
    if (parser.isSet(options.version)) {
        line.mode = CommandLine::Mode::Version;
        line.text = versionText();
        return line;
    }

    if (parser.isSet(options.history)) {
        if (parser.isSet(options.configure) || parser.isSet(options.learnKeys))
            return invalid(QStringLiteral("--history não vale com --configure nem com --learn-keys"));
        // The refusal names the option at fault: --history with --port 80 answers that --port is
        // only valid with --configure.
        for (const QCommandLineOption* option : {&options.server, &options.port, &options.configuration,
                 &options.station, &options.attention, &options.language}) {
            if (parser.isSet(*option))
                return invalid(QStringLiteral("--%1 só vale com --configure").arg(option->names().constFirst()));
        }
        // Both arrays share an index: 0 is --from and 1 is --to. The first bound that is missing
        // or unreadable ends the loop with its own name in the message.
        QDate days[2];
        const QCommandLineOption* bounds[] = {&options.from, &options.to};
        for (int i = 0; i < 2; ++i) {
            if (!parser.isSet(*bounds[i]))
                return invalid(QStringLiteral("--history precisa de --%1").arg(bounds[i]->names().constFirst()));
            // A date that does not exist, such as 2023-02-30, gives an invalid QDate and is
            // refused just like text that is no date.
            days[i] = QDate::fromString(parser.value(*bounds[i]), Qt::ISODate);
            if (!days[i].isValid())
                return invalid(QStringLiteral("--%1 precisa ser uma data AAAA-MM-DD: %2")
                                   .arg(bounds[i]->names().constFirst(), parser.value(*bounds[i])));
        }
        // Equal days pass and ask for a single service day.
        if (days[0] > days[1])
            return invalid(QStringLiteral("--from depois de --to"));
        if (parser.isSet(options.csvSeparator)) {
            // values() keeps repeats where value() returns just the last one, so two separators
            // are refused instead of one being dropped silently. front() is valid because isSet()
            // held and the option requires a value.
            const QStringList given = parser.values(options.csvSeparator);
            if (given.size() > 1)
                return invalid(QStringLiteral("--csv-separator informado mais de uma vez"));
            if (given.front() != QLatin1String(";") && given.front() != QLatin1String(","))
                return invalid(QStringLiteral("--csv-separator precisa ser \";\" ou \",\": %1").arg(given.front()));
            line.csvSeparator = given.front();
        }
        line.mode = CommandLine::Mode::History;
        line.historyFrom = days[0];
        line.historyTo = days[1];
        return line;
    }
    // A --history run has returned by now, so a bound or separator found here was given without
    // it.
    for (const QCommandLineOption* bound : {&options.from, &options.to, &options.csvSeparator}) {
        if (parser.isSet(*bound))
            return invalid(QStringLiteral("--%1 só vale com --history").arg(bound->names().constFirst()));
    }

    // This list serves two checks: without --configure these options are refused, and with it a
    // repeated value is. --painel is left out because it is also valid alone, where it picks the
    // board for this run.
    const QCommandLineOption* settings[] = {&options.server, &options.port, &options.configuration, &options.station,
        &options.attention, &options.language, &options.cozinha, &options.readyMinutes, &options.chime,
        &options.webPort, &options.webAddress};
    if (!parser.isSet(options.configure)) {
        for (const QCommandLineOption* option : settings) {
            if (parser.isSet(*option))
                return invalid(QStringLiteral("--%1 só vale com --configure").arg(option->names().constFirst()));
        }
        // Without --learn-keys the mode keeps its default, Display.
        if (parser.isSet(options.learnKeys)) {
            if (parser.isSet(options.painel))
                return invalid(QStringLiteral("--painel não vale com --learn-keys"));
            line.mode = CommandLine::Mode::LearnKeys;
        }
        // Can only be true for Display, since --painel with --learn-keys was refused above.
        line.painel = parser.isSet(options.painel);
        return line;
    }
    if (parser.isSet(options.learnKeys))
        return invalid(QStringLiteral("--learn-keys não vale com --configure"));

    // value() would quietly take the last of several, so --port 80 --port 81 is refused rather
    // than configured as 81.
    for (const QCommandLineOption* option : settings) {
        if (parser.values(*option).size() > 1)
            return invalid(QStringLiteral("--%1 informado mais de uma vez").arg(option->names().constFirst()));
    }
    // A value of blanks counts as missing. Trimming is for this test only; the text stored at the
    // end is the one given.
    for (const QCommandLineOption* option : {&options.server, &options.port, &options.configuration, &options.station}) {
        if (!parser.isSet(*option) || parser.value(*option).trimmed().isEmpty())
            return invalid(QStringLiteral("--configure precisa de --%1").arg(option->names().constFirst()));
    }
    // Digits only: the text is stored as given and later joined into the server's address.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    // The pattern has to come first: it limits the text to five digits, so toInt() cannot
    // overflow, and it turns away "+80", which toInt() would accept. "70000" fits the pattern and
    // fails the upper bound; "0" fails the lower one.
    const QString portText = parser.value(options.port);
    if (!digits.match(portText).hasMatch() || portText.toInt() < 1 || portText.toInt() > 65535)
        return invalid(QStringLiteral("--port precisa ser um número de 1 a 65535: %1").arg(parser.value(options.port)));
    if (parser.isSet(options.attention)) {
        // The shared pattern allows 0 to 99999 here; "1.5" and "-1" are refused.
        if (!digits.match(parser.value(options.attention)).hasMatch())
            return invalid(QStringLiteral("--attention precisa ser um número inteiro de minutos, 0 ou mais: %1")
                               .arg(parser.value(options.attention)));
        line.configure.attention = parser.value(options.attention);
    }
    if (parser.isSet(options.language)) {
        // What is kept is the code the lookup returns, not the text as typed.
        const auto code = language::languageCode(parser.value(options.language));
        if (!code)
            return invalid(QStringLiteral("--language precisa ser pt_BR, en ou es: %1").arg(parser.value(options.language)));
        line.configure.language = *code;
    }
    if (parser.isSet(options.painel) && parser.isSet(options.cozinha))
        return invalid(QStringLiteral("--painel e --cozinha juntos"));
    // With neither flag modo stays absent, which leaves the stored mode as it is.
    if (parser.isSet(options.painel))
        line.configure.modo = QStringLiteral("painel");
    else if (parser.isSet(options.cozinha))
        line.configure.modo = QStringLiteral("cozinha");
    if (parser.isSet(options.chime)) {
        const QString value = parser.value(options.chime).trimmed().toLower();
        if (value != QLatin1String("on") && value != QLatin1String("off"))
            return invalid(QStringLiteral("--chime precisa ser on ou off: %1").arg(parser.value(options.chime)));
        // The setting is kept as "S" or "N": " ON " is trimmed and lowered to "on", then becomes
        // "S".
        line.configure.chime = value == QLatin1String("on") ? QStringLiteral("S") : QStringLiteral("N");
    }
    // Assigned only when given, so that an absent option and one given as empty remain distinct.
    if (parser.isSet(options.readyMinutes))
        line.configure.readyMinutes = parser.value(options.readyMinutes).trimmed();
    if (parser.isSet(options.webPort))
        line.configure.webPort = parser.value(options.webPort).trimmed();
    if (parser.isSet(options.webAddress))
        line.configure.webAddress = parser.value(options.webAddress).trimmed();
    {
        // The three settings are checked in one call, with an absent one passed as an empty
        // string, so this check cannot tell absent from given as empty.
        const QString problem = painel::painelSettingsProblem(line.configure.readyMinutes.value_or(QString()),
            line.configure.webPort.value_or(QString()), line.configure.webAddress.value_or(QString()));
        if (!problem.isEmpty())
            return invalid(problem);
        // The optional still knows the difference: --ready-minutes with an empty value is refused
        // here. An empty --web-port is let through because it turns the page off.
        if (line.configure.readyMinutes && line.configure.readyMinutes->isEmpty())
            return invalid(QStringLiteral("--ready-minutes precisa de um número de minutos"));
    }
    // Set only after the checks have passed; every failure above returned its own Invalid line.
    line.mode = CommandLine::Mode::Configure;
    line.configure.server = parser.value(options.server);
    line.configure.port = parser.value(options.port);
    line.configure.configuration = parser.value(options.configuration);
    // A list such as "1,2,5" is passed on whole; it is not split or checked for digits here.
    line.configure.station = parser.value(options.station);
    return line;
}
