#pragma once
// The control makers of the window designs: panels, bevels, captions, edit boxes and buttons at
// their design geometry. Every window makes its controls with these, so that a teal panel or a
// caption looks the same wherever it stands.
#include <QFrame>
#include <QRect>
#include <QString>

class QColor;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The family of the windows' own font.
extern const QString WindowFontFamily;

// A raised panel in `colour`; with QFrame::Box a plain single border line instead.
QFrame* MakePanel(QWidget* parent, const QRect& geometry, const QColor& colour,
                  QFrame::Shape shape = QFrame::Panel);
// A teal panel whose captions are white in the windows' 12-pixel font: the control panels of the
// analyzer and the bench.
QFrame* MakeCaptionPanel(QWidget* parent, const QRect& geometry, QFrame::Shape shape = QFrame::Panel);
// A raised bevel that lets the mouse through to the controls under it.
QFrame* MakeBevel(QWidget* parent, const QRect& geometry);

// A caption from (left, top), as large as its text.
QLabel* MakeLabel(QWidget* parent, int left, int top, const QString& text,
                  Qt::TextFormat format = Qt::AutoText);
// A caption in its design box.
QLabel* MakeLabel(QWidget* parent, const QRect& geometry, const QString& text,
                  Qt::TextFormat format = Qt::AutoText);
// A caption longer than `room` is set in the condensed cut of its font.
void FitCaption(QLabel* label, int room);

// An edit box: black text on white in the windows' font, `fontPixels` high, without inner margins.
QLineEdit* MakeEdit(QWidget* parent, const QRect& geometry, const QString& text, int fontPixels);
// The same for a figure the user reads but does not type, 12 pixels high, empty.
QLineEdit* MakeReadOnlyEdit(QWidget* parent, const QRect& geometry);

// Shows the text in a read-only box from its first character. A text a little wider than the
// box (the fonts at hand run wider than the design's) has its letters set closer, down to 88 % of
// their spacing, rather than lose its first letter off the box's edge or be drawn smaller; a text
// that fits keeps the font as it is.
void SetFittedBoxText(QLineEdit* box, const QString& text);

// A push button; its text stays black whatever the caption colour of its panel.
QPushButton* MakeButton(QWidget* parent, const QRect& geometry, const QString& text);
