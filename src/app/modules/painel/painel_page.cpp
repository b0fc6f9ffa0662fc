/*
 * Ties the board's state and the window's size to the properties the page reads. The constructor
 * connects first and starts the polls last, so the first answers find their receivers. From then
 * on refresh copies the columns and the note on each changed signal, while the size setters go
 * through relayout.
 */
#include "app/modules/painel/painel_page.h"

#include "app/app_bloc.h"
#include "app/appliance/service_status.h"
#include "app/modules/home/presenter/home_rules.h"
#include "app/modules/painel/painel_board.h"
#include "framework/modular.h"
#include "framework/router.h"

#include <QDateTime>

#include <chrono>

PainelPageState::PainelPageState(QObject* parent)
    : QObject(parent), _board(&Modular::get<PainelBoard>()), _layout(painel::painelLayoutFor(0, 0))
{
    connect(_board, &PainelBoard::changed, this, &PainelPageState::refresh);
    // The board comes from the bindings and may already hold numbers, so they are shown without
    // waiting for a signal.
    refresh();
    // What the kiosk's service manager reads of the board: its stations, its last answer and the
    // numbers it shows.
    if (ServiceStatus* status = Modular::current() ? Modular::current()->find<ServiceStatus>() : nullptr) {
        status->setStations(_board->stationIds());
        // The context is status, not this page, so the connection does not end with the page;
        // hence the captured QPointer and its check.
        connect(_board, &PainelBoard::answered, status, [status, board = _board] {
            if (board) {
                const auto& senhas = board->senhas();
                status->pollAnswered(QDateTime::currentDateTime(),
                    static_cast<int>(senhas.preparando().size() + senhas.prontos().size()));
            }
        });
    }
    const PainelPedidos& configuracao = Modular::get<AppBloc>().painelPedidos1();
    _board->start(std::chrono::milliseconds(home_rules::pollIntervalMs(configuracao.tempoEntreAtualizacoes)), 0);
}

PainelPageState::~PainelPageState()
{
    if (_board)
        _board->stop();
}

void PainelPageState::refresh()
{
    if (!_board)
        return;
    const painel::PainelSenhas& senhas = _board->senhas();
    _preparando.update(senhas.preparando());
    _prontos.update(senhas.prontos());
    if (senhas.desatualizado() != _desatualizado) {
        _desatualizado = senhas.desatualizado();
        emit desatualizadoChanged();
    }
}

// Width and height arrive separately: a resize of both lays out twice, the first time with one old
// value.
void PainelPageState::setAreaWidth(qreal width)
{
    if (width == _width)
        return;
    _width = width;
    relayout();
}

void PainelPageState::setAreaHeight(qreal height)
{
    if (height == _height)
        return;
    _height = height;
    relayout();
}

void PainelPageState::relayout()
{
    _layout = painel::painelLayoutFor(_width, _height);
    // Both columns have equal areas and so share one capacity; it is set before layoutChanged
    // tells the page to read the new sizes.
    _preparando.setCapacity(_layout.capacity());
    _prontos.setCapacity(_layout.capacity());
    emit layoutChanged();
}

void PainelPageState::openSettings()
{
    if (Modular* modular = Modular::current())
        modular->router().push(QStringLiteral("/configuracoes"));
}
