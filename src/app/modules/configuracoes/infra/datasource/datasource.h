#pragma once

#include "app/modules/configuracoes/infra/models/response_relatorio_configuracoes.h"
#include "app/modules/configuracoes/infra/models/response_verificar_atualizacao.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace configuracoes {

// Talks to the servers for the settings feature. Every failure (no connection, time-out, a status
// other than 200, a body that is not the expected JSON object) is thrown.
class Datasource {
public:
    virtual ~Datasource() = default;

    // The named display configuration from the server at the typed address.
    virtual QCoro::Task<ResponseRelatorioConfiguracoes> getConfiguracoesColetores(
        QString ip, QString porta, QString descricaoConfiguracao) = 0;

    // Asks the maker's update service whether this customer's version must be updated.
    virtual QCoro::Task<ResponseVerificarAtualizacao> getVerificarAtualizacoes(QString cnpj, QString versao) = 0;
};

} // namespace configuracoes
