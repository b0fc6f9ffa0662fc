#pragma once

#include "app/modules/configuracoes/domain/repositories/configuracao_repository.h"

// Asks whether a newer version exists for a customer. Available, but nothing runs it yet.
class VerificarAtualizacao {
public:
    virtual ~VerificarAtualizacao() = default;
    virtual QCoro::Task<VerificarAtualizacaoResult> call(QString cnpj, QString versao) = 0;
};

class VerificarAtualizacaoImpl final : public VerificarAtualizacao {
public:
    explicit VerificarAtualizacaoImpl(ConfiguracaoRepository& repository) : _repository(repository) {}

    QCoro::Task<VerificarAtualizacaoResult> call(QString cnpj, QString versao) override
    {
        co_return co_await _repository.verificarAtualizacao(std::move(cnpj), std::move(versao));
    }

private:
    ConfiguracaoRepository& _repository;
};
