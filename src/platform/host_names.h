#pragma once
// Host names of network addresses, through the system's resolver.

#include <string>

namespace platform {

// The name registered for a numeric IPv4 or IPv6 address (reverse lookup). Blocks as long
// as the resolver takes; empty when the text is not an address or no name is found.
std::string HostNameOfAddress(const std::string &address);

} // namespace platform
