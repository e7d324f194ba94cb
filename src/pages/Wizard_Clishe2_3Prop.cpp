#include "pages/Wizard_Clishe2_3Prop.h"

#include "controls/ZemIntNumberEdit.h"
#include "controls/ZemWndProcs.h"
#include "core/CodePage.h"
#include "core/ZemStrUtils.h"
#include "framework/WizardControls.h"
#include "framework/ZemControlsUtils.h"
#include "framework/ZemProgressForm.h"
#include "pages/ClisheGlyphs.h"
#include "pages/ClisheLineGrid.h"
#include "pages/ClisheRules.h"
#include "platform/ErrorDisplay.h"
#include "platform/ZemToolIcon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int CountItems = 21;      // "0" to "20"
constexpr int LinePurposeBase = 68; // line n: 68 + n
constexpr unsigned char EmDashCode = 151;

QToolButton* newToolButton(QWidget* parent, const char* name, const QString& accessibleName) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    button->setFixedSize(24, 24);
    // The tool bar acts on the line being edited, which keeps the focus.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(accessibleName);
    return button;
}

QComboBox* newCountList(QWidget* parent, const char* name) {
    QComboBox* combo = NewDropDownList(parent, name);
    combo->setMinimumWidth(56);
    QStringList items;
    for (int n = 0; n < CountItems; ++n)
        items << QString::number(n);
    SetComboItems(combo, items);
    return combo;
}

TZemIntNumberEdit* newDistanceEdit(QWidget* parent, const char* name) {
    auto* edit = new TZemIntNumberEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setIntDecimals(10);
    edit->setIncrement(1);
    edit->setValue(0);
    edit->setFixedWidth(64);
    return edit;
}

} // namespace

TfrmWizard_Clishe2_3Prop::TfrmWizard_Clishe2_3Prop(QWidget* parent, TPageAlign align,
                                                   bool keyCommands)
    : WizardTablePage(parent, align)
    , keyCommands(keyCommands) {
    setObjectName(QStringLiteral("frmWizard_Clishe2_3Prop"));
    buildToolBar();
    buildGrid();
    declareLines();
    buildSettings();
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(Panel2);
    page->addWidget(SGClishe, 1);
    page->addWidget(Panel1);
    FormCreate();
    connectControls();
    // The tool bar keeps its height where the lines cannot be markers.
    if (!HasClisheMarkers(Model())) {
        for (QToolButton* button :
             {btnPicture, SpeedButton2, SpeedButton3, SpeedButton4, btnBarcode})
            button->hide();
    }
}

void TfrmWizard_Clishe2_3Prop::declareLines() {
    const int lines = LineCount();
    const GridColumn lineColumn = {
        .column = ClisheLineGrid::LineColumn, .purposeBase = LinePurposeBase, .tabSigns = true};
    QList<int> purposes;
    for (int n = 1; n <= lines; ++n)
        purposes << lineColumn.purpose(n);
    SettingRow& lineRows =
        settings
            .custom(
                lines,
                [this, lineColumn](const SettingsAccessor& access) {
                    readLines(lineColumn, access);
                },
                [this, lineColumn](const SettingsAccessor& access) {
                    writeLines(lineColumn, access);
                })
            .describedAs(RowKind::GridList, SettingSelector::Caption, purposes, {SGClishe});
    lineRows.grid = SGClishe;
    lineRows.gridRows = lines;
    lineRows.gridColumns = {lineColumn};
}

void TfrmWizard_Clishe2_3Prop::buildToolBar() {
    Panel2 = NewPanel(this, "Panel2");
    Panel2->setFixedHeight(24);
    btnPicture = newToolButton(Panel2, "btnPicture", QStringLiteral("Картинка"));
    btnPicture->setIcon(ToolButtonIcon(PictureSign()));
    SpeedButton2 = newToolButton(Panel2, "SpeedButton2", QStringLiteral("Убрать картинку"));
    SpeedButton2->setIcon(ToolButtonIcon(RemoveMarkerSign()));
    SpeedButton3 = newToolButton(Panel2, "SpeedButton3", QStringLiteral("Табуляция"));
    SpeedButton3->setText(AnsiChar(TabSignCode));
    SpeedButton4 = newToolButton(Panel2, "SpeedButton4", QStringLiteral("Тире"));
    SpeedButton4->setText(QStringLiteral("——"));
    btnBarcode = newToolButton(Panel2, "btnBarcode", QStringLiteral("Штрихкод"));
    btnBarcode->setIcon(ToolButtonIcon(BarcodeSign()));

    auto* row = new QHBoxLayout(Panel2);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (QToolButton* button : {btnPicture, SpeedButton2, SpeedButton3, SpeedButton4, btnBarcode})
        row->addWidget(button);
    row->addStretch();
}

// The settings below the grid, each made, placed and bound as a row of the
// settings table, in the order they are read.
void TfrmWizard_Clishe2_3Prop::buildSettings() {
    Panel1 = NewPanel(this, "Panel1");
    const auto label = [this](const char* name, const QString& text) {
        return NewLabel(Panel1, name, text);
    };
    QLabel* linesLabel = label("Label2", QStringLiteral("Количество строк:"));
    QLabel* receiptLabel = label("lblCountPrintLinesReceipt", QStringLiteral("ЧЛ:"));
    QComboBox* receiptList = newCountList(Panel1, "cbCountPrintLinesReceipt");
    QLabel* journalLabel = label("lblCountPrintLinesJourn", QStringLiteral("КЛ:"));
    QComboBox* journalList = newCountList(Panel1, "cbCountPrintLinesJourn");
    QLabel* slipLabel = label("lblCountPrintLinesSlip", QStringLiteral("ПД:"));
    QComboBox* slipList = newCountList(Panel1, "cbCountPrintLinesSlip");
    QLabel* addedLabel = label("Label4", QStringLiteral("Количество доп. строк клише:"));
    lblCountAddLinesReceipt = label("lblCountAddLinesReceipt", QStringLiteral("ЧЛ:"));
    cbCountAddLinesReceipt = newCountList(Panel1, "cbCountAddLinesReceipt");
    QLabel* startLabel = label("Label1", QStringLiteral("Строка начала:"));
    QLabel* slipStartLabel = label("lblStartPrintLinesSlip", QStringLiteral("ПД:"));
    QComboBox* slipStartList = newCountList(Panel1, "cbStartPrintLinesSlip");
    QLabel* titleLabel = label("lblHeaderLinesCount", QStringLiteral("Строк заголовка клише:"));
    cbHeaderLineCount = NewDropDownList(Panel1, "cbHeaderLineCount");
    SetComboWidthToContents(cbHeaderLineCount);
    for (int n = 0; n < CountItems; ++n)
        AddComboValue(cbHeaderLineCount, QString::number(n), n);
    AddComboValue(cbHeaderLineCount, QStringLiteral("По умолчанию"), DefaultTitleLines);
    lblKnifeDist = label("lblKnifeDist", QStringLiteral("Расстояние до ножа, пикс.:"));
    edtKnifeDist = newDistanceEdit(Panel1, "edtKnifeDist");
    lblCombDist = label("lblCombDist", QStringLiteral("Расстояние до гребенки, пикс.:"));
    edtCombDist = newDistanceEdit(Panel1, "edtCombDist");
    QCheckBox* serviceBox =
        NewCheckBox(Panel1, "chkPrintInService", QStringLiteral("Печать в служебных сообщениях"));

    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(2);
    const auto pair = [grid](int row, int column, QLabel* label, QWidget* editor) {
        grid->addWidget(label, row, column, Qt::AlignRight);
        grid->addWidget(editor, row, column + 1);
    };
    grid->addWidget(linesLabel, 0, 0);
    pair(0, 1, receiptLabel, receiptList);
    pair(0, 3, journalLabel, journalList);
    pair(0, 5, slipLabel, slipList);
    grid->addWidget(addedLabel, 1, 0);
    pair(1, 1, lblCountAddLinesReceipt, cbCountAddLinesReceipt);
    grid->addWidget(startLabel, 2, 0);
    pair(2, 5, slipStartLabel, slipStartList);
    grid->addWidget(titleLabel, 3, 0);
    grid->addWidget(cbHeaderLineCount, 3, 1, 1, 3, Qt::AlignLeft);
    grid->addWidget(lblKnifeDist, 4, 0);
    grid->addWidget(edtKnifeDist, 4, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(lblCombDist, 5, 0);
    grid->addWidget(edtCombDist, 5, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(serviceBox, 6, 0, Qt::AlignLeft);
    grid->setColumnStretch(7, 1);

    settings.indexList(66, linesLabel, receiptList).alsoGreys({receiptLabel});
    settings.indexList(67, journalLabel, journalList);
    settings.indexList(174, slipLabel, slipList);
    settings.indexList(221, addedLabel, cbCountAddLinesReceipt)
        .alsoGreys({lblCountAddLinesReceipt});
    settings.indexList(210, startLabel, slipStartList).alsoGreys({slipStartLabel});
    settings.valueList(259, titleLabel, cbHeaderLineCount);
    settings.number(260, lblKnifeDist, edtKnifeDist, 0, 255);
    settings.number(261, lblCombDist, edtCombDist, 0, 255);
    settings.checkBox(285, serviceBox);
}

void TfrmWizard_Clishe2_3Prop::buildGrid() {
    SGClishe = new ClisheLineGrid(this, keyCommands);
}

void TfrmWizard_Clishe2_3Prop::connectControls() {
    connectGuarded(btnPicture, &QToolButton::clicked, this,
                   &TfrmWizard_Clishe2_3Prop::btnPictureClick);
    connectGuarded(SpeedButton2, &QToolButton::clicked, this,
                   &TfrmWizard_Clishe2_3Prop::SpeedButton2Click);
    connectGuarded(SpeedButton3, &QToolButton::clicked, this,
                   &TfrmWizard_Clishe2_3Prop::SpeedButton3Click);
    connectGuarded(SpeedButton4, &QToolButton::clicked, this,
                   &TfrmWizard_Clishe2_3Prop::SpeedButton4Click);
    connectGuarded(btnBarcode, &QToolButton::clicked, this,
                   &TfrmWizard_Clishe2_3Prop::btnBarcodeClick);
    connectGuarded(cbHeaderLineCount, &QComboBox::currentIndexChanged, this,
                   &TfrmWizard_Clishe2_3Prop::cbHeaderLineCountClick);
    for (TZemIntNumberEdit* edit : {edtKnifeDist, edtCombDist})
        connectGuarded(edit, &TZemIntNumberEdit::OnChange, this,
                       &TfrmWizard_Clishe2_3Prop::edtHeaderLinesCountChange);
    connectGuarded(SGClishe, &ZemStringGrid::cellDoubleClicked, this,
                   &TfrmWizard_Clishe2_3Prop::SGClisheDblClick);
    connectGuarded(SGClishe, &ClisheLineGrid::lineChanged, this,
                   &TfrmWizard_Clishe2_3Prop::ControlChange);
    connectGuarded(SGClishe, &ClisheLineGrid::pictureKeyPressed, this, [this](bool& handled) {
        if (!btnPicture->isEnabled())
            return;
        handled = true;
        btnPictureClick();
    });
}

void TfrmWizard_Clishe2_3Prop::FormCreate() {
    const bool addLines = HasAddedClisheLines(Model());
    cbCountAddLinesReceipt->setEnabled(addLines);
    lblCountAddLinesReceipt->setEnabled(addLines);
}

// --- Reading and writing ------------------------------------------------------

void TfrmWizard_Clishe2_3Prop::ReadSettings(TZemProgressForm& progress) {
    // Whether the register has the distances is asked anew: the default
    // choice may have greyed the edits out since the last read.
    for (QWidget* control : QList<QWidget*>{edtKnifeDist, lblKnifeDist, edtCombDist, lblCombDist})
        control->setEnabled(true);
    settings.read(progress);
    KnifeDistSupported = edtKnifeDist->isEnabledTo(this);
    CombDistSupported = edtCombDist->isEnabledTo(this);
    cbHeaderLineCountClick();
}

void TfrmWizard_Clishe2_3Prop::readLines(const GridColumn& lineColumn,
                                         const SettingsAccessor& access) {
    QList<ClisheLine> lines;
    SGClishe->setRowCounter(0);
    for (int n = 1; n <= LineCount(); ++n) {
        QString code;
        ReadCaptionFor(access, lineColumn.purpose(n), {SGClishe}, lineColumn.column, code);
        lines << DecodeLineCode(code);
    }
    // The grid has grown to the lines the register answered only now.
    SGClishe->forgetHiddenLines();
    for (int n = 1; n <= LineCount(); ++n) {
        SGClishe->setLine(n, lines[n - 1]);
        SGClishe->setCell(0, n, QString::number(n));
    }
    SGClishe->fitLineColumn();
}

void TfrmWizard_Clishe2_3Prop::writeLines(const GridColumn& lineColumn,
                                          const SettingsAccessor& access) const {
    for (int n = 1; n <= LineCount(); ++n)
        access.SetCaptionByPurpose(lineColumn.purpose(n), EncodeLineCode(Line(n)));
}

ClisheLine TfrmWizard_Clishe2_3Prop::Line(int n) const {
    return SGClishe->line(n);
}

void TfrmWizard_Clishe2_3Prop::SetLine(int n, const ClisheLine& line) {
    SGClishe->setLine(n, line);
}

// --- Settings below the grid ------------------------------------------------------

void TfrmWizard_Clishe2_3Prop::cbHeaderLineCountClick() {
    const int titleLines =
        cbHeaderLineCount->currentIndex() >= 0 ? ComboValue(cbHeaderLineCount) : -1;
    edtKnifeDist->setEnabled(ClisheDistanceEditable(KnifeDistSupported, titleLines));
    lblKnifeDist->setEnabled(edtKnifeDist->isEnabledTo(this));
    edtCombDist->setEnabled(ClisheDistanceEditable(CombDistSupported, titleLines));
    lblCombDist->setEnabled(edtCombDist->isEnabledTo(this));
}

void TfrmWizard_Clishe2_3Prop::edtHeaderLinesCountChange() {
    auto* edit = qobject_cast<TZemIntNumberEdit*>(sender());
    if (edit && edit->PropertyValue() < 0)
        edit->setValue(0);
    ControlChange();
}

// --- The line grid ------------------------------------------------------------------

void TfrmWizard_Clishe2_3Prop::SGClisheDblClick() {
    const ClisheLine line = Line(SGClishe->currentLine());
    if (line.isPicture())
        btnPictureClick();
    else if (line.isBarcode())
        btnBarcodeClick();
}

// --- Tool bar ---------------------------------------------------------------------

void TfrmWizard_Clishe2_3Prop::btnPictureClick() {
    if (!SGClishe->isShown(SGClishe->currentLine()))
        return;
    // A barcode marker's number is the start value; OK makes the line a picture.
    const TPicture start = SGClishe->currentMarker<TPicture>(
        {.Number = SGClishe->currentMarker<TBarcode>({}).Number, .LeftMargin = 0});
    quint8 number = start.Number;
    int margin = start.LeftMargin;
    if (!MarkerDialogs.askPicture || !MarkerDialogs.askPicture(number, margin))
        return;
    SGClishe->replaceCurrentLine(
        {.marker = QVariant::fromValue(
             TPicture{.Number = number, .LeftMargin = static_cast<quint16>(margin)})});
}

void TfrmWizard_Clishe2_3Prop::btnBarcodeClick() {
    if (!SGClishe->isShown(SGClishe->currentLine()))
        return;
    quint8 number =
        SGClishe->currentMarker<TBarcode>({.Number = SGClishe->currentMarker<TPicture>({}).Number})
            .Number;
    if (!MarkerDialogs.askBarcodeNumber || !MarkerDialogs.askBarcodeNumber(number))
        return;
    SGClishe->replaceCurrentLine({.marker = QVariant::fromValue(TBarcode{.Number = number})});
}

void TfrmWizard_Clishe2_3Prop::SpeedButton2Click() {
    SGClishe->removeMarker();
}

void TfrmWizard_Clishe2_3Prop::SpeedButton3Click() {
    SGClishe->typeIntoLine(AnsiChar(TabSignCode));
}

void TfrmWizard_Clishe2_3Prop::SpeedButton4Click() {
    SGClishe->typeIntoLine(AnsiChar(EmDashCode));
}
