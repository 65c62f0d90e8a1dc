#include "bench/DetPar.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>

#include "analyzer/Detektor.h"
#include "bench/DetectorSizeCheck.h"
#include "bench/FittedText.h"
#include "engine/DetectorType.h"
#include "localization/Language.h"
#include "platform/Conversion.h"
#include "platform/DesignControls.h"
#include "platform/DesignLook.h"
#include "platform/EditBoxExits.h"

TDetParam* DetParam = nullptr;

namespace {

QLineEdit* MakeSizeEdit(QWidget* parent, const QRect& geometry) {
    auto* edit = new QLineEdit(QStringLiteral("0"), parent);
    edit->setGeometry(geometry);
    edit->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11, true));
    SetTextColour(edit, Qt::black);
    edit->setToolTip(QStringLiteral("Min: 1 cm, Max: 4 cm"));
    return edit;
}

// An auto-sized label and the x its caption must end before.
struct AutoCaption {
    QLabel* Label;
    QString Text;
    int RightLimit;
};

// Auto-sized labels side by side share one size: their captions shrink rather than run under the
// edits or past the panel's edge. Each label then takes its caption's size, with the room its
// accents need.
void SetAutoTexts(const QList<AutoCaption>& captions) {
    QList<CaptionBox> group;
    for (const AutoCaption& caption : captions) {
        // A label that grows to its caption is limited in width only.
        caption.Label->resize(caption.RightLimit - caption.Label->x(),
                              caption.Label->parentWidget()->height());
        group.append({caption.Label, {caption.Text}});
    }
    SetFittedGroup(group, captions.first().Label->parentWidget()->font());
    for (const AutoCaption& caption : captions)
        caption.Label->resize(caption.Label->sizeHint().width(),
                              CaptionHeightNeeded(caption.Label->font(), caption.Text));
}

} // namespace

TDetParam::TDetParam(QWidget* parent) : QDialog(parent) {
    setFixedSize(296, 232);
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11));
    SetBackground(this, DesignColor::MoneyGreen);
    setWindowTitle(QStringLiteral("Detektor paraméterek"));

    Bevel1 = new QFrame(this);
    Bevel1->setGeometry(8, 8, 196, 216);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setGeometry(210, 8, 75, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setGeometry(210, 38, 75, 25);
    CancelBtn->setAutoDefault(false);

    Panel2 = new QFrame(this);
    Panel2->setGeometry(16, 15, 179, 202);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SetBackground(Panel2, DesignColor::Teal);
    Panel2->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11, true));
    SetTextColour(Panel2, Qt::white);

    Label4 = MakeLabel(Panel2, 28, 14, QStringLiteral("Detektor paraméterek"), Qt::PlainText);
    Label5 = MakeLabel(Panel2, 16, 48, QStringLiteral("Átmérő"), Qt::PlainText);
    Label6 = MakeLabel(Panel2, 15, 79, QStringLiteral("Hosszúság"), Qt::PlainText);
    Edit1 = MakeSizeEdit(Panel2, {94, 44, 71, 21});
    Edit2 = MakeSizeEdit(Panel2, {94, 76, 71, 21});

    // The radio buttons are children of the panel, which makes them one exclusive pair; the
    // group box created before them only frames them.
    RadioGroup1 = new QGroupBox(QStringLiteral("Típus"), Panel2);
    RadioGroup1->setGeometry(14, 111, 153, 74);
    RadioButton1 = new QRadioButton(QStringLiteral("Szcintillátor"), Panel2);
    RadioButton1->setGeometry(27, 130, 113, 17);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Félvezető (HPGe)"), Panel2);
    RadioButton2->setGeometry(27, 157, 130, 17);
    SetFittedGroup({{RadioButton1, {RadioButton1->text()}}, {RadioButton2, {RadioButton2->text()}}},
                   Panel2->font());
    for (QRadioButton* radio : {RadioButton1, RadioButton2}) {
        // White captions on teal; the check mark stays dark on its white indicator.
        QPalette palette = radio->palette();
        palette.setColor(QPalette::Text, Qt::black);
        radio->setPalette(palette);
    }

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    BoxExits = new EditBoxExits(
        this,
        [this](QLineEdit* edit) {
            if (isVisible()) // the dialog closing takes the focus away: no exit then
                Edit1Exit(edit);
        },
        [this](QLineEdit* edit, const QKeyEvent& key) {
            // Refused: the Enter goes no further, and the dialog stays open.
            return IsEnterKey(key) && Edit1KeyPress(edit, QChar(EnterCharacter));
        });
    BoxExits->Watch(Edit1);
    BoxExits->Watch(Edit2);
}

TDetParam::~TDetParam() {
    // The edits lose their focus as they are destroyed; the dialog judges no text by then.
    delete BoxExits;
}

void TDetParam::ApplyCaptions() {
    // The title is the text of the bench menu item that opens the dialog.
    setWindowTitle(LangStr(TextId::DetectorParameters));
    RadioGroup1->setTitle(LangStr(TextId::DetectorType));
    SetFittedGroup(
        {{RadioButton1, {LangStr(TextId::Scintillator)}}, {RadioButton2, {LangStr(TextId::Semiconductor)}}},
        Panel2->font());
    // A gap of 2 pixels before the edits and the panel's right edge.
    SetAutoTexts({{Label4, LangStr(TextId::DetectorParametersHeading), Panel2->width() - 2}});
    SetAutoTexts({{Label5, LangStr(TextId::DiameterCm), Edit1->x() - 2},
                  {Label6, LangStr(TextId::HeightCm), Edit2->x() - 2}});
}

void TDetParam::showEvent(QShowEvent* event) {
    // Every opening of the modal dialog shows it once: the dialog's activation.
    if (!event->spontaneous())
        FormActivate();
    QDialog::showEvent(event);
}

void TDetParam::FormActivate() {
    ApplyCaptions();
    if (!Form2)
        return;
    AnalyzerModel& analyzer = Form2->Model();
    Edit1->setText(FloatToStrGeneral(analyzer.Geometry.Radius));
    Edit2->setText(FloatToStrGeneral(analyzer.Geometry.HalfLength));
    // In force at once, whether the dialog is then confirmed or cancelled.
    analyzer.ResolutionCoefficient = RadioButton1->isChecked()
                                         ? ResolutionCoefficientOf(DetectorType::Scintillator)
                                         : SemiconductorResolutionWhileOpen;
}

bool TDetParam::RangeCheck(QLineEdit* edit) const {
    return CheckDetectorSize(edit->text()).has_value();
}

void TDetParam::Edit1Exit(QLineEdit* edit) {
    if (RangeCheck(edit))
        return;
    // The focus is still on its way to the next control; send it back once it has arrived.
    QPointer<QLineEdit> guard(edit);
    QTimer::singleShot(0, this, [this, guard] {
        if (guard && isVisible())
            BoxExits->Refuse(guard);
    });
}

bool TDetParam::Edit1KeyPress(QLineEdit* edit, QChar key) {
    if (key != QChar(EnterCharacter))
        return false;
    if (RangeCheck(edit))
        return false;
    BoxExits->Refuse(edit);
    return true;
}

bool TDetParam::FormCloseQuery() {
    for (QLineEdit* edit : {Edit1, Edit2}) {
        if (!RangeCheck(edit)) {
            BoxExits->Refuse(edit);
            return false;
        }
    }
    return true;
}

void TDetParam::done(int result) {
    // Cancel, Esc and the title bar's close button close without any check.
    if (result == QDialog::Accepted && !FormCloseQuery())
        return;
    QDialog::done(result);
}

void TDetParam::ApplyTo(AnalyzerState& analyzer) const {
    if (const auto radius = CheckDetectorSize(Edit1->text()))
        analyzer.Geometry.Radius = *radius;
    if (const auto halfLength = CheckDetectorSize(Edit2->text()))
        analyzer.Geometry.HalfLength = *halfLength;
    analyzer.ResolutionCoefficient = ResolutionCoefficientOf(
        RadioButton1->isChecked() ? DetectorType::Scintillator : DetectorType::Semiconductor);
}
