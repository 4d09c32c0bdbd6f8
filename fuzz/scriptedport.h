// The scripted link library: a libPortKit.so of the fuzz builds whose link
// answers with bytes the fuzz target queued, in order, instead of a relay's.
// The programs' link port loads it as it loads the real library; the target
// reaches its queue through these C entries (dlsym on the loaded library).
#pragma once

extern "C" {
// Forgets every queued reply and datagram and closes the link.
typedef void (*ScriptedPortResetFn)();
// Queues the bytes one read (CommandSend or Read) delivers.
typedef void (*ScriptedPortReplyFn)(const unsigned char* data, int length);
// Queues a datagram that the next discovery exchange delivers, from the
// 16-byte socket address given.
typedef void (*ScriptedPortDatagramFn)(const unsigned char* data, int length, const unsigned char sender[16]);
}

#define SCRIPTED_PORT_RESET "ScriptedPortReset"
#define SCRIPTED_PORT_REPLY "ScriptedPortReply"
#define SCRIPTED_PORT_DATAGRAM "ScriptedPortDatagram"
