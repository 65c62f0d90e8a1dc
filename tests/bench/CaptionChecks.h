#pragma once
// Checks on captions in fixed boxes: each is shown whole, and siblings share one size, the largest
// at which all of them are shown whole.
#include <QAbstractButton>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStringList>
#include <QWidget>
#include <set>

#include "bench/FittedText.h"

// A box of a group and every caption it may show; the first is the one it shows now.
struct CaptionMember {
    QWidget* Box;
    QStringList Texts;
};

inline QString CaptionOf(QWidget* box) {
    return box->property("text").toString();
}

inline void ShowCaption(QWidget* box, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(box))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(box))
        button->setText(text);
}

// Why the box's caption, in the box's font, is not shown whole; empty when it is. The caption is
// centred in its area, at either rounding of an odd leftover pixel; its ink, which the font's
// ascent and descent bound except where an accent or a descender reaches past them, must lie
// inside the area.
inline QString CaptionCut(QWidget* box) {
    const QString text = CaptionOf(box);
    const QString what = QStringLiteral("\"%1\" at %2 px: ").arg(text).arg(box->font().pixelSize());
    if (box->sizeHint().width() > box->width())
        return what +
               QStringLiteral("%1 px wide in a box of %2").arg(box->sizeHint().width()).arg(box->width());
    const QFontMetrics metrics(box->font());
    const QRect ink = metrics.tightBoundingRect(text);
    const int inkTop = std::min(-metrics.ascent(), ink.top()); // rows from the baseline
    const int inkBottom = std::max(metrics.descent() - 1, ink.bottom());
    const QRect area = CaptionArea(box);
    const int leftover = area.height() - metrics.height();
    for (const int lineTop : {area.top() + leftover / 2, area.top() + (leftover + 1) / 2}) {
        const int baseline = lineTop + metrics.ascent();
        if (baseline + inkTop < area.top() || baseline + inkBottom > area.bottom())
            return what + QStringLiteral("ink rows %1..%2 outside the area's rows %3..%4")
                              .arg(baseline + inkTop)
                              .arg(baseline + inkBottom)
                              .arg(area.top())
                              .arg(area.bottom());
    }
    return {};
}

// The rows of a picture that hold a pixel other than the background colour.
inline int InkRows(const QImage& picture, QRgb background) {
    int rows = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != background) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

// Why a label, as drawn, lost rows of its caption's ink at the top or bottom; empty when it did
// not. The caption is drawn once more, unbounded, in the same font and colours for comparison.
inline QString LabelInkCut(QLabel* label) {
    const QColor background = label->palette().color(label->backgroundRole());
    QImage shown = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage free(shown.width(), 4 * shown.height() + 40, QImage::Format_RGB32);
    free.fill(background);
    {
        QPainter painter(&free);
        painter.setFont(label->font());
        painter.setPen(label->palette().color(label->foregroundRole()));
        painter.drawText(QRect(0, 0, free.width(), free.height()),
                         Qt::AlignVCenter | (label->alignment() & Qt::AlignHorizontal_Mask), label->text());
    }
    const int shownRows = InkRows(shown, background.rgb());
    const int freeRows = InkRows(free, background.rgb());
    if (shownRows >= freeRows)
        return {};
    return QStringLiteral("\"%1\" at %2 px shows %3 rows of ink of %4")
        .arg(label->text())
        .arg(label->font().pixelSize())
        .arg(shownRows)
        .arg(freeRows);
}

// Why the group breaks the one-size rule; empty when it keeps it. Every member shows each of its
// captions whole at the group's one size, and one pixel more would cut some caption of the group
// unless the group already has the design size. Each member is left showing its first caption.
inline QString GroupSizeBroken(const QList<CaptionMember>& group, int designPixelSize) {
    std::set<int> sizes;
    for (const CaptionMember& member : group)
        sizes.insert(member.Box->font().pixelSize());
    if (sizes.size() != 1)
        return QStringLiteral("%1 sizes in one group").arg(sizes.size());
    const int size = *sizes.begin();
    if (size < MinimumCaptionPixelSize || size > designPixelSize)
        return QStringLiteral("size %1 outside %2..%3")
            .arg(size)
            .arg(MinimumCaptionPixelSize)
            .arg(designPixelSize);

    auto firstCut = [&group] {
        for (const CaptionMember& member : group) {
            for (const QString& text : member.Texts) {
                ShowCaption(member.Box, text);
                if (const QString cut = CaptionCut(member.Box); !cut.isEmpty())
                    return cut;
            }
        }
        return QString();
    };
    auto resize = [&group](int pixelSize) {
        for (const CaptionMember& member : group) {
            QFont font = member.Box->font();
            font.setPixelSize(pixelSize);
            member.Box->setFont(font);
        }
    };

    QString broken = firstCut();
    if (broken.isEmpty() && size < designPixelSize) {
        resize(size + 1);
        if (firstCut().isEmpty())
            broken = QStringLiteral("all fit at %1 px, yet the group has %2 px").arg(size + 1).arg(size);
        resize(size);
    }
    for (const CaptionMember& member : group)
        ShowCaption(member.Box, member.Texts.value(0));
    return broken;
}
