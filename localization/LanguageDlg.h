#pragma once
// The modal language dialog shown once at start-up: "Magyar" or "English", OK or Cancel.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class TLanguageDlg : public QDialog {
    Q_OBJECT
public:
    explicit TLanguageDlg(QWidget* parent = nullptr);

    QLabel* Label1;       // "Please select a language ! "
    QComboBox* ComboBox1; // "Magyar", "English"; English selected when the dialog opens
    QPushButton* BitBtn1; // OK, the default button
    QPushButton* BitBtn2; // Cancel, also Esc

    // Loads the chosen table into LanguageIni and closes with the result Accepted.
    void BitBtn1Click();
};

extern TLanguageDlg* LanguageDlg;
