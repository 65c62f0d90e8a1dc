#pragma once
// The analyzer window's control makers: teal panels, captions and boxes at their design geometry
// in the window's font. Shared by the tabs that the window builds.
#include <QFrame>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace AnalyzerControls {

extern const QString WindowFontFamily;

QFrame* MakePanel(QWidget* parent, const QRect& geometry, QFrame::Shape shape);
QLabel* MakeLabel(QWidget* parent, int left, int top, const QString& text);
QLineEdit* MakeEdit(QWidget* parent, const QRect& geometry, const QString& text, int fontPixels);
QLineEdit* MakeReadOnlyEdit(QWidget* parent, const QRect& geometry);
// A caption longer than `room` is set in the condensed cut of its font.
void FitCaption(QLabel* label, int room);

} // namespace AnalyzerControls
