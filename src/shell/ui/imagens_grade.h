#pragma once
// The four check-box pictures of the selection grid: 0 unselected, 1 selected, 2 unselected
// and not selectable, 3 selected and not selectable (16 by 16, the artwork's palette).

#include <QImage>
#include <QList>

QList<QImage> CriarImagensGrade();
