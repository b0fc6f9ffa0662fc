#pragma once

#include "app/modules/configuracoes/domain/repositories/configuracao_repository.h"

// Downloads one named display configuration, keeps it (with the given settings beside it) and
// applies it. The result says whether all of that happened, and why not.
class ConfiguracoesColetores {
public:
    virtual ~ConfiguracoesColetores() = default;
    virtual QCoro::Task<ConfiguracaoResult> call(
        QString ip, QString porta, QString descricaoConfiguracao, QList<StoreEntry> settings) = 0;

    QCoro::Task<ConfiguracaoResult> call(QString ip, QString porta, QString descricaoConfiguracao)
    {
        return call(std::move(ip), std::move(porta), std::move(descricaoConfiguracao), {});
    }
};

class ConfiguracoesColetoresImpl final : public ConfiguracoesColetores {
public:
    explicit ConfiguracoesColetoresImpl(ConfiguracaoRepository& repository) : _repository(repository) {}

    using ConfiguracoesColetores::call;
    QCoro::Task<ConfiguracaoResult> call(
        QString ip, QString porta, QString descricaoConfiguracao, QList<StoreEntry> settings) override
    {
        // The repository's result as it is: a failure stays the same failure.
        co_return co_await _repository.configuracoesColetores(
            std::move(ip), std::move(porta), std::move(descricaoConfiguracao), std::move(settings));
    }

private:
    ConfiguracaoRepository& _repository;
};
