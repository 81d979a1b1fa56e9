#include "platform/network_drive.h"

#include <sys/vfs.h>

namespace platform {

namespace {

// Magic numbers of statfs's f_type (linux/magic.h and the cifs/smb2 clients).
constexpr unsigned long kCifs = 0xFF534D42UL;
constexpr unsigned long kSmb2 = 0xFE534D42UL;
constexpr unsigned long kSmb = 0x517BUL;
constexpr unsigned long kNfs = 0x6969UL;

} // namespace

bool OnNetworkFileSystem(const std::string &path)
{
    std::string atual = path;
    while (!atual.empty()) {
        struct statfs info {};
        if (statfs(atual.c_str(), &info) == 0) {
            const auto tipo = static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFUL;
            return tipo == kCifs || tipo == kSmb2 || tipo == kSmb || tipo == kNfs;
        }
        // A folder still to be created: its parent's file system decides.
        const auto barra = atual.find_last_of('/');
        if (barra == std::string::npos || barra == 0)
            atual = barra == 0 && atual.size() > 1 ? "/" : std::string();
        else
            atual.erase(barra);
    }
    return false;
}

} // namespace platform
