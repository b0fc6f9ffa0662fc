#pragma once

#include <QString>

#include <optional>

// Common base of the ways a request can fail. Carried as a value inside Result, never thrown.
// The message is what the user may be shown; the kind and the cause say what failed, for the
// caller to switch on and for the console.
class Failure {
public:
    enum class Kind {
        Refused,    // the server answered and did not carry the request out
        Timeout,    // no connection, or no answer, within the time allowed
        Connection, // the server could not be reached, or the connection broke
        HttpStatus, // the server answered with a status other than 200
        Decode,     // the reply was not the JSON object it should be
        Store,      // this machine could not keep what it had to
    };

    virtual ~Failure() = default;

    [[nodiscard]] Kind kind() const { return _kind; }
    [[nodiscard]] const std::optional<QString>& message() const { return _message; }
    // What went wrong in the words of the layer that saw it ("no reply in time", "HTTP status
    // 500"); empty for a refusal, whose message says it.
    [[nodiscard]] const QString& cause() const { return _cause; }
    // The server's status for an HttpStatus failure; 0 otherwise.
    [[nodiscard]] int httpStatus() const { return _httpStatus; }
    // The server answered and said no: sending the same request again gets the same answer.
    [[nodiscard]] bool refused() const { return _kind == Kind::Refused; }

    [[nodiscard]] static QString kindName(Kind kind);

protected:
    Failure(Kind kind, std::optional<QString> message, QString cause = {}, int httpStatus = 0)
        : _kind(kind), _message(std::move(message)), _cause(std::move(cause)), _httpStatus(httpStatus)
    {
    }

private:
    Kind _kind;
    std::optional<QString> _message;
    QString _cause;
    int _httpStatus;
};

inline QString Failure::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Refused:
        return QStringLiteral("recusado");
    case Kind::Timeout:
        return QStringLiteral("tempo esgotado");
    case Kind::Connection:
        return QStringLiteral("sem conexão");
    case Kind::HttpStatus:
        return QStringLiteral("status HTTP");
    case Kind::Decode:
        return QStringLiteral("resposta ilegível");
    case Kind::Store:
        return QStringLiteral("armazenamento");
    }
    return QString();
}
