#pragma once

class Module;

// The home module's order services, in this order: the data source, the repository and the three
// use cases. The data source takes CustomDio from the module chain and the store from the global
// lookup.
void bindHomeOrderServices(Module& module);

// The orders state, bound after the order services; it answers the cards' actions too.
void bindHomeBloc(Module& module);
