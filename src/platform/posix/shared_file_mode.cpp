/*
 * Sets the process umask so new files grant nothing to others.
 */
#include "platform/shared_file_mode.h"

#include <sys/stat.h>

namespace platform {

void ShareNewFilesWithGroupOnly() { ::umask(S_IRWXO); }

} // namespace platform
