#pragma once
// The About box and the program's icon.
#include <QDialog>
#include <QIcon>

class QLabel;
class QPushButton;

// The application's icon (a detector and a spectrum peak), also every window's icon.
QIcon ApplicationIcon();

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QWidget* Panel1;           // teal panel with a raised inner and a lowered outer bevel
    QLabel* ProgramIcon;       // the icon, stretched to 65 x 57
    QLabel* ProductName;       // LangStr(TextId::ProductName), light yellow
    QLabel* Version;           // LangStr(TextId::VersionLine)
    QLabel* Copyright;         // the fixed credit line
    QLabel* Comments;          // LangStr(TextId::ProgramComment), wrapped
    QPushButton* OKButton;     // LangStr(TextId::Ok)
    QLabel* WebNote = nullptr; // LangStr(TextId::WebKeepsNothing), the web build's only

    void FormActivate(); // refreshes every text; runs at every showing
    // The line under the panel that says the web version keeps nothing and downloads keep the
    // user's work; the box grows by its height. The constructor adds it where files are
    // downloads (the browser); the desktop's box stays as designed.
    void AddWebNote();

protected:
    void showEvent(QShowEvent* event) override;
};

extern TAboutBox* AboutBox;
