#pragma once

#include "app/modules/configuracoes/infra/datasource/datasource.h"

#include <QString>

#include <chrono>

class CustomDio;

// The settings requests on the wire. The configuration request goes to the address the cook has
// just typed, through a client of its own made for that one request (the shared client still points
// at the saved server); the update check goes through the shared client to the maker's service.
//
// Nothing here touches the object after a request has been sent, so a request outlives a settings
// screen that is closed while it runs.
class ConfiguracaoDatasource final : public configuracoes::Datasource {
public:
    static constexpr std::chrono::milliseconds kConnectTimeout {5000};
    static constexpr const char* kConfiguracaoPath = "/datasnap/rest/TServerMethods/KorvelKDSRetornarConfiguracao";
    static constexpr const char* kAtualizacaoPath = "/datasnap/rest/TServerMethods/comunicacaoentreaplicativos";
    static constexpr int kSoftwareId = 203;

    explicit ConfiguracaoDatasource(CustomDio& customDio) : _customDio(customDio) {}

    QCoro::Task<ResponseRelatorioConfiguracoes> getConfiguracoesColetores(
        QString ip, QString porta, QString descricaoConfiguracao) override;
    QCoro::Task<ResponseVerificarAtualizacao> getVerificarAtualizacoes(QString cnpj, QString versao) override;

    // "http://" + ip + ":" + porta + the configuration path, as typed: no trimming, no checks.
    [[nodiscard]] static QString configuracaoUrl(const QString& ip, const QString& porta);
    // The update service's endpoint from KDS_UPDATE_HOST ("host:port" or a full "http(s)://" origin);
    // empty when the setting is missing.
    [[nodiscard]] static QString atualizacaoUrl();

    // The request bodies, keys in wire order.
    [[nodiscard]] static QByteArray configuracaoBody(const QString& descricaoConfiguracao);
    [[nodiscard]] static QByteArray atualizacaoBody(const QString& cnpj, const QString& versao);

private:
    CustomDio& _customDio;
};
