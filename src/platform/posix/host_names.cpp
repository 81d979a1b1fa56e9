/*
 * Reverse-resolves a numeric IPv4 or IPv6 address to a host name. It returns an empty string for
 * text that isn't an address, or for an address with no name.
 */
#include "platform/host_names.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace platform {

std::string HostNameOfAddress(const std::string &address)
{
    sockaddr_storage storage{};
    socklen_t size = 0;
    auto *v4 = reinterpret_cast<sockaddr_in *>(&storage);
    auto *v6 = reinterpret_cast<sockaddr_in6 *>(&storage);
    if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        size = sizeof(sockaddr_in);
    } else if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        size = sizeof(sockaddr_in6);
    } else {
        return {};
    }
    char name[NI_MAXHOST] = {};
    // NI_NAMEREQD makes the lookup fail instead of returning the numeric form when no name exists.
    if (getnameinfo(reinterpret_cast<sockaddr *>(&storage), size, name, sizeof name, nullptr, 0, NI_NAMEREQD) != 0)
        return {};
    return name;
}

} // namespace platform
