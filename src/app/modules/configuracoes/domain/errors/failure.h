#pragma once

#include "framework/failure.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

// The server answered and refused: the message is its "Mensagem", absent when it sent none.
class ServerError final : public Failure {
public:
    explicit ServerError(std::optional<QString> message) : Failure(std::move(message)) {}
};

// Anything that failed on the way to a usable reply. The cook always sees the same message.
class ExceptionError final : public Failure {
public:
    explicit ExceptionError(QString message = connectionMessage()) : Failure(std::move(message)) {}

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
        : Failure(QCoreApplication::translate("Failure", "Não foi possível gravar as configurações: %1").arg(reason))
    {
    }
};
