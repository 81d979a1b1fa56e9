/*
 * Builds one PNG contact sheet from the rendered artwork: items are grouped by output folder in
 * manifest order, each picture is drawn on grey and on white, and small ones are also drawn
 * enlarged. writeContactSheet first flows every cell into rows of a fixed sheet width to learn the
 * height, then paints headings, cells and file-name labels onto a sheet of exactly that size and
 * saves it. Cell::size is the measure that both passes share, so the layout and the drawing agree
 * on every box.
 */
#include "contact_sheet.h"

#include "render_art.h"

#include <QFileInfo>
#include <QFont>
#include <QMap>
#include <QPainter>

#include <stdexcept>

namespace {

constexpr int kSheetWidth = 2200;
constexpr int kPad = 10;
constexpr int kLabel = 16;
const QColor kGrey(0x8a, 0x91, 0x9c);
const QColor kPaper(0xf4, 0xf5, 0xf7);

struct Cell
{
    QString name;
    QImage image;
    QSize shown; // size drawn on each background
    int zoom = 1; // tiny icons are also drawn enlarged
    QSize size() const
    {
        // Example: a 16 px icon gets zoom 4, so w = 2*(16+20) + 2*(64+10) = 220 and h = 64+20+16 =
        // 100.
        const int w = 2 * (shown.width() + 2 * kPad) + (zoom > 1 ? 2 * (shown.width() * zoom + kPad) : 0);
        const int h = qMax(shown.height() * zoom, shown.height()) + 2 * kPad + kLabel;
        return {w, h};
    }
};

void drawOn(QPainter &p, const QRect &box, const QColor &bg, const QImage &img, const QSize &shown,
            int zoom)
{
    p.fillRect(box, bg);
    // Smooth scaling is used only for an unzoomed picture drawn at a changed size; enlarged icons
    // keep hard pixel edges.
    p.setRenderHint(QPainter::SmoothPixmapTransform, zoom == 1 && shown != img.size());
    const QSize s = shown * zoom;
    p.drawImage(QRect(box.left() + (box.width() - s.width()) / 2,
                      box.top() + (box.height() - s.height()) / 2, s.width(), s.height()),
                img);
}

} // namespace

void writeContactSheet(const QString &output, const QList<ArtItem> &items, const QDir &rendered)
{
    QMap<QString, QList<Cell>> groups;
    QStringList order;
    for (const ArtItem &item : items) {
        if (item.format == "ico")
            continue;
        // The group is the output path without its file name: icons/app/x.png gives icons/app.
        const QString group = item.output.section('/', 0, -2);
        // order keeps first-seen order, because QMap would iterate its keys sorted.
        if (!groups.contains(group))
            order.append(group);
        Cell c;
        c.name = QFileInfo(item.output).fileName();
        c.image = loadRendered(rendered.filePath(item.output));
        // Pictures wider than 480 px are shown at half size: 960x540 is drawn as 480x270.
        c.shown = c.image.width() > 480 ? c.image.size() / 2 : c.image.size();
        // Widths up to 20 px are also drawn 4x, up to 48 px 2x, and wider ones only at 1x.
        c.zoom = c.image.width() <= 48 ? (c.image.width() <= 20 ? 4 : 2) : 1;
        groups[group].append(c);
    }

    // Flow layout first, to know the height.
    struct Placed
    {
        // Points into groups, which is not changed after the first loop, so the pointer stays
        // valid through drawing.
        const Cell *cell;
        QPoint at;
    };
    QList<Placed> placed;
    QList<QPair<QString, int>> headings;
    int y = kPad;
    for (const QString &g : order) {
        headings.append({g, y});
        // 28 px are reserved for the heading, whose baseline is drawn 18 px below hy.
        y += 28;
        int x = kPad, rowH = 0;
        for (const Cell &c : groups[g]) {
            const QSize s = c.size();
            // x > kPad keeps a cell wider than the sheet on a row of its own, instead of wrapping
            // before it and leaving an empty row.
            if (x + s.width() > kSheetWidth - kPad && x > kPad) {
                x = kPad;
                y += rowH + kPad;
                rowH = 0;
            }
            placed.append({&c, {x, y}});
            x += s.width() + kPad;
            rowH = qMax(rowH, s.height());
        }
        y += rowH + 2 * kPad;
    }

    QImage sheet(kSheetWidth, y, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(kPaper);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont head("Tahoma");
    head.setPixelSize(16);
    head.setBold(true);
    QFont label("Tahoma");
    label.setPixelSize(11);
    for (const auto &[title, hy] : headings) {
        p.setFont(head);
        p.setPen(QColor(0x1f, 0x2d, 0x3d));
        p.drawText(kPad, hy + 18, title);
    }
    for (const Placed &pl : placed) {
        const Cell &c = *pl.cell;
        // bh leaves the kLabel strip under the boxes free for the file name drawn below.
        const int bw = c.shown.width() + 2 * kPad, bh = c.size().height() - kLabel;
        int x = pl.at.x();
        drawOn(p, QRect(x, pl.at.y(), bw, bh), kGrey, c.image, c.shown, 1);
        x += bw;
        drawOn(p, QRect(x, pl.at.y(), bw, bh), Qt::white, c.image, c.shown, 1);
        x += bw;
        if (c.zoom > 1) {
            const int zw = c.shown.width() * c.zoom + kPad;
            drawOn(p, QRect(x, pl.at.y(), zw, bh), kGrey, c.image, c.shown, c.zoom);
            drawOn(p, QRect(x + zw, pl.at.y(), zw, bh), Qt::white, c.image, c.shown, c.zoom);
        }
        p.setFont(label);
        p.setPen(QColor(0x3c, 0x4a, 0x5a));
        p.drawText(QRect(pl.at.x(), pl.at.y() + bh, c.size().width(), kLabel),
                   Qt::AlignLeft | Qt::AlignVCenter, c.name);
    }
    p.end();
    QDir().mkpath(QFileInfo(output).absolutePath());
    if (!sheet.save(output, "PNG"))
        throw std::runtime_error("cannot write " + output.toStdString());
}
