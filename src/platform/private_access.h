#pragma once
// Files and folders that only their owner and one other account may reach: the working
// files of a restore, which the database server reads by path as its own user while no
// other local user may read an office's data.
//
// Windows: a protected DACL (SetNamedSecurityInfoW) with the owner's full control and a
// read/traverse entry for the server's account (its service SID), inheritance off.

#include <string>

namespace platform {

enum class SharedAccess {
    // Owner and the account only (an access-control entry for the account).
    Account,
    // Owner and the account's primary group (where the file system keeps no entries).
    Group,
    // Neither could be given: the item is the owner's only (mode 0700 / 0600).
    OwnerOnly,
};

// Makes `path` the owner's (folder: read, write, search; file: read, write) and gives
// `account` search on a folder or read on a file; nobody else gets anything. Nothing is
// given to the account when it does not exist. POSIX: mode 0700/0600 and an entry in the
// access ACL (extended attribute "system.posix_acl_access"); where the file system has no
// ACLs, the account's primary group becomes the group (mode 0710/0640) when this process
// may set it.
SharedAccess ShareWithAccount(const std::string &path, const std::string &account);

} // namespace platform
