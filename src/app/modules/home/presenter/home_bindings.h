#pragma once

#include <QStringList>

class Module;

// The home module's order services, in this order: the data source, the repository and the three
// use cases. The data source takes CustomDio from the module chain and the store from the global
// lookup.
void bindHomeOrderServices(Module& module);

// The orders state, bound after the order services; it answers the cards' actions too.
void bindHomeBloc(Module& module);

// Expo: one orders state per printing location, each with its own requests, shown merged. Named by
// the optional names file (expo::kStationNamesFile) beside the settings store.
void bindExpoBoard(Module& module, const QStringList& stations);

// The order history's feed from every station of the board, bound after the board (none is fed
// without a history store).
void bindHistoryFeed(Module& module);
