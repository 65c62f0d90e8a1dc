#pragma once
// The one-line legend above the plot's top right corner that names the comparison's file and its
// factor, in the comparison's colour. Hidden while no comparison is shown.
#include <QString>

#include "analyzer/SpectrumComparison.h"

class QLabel;
class QRect;
class QWidget;

// "<file> × <factor> (<how>)" in the chosen language.
QString ComparisonLegendText(const QString& fileName, const ComparisonFactor& factor);

// A label on `panel`, right-aligned in `area`, hidden; the plot's pop-up menu stays reachable
// through it.
QLabel* MakeComparisonLegend(QWidget* panel, const QRect& area);

// The legend for the comparison as last drawn; the file name gives way first when the legend is
// longer than the room above the plot.
void ShowComparisonLegend(QLabel* legend, const QString& fileName, const ComparisonFactor& factor);
void HideComparisonLegend(QLabel* legend);
