#include "reference/Generg.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include "localization/Language.h"
#include "platform/DesignLook.h"
#include "reference/About.h"
#include "reference/GammaTableModel.h"

TGamEnergy* GamEnergy = nullptr;

namespace {
// Design geometry in pixels.
constexpr int ClientWidth = 577;
constexpr int ClientHeight = 660;
constexpr int GridLeft = 16;
constexpr int GridTop = 48;
constexpr int GridHeight = 548;
constexpr int ColumnWidths[3] = {100, 100, 200};
constexpr int RowHeight = 20;

const char* const SourceCaption =
    "Source: ENSDF decay data (2023 archive) and the JEFF-3.1.1 Radioactive Decay Data File. "
    "Nuclides with half-lives above 0.01 d, at most four lines each, 10 keV to 10 MeV.";
} // namespace

TGamEnergy::TGamEnergy(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), List(BuiltInGammaLines()) {
    setFixedSize(ClientWidth, ClientHeight);
    setWindowTitle(QStringLiteral("Gamma-energies"));
    setWindowIcon(ApplicationIcon());
    SetBackground(this, DesignColor::Teal);
    const QFont gridFont = DesignFont("Arial", 13, true);
    const QFont buttonFont = DesignFont("MS Sans Serif", 11, true);

    StringGrid1 = new QTableView(this);
    GridModel = new GammaTableModel(List, this);
    StringGrid1->setModel(GridModel);
    StringGrid1->setFont(gridFont);
    StringGrid1->horizontalHeader()->setFont(gridFont);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid1->setShowGrid(true);
    StringGrid1->setWordWrap(false);
    StringGrid1->verticalHeader()->hide(); // no fixed column
    // Fixed sizes: the view never measures thousands of rows when the list changes.
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setDefaultSectionSize(RowHeight);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StringGrid1->horizontalHeader()->setHighlightSections(false);
    StringGrid1->horizontalHeader()->setFixedHeight(RowHeight + 4);
    const int frame = StringGrid1->frameWidth();
    const int gridWidth = ColumnWidths[0] + ColumnWidths[1] + ColumnWidths[2] + 2 * frame +
                          StringGrid1->verticalScrollBar()->sizeHint().width();
    StringGrid1->setGeometry(GridLeft, GridTop, gridWidth, GridHeight);

    // The three filters stand over their columns.
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    int x = GridLeft + frame;
    QLineEdit* edits[3] = {Edit1, Edit2, Edit3};
    for (int c = 0; c < 3; ++c) {
        edits[c]->setFont(gridFont);
        edits[c]->setGeometry(x, 16, ColumnWidths[c], 26);
        x += ColumnWidths[c];
    }

    const int rightColumn = GridLeft + gridWidth + 12;
    const int buttonWidth = ClientWidth - rightColumn - 16;
    Button2 = new QPushButton(this);
    Button2->setFont(buttonFont);
    Button2->setGeometry(rightColumn, 15, buttonWidth, 28);
    Button2->setDefault(true);
    Button1 = new QPushButton(QStringLiteral("Hide"), this);
    Button1->setFont(buttonFont);
    Button1->setGeometry(rightColumn, GridTop + GridHeight + 14, buttonWidth, 28);

    Label1 = new QLabel(QString::fromUtf8(SourceCaption), this);
    Label1->setFont(DesignFont("Arial", 11, true));
    SetTextColour(Label1, Qt::white);
    Label1->setWordWrap(true);
    Label1->setGeometry(GridLeft, GridTop + GridHeight + 6, gridWidth,
                        ClientHeight - GridTop - GridHeight - 10);

    Panel1 = new QLabel(this);
    Panel1->setFont(DesignFont("Arial", 13, true));
    SetBackground(Panel1, DesignColor::Teal);
    SetTextColour(Panel1, Qt::white);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setGeometry(GridLeft + (gridWidth - 300) / 2, GridTop + (GridHeight - 64) / 2, 300, 64);
    Panel1->hide();

    connect(Button1, &QPushButton::clicked, this, &TGamEnergy::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TGamEnergy::Button2Click);
    // Enter in a filter runs the search, as the search button is the window's default action.
    for (QLineEdit* edit : edits)
        connect(edit, &QLineEdit::returnPressed, this, &TGamEnergy::Button2Click);

    FormCreate();
}

void TGamEnergy::FormCreate() {
    std::vector<int> all(static_cast<size_t>(List.Count()));
    for (int i = 0; i < List.Count(); ++i)
        all[static_cast<size_t>(i)] = i;
    GridModel->SetListedLines(std::move(all));
    for (int c = 0; c < 3; ++c)
        StringGrid1->setColumnWidth(c, ColumnWidths[c]);
    Button2->setText(LangStr(TextId::Select));
    Panel1->setText(LangStr(TextId::WaitProcessing));
}

void TGamEnergy::Button1Click() {
    hide();
}

void TGamEnergy::Button2Click() {
    ApplyGammaFilter();
}

void TGamEnergy::ApplyGammaFilter() {
    // 1. The header row stays; the grid shrinks to the header and the empty row.
    GridModel->SetListedLines({});
    // 2. The filters exactly as typed.
    const GammaFilterTexts filters{Edit1->text(), Edit2->text(), Edit3->text()};
    // 3. The notice is painted before the search starts: pending painting is done once; input
    //    events wait, so a second click cannot start a search inside this one.
    Panel1->show();
    Panel1->raise();
    Panel1->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // 4. The passing lines fill the rows from the top in list order.
    GridModel->SetListedLines(List.Filter(filters));
    // 5.
    Panel1->hide();
}

int TGamEnergy::RowCount() const {
    return GridModel->rowCount() + 1;
}

QString TGamEnergy::Cells(int column, int row) const {
    return GridModel->Cell(column, row);
}
