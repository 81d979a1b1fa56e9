#pragma once
// Files the hub writes in its data folder are shared by the office's users through the
// hub's group: group members read and write them, nobody else reads anything.
//
// Windows: nothing to do; the data folder's inherited ACL gives the same access.

namespace platform {

// Makes every file and folder this process creates from now on group-readable and
// group-writable and closed to other users (umask 007), whatever the session's umask was.
// Called first thing by each program, before any thread starts (the umask is per process).
void ShareNewFilesWithGroupOnly();

} // namespace platform
