#pragma once
// One line of the artwork manifest: which SVG becomes which picture file.
#include <QList>
#include <QString>

struct ArtItem
{
    QString source;  // SVG path relative to the art folder (for "ico": rendered PNGs, comma separated)
    QString output;  // path relative to the rendered folder
    int width = 0;
    int height = 0;
    QString format;  // bmp24, png, mask or ico
};

// Reads "source output width height format" lines; '#' starts a comment and
// "include FILE" reads another manifest whose sources are relative to its folder.
// Throws std::runtime_error naming the line when a line is malformed.
QList<ArtItem> readManifest(const QString &path);
