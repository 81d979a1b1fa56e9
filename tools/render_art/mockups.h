#pragma once
#include <QDir>

// Composes the main, login, information and progress windows from the rendered
// pictures at the places the windows put them, to judge the composition.
void writeMockups(const QString &folder, const QDir &rendered);
