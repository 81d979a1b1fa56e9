/*
 * Writes a Windows .ico whose entries are the given PNG files stored unchanged. Each file is first
 * checked to be a square PNG of at most 256 px; then a 6-byte header, one 16-byte directory entry
 * per image and the PNG bytes in the same order are concatenated and written out. put16 and put32
 * append little-endian integers, the byte order of the header fields.
 */
#include "ico_writer.h"

#include <QFile>
#include <QImage>
#include <QtEndian>

#include <stdexcept>

namespace {
void put16(QByteArray &b, quint16 v)
{
    char raw[2];
    qToLittleEndian(v, raw);
    b.append(raw, 2);
}
void put32(QByteArray &b, quint32 v)
{
    char raw[4];
    qToLittleEndian(v, raw);
    b.append(raw, 4);
}
} // namespace

void writeIco(const QString &output, const QList<QString> &pngFiles)
{
    QList<QByteArray> blobs;
    QList<int> sizes;
    for (const QString &png : pngFiles) {
        QFile f(png);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + png.toStdString());
        QByteArray data = f.readAll();
        const QImage img = QImage::fromData(data, "PNG");
        if (img.isNull() || img.width() != img.height() || img.width() > 256)
            throw std::runtime_error(png.toStdString() + " is not a square PNG up to 256 px");
        blobs.append(data);
        sizes.append(img.width());
    }

    QByteArray ico;
    put16(ico, 0);
    put16(ico, 1); // icon
    put16(ico, quint16(blobs.size()));
    // Data starts after the header and the directory: with three images the first PNG is at 6 + 48
    // = 54, and each later one follows the previous PNG's bytes.
    quint32 offset = 6 + 16 * quint32(blobs.size());
    for (int i = 0; i < blobs.size(); ++i) {
        const int s = sizes[i] == 256 ? 0 : sizes[i]; // 0 means 256
        ico.append(char(s));
        ico.append(char(s));
        ico.append(char(0)); // no palette
        ico.append(char(0));
        put16(ico, 1);  // planes
        put16(ico, 32); // bits per pixel
        put32(ico, quint32(blobs[i].size()));
        put32(ico, offset);
        offset += quint32(blobs[i].size());
    }
    for (const QByteArray &b : blobs)
        ico.append(b);

    QFile out(output);
    // A short write counts as a failure, just like a file that cannot be opened.
    if (!out.open(QIODevice::WriteOnly) || out.write(ico) != ico.size())
        throw std::runtime_error("cannot write " + output.toStdString());
}
