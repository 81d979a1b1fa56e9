/*
 * Parses the artwork manifest into ArtItem records, expanding include lines recursively in place
 * so their items keep manifest order. Each line loses its '#' comment and is split on runs of
 * whitespace; it must then be a two-field include or five fields with positive integer sizes and a
 * known format, or a runtime_error names the line number.
 */
#include "manifest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <stdexcept>

QList<ArtItem> readManifest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot open manifest " + path.toStdString());

    static const QStringList formats{"bmp24", "png", "mask", "ico"};
    QList<ArtItem> items;
    QTextStream in(&file);
    int lineNo = 0;
    while (!in.atEnd()) {
        ++lineNo;
        QString line = in.readLine();
        const auto hash = line.indexOf('#');
        if (hash >= 0)
            line.truncate(hash);
        const QStringList f = line.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        if (f.isEmpty())
            continue;
        // Included sources get the include's folder prepended: "include icons/list.txt" turns
        // source a.svg into icons/a.svg. ico sources list rendered PNGs rather than art paths, so
        // they are left alone.
        if (f.size() == 2 && f[0] == "include") { // paths relative to this manifest
            const QString sub = QFileInfo(path).dir().filePath(f[1]);
            const QString prefix = QFileInfo(f[1]).path();
            for (ArtItem item : readManifest(sub)) {
                if (item.format != "ico")
                    item.source = prefix + '/' + item.source;
                items.append(item);
            }
            continue;
        }
        // Both flags start false, so a line with the wrong field count fails the same check below.
        bool okW = false, okH = false;
        ArtItem item;
        if (f.size() == 5) {
            item.source = f[0];
            item.output = f[1];
            item.width = f[2].toInt(&okW);
            item.height = f[3].toInt(&okH);
            item.format = f[4];
        }
        if (f.size() != 5 || !okW || !okH || item.width <= 0 || item.height <= 0
            || !formats.contains(item.format))
            throw std::runtime_error("manifest line " + std::to_string(lineNo) + " is malformed: "
                                     + line.toStdString());
        items.append(item);
    }
    return items;
}
