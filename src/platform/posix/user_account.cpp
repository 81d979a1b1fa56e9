/*
 * Gives the effective user's account name from the password database, or the numeric uid as text
 * when no entry exists; also whether that user is root.
 */
#include "platform/user_account.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace platform {

std::string CurrentUserName()
{
    const uid_t uid = ::geteuid();
    std::vector<char> buffer(16384);
    struct passwd conta{};
    struct passwd *achada = nullptr;
    // A failed lookup or no entry falls to the uid.
    if (::getpwuid_r(uid, &conta, buffer.data(), buffer.size(), &achada) == 0 && achada && achada->pw_name)
        return achada->pw_name;
    return std::to_string(uid);
}

bool RunningAsSuperuser() { return ::geteuid() == 0; }

} // namespace platform
