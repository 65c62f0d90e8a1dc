#include "reference/Sugo.h"

#include <QEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include "localization/Language.h"
#include "platform/DesignLook.h"
#include "platform/Downloads.h"
#include "platform/RtfReader.h"
#include "reference/About.h"
#include "reference/HelpDocuments.h"

TForm3* Form3 = nullptr;

namespace {

// The type of the first chapter's heading ("1. ..."), or of that chapter's first paragraph.
QTextCharFormat FormatOfChapter(const QTextDocument& document, bool heading) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!block.text().startsWith(QStringLiteral("1.")))
            continue;
        QTextBlock shown = heading ? block : block.next();
        while (!heading && shown.isValid() && shown.text().trimmed().isEmpty())
            shown = shown.next();
        if (!shown.isValid())
            break;
        QTextCursor cursor(shown);
        cursor.movePosition(QTextCursor::NextCharacter);
        return cursor.charFormat();
    }
    return {};
}

// The web version's section, "The web version" and its paragraph, after the document's title (its
// first paragraph), in the type of the first chapter's heading and text.
void AddWebVersionSection(QTextDocument& document) {
    const QTextCharFormat headingFormat = FormatOfChapter(document, true);
    const QTextCharFormat textFormat = FormatOfChapter(document, false);
    QTextCursor cursor(document.begin());
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertBlock();
    cursor.insertBlock();
    cursor.insertText(LangStr(TextId::WebVersionHeading), headingFormat);
    cursor.insertBlock();
    cursor.insertText(LangStr(TextId::WebVersionHelp), textFormat);
}

} // namespace

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window), WithWebSection(FilesAreDownloads()) {
    setFixedSize(675, 489);
    setWindowIcon(ApplicationIcon());
    SetBackground(this, DesignColor::Teal);

    RichEdit1 = new QTextBrowser(this);
    RichEdit1->setGeometry(21, 16, 633, 401);
    RichEdit1->setReadOnly(true);
    RichEdit1->setOpenLinks(false);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);

    Button1 = new QPushButton(this);
    Button1->setFont(DesignFont("MS Sans Serif", 11, true));
    Button1->setGeometry((675 - 89) / 2, 438, 89, 30);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

void TForm3::FormActivate() {
    setWindowTitle(LangStr(TextId::Help));
    Button1->setText(LangStr(TextId::Back));
    // The document is given again at every activation. Returning to the window in the same
    // language keeps the reader's place in the text.
    const int32_t language = LanguageIndex == 0 ? 0 : 1;
    const int position = RichEdit1->verticalScrollBar()->value();
    RichEdit1->setHtml(RtfToHtml(HelpDocumentRtf(language)));
    if (WithWebSection)
        AddWebVersionSection(*RichEdit1->document());
    if (language == DocumentLanguage)
        RichEdit1->verticalScrollBar()->setValue(position);
    DocumentLanguage = language;
}

void TForm3::Button1Click() {
    close();
}

void TForm3::showEvent(QShowEvent* event) {
    FormActivate();
    QWidget::showEvent(event);
}

void TForm3::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QWidget::changeEvent(event);
}
