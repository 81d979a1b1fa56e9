#pragma once
// Where a window goes so that its centre lies on another window's centre (the main window
// follows the login window while that is dragged).

#include <QPoint>
#include <QRect>
#include <QSize>

// Left := guide left + guide width div 2 - follower width div 2; the same for the top.
QPoint CentroSobreCentro(const QRect &Guia, const QSize &Seguidora);
