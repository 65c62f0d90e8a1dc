#include "analyzer/SpectrumOpenDialog.h"

#include "localization/Language.h"

namespace {

// Every kind of file the reader takes first, so that no spectrum is hidden at the start; then N42,
// SPE and CSV as the save dialog names them, and all files.
constexpr TextId FileTypeStrings[] = {TextId::AllSpectrumFilesType, TextId::N42FileType, TextId::SpeFileType,
                                      TextId::CsvFileType, TextId::AllFilesType};

} // namespace

SpectrumOpenDialog::SpectrumOpenDialog(QWidget* parent, const QString& title, const QString& folder)
    : QFileDialog(parent, title, folder) {
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    QStringList types;
    for (const TextId number : FileTypeStrings)
        types << LangStr(number);
    setNameFilters(types);
    selectNameFilter(types.first());
    GiveBack(); // made: Qt has read its settings (none)
}

SpectrumOpenDialog::~SpectrumOpenDialog() {
    TakeAway(); // QFileDialog's destructor writes its settings next
}

QString SpectrumOpenDialog::ChosenPath() const {
    return selectedFiles().value(0);
}
