#pragma once
// Whether the computer has a network connection: an interface that is up, running, not the loopback
// one, and holds an IPv4 or IPv6 address.
namespace host {

bool systemIsConnected();

}  // namespace host
