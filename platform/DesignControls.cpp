#include "platform/DesignControls.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "platform/DesignLook.h"

const QString WindowFontFamily = QStringLiteral("MS Sans Serif");

QFrame* MakePanel(QWidget* parent, const QRect& geometry, const QColor& colour, QFrame::Shape shape) {
    auto* panel = new QFrame(parent);
    panel->setGeometry(geometry);
    panel->setFrameShape(shape);
    if (shape == QFrame::Panel)
        panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(1);
    SetBackground(panel, colour);
    return panel;
}

QFrame* MakeCaptionPanel(QWidget* parent, const QRect& geometry, QFrame::Shape shape) {
    QFrame* panel = MakePanel(parent, geometry, DesignColor::Teal, shape);
    SetTextColour(panel, Qt::white);
    panel->setFont(DesignFont(WindowFontFamily, 12));
    return panel;
}

QFrame* MakeBevel(QWidget* parent, const QRect& geometry) {
    auto* bevel = new QFrame(parent);
    bevel->setGeometry(geometry);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bevel->setLineWidth(1);
    bevel->setAttribute(Qt::WA_TransparentForMouseEvents);
    return bevel;
}

QLabel* MakeLabel(QWidget* parent, int left, int top, const QString& text, Qt::TextFormat format) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(format);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QLabel* MakeLabel(QWidget* parent, const QRect& geometry, const QString& text, Qt::TextFormat format) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(format);
    label->setGeometry(geometry);
    return label;
}

// A caption longer than the room its design leaves (the fonts at hand are wider than the design's)
// is set in the condensed cut of its font rather than running under the next control.
void FitCaption(QLabel* label, int room) {
    QFont narrow = label->font();
    narrow.setStretch(QFont::Unstretched);
    label->setFont(narrow);
    if (QFontMetrics(narrow).horizontalAdvance(label->text()) > room) {
        narrow.setStretch(QFont::Condensed);
        label->setFont(narrow);
    }
    label->adjustSize();
}

QLineEdit* MakeEdit(QWidget* parent, const QRect& geometry, const QString& text, int fontPixels) {
    auto* edit = new QLineEdit(text, parent);
    edit->setGeometry(geometry);
    edit->setFont(DesignFont(WindowFontFamily, fontPixels));
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    edit->setPalette(palette);
    edit->setTextMargins(0, 0, 0, 0);
    return edit;
}

QLineEdit* MakeReadOnlyEdit(QWidget* parent, const QRect& geometry) {
    QLineEdit* edit = MakeEdit(parent, geometry, QString(), 12);
    edit->setReadOnly(true);
    return edit;
}

void SetFittedBoxText(QLineEdit* box, const QString& text) {
    QFont font = box->font();
    // The width the box leaves its text: its frame and the line edit's own margin of 2 pixels on
    // each side, and the text margins.
    const QMargins margins = box->textMargins();
    const int frame =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
    const int room = box->width() - 2 * frame - 4 - margins.left() - margins.right();
    int spacing = 100;
    for (; spacing > 88; spacing -= 2) {
        font.setLetterSpacing(QFont::PercentageSpacing, spacing);
        if (QFontMetrics(font).horizontalAdvance(text) <= room)
            break;
    }
    font.setLetterSpacing(QFont::PercentageSpacing, spacing);
    box->setFont(font);
    box->setText(text);
    box->setCursorPosition(0); // whatever does not fit goes at the end, never the first letter
}

QPushButton* MakeButton(QWidget* parent, const QRect& geometry, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(geometry);
    SetTextColour(button, Qt::black);
    return button;
}
