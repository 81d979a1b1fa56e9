#pragma once
// The backup engine's operations in the hub's windows: the modal progress window following
// the work on its worker thread, the archive choice and the server window.

#include "backup/progresso_backup.h"

IInterfaceBackupPtr CriarInterfaceBackupJanelas();
