/*
 * Turns the exception being handled into a Failure by rethrowing it and letting the first matching
 * handler choose the kind and cause. The result is logged at debug level, then returned shared and
 * const.
 */
#include "app/shared/request_failure.h"

#include "app/modules/configuracoes/domain/errors/failure.h"
#include "app/shared/http_client.h"
#include "app/shared/json/json_decode_error.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace {
std::shared_ptr<const Failure> classified()
{
    using Kind = Failure::Kind;
    // A bare throw needs an exception being handled; called outside a catch block it ends the
    // program through std::terminate.
    try {
        throw;
    } catch (const HttpError& error) {
        // Only a refused status keeps its number: a reply that did not decode came with a 200.
        return std::make_shared<const ExceptionError>(error.kind(), QString::fromStdString(error.what()),
            error.kind() == Kind::HttpStatus ? error.statusCode() : 0);
    } catch (const JsonDecodeError& error) {
        return std::make_shared<const ExceptionError>(Kind::Decode, QString::fromStdString(error.what()));
    } catch (const nlohmann::json::exception& error) {
        // Must stay above the std::exception handler: nlohmann's exceptions derive from that class
        // and would otherwise be filed as Connection.
        return std::make_shared<const ExceptionError>(Kind::Decode, QString::fromStdString(error.what()));
    } catch (const std::exception& error) {
        return std::make_shared<const ExceptionError>(Kind::Connection, QString::fromStdString(error.what()));
    } catch (...) {
        return std::make_shared<const ExceptionError>(Kind::Connection, QStringLiteral("unknown error"));
    }
}
} // namespace

std::shared_ptr<const Failure> failureOfCurrentException(console::Category category, const QString& request)
{
    std::shared_ptr<const Failure> failure = classified();
    console::debug(category, QStringLiteral("%1: %2 (%3)").arg(request, Failure::kindName(failure->kind()), failure->cause()));
    return failure;
}
