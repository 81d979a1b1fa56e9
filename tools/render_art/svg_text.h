#pragma once
#include <QByteArray>

// Replaces each one-line <text> element of an SVG document by the outline of
// its text, set with the fonts loaded into the application (Tahoma). QtSvg
// 6.4 loses application fonts for any weight but regular, and outlines make
// the result independent of the renderer's text engine.
// Understood attributes: x, y, text-anchor, font-family, font-weight,
// font-size, letter-spacing, fill, fill-opacity, opacity, id, class.
QByteArray outlineSvgText(const QByteArray &svg);
