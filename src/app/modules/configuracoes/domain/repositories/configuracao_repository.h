#pragma once

#include "app/modules/configuracoes/infra/models/response_relatorio_configuracoes.h"
#include "app/modules/configuracoes/infra/models/response_verificar_atualizacao.h"
#include "app/shared/localstorage/local_storage_interface.h"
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

    // On success the configuration, with the given settings beside it, is on disk and has been
    // applied to the running display. When the store cannot keep them, the result is a StorageError
    // and nothing has been applied.
    virtual QCoro::Task<ConfiguracaoResult> configuracoesColetores(
        QString ip, QString porta, QString descricaoConfiguracao, QList<StoreEntry> settings) = 0;

    // The configuration alone.
    QCoro::Task<ConfiguracaoResult> configuracoesColetores(QString ip, QString porta, QString descricaoConfiguracao)
    {
        return configuracoesColetores(std::move(ip), std::move(porta), std::move(descricaoConfiguracao), {});
    }

    virtual QCoro::Task<VerificarAtualizacaoResult> verificarAtualizacao(QString cnpj, QString versao) = 0;
};
