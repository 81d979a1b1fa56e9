#pragma once
#include "manifest.h"

#include <QDir>

// Every rendered picture, grouped by folder, each shown on grey and on white.
void writeContactSheet(const QString &output, const QList<ArtItem> &items, const QDir &rendered);
