#pragma once

#include "framework/failure.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

// The server answered and refused: the message is its "Mensagem", absent when it sent none.
class ServerError final : public Failure {
public:
    explicit ServerError(std::optional<QString> message) : Failure(Kind::Refused, std::move(message)) {}
};

// Anything that failed on the way to a usable reply. The cook always sees the same message; the
// kind and the cause say what it was (a time-out, no connection, an HTTP status, a bad reply).
class ExceptionError final : public Failure {
public:
    explicit ExceptionError(Kind kind = Kind::Connection, QString cause = {}, int httpStatus = 0)
        : Failure(kind, connectionMessage(), std::move(cause), httpStatus)
    {
    }

    [[nodiscard]] static QString connectionMessage()
    {
        return QCoreApplication::translate("Failure",
            "Problema de conexão, verifique sua conexão de internet ou se o servidor está ligado corretamente.");
    }
};

// The settings could not be kept on this machine (the store did not open, or the disk refused the
// write). The message says why, so the installer can fix the machine instead of trusting a save
// that the next start would not find.
class StorageError final : public Failure {
public:
    explicit StorageError(const QString& reason)
        : Failure(Kind::Store,
              QCoreApplication::translate("Failure", "Não foi possível gravar as configurações: %1").arg(reason), reason)
    {
    }
};
