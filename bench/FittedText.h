#pragma once
// Captions in fixed design boxes. The stand-in fonts of this window system run wider than the
// design's, so a caption that would be cut off at its box's edge is drawn in a smaller size of
// the same font instead; a caption that fits keeps the design size.
#include <QFont>
#include <QString>
#include <QWidget>

// The smallest size a caption shrinks to, pixels.
inline constexpr int MinimumCaptionPixelSize = 8;

// widget: a label or button with setText; its design box is its current geometry.
template <typename Widget>
void SetFittedText(Widget* widget, const QString& text, QFont font)
{
    widget->setText(text);
    widget->setFont(font);
    while (widget->sizeHint().width() > widget->width() && font.pixelSize() > MinimumCaptionPixelSize) {
        font.setPixelSize(font.pixelSize() - 1);
        widget->setFont(font);
    }
}
