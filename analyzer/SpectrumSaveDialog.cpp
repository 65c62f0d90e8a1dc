#include "analyzer/SpectrumSaveDialog.h"

#include <QFileInfo>
#include <QLineEdit>

#include "localization/Language.h"

namespace {

constexpr SpectrumFormat TypeOrder[] = {SpectrumFormat::N42, SpectrumFormat::Spe, SpectrumFormat::Csv};
constexpr TextId TypeTexts[] = {TextId::N42FileType, TextId::SpeFileType, TextId::CsvFileType};

} // namespace

SpectrumSaveDialog::SpectrumSaveDialog(QWidget* parent, const QString& folder, const QString& proposedName)
    : QFileDialog(parent, LangStr(TextId::SaveSpectrumTitle), folder) {
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    QStringList types;
    for (const TextId text : TypeTexts)
        types << LangStr(text);
    setNameFilters(types);
    selectNameFilter(types.first());
    selectFile(proposedName);
    GiveBack(); // made: Qt has read its settings (none)
}

SpectrumSaveDialog::~SpectrumSaveDialog() {
    TakeAway(); // QFileDialog's destructor writes its settings next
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

// The name box is what the dialog saves under. selectFile() leaves it alone while it has the
// keyboard focus, as it has when the user typed a name and pressed Enter, so the name with its
// extension goes into the box itself.
void SpectrumSaveDialog::ShowName(const QString& path) {
    selectFile(path);
    if (auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        nameBox->setText(
            QFileInfo(path).absolutePath() == directory().absolutePath() ? QFileInfo(path).fileName() : path);
}

void SpectrumSaveDialog::accept() {
    const QString path = ChosenPath();
    if (!path.isEmpty() && !QFileInfo(path).isDir() && !FormatOfFile(path)) {
        QString named = path;
        if (!named.endsWith(u'.'))
            named += u'.';
        ShowName(named + FormatExtension(SelectedType()));
    }
    QFileDialog::accept();
}
