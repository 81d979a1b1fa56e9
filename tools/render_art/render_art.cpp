// kv_render_art: renders the hub's SVG artwork into the picture files the hub
// and its catalogue load (24-bit BMP with white as the transparent colour for
// the catalogue, PNG for the shell), plus a contact sheet and window mock-ups
// used to review the artwork.
#include "contact_sheet.h"
#include "ico_writer.h"
#include "manifest.h"
#include "mockups.h"
#include "render_art.h"
#include "svg_text.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <stdexcept>

// Reads the file, replaces its text with outlines before QtSvg parses it, then stretches the
// drawing over the whole width × height, filling first so the fill colour shows wherever the SVG
// leaves the canvas transparent. Throws std::runtime_error if the file cannot be read or the SVG
// is invalid.
QImage renderSvg(const QString &svgPath, int width, int height, const QColor &fill)
{
    QFile file(svgPath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + svgPath.toStdString());
    const QByteArray svg = outlineSvgText(file.readAll());
    if (qEnvironmentVariableIsSet("KV_ART_DUMP")) // shows what QtSvg is given, text outlined
        std::fputs(svg.constData(), stderr);
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        throw std::runtime_error("invalid SVG " + svgPath.toStdString());
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform
                     | QPainter::TextAntialiasing);
    renderer.render(&p, QRectF(0, 0, width, height));
    p.end();
    return image;
}

// Converts to non-premultiplied ARGB32 so each scanline can be read as QRgb whatever the source
// format. A pixel becomes fully transparent only when its RGB is exactly 0xFFFFFF, whatever its
// alpha, so 0xFFFEFF stays opaque.
QImage whiteKeyed(const QImage &image)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0xFFFFFF)
                line[x] = 0;
    }
    return out;
}

// Throws if Qt cannot decode the file. The ".bmp" suffix, in any case, picks keying, and every
// other file is only converted to ARGB32.
QImage loadRendered(const QString &path)
{
    QImage img(path);
    if (img.isNull())
        throw std::runtime_error("cannot load " + path.toStdString());
    if (path.endsWith(".bmp", Qt::CaseInsensitive))
        return whiteKeyed(img);
    return img.convertToFormat(QImage::Format_ARGB32);
}

namespace {

void ensureParent(const QString &file)
{
    // mkpath creates every missing folder on the way. Its result is not checked, so a failure
    // surfaces as the save error that follows.
    QDir().mkpath(QFileInfo(file).absolutePath());
}

void save(const QImage &img, const QString &path, const char *format)
{
    ensureParent(path);
    if (!img.save(path, format))
        throw std::runtime_error("cannot write " + path.toStdString());
}

// A 1-bit silhouette (opaque where the picture is at least half covered):
// the shape a balloon picture's window takes.
QImage silhouette(const QImage &img)
{
    // Format_Mono memory starts uninitialised, hence fill(0) with index 0, the transparent colour.
    // An alpha of 128 sets a pixel and 127 leaves it clear.
    QImage mono(img.size(), QImage::Format_Mono);
    mono.setColorTable({qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 255)});
    mono.fill(0);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) >= 128)
                mono.setPixel(x, y, 1);
    return mono;
}

void renderItem(const ArtItem &item, const QDir &art, const QDir &out)
{
    const QString target = out.filePath(item.output);
    // An ico item's source is a comma-separated list resolved against the output folder, not the
    // art folder. It can only name pictures that earlier manifest items have already written.
    if (item.format == "ico") {
        QList<QString> pngs;
        for (const QString &s : item.source.split(',', Qt::SkipEmptyParts))
            pngs.append(out.filePath(s));
        ensureParent(target);
        writeIco(target, pngs);
        return;
    }
    const QString src = art.filePath(item.source);
    // The picture is drawn over white and then loses its alpha in RGB888, so uncovered areas
    // become white, the key colour whiteKeyed removes. Any format other than ico, bmp24 or png
    // falls through to the mask branch.
    if (item.format == "bmp24") {
        const QImage img = renderSvg(src, item.width, item.height, Qt::white);
        save(img.convertToFormat(QImage::Format_RGB888), target, "BMP");
    } else if (item.format == "png") {
        save(renderSvg(src, item.width, item.height, Qt::transparent), target, "PNG");
    } else { // mask
        save(silhouette(renderSvg(src, item.width, item.height, Qt::transparent)), target, "PNG");
    }
}

void loadFonts(const QString &dir)
{
    for (const char *name : {"tahoma.ttf", "tahomabd.ttf"}) {
        const QString path = QDir(dir).filePath(name);
        // addApplicationFont returns -1 on failure. Both files must register, because outlining
        // text checks that the requested family really resolved.
        if (QFontDatabase::addApplicationFont(path) < 0)
            throw std::runtime_error("cannot load font " + path.toStdString()
                                     + " (install fonts-wine)");
    }
}

} // namespace

int main(int argc, char **argv)
{
    // This must be set before QGuiApplication is constructed, since the platform plugin is chosen
    // there. Offscreen lets the tool run without a display, and a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser cli;
    cli.setApplicationDescription("Renders the KVTrivenor artwork.");
    cli.addHelpOption();
    cli.addOption({"art", "Folder of the SVG sources and manifest.txt.", "dir"});
    cli.addOption({"out", "Folder that receives the rendered pictures.", "dir"});
    cli.addOption({"fonts", "Folder holding tahoma.ttf and tahomabd.ttf.", "dir",
                   "/usr/share/wine/fonts"});
    cli.addOption({"contact-sheet", "Also write a contact sheet of every picture.", "png"});
    cli.addOption({"mockups", "Also write window mock-ups into this folder.", "dir"});
    cli.addOption({"zoom", "Only enlarge pictures (nearest pixel) side by side into a PNG, "
                           "for close review: factor,output.png,picture...", "spec"});
    cli.process(app);
    // Zoom mode skips the manifest entirely. With fewer than three fields, showHelp exits with
    // code 2. A factor that is not a number parses as 0.
    if (cli.isSet("zoom")) {
        const QStringList z = cli.value("zoom").split(',');
        if (z.size() < 3)
            cli.showHelp(2);
        const int k = z[0].toInt();
        QList<QImage> pics;
        // Pictures sit 8 px apart with an 8 px margin, and the height adds 8 px above and below.
        // Two 16×16 pictures at factor 4 give w = 8+72+72 = 152 and h = 80.
        int w = 8, h = 0;
        for (const QString &f : z.mid(2)) {
            try {
                pics.append(loadRendered(f));
            } catch (const std::exception &e) {
                std::fprintf(stderr, "kv_render_art: %s\n", e.what());
                return 1;
            }
            w += pics.last().width() * k + 8;
            h = qMax(h, pics.last().height() * k + 16);
        }
        QImage sheet(w, h, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(QColor(0x8a, 0x91, 0x9c));
        QPainter p(&sheet);
        int x = 8;
        for (const QImage &img : pics) {
            // White behind the top half of each picture shows transparent pixels against both
            // white and the grey backdrop. The painter has no smooth-transform hint, so scaling
            // copies nearest pixels.
            p.fillRect(x, 8, img.width() * k, img.height() * k / 2, Qt::white);
            p.drawImage(QRect(x, 8, img.width() * k, img.height() * k), img);
            x += img.width() * k + 8;
        }
        p.end();
        // The image format follows the output file's suffix.
        return sheet.save(z[1]) ? 0 : 1;
    }
    if (!cli.isSet("art") || !cli.isSet("out"))
        cli.showHelp(2);

    try {
        // Fonts are registered before any rendering. Items are rendered in manifest order, and the
        // contact sheet and mock-ups then read the pictures back from the output folder. Any
        // exception stops the run with exit code 1, and files already written stay on disk.
        loadFonts(cli.value("fonts"));
        const QDir art(cli.value("art"));
        const QDir out(cli.value("out"));
        const QList<ArtItem> items = readManifest(art.filePath("manifest.txt"));
        for (const ArtItem &item : items)
            renderItem(item, art, out);
        std::printf("%lld pictures rendered into %s\n", static_cast<long long>(items.size()),
                    qPrintable(out.absolutePath()));
        if (cli.isSet("contact-sheet"))
            writeContactSheet(cli.value("contact-sheet"), items, out);
        if (cli.isSet("mockups"))
            writeMockups(cli.value("mockups"), out);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "kv_render_art: %s\n", e.what());
        return 1;
    }
    return 0;
}
