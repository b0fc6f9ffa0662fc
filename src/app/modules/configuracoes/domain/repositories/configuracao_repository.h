#pragma once

#include "app/modules/configuracoes/infra/models/response_relatorio_configuracoes.h"
#include "app/modules/configuracoes/infra/models/response_verificar_atualizacao.h"
#include "framework/result.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

using ConfiguracaoResult = Result<std::shared_ptr<const ResponseRelatorioConfiguracoes>>;
using VerificarAtualizacaoResult = Result<std::shared_ptr<const ResponseVerificarAtualizacao>>;

// Turns the settings requests into results; never throws.
class ConfiguracaoRepository {
public:
    virtual ~ConfiguracaoRepository() = default;

    // On success the configuration has already been stored and applied to the running display.
    virtual QCoro::Task<ConfiguracaoResult> configuracoesColetores(
        QString ip, QString porta, QString descricaoConfiguracao) = 0;

    virtual QCoro::Task<VerificarAtualizacaoResult> verificarAtualizacao(QString cnpj, QString versao) = 0;
};
