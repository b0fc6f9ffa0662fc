#include "app/modules/home/presenter/actions/station_requests.h"

StationServices::StationServices(CustomDio& dio, ILocalStorage& storage, const QString& station)
    // An empty name is a location too: never the settings' one, read at each request.
    : datasource(dio, storage, station.isNull() ? QStringLiteral("") : station), repository(datasource),
      pedidos(repository), finalizar(repository), alterarStatus(repository)
{
}

StationServices& StationRequests::of(const QString& station)
{
    std::unique_ptr<StationServices>& services = _byStation[station];
    if (!services)
        services = std::make_unique<StationServices>(_dio, _storage, station);
    return *services;
}
