#include "reference/GammaTableModel.h"

namespace {
const QString& FieldOf(const GammaFields& fields, int column) {
    switch (column) {
    case 0:
        return fields.Energy;
    case 1:
        return fields.Intensity;
    default:
        return fields.Nuclide;
    }
}
} // namespace

GammaTableModel::GammaTableModel(const GammaLineList& list, QObject* parent)
    : QAbstractTableModel(parent), List(list) {}

int GammaTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(Listed.size()) + 1;
}

int GammaTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant GammaTableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const size_t row = static_cast<size_t>(index.row());
    if (row >= Listed.size())
        return {}; // the empty row at the end
    return FieldOf(List.Line(Listed[row]), index.column());
}

QVariant GammaTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section > 2)
        return {};
    return FieldOf(List.Header(), section);
}

Qt::ItemFlags GammaTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void GammaTableModel::SetListedLines(std::vector<int> lines) {
    beginResetModel();
    Listed = std::move(lines);
    endResetModel();
}

QString GammaTableModel::Cell(int column, int row) const {
    if (column < 0 || column > 2 || row < 0)
        return {};
    if (row == 0)
        return FieldOf(List.Header(), column);
    const size_t dataRow = static_cast<size_t>(row - 1);
    return dataRow < Listed.size() ? FieldOf(List.Line(Listed[dataRow]), column) : QString();
}
