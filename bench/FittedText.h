#pragma once
// Captions in fixed design boxes. The stand-in fonts of this window system run wider and taller
// than the design's, so a caption that would be cut off at its box's edge (at the side, or an
// accent at the top, or a descender at the bottom) is drawn in a smaller size of the same font
// instead; a caption that fits keeps the design size. Sibling controls shown side by side form a
// group and share one size, so that no caption of the group looks smaller than its neighbours.
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

// The smallest size a caption shrinks to, pixels.
inline constexpr int MinimumCaptionPixelSize = 8;

// A label or button of a group, and every caption it may show in the chosen language: the first
// is shown now, the others later (a button whose caption changes with the window's state).
struct CaptionBox {
    QWidget* Box;
    QStringList Texts;
};

// The rectangle, in the box's own pixels, within which a label or button draws its caption.
QRect CaptionArea(QWidget* box);

// The height a one-line caption needs when centred in its area: the font's ascent and descent,
// and on both sides whatever the caption's own ink (an accent over a capital) reaches beyond them.
int CaptionHeightNeeded(const QFont& font, const QString& text);

// Whether the caption, set on the box in the font, fits the box's current geometry whole.
bool CaptionFits(QWidget* box, const QString& text, const QFont& font);

// Gives every box of the group the largest size, not above the font's, at which each caption of
// the group fits its box (never below MinimumCaptionPixelSize), and shows each box's first caption.
void SetFittedGroup(const QList<CaptionBox>& group, const QFont& font);

// A caption that has no siblings.
void SetFittedText(QWidget* box, const QString& text, const QFont& font);
