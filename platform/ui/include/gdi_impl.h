// The toolkit side of the drawing objects: for platform/ui and other
// toolkit code only (it includes Qt).
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>

#include "gdi.h"

struct TBitmap::Impl {
  QImage image;
};

inline QColor ToQColor(TColor c) { return QColor(c.Red(), c.Green(), c.Blue()); }
inline TColor FromQColor(const QColor &c) { return TColor(c.red(), c.green(), c.blue()); }

// The toolkit font of a logical font whose height is in device pixels.
QFont ToQFont(const LOGFONT &lf);
