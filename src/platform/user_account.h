#pragma once
// The account the program runs as, for messages that tell an administrator whom to let in.
//
// Windows: GetUserNameW.

#include <string>

namespace platform {

// The login name of the effective user; its number when the account has no name.
std::string CurrentUserName();

// Whether the program runs with the system's superuser rights (root). Windows: false (an
// administrator is an ordinary account to the programs that ask).
bool RunningAsSuperuser();

} // namespace platform
