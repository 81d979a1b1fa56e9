/*
 * Restricts a file or folder to its owner, then tries to let one named account in as well. It
 * first writes an access ACL straight into the system.posix_acl_access attribute; failing that, it
 * gives the path the account's primary group, with group read or search. The result says which of
 * these took hold, or that only the owner keeps access.
 */
#include "platform/private_access.h"

#include <cstdint>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// The kernel's layout of an access ACL in its extended attribute (little-endian, as on
// every Linux target of the hub).
constexpr uint32_t kVersaoAcl = 2;
constexpr uint16_t kDono = 0x01, kUsuario = 0x02, kGrupoDono = 0x04, kMascara = 0x10, kOutros = 0x20;
constexpr uint32_t kSemId = 0xFFFFFFFFu;

// Appends one 8-byte entry (2-byte tag, 2-byte permission, 4-byte id) in host byte order.
void Entrada(std::vector<unsigned char> &acl, uint16_t tag, uint16_t permissao, uint32_t id)
{
    unsigned char bytes[8];
    std::memcpy(bytes, &tag, 2);
    std::memcpy(bytes + 2, &permissao, 2);
    std::memcpy(bytes + 4, &id, 4);
    acl.insert(acl.end(), bytes, bytes + 8);
}

} // namespace

SharedAccess ShareWithAccount(const std::string &path, const std::string &account)
{
    struct stat info{};
    if (::lstat(path.c_str(), &info) != 0)
        return SharedAccess::OwnerOnly;
    const bool pasta = S_ISDIR(info.st_mode);
    ::chmod(path.c_str(), pasta ? 0700 : 0600);
    // An empty account name, or one the user database does not know, leaves the path owner-only.
    const struct passwd *conta = account.empty() ? nullptr : ::getpwnam(account.c_str());
    if (!conta)
        return SharedAccess::OwnerOnly;
    // The owner already has access through the owner-only mode, so no ACL is needed.
    if (conta->pw_uid == info.st_uid)
        return SharedAccess::Account;
    const uint16_t dado = pasta ? 1 : 4; // search on a folder, read on a file
    std::vector<unsigned char> acl;
    unsigned char cabecalho[4];
    std::memcpy(cabecalho, &kVersaoAcl, 4);
    acl.insert(acl.end(), cabecalho, cabecalho + 4);
    Entrada(acl, kDono, pasta ? 7 : 6, kSemId);
    Entrada(acl, kUsuario, dado, conta->pw_uid);
    Entrada(acl, kGrupoDono, 0, kSemId);
    Entrada(acl, kMascara, dado, kSemId);
    Entrada(acl, kOutros, 0, kSemId);
    // A 4-byte header plus five 8-byte entries give a 4 + 5 × 8 = 44-byte value.
    if (::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0)
        return SharedAccess::Account;
    if (::chown(path.c_str(), static_cast<uid_t>(-1), conta->pw_gid) == 0 &&
        ::chmod(path.c_str(), pasta ? 0710 : 0640) == 0)
        return SharedAccess::Group;
    return SharedAccess::OwnerOnly;
}

} // namespace platform
