#pragma once
// Colours and fonts of the window designs, with the design fonts mapped to the fonts at hand.
#include <QColor>
#include <QFont>
#include <QString>

namespace DesignColor {
inline const QColor MoneyGreen{192, 220, 192};
inline const QColor Teal{0, 128, 128};
inline const QColor LightYellow{255, 255, 128};
inline const QColor Yellow{255, 255, 0};
inline const QColor Fuchsia{255, 0, 255};
} // namespace DesignColor

// On Linux, registers Liberation Sans for "Arial" and DejaVu Sans for "MS Sans Serif", once per
// process; on Windows, which has both fonts, nothing.
void InstallFontSubstitutes();

// A design font: family as the design names it, height in pixels.
QFont DesignFont(const QString& family, int pixelSize, bool bold = false);

// The family a design font is asked for by on this system: the design's name on Linux (with the
// substitutes above), Microsoft Sans Serif for MS Sans Serif on Windows.
QString FamilyAtHand(const QString& designFamily);

// Sets the background colour a widget paints itself with (autoFillBackground and palette).
class QWidget;
void SetBackground(QWidget* widget, const QColor& colour);
// Sets the text colour of a widget's palette (labels, check and radio boxes, group boxes).
void SetTextColour(QWidget* widget, const QColor& colour);
