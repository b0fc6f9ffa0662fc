#pragma once

#include "app/modules/configuracoes/domain/repositories/configuracao_repository.h"

// Downloads and applies one named display configuration.
class ConfiguracoesColetores {
public:
    virtual ~ConfiguracoesColetores() = default;
    virtual QCoro::Task<ConfiguracaoResult> call(QString ip, QString porta, QString descricaoConfiguracao) = 0;
};

class ConfiguracoesColetoresImpl final : public ConfiguracoesColetores {
public:
    explicit ConfiguracoesColetoresImpl(ConfiguracaoRepository& repository) : _repository(repository) {}

    QCoro::Task<ConfiguracaoResult> call(QString ip, QString porta, QString descricaoConfiguracao) override
    {
        // The repository's result as it is: a failure stays the same failure.
        co_return co_await _repository.configuracoesColetores(
            std::move(ip), std::move(porta), std::move(descricaoConfiguracao));
    }

private:
    ConfiguracaoRepository& _repository;
};
