#pragma once

#include "app/modules/configuracoes/domain/repositories/configuracao_repository.h"
#include "app/shared/response_state.h"
#include "framework/latest_value.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

class ConfiguracoesColetores;

// The settings screen's request state: LOADING while a configuration is downloaded, then SUCCESS
// with the reply or ERROR with the Failure; the screen sets it back to NON once it has reacted.
// The stream starts without a value.
class ConfiguracoesGeraisBloc final : public QObject {
    Q_OBJECT

public:
    explicit ConfiguracoesGeraisBloc(ConfiguracoesColetores& configuracoesColetores);

    [[nodiscard]] LatestValue<ResponseState>& statusStream() { return _status; }

    // Publishes on the status stream; nothing once the stream is closed.
    void changeStatus(ResponseState state);

    // Runs the download (keeping the given settings beside the configuration) and publishes its
    // progress and outcome. Completes after the outcome has been published, with that outcome, so a
    // caller without a screen learns it too; never fails.
    QCoro::Task<ConfiguracaoResult> getConfiguracoesColetores(
        QString ip, QString porta, QString descricaoConfiguracao, QList<StoreEntry> settings = {});

private:
    ConfiguracoesColetores& _configuracoesColetores;
    LatestValue<ResponseState> _status;
};
