#pragma once
// The grid's contents as a light model: the header line of the list, the listed lines as indices
// into the list (no copies of texts), and always one empty row at the end.
#include <QAbstractTableModel>
#include <vector>

#include "reference/GammaFilter.h"

class GammaTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GammaTableModel(const GammaLineList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override; // listed lines + the empty row
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override; // selectable, never editable

    // Replaces the listed lines in one step (indices into the list, in the order to show).
    void SetListedLines(std::vector<int> lines);
    const std::vector<int>& ListedLines() const { return Listed; }

    // The text of one cell as the grid shows it: row 0 is the header row, the data rows follow,
    // the last row is empty. Columns: 0 energy, 1 intensity, 2 nuclide.
    QString Cell(int column, int row) const;

private:
    const GammaLineList& List;
    std::vector<int> Listed;
};
