// An editor that numbers its relay commands otherwise than the diagram
// editor (the ladder editor) sends the exchanges of the relay dialogs both
// editors share through its own routine: a route set for a protocol object
// receives the request, the diagram editor's command index and the 128-byte
// reply buffer, and answers with a TRANSACT_ result.
#pragma once
#include "platform/core/vlmtypes.h"

#include <functional>

class CModuleProtocol;

using ExchangeRoute = std::function<int(BYTE* request, int index, BYTE* reply)>;

// Sets (or, with an empty route, removes) the route of `protocol`.
void SetExchangeRoute(const CModuleProtocol* protocol, ExchangeRoute route);
// The route of `protocol`, empty when it has none.
ExchangeRoute FindExchangeRoute(const CModuleProtocol* protocol);
