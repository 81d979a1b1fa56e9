#pragma once
// Shared helpers of the artwork renderer.
#include <QColor>
#include <QImage>
#include <QString>

// Renders an SVG file into a picture of the given size over a fill colour.
QImage renderSvg(const QString &svgPath, int width, int height, const QColor &fill);

// A catalogue bitmap as the hub's picture lists see it: white is transparent.
QImage whiteKeyed(const QImage &image);

// Loads a rendered picture; BMP files come back with white made transparent.
QImage loadRendered(const QString &path);
