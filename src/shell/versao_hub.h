#pragma once
// The hub's own version. On Windows it is read from the executable's version resource; here
// the hub carries it in its build.

#include "foundation/files/versao_executavel.h"

#include <QString>

TVersaoExecutavel VersaoHub();
// The file version text ("major.minor.release.build").
QString VersaoArquivoHub();
