#pragma once
// What a restore run did to each database it was given, for the caller to report: the
// engine's per-database result.

#include "systems/motor_backup.h"

using TDesfechoRestauracao = TResultadoBanco;
using TDesfechosRestauracao = QVector<TResultadoBanco>;
