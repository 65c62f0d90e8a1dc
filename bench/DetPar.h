#pragma once
// The detector parameters dialog: the crystal's radius and half-length (1 to 4 cm each) and its
// type, scintillator or semiconductor. Hidden between uses, so the type choice persists.
#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class AnalyzerState;
class EditBoxExits;

class TDetParam : public QDialog {
    Q_OBJECT
public:
    explicit TDetParam(QWidget* parent = nullptr);
    ~TDetParam() override;

    // ---- Controls, named as in the dialog design ---------------------------------------------
    QFrame* Bevel1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Label4 = nullptr;             // heading
    QLabel* Label5 = nullptr;             // beside Edit1
    QLabel* Label6 = nullptr;             // beside Edit2
    QLineEdit* Edit1 = nullptr;           // Radius, cm (the label says diameter; the number is the radius)
    QLineEdit* Edit2 = nullptr;           // HalfLength, cm (the label says height; the number is the half)
    QGroupBox* RadioGroup1 = nullptr;     // frames the two type choices; has no items of its own
    QRadioButton* RadioButton1 = nullptr; // scintillator
    QRadioButton* RadioButton2 = nullptr; // semiconductor (HPGe)

    // The resolution coefficient in force from the opening of the dialog with the semiconductor
    // chosen until it is confirmed (confirming sets the type's own, ResolutionCoefficientOf).
    static constexpr double SemiconductorResolutionWhileOpen = 1.0;

    void ApplyCaptions();
    void FormActivate();                    // at every opening
    bool RangeCheck(QLineEdit* edit) const; // the text is a number within 1 to 4 cm
    void Edit1Exit(QLineEdit* edit);        // the edit being left; shared by Edit1 and Edit2
    // Enter typed in an edit does what leaving it does; true when the key was refused there.
    bool Edit1KeyPress(QLineEdit* edit, QChar key);
    bool FormCloseQuery(); // a confirmed close: Edit1 first, then Edit2

    // After OK: the numbers into the analyzer's geometry and the type into its resolution.
    void ApplyTo(AnalyzerState& analyzer) const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Leaving an edit and Enter in it; a refusal selects the text and sends the focus back.
    EditBoxExits* BoxExits = nullptr;
};

extern TDetParam* DetParam;
