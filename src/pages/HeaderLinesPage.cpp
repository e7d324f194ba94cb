/*
 * Builds a settings page from a tool bar, a grid of header lines and a panel of lists and number
 * edits, and binds the lines and settings to register values through the inherited settings table.
 * The lines are one custom row of that table: reading decodes captions into HeaderLine values for
 * the grid, and writing encodes the grid's lines back. Tool bar slots turn the current line into a
 * picture or barcode marker through the markerDialogs callbacks, or type a character into it. The
 * grid must exist before its row is declared, and the controls before their signals are connected.
 */
#include "pages/HeaderLinesPage.h"

#include "controls/InputFilters.h"
#include "controls/IntNumberEdit.h"
#include "core/CodePage.h"
#include "core/TextUtils.h"
#include "framework/ControlHelpers.h"
#include "framework/ProgressWindow.h"
#include "framework/WizardControls.h"
#include "pages/HeaderLineGlyphs.h"
#include "pages/HeaderLineGrid.h"
#include "pages/HeaderLinesRules.h"
#include "platform/ErrorDisplay.h"
#include "platform/ToolIcon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

namespace ecr {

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

// The position of an item equals the number it shows (position 7 is "7"), which is what lets these
// lists be bound with settings.indexList, without a separate value per item.
QComboBox* newCountList(QWidget* parent, const char* name) {
    QComboBox* combo = newDropDownList(parent, name);
    combo->setMinimumWidth(56);
    QStringList items;
    for (int n = 0; n < CountItems; ++n)
        items << QString::number(n);
    setComboItems(combo, items);
    return combo;
}

IntNumberEdit* newDistanceEdit(QWidget* parent, const char* name) {
    auto* edit = new IntNumberEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setIntDecimals(10);
    edit->setIncrement(1);
    edit->setValue(0);
    edit->setFixedWidth(64);
    return edit;
}

} // namespace

// The order of the build steps matters. declareLines hands lineGrid to the settings table, so
// buildGrid comes first, and declaring the lines ahead of buildSettings puts their row before the
// other settings. setUpControls then uses the list and label that buildLineCounts stored in
// members.
HeaderLinesPage::HeaderLinesPage(QWidget* parent, PageAlign align, bool keyCommands)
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
    page->addWidget(lineToolBar);
    page->addWidget(lineGrid, 1);
    page->addWidget(settingsPanel);
    setUpControls();
    // Connected after the controls are filled: adding items to cbHeaderLineCount can change its
    // index while the distance edits do not exist yet, and updateDistancesEnabled would then use
    // unset pointers.
    connectControls();
    // The tool bar keeps its height where the lines cannot be markers.
    if (!hasHeaderLineMarkers(Model())) {
        for (QToolButton* button : {btnPicture, btnRemoveMarker, btnTabSign, btnEmDash, btnBarcode})
            button->hide();
    }
}

// Declares all lines as a single custom row, because a line needs decoding into text or marker on
// the way in and encoding on the way out. The two callbacks run long after this method has
// returned, so they hold lineColumn by value; a reference to the local would dangle.
void HeaderLinesPage::declareLines() {
    const int lines = lineCount();
    const GridColumn lineColumn = {
        .column = HeaderLineGrid::LineColumn, .purposeBase = LinePurposeBase, .tabSigns = true};
    // One purpose per line, counted from 1: twenty lines give 69 to 88, and the six lines of the
    // short model give 69 to 74.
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
            .describedAs(RowKind::GridList, SettingSelector::Caption, purposes, {lineGrid});
    // The row also gets the grid, its number of rows and its column, because the callbacks passed
    // to custom() keep that knowledge to themselves.
    lineRows.grid = lineGrid;
    lineRows.gridRows = lines;
    lineRows.gridColumns = {lineColumn};
}

void HeaderLinesPage::buildToolBar() {
    lineToolBar = newPanel(this, "Panel2");
    lineToolBar->setFixedHeight(24);
    btnPicture = newToolButton(lineToolBar, "btnPicture", QStringLiteral("Картинка"));
    btnPicture->setIcon(toolButtonIcon(pictureSign()));
    btnRemoveMarker = newToolButton(lineToolBar, "SpeedButton2", QStringLiteral("Убрать картинку"));
    btnRemoveMarker->setIcon(toolButtonIcon(removeMarkerSign()));
    btnTabSign = newToolButton(lineToolBar, "SpeedButton3", QStringLiteral("Табуляция"));
    btnTabSign->setText(ansiChar(TabSignCode));
    btnEmDash = newToolButton(lineToolBar, "SpeedButton4", QStringLiteral("Тире"));
    btnEmDash->setText(QStringLiteral("——"));
    btnBarcode = newToolButton(lineToolBar, "btnBarcode", QStringLiteral("Штрихкод"));
    btnBarcode->setIcon(toolButtonIcon(barcodeSign()));

    auto* row = new QHBoxLayout(lineToolBar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (QToolButton* button : {btnPicture, btnRemoveMarker, btnTabSign, btnEmDash, btnBarcode})
        row->addWidget(button);
    row->addStretch();
}

// The settings below the grid, each made, placed and bound as a row of the
// settings table, in the order they are read.
void HeaderLinesPage::buildSettings() {
    settingsPanel = newPanel(this, "Panel1");
    auto* grid = new QGridLayout(settingsPanel);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(2);
    buildLineCounts(*grid);
    buildTitleSettings(*grid);
    // Columns 0 to 6 hold the labels and lists; the empty column 7 takes the surplus width, so the
    // controls stay together on the left when the page is widened.
    grid->setColumnStretch(7, 1);
}

// The counts of lines per tape and the slip's start line, a row of the
// grid each, the tapes in columns.
void HeaderLinesPage::buildLineCounts(QGridLayout& grid) {
    const auto heading = [this, &grid](int row, const char* name, const QString& text) {
        QLabel* label = NewLabel(settingsPanel, name, text);
        grid.addWidget(label, row, 0);
        return label;
    };
    // Places a label at the given column and its list one to the right, so the starting columns 1,
    // 3 and 5 fill the pairs 1-2, 3-4 and 5-6 without overlap. Both widgets are returned because
    // the caller still has to bind them.
    const auto count = [this, &grid](int row, int column, const char* labelName,
                                     const QString& text, const char* listName) {
        QLabel* label = NewLabel(settingsPanel, labelName, text);
        QComboBox* list = newCountList(settingsPanel, listName);
        grid.addWidget(label, row, column, Qt::AlignRight);
        grid.addWidget(list, row, column + 1);
        return std::pair{label, list};
    };
    // The heading serves as the caption of the first list in its row. That list's own short label
    // is therefore passed to alsoGreys, while the lists after it use their short labels as
    // captions.
    QLabel* lines = heading(0, "Label2", QStringLiteral("Количество строк:"));
    const auto [receiptLabel, receipt] =
        count(0, 1, "lblCountPrintLinesReceipt", QStringLiteral("ЧЛ:"), "cbCountPrintLinesReceipt");
    settings.indexList(66, lines, receipt).alsoGreys({receiptLabel});
    const auto [journalLabel, journal] =
        count(0, 3, "lblCountPrintLinesJourn", QStringLiteral("КЛ:"), "cbCountPrintLinesJourn");
    settings.indexList(67, journalLabel, journal);
    const auto [slipLabel, slip] =
        count(0, 5, "lblCountPrintLinesSlip", QStringLiteral("ПД:"), "cbCountPrintLinesSlip");
    settings.indexList(174, slipLabel, slip);
    QLabel* added = heading(1, "Label4", QStringLiteral("Количество доп. строк клише:"));
    // This pair goes into members rather than locals, since setUpControls later enables or
    // disables it by model.
    std::tie(lblCountAddLinesReceipt, cbCountAddLinesReceipt) =
        count(1, 1, "lblCountAddLinesReceipt", QStringLiteral("ЧЛ:"), "cbCountAddLinesReceipt");
    settings.indexList(221, added, cbCountAddLinesReceipt).alsoGreys({lblCountAddLinesReceipt});
    QLabel* start = heading(2, "Label1", QStringLiteral("Строка начала:"));
    // Column 5 puts the start line under the slip's line count in row 0, leaving the receipt and
    // journal columns of this row empty.
    const auto [slipStartLabel, slipStart] =
        count(2, 5, "lblStartPrintLinesSlip", QStringLiteral("ПД:"), "cbStartPrintLinesSlip");
    settings.indexList(210, start, slipStart).alsoGreys({slipStartLabel});
}

// The title lines, the distances they leave to the register's default, and
// the service messages, a row each below the counts.
void HeaderLinesPage::buildTitleSettings(QGridLayout& grid) {
    QLabel* titleLabel =
        NewLabel(settingsPanel, "lblHeaderLinesCount", QStringLiteral("Строк заголовка клише:"));
    cbHeaderLineCount = newDropDownList(settingsPanel, "cbHeaderLineCount");
    setComboWidthToContents(cbHeaderLineCount);
    // Items carry explicit values because the last one breaks the match with positions: "0" to
    // "20" sit at positions 0 to 20 with the same values, but the default choice sits at position
    // 21 with the value 99. Code that reads this list must use ComboValue, not the index.
    for (int n = 0; n < CountItems; ++n)
        addComboValue(cbHeaderLineCount, QString::number(n), n);
    addComboValue(cbHeaderLineCount, QStringLiteral("По умолчанию"), DefaultTitleLines);
    grid.addWidget(titleLabel, 3, 0);
    grid.addWidget(cbHeaderLineCount, 3, 1, 1, 3, Qt::AlignLeft);
    settings.valueList(259, titleLabel, cbHeaderLineCount);

    // The edit spans two columns, so its 64 pixels do not widen the narrow label column that the
    // counts above share with it.
    const auto distance = [this, &grid](int row, const char* labelName, const QString& text,
                                        const char* editName) {
        QLabel* label = NewLabel(settingsPanel, labelName, text);
        IntNumberEdit* edit = newDistanceEdit(settingsPanel, editName);
        grid.addWidget(label, row, 0);
        grid.addWidget(edit, row, 1, 1, 2, Qt::AlignLeft);
        return std::pair{label, edit};
    };
    std::tie(lblKnifeDist, edtKnifeDist) =
        distance(4, "lblKnifeDist", QStringLiteral("Расстояние до ножа, пикс.:"), "edtKnifeDist");
    settings.number(260, lblKnifeDist, edtKnifeDist, 0, 255);
    std::tie(lblCombDist, edtCombDist) =
        distance(5, "lblCombDist", QStringLiteral("Расстояние до гребенки, пикс.:"), "edtCombDist");
    settings.number(261, lblCombDist, edtCombDist, 0, 255);

    QCheckBox* service = newCheckBox(settingsPanel, "chkPrintInService",
                                     QStringLiteral("Печать в служебных сообщениях"));
    grid.addWidget(service, 6, 0, Qt::AlignLeft);
    settings.checkBox(285, service);
}

void HeaderLinesPage::buildGrid() {
    lineGrid = new HeaderLineGrid(this, keyCommands);
}

void HeaderLinesPage::connectControls() {
    connectGuarded(btnPicture, &QToolButton::clicked, this, &HeaderLinesPage::insertPicture);
    connectGuarded(btnRemoveMarker, &QToolButton::clicked, this, &HeaderLinesPage::clearMarker);
    connectGuarded(btnTabSign, &QToolButton::clicked, this, &HeaderLinesPage::insertTabSign);
    connectGuarded(btnEmDash, &QToolButton::clicked, this, &HeaderLinesPage::insertEmDash);
    connectGuarded(btnBarcode, &QToolButton::clicked, this, &HeaderLinesPage::insertBarcode);
    connectGuarded(cbHeaderLineCount, &QComboBox::currentIndexChanged, this,
                   &HeaderLinesPage::updateDistancesEnabled);
    // Both edits share one slot, which finds out from sender() which of them changed.
    for (IntNumberEdit* edit : {edtKnifeDist, edtCombDist})
        connectGuarded(edit, &IntNumberEdit::valueChanged, this,
                       &HeaderLinesPage::keepDistanceNotNegative);
    connectGuarded(lineGrid, &StringGrid::cellDoubleClicked, this, &HeaderLinesPage::editMarker);
    connectGuarded(lineGrid, &HeaderLineGrid::lineChanged, this, &HeaderLinesPage::markModified);
    // The key obeys the same condition as the button. With the button disabled, handled keeps the
    // value it came with, so the grid does not see the key as consumed.
    connectGuarded(lineGrid, &HeaderLineGrid::pictureKeyPressed, this, [this](bool& handled) {
        if (!btnPicture->isEnabled())
            return;
        handled = true;
        insertPicture();
    });
}

// Greys out the count of additional lines where the model lacks it; the list stays visible and
// bound.
void HeaderLinesPage::setUpControls() {
    const bool addLines = hasAddedHeaderLines(Model());
    cbCountAddLinesReceipt->setEnabled(addLines);
    lblCountAddLinesReceipt->setEnabled(addLines);
}

// --- Reading and writing ------------------------------------------------------

void HeaderLinesPage::readSettings(ProgressWindow& progress) {
    // Whether the register has the distances is asked anew: the default
    // choice may have greyed the edits out since the last read.
    for (QWidget* control : QList<QWidget*>{edtKnifeDist, lblKnifeDist, edtCombDist, lblCombDist})
        control->setEnabled(true);
    settings.read(progress);
    // The support flags must be taken between the read and updateDistancesEnabled, which itself
    // disables the edits and would blur "not supported" with "left to the default".
    // isEnabledTo(this) ignores a disabled page or parent above it, so only the state inside the
    // page counts.
    knifeDistSupported = edtKnifeDist->isEnabledTo(this);
    combDistSupported = edtCombDist->isEnabledTo(this);
    updateDistancesEnabled();
}

// Works in two passes: first it collects the decoded captions, then it fills the grid. The row
// counter is reset before the first caption is read, so the rows are counted anew on each read.
void HeaderLinesPage::readLines(const GridColumn& lineColumn, const SettingsAccessor& access) {
    QList<HeaderLine> lines;
    lineGrid->setRowCounter(0);
    for (int n = 1; n <= lineCount(); ++n) {
        // Declared inside the loop, so a caption that is not filled in cannot repeat the previous
        // line's code. Each pass appends exactly one entry, which keeps lines[n - 1] valid for
        // line n below.
        QString code;
        readCaptionFor(access, lineColumn.purpose(n), {lineGrid}, lineColumn.column, code);
        lines << decodeLineCode(code);
    }
    // The grid has grown to the lines the register answered only now.
    lineGrid->forgetHiddenLines();
    for (int n = 1; n <= lineCount(); ++n) {
        lineGrid->setLine(n, lines[n - 1]);
        lineGrid->setCell(0, n, QString::number(n));
    }
    // Fitted last, when the column holds the texts of this read rather than those of the one
    // before.
    lineGrid->fitLineColumn();
}

// Goes through all lineCount() lines without comparing them with what was read, so an unchanged
// line is written again.
void HeaderLinesPage::writeLines(const GridColumn& lineColumn,
                                 const SettingsAccessor& access) const {
    for (int n = 1; n <= lineCount(); ++n)
        access.setCaptionByPurpose(lineColumn.purpose(n), encodeLineCode(Line(n)));
}

HeaderLine HeaderLinesPage::Line(int n) const {
    return lineGrid->line(n);
}

void HeaderLinesPage::SetLine(int n, const HeaderLine& line) {
    lineGrid->setLine(n, line);
}

// --- Settings below the grid ------------------------------------------------------

void HeaderLinesPage::updateDistancesEnabled() {
    // An empty selection counts as -1. That differs from 99, so support alone then decides.
    const int titleLines =
        cbHeaderLineCount->currentIndex() >= 0 ? ComboValue(cbHeaderLineCount) : -1;
    edtKnifeDist->setEnabled(headerLinesDistanceEditable(knifeDistSupported, titleLines));
    // The label copies the edit's state relative to the page. Plain isEnabled() would also be
    // false while the whole page is disabled, and the label would then stay grey after the page is
    // enabled again.
    lblKnifeDist->setEnabled(edtKnifeDist->isEnabledTo(this));
    edtCombDist->setEnabled(headerLinesDistanceEditable(combDistSupported, titleLines));
    lblCombDist->setEnabled(edtCombDist->isEnabledTo(this));
}

void HeaderLinesPage::keepDistanceNotNegative() {
    // Depends on being called through a signal of one of the edits; without such a sender only the
    // page is marked. If setValue(0) raises the signal again, the nested call finds 0, which
    // passes the test, so the correction does not loop.
    auto* edit = qobject_cast<IntNumberEdit*>(sender());
    if (edit && edit->propertyValue() < 0)
        edit->setValue(0);
    markModified();
}

// --- The line grid ------------------------------------------------------------------

void HeaderLinesPage::editMarker() {
    const HeaderLine line = Line(lineGrid->currentLine());
    if (line.isPicture())
        insertPicture();
    else if (line.isBarcode())
        insertBarcode();
}

// --- Tool bar ---------------------------------------------------------------------

void HeaderLinesPage::insertPicture() {
    // The current line may be one the grid does not show; replacing it would change a line the
    // user cannot see.
    if (!lineGrid->isShown(lineGrid->currentLine()))
        return;
    // A barcode marker's number is the start value; OK makes the line a picture.
    const LinePicture start = lineGrid->currentMarker<LinePicture>(
        {.Number = lineGrid->currentMarker<LineBarcode>({}).Number, .LeftMargin = 0});
    // The dialog works on copies, so cancelling leaves the line as it was. For a line with barcode
    // 3 it opens with picture 3 and margin 0; for a picture it opens with that picture's own
    // number and margin.
    quint8 number = start.Number;
    int margin = start.LeftMargin;
    // An unset callback is tested first, because calling an empty std::function throws. Without
    // dialogs the command simply does nothing.
    if (!markerDialogs.askPicture || !markerDialogs.askPicture(number, margin))
        return;
    // The margin is an int in the dialog but a quint16 in the marker, so the callback has to
    // return 0 to 65535; the cast would turn 65536 into 0.
    lineGrid->replaceCurrentLine(
        {.marker = QVariant::fromValue(
             LinePicture{.Number = number, .LeftMargin = static_cast<quint16>(margin)})});
}

// Mirror of insertPicture: a barcode keeps its own number as the start value, and a picture lends
// its number. Confirming on a picture line replaces the whole marker, so its left margin is not
// carried over.
void HeaderLinesPage::insertBarcode() {
    if (!lineGrid->isShown(lineGrid->currentLine()))
        return;
    quint8 number = lineGrid
                        ->currentMarker<LineBarcode>(
                            {.Number = lineGrid->currentMarker<LinePicture>({}).Number})
                        .Number;
    if (!markerDialogs.askBarcodeNumber || !markerDialogs.askBarcodeNumber(number))
        return;
    lineGrid->replaceCurrentLine({.marker = QVariant::fromValue(LineBarcode{.Number = number})});
}

void HeaderLinesPage::clearMarker() {
    lineGrid->removeMarker();
}

// Types the visible tab sign, not a tab character. The column is declared with tabSigns set, so
// the sign stands for a tab in these lines.
void HeaderLinesPage::insertTabSign() {
    lineGrid->typeIntoLine(ansiChar(TabSignCode));
}

void HeaderLinesPage::insertEmDash() {
    lineGrid->typeIntoLine(ansiChar(EmDashCode));
}

} // namespace ecr
