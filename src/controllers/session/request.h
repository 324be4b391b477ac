#pragma once

#include "engine/core/json.h"
#include "online/tcp/protocol_base.h"

namespace torvi {

/// Sends a request of the game protocol and notes that a reply is owed. The player is told when none can come, because
/// the connection ends first or is lost already.
void SendRequest(Network::MsgID id, const engine::Json& body = {});
void SendRequest(const ProtocolBase::msgHead& head, const engine::Json& body);
/// Also writes the body to the engine's log.
void SendLoggedRequest(Network::MsgID id, const engine::Json& body = {});

/// Tells the controllers that the requests that are out may never be answered.
void DoubtPendingRequests();

/// The three moments of a connection that settle what it owes.
void NoteNewConnection();
void NoteReply();
void NoteConnectionEnded();
/// Of an error that may have come in place of a reply: the connection waits no more for it, though the request is
/// still in doubt.
void NoteAnswer();

}  // namespace torvi
