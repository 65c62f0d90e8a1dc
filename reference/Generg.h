#pragma once
// The gamma-line table: the built-in list in a three-column grid narrowed by three filters.
#include <QWidget>

#include "reference/GammaFilter.h"

class GammaTableModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class TGamEnergy : public QWidget {
    Q_OBJECT
public:
    explicit TGamEnergy(QWidget* parent = nullptr);

    QLineEdit* Edit1;     // energy filter, over the first column
    QLineEdit* Edit2;     // intensity filter
    QLineEdit* Edit3;     // nuclide filter
    QPushButton* Button2; // search: LangStr(TextId::Select)
    QPushButton* Button1; // "Hide"
    QTableView* StringGrid1;
    GammaTableModel* GridModel;
    QLabel* Panel1; // wait notice: LangStr(TextId::WaitProcessing), visible only while a search runs
    QLabel* Label1; // the source caption under the grid

    void FormCreate();
    void Button1Click(); // hides; filters and rows stay as they are
    void Button2Click(); // runs ApplyGammaFilter
    void ApplyGammaFilter();

    // The grid as rows: the header row, the listed lines, the empty row at the end.
    int RowCount() const;
    QString Cells(int column, int row) const;

private:
    const GammaLineList& List;
};

extern TGamEnergy* GamEnergy;
