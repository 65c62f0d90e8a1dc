#include "localization/LanguageDlg.h"

#include "localization/Language.h"
#include "platform/DesignLook.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

TLanguageDlg* LanguageDlg = nullptr;

TLanguageDlg::TLanguageDlg(QWidget* parent) : QDialog(parent) {
    // The dialog's own texts are fixed: no language has been chosen yet.
    setWindowTitle(QStringLiteral("Select language"));
    setFixedSize(300, 130);
    SetBackground(this, DesignColor::MoneyGreen);

    Label1 = new QLabel(QStringLiteral("Please select a language ! "), this);
    Label1->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 16, true));
    Label1->setGeometry(16, 12, 268, 24);

    // Not editable: the list accepts only its own items.
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(false);
    ComboBox1->addItems({QStringLiteral("Magyar"), QStringLiteral("English")});
    ComboBox1->setCurrentIndex(1);
    ComboBox1->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11));
    ComboBox1->setGeometry(16, 44, 268, 24);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    BitBtn1->setGeometry(56, 88, 88, 28);
    BitBtn1->setDefault(true);
    BitBtn1->setAutoDefault(true);

    // Esc rejects a QDialog by itself; the Cancel button only closes.
    BitBtn2 =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancel"), this);
    BitBtn2->setGeometry(156, 88, 88, 28);
    BitBtn2->setAutoDefault(false);

    connect(BitBtn1, &QPushButton::clicked, this, &TLanguageDlg::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TLanguageDlg::BitBtn1Click() {
    SelectLanguage(ComboBox1->currentIndex() == 0 ? 0 : 1);
    accept();
}
