#include "reference/Sugo.h"

#include <QEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>

#include "localization/Language.h"
#include "platform/DesignLook.h"
#include "platform/RtfReader.h"
#include "reference/About.h"
#include "reference/HelpDocuments.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window) {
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
