#pragma once
// The help window: the user's guide with the exercises, in the chosen language.
#include <QWidget>
#include <cstdint>

class QPushButton;
class QTextBrowser;

class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    QTextBrowser* RichEdit1; // read-only view of the document, vertical scroll bar only
    QPushButton* Button1;    // LangStr(TextId::Back): hides the window
    // Where files are downloads (the browser) the document shown gains a section after its
    // title: the web version keeps nothing, and downloads keep the user's work. The RTF
    // documents are the same for every build; the section's texts come from the string tables.
    bool WithWebSection;

    // Title, button text and the document of LanguageIndex; runs at every activation.
    void FormActivate();
    void Button1Click();
    int32_t ShownLanguage() const { return DocumentLanguage; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int32_t DocumentLanguage = -1; // the language of the document in the view; -1 none yet
};

extern TForm3* Form3;
