#include "bench/FittedText.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace {

void SetCaption(QWidget* box, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(box))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(box))
        button->setText(text);
}

} // namespace

QRect CaptionArea(QWidget* box) {
    auto* button = qobject_cast<QAbstractButton*>(box);
    if (!button)
        return box->contentsRect();
    QStyleOptionButton option;
    option.initFrom(button);
    QStyle::SubElement area = QStyle::SE_PushButtonContents;
    if (qobject_cast<QRadioButton*>(box))
        area = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<QCheckBox*>(box))
        area = QStyle::SE_CheckBoxContents;
    return button->style()->subElementRect(area, &option, button);
}

int CaptionHeightNeeded(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    const QRect ink = metrics.tightBoundingRect(text);
    // The ink's rows run from ink.top() to ink.bottom() around the baseline at row 0.
    const int above = std::max(0, -ink.top() - metrics.ascent());
    const int below = std::max(0, ink.bottom() + 1 - metrics.descent());
    return metrics.height() + 2 * std::max(above, below);
}

bool CaptionFits(QWidget* box, const QString& text, const QFont& font) {
    SetCaption(box, text);
    box->setFont(font);
    return box->sizeHint().width() <= box->width() &&
           CaptionHeightNeeded(font, text) <= CaptionArea(box).height();
}

void SetFittedGroup(const QList<CaptionBox>& group, const QFont& font) {
    QFont fitted = font;
    auto everyCaptionFits = [&group](const QFont& candidate) {
        return std::all_of(group.begin(), group.end(), [&candidate](const CaptionBox& member) {
            return std::all_of(member.Texts.begin(), member.Texts.end(),
                               [&](const QString& text) { return CaptionFits(member.Box, text, candidate); });
        });
    };
    while (fitted.pixelSize() > MinimumCaptionPixelSize && !everyCaptionFits(fitted))
        fitted.setPixelSize(fitted.pixelSize() - 1);
    for (const CaptionBox& member : group) {
        member.Box->setFont(fitted);
        SetCaption(member.Box, member.Texts.value(0));
    }
}

void SetFittedText(QWidget* box, const QString& text, const QFont& font) {
    SetFittedGroup({{box, {text}}}, font);
}
