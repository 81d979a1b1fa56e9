/*
 * Turns SVG text into filled paths so QtSvg draws glyph shapes instead of setting text itself.
 * outlineSvgText finds each text element with a regular expression, gathers its double-quoted
 * attributes into a hash and unescapes its content. outline then sets the text at a 200 px
 * reference size, places it by x, y and text-anchor, and scales it down. pathData and num
 * serialise the result as path data, and everything outside matched elements is copied unchanged.
 * A requested family that the application does not provide throws.
 */
#include "svg_text.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTransform>

#include <stdexcept>

namespace {

QString unescape(QString s)
{
    s.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'");
    // "&amp;" is replaced last so "&amp;lt;" yields "&lt;" rather than "<". Numeric character
    // references are left as they are.
    return s.replace("&amp;", "&");
}

QString num(qreal v)
{
    // Two decimals with trailing zeros and any bare point stripped, so 12.50 becomes "12.5" and
    // 7.00 becomes "7".
    return QString::number(v, 'f', 2).remove(QRegularExpression("\\.?0+$"));
}

QString pathData(const QPainterPath &path)
{
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            d += "M" + num(e.x) + " " + num(e.y);
        } else if (e.isLineTo()) {
            d += "L" + num(e.x) + " " + num(e.y);
        } else if (e.isCurveTo()) {
            // QPainterPath stores a cubic as a CurveTo element followed by two CurveToData
            // elements, which are read here and then skipped.
            const auto c1 = path.elementAt(i + 1), c2 = path.elementAt(i + 2);
            d += "C" + num(e.x) + " " + num(e.y) + " " + num(c1.x) + " " + num(c1.y) + " "
                 + num(c2.x) + " " + num(c2.y);
            i += 2;
        }
    }
    return d;
}

QString outline(const QHash<QString, QString> &a, const QString &text)
{
    // For font-size 12, the scale k is 12/200 = 0.06.
    constexpr qreal kRef = 200; // outlines are made at a large size, then scaled
    const qreal size = a.value("font-size", "12").remove("px").toDouble();
    // Quotes are removed and only the first listed family is kept, so "'Tahoma', sans-serif" gives
    // Tahoma.
    QFont font(a.value("font-family", "Tahoma").remove('\'').section(',', 0, 0).trimmed());
    font.setPixelSize(int(kRef));
    const QString weight = a.value("font-weight", "normal");
    // Keywords such as "bolder" parse as 0 and stay regular.
    font.setBold(weight == "bold" || weight.toInt() >= 600);
    font.setKerning(true);
    if (a.contains("letter-spacing"))
        font.setLetterSpacing(QFont::AbsoluteSpacing,
                              a.value("letter-spacing").remove("px").toDouble() * kRef / size);
    // QFontInfo reports the family actually matched, so a silent substitution becomes an error.
    if (!QFontInfo(font).family().startsWith(font.family()))
        throw std::runtime_error("font not loaded: " + font.family().toStdString());

    QPainterPath path;
    path.addText(0, 0, font, text);
    // The advance is measured at the reference size and scaled to document units for the anchor
    // shift.
    const qreal width = QFontMetricsF(font).horizontalAdvance(text) * size / kRef;
    qreal x = a.value("x", "0").toDouble();
    const QString anchor = a.value("text-anchor", "start");
    if (anchor == "middle")
        x -= width / 2;
    else if (anchor == "end")
        x -= width;
    const qreal k = size / kRef;
    // addText puts the baseline at y = 0, so y becomes the baseline after translation.
    path = QTransform(k, 0, 0, k, x, a.value("y", "0").toDouble()).map(path);

    QString out = "<path";
    // Only these attributes are carried over, and all others on the element are dropped.
    for (const char *keep : {"id", "class", "fill", "fill-opacity", "opacity"})
        if (a.contains(keep))
            out += QString(" %1=\"%2\"").arg(keep, a.value(keep));
    // The bold file shipped with Wine carries bold metrics over regular
    // outlines (Wine emboldens at run time); embolden the same way here.
    if (font.bold())
        out += QString(" stroke=\"%1\" stroke-width=\"%2\" stroke-linejoin=\"round\"")
                   .arg(a.value("fill", "#000"), num(size * 0.06));
    return out + " fill-rule=\"nonzero\" d=\"" + pathData(path) + "\"/>";
}

} // namespace

QByteArray outlineSvgText(const QByteArray &svg)
{
    // Content containing "<", such as nested tspan elements, does not match and is left untouched.
    // Only double-quoted attributes are read.
    static const QRegularExpression textRe("<text\\b([^>]*)>([^<]*)</text>");
    static const QRegularExpression attrRe("([A-Za-z:-]+)\\s*=\\s*\"([^\"]*)\"");
    const QString src = QString::fromUtf8(svg);
    QString out;
    qsizetype last = 0;
    auto it = textRe.globalMatch(src);
    while (it.hasNext()) {
        const auto m = it.next();
        QHash<QString, QString> attrs;
        auto at = attrRe.globalMatch(m.captured(1));
        while (at.hasNext()) {
            const auto am = at.next();
            attrs.insert(am.captured(1), am.captured(2));
        }
        out += src.mid(last, m.capturedStart() - last);
        out += outline(attrs, unescape(m.captured(2)));
        last = m.capturedEnd();
    }
    out += src.mid(last);
    return out.toUtf8();
}
