#include "reference/About.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "localization/Language.h"
#include "platform/DesignLook.h"
#include "platform/Downloads.h"

TAboutBox* AboutBox = nullptr;

QIcon ApplicationIcon() {
    static const QIcon icon(QStringLiteral(":/reference/icon/velorin.png"));
    return icon;
}

namespace {
// A teal panel framed by a lowered outer and a raised inner bevel, one pixel each.
class BevelPanel : public QWidget {
public:
    explicit BevelPanel(QWidget* parent) : QWidget(parent) { SetBackground(this, DesignColor::Teal); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QColor light(255, 255, 255);
        const QColor shadow(0, 64, 64);
        const QRect outer = rect().adjusted(0, 0, -1, -1);
        DrawBevel(painter, outer, shadow, light);                        // lowered
        DrawBevel(painter, outer.adjusted(1, 1, -1, -1), light, shadow); // raised
    }

private:
    static void DrawBevel(QPainter& painter, const QRect& r, const QColor& topLeft,
                          const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
};

const char* const CreditLine = "Velorin team, gamma-spectroscopy laboratory";

QLabel* PanelLine(QWidget* panel, const QFont& font, const QColor& colour, const QRect& geometry) {
    auto* label = new QLabel(panel);
    label->setFont(font);
    SetTextColour(label, colour);
    label->setGeometry(geometry);
    return label;
}
} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setFixedSize(299, 213);
    setWindowIcon(ApplicationIcon());
    SetBackground(this, DesignColor::MoneyGreen);

    Panel1 = new BevelPanel(this);
    Panel1->setGeometry(8, 8, 281, 161);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setGeometry(8, 8, 65, 57);
    ProgramIcon->setScaledContents(true); // stretched, as the design shows it

    ProductName =
        PanelLine(Panel1, DesignFont("Arial", 13, true), DesignColor::LightYellow, {88, 14, 185, 20});
    Version = PanelLine(Panel1, DesignFont("Arial", 11, true), Qt::white, {88, 40, 185, 18});
    Copyright = PanelLine(Panel1, DesignFont("Arial", 11, true), Qt::white, {8, 76, 265, 18});
    Copyright->setText(QString::fromUtf8(CreditLine));
    Comments = PanelLine(Panel1, DesignFont("MS Sans Serif", 11, true), Qt::white, {8, 100, 265, 52});
    Comments->setWordWrap(true);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    OKButton = new QPushButton(this);
    OKButton->setGeometry((299 - 75) / 2, 178, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    if (FilesAreDownloads())
        AddWebNote();
    FormActivate();
}

void TAboutBox::AddWebNote() {
    if (WebNote)
        return;
    WebNote = new QLabel(this);
    WebNote->setFont(DesignFont("MS Sans Serif", 11));
    WebNote->setWordWrap(true);
    WebNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Three lines hold the note in either language.
    const int top = Panel1->geometry().bottom() + 7;
    const int height = 3 * WebNote->fontMetrics().lineSpacing() + 2;
    WebNote->setGeometry(Panel1->x(), top, Panel1->width(), height);
    const int grown = height + 6;
    setFixedSize(width(), this->height() + grown);
    OKButton->move(OKButton->x(), OKButton->y() + grown);
    WebNote->setText(LangStr(TextId::WebKeepsNothing));
}

void TAboutBox::FormActivate() {
    setWindowTitle(LangStr(TextId::AboutTitle));
    ProductName->setText(LangStr(TextId::ProductName));
    Version->setText(LangStr(TextId::VersionLine));
    Comments->setText(LangStr(TextId::ProgramComment));
    OKButton->setText(LangStr(TextId::Ok));
    if (WebNote)
        WebNote->setText(LangStr(TextId::WebKeepsNothing));
    SetTextColour(ProductName, DesignColor::LightYellow);
    ProgramIcon->setPixmap(ApplicationIcon().pixmap(128, 128));
}

void TAboutBox::showEvent(QShowEvent* event) {
    FormActivate();
    if (const QScreen* screen = this->screen()) // centred on the screen, not on the bench
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    QDialog::showEvent(event);
}
