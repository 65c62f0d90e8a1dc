#include "analyzer/SpectrumSaveDialog.h"

#include <QFileInfo>
#include <QLineEdit>

#include "localization/Language.h"

namespace {

constexpr SpectrumFormat TypeOrder[] = {SpectrumFormat::N42, SpectrumFormat::Spe, SpectrumFormat::Csv};
constexpr int FirstTypeString = 502; // N42, SPE and CSV in this order

} // namespace

SpectrumSaveDialog::SpectrumSaveDialog(QWidget* parent, const QString& folder, const QString& proposedName)
    : QFileDialog(parent, LangStr(501), folder) {
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    QStringList types;
    for (int i = 0; i < 3; ++i)
        types << LangStr(FirstTypeString + i);
    setNameFilters(types);
    selectNameFilter(types.first());
    selectFile(proposedName);
}

SpectrumFormat SpectrumSaveDialog::SelectedType() const {
    const qsizetype index = nameFilters().indexOf(selectedNameFilter());
    return index >= 0 && index < 3 ? TypeOrder[index] : SpectrumFormat::N42;
}

QString SpectrumSaveDialog::ChosenPath() const {
    return selectedFiles().value(0);
}

SpectrumFormat SpectrumSaveDialog::ChosenFormat() const {
    return FormatOfFile(ChosenPath()).value_or(SelectedType());
}

void SpectrumSaveDialog::accept() {
    const QString path = ChosenPath();
    if (!path.isEmpty() && !QFileInfo(path).isDir() && !FormatOfFile(path)) {
        QString named = path;
        if (!named.endsWith(u'.'))
            named += u'.';
        named += FormatExtension(SelectedType());
        selectFile(named);
        // selectFile leaves the file name box as it is while the box has the focus, as it has
        // when the user has just typed the name: the name with its extension goes into the box.
        if (auto* box = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            box->setText(QFileInfo(named).fileName());
    }
    QFileDialog::accept();
}
