/*
 * Builds a page of numbered lines, with a tool bar above them and line count, title and distance
 * settings below, and carries their values to and from the register through the settings table.
 * The constructor makes the controls, declares their table rows and connects the signals last. A
 * read runs through the table, which calls readLines for the grid; writeLines sends the lines
 * back. The tool bar handlers work on the grid's current line, typing a sign into it or replacing
 * it with a marker confirmed in a dialog. The two support flags, renewed by each read, decide
 * together with the title line choice which distances can be edited.
 */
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

#include <tuple>
#include <utility>

namespace {

constexpr int CountItems = 21;      // "0" to "20"
constexpr int LinePurposeBase = 68; // line n: 68 + n
// A single-byte code like TabSignCode: AnsiChar makes it text before it is typed into a line.
constexpr unsigned char EmDashCode = 151;

QToolButton* newToolButton(QWidget* parent, const char* name, const QString& accessibleName) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    // The 24 pixels match the fixed height of Panel2; a taller button would not fit the bar.
    button->setFixedSize(24, 24);
    // The tool bar acts on the line being edited, which keeps the focus.
    button->setFocusPolicy(Qt::NoFocus);
    // Buttons that carry only an icon have no text of their own, so this name is what a screen
    // reader can announce.
    button->setAccessibleName(accessibleName);
    return button;
}

// The items run from "0" to "20" in order, so an item's index is also the number it shows: index 5
// reads "5". The count rows are bound by index, so inserting or reordering items would change what
// they mean.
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

// The order of the steps matters. declareLines needs the grid from buildGrid, the layout needs
// both panels and the grid, and FormCreate needs the controls that buildSettings makes.
// connectControls comes last because it uses controls from all the earlier steps, and because the
// values set while building then raise none of the handlers it connects.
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
    // Only the grid has a stretch, so it takes the spare height and the panels above and below
    // keep theirs.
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

// Makes the whole grid one custom row of the table, read and written by callbacks that go through
// all the lines at once. The callbacks hold lineColumn by value, because they run after this
// method has returned and its locals are gone.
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
    // This description has to agree with what readLines and writeLines do: the same grid, the same
    // number of lines and the same column.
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
    // The button shows the very sign that SpeedButton3Click types, so both must use the same code.
    SpeedButton3->setText(AnsiChar(TabSignCode));
    SpeedButton4 = newToolButton(Panel2, "SpeedButton4", QStringLiteral("Тире"));
    // The caption is two dashes wide, but a click types a single character.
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
    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(2);
    buildLineCounts(*grid);
    buildTitleSettings(*grid);
    // The tape lists end in column 6, so the empty column 7 takes the spare width and the settings
    // stay together on the left.
    grid->setColumnStretch(7, 1);
}

// The counts of lines per tape and the slip's start line, a row of the
// grid each, the tapes in columns.
void TfrmWizard_Clishe2_3Prop::buildLineCounts(QGridLayout& grid) {
    const auto heading = [this, &grid](int row, const char* name, const QString& text) {
        QLabel* label = NewLabel(Panel1, name, text);
        grid.addWidget(label, row, 0);
        return label;
    };
    // Puts a label in the given column and its list in the next one, so the tapes begin at columns
    // 1, 3 and 5. Returns both, because the caller still has to bind them to a purpose.
    const auto count = [this, &grid](int row, int column, const char* labelName,
                                     const QString& text, const char* listName) {
        QLabel* label = NewLabel(Panel1, labelName, text);
        QComboBox* list = newCountList(Panel1, listName);
        grid.addWidget(label, row, column, Qt::AlignRight);
        grid.addWidget(list, row, column + 1);
        return std::pair{label, list};
    };
    QLabel* lines = heading(0, "Label2", QStringLiteral("Количество строк:"));
    const auto [receiptLabel, receipt] =
        count(0, 1, "lblCountPrintLinesReceipt", QStringLiteral("ЧЛ:"), "cbCountPrintLinesReceipt");
    // The heading serves as the label of this row, so the tape's own label has to be named
    // separately to be greyed along with the list.
    settings.indexList(66, lines, receipt).alsoGreys({receiptLabel});
    const auto [journalLabel, journal] =
        count(0, 3, "lblCountPrintLinesJourn", QStringLiteral("КЛ:"), "cbCountPrintLinesJourn");
    // The heading already belongs to the receipt's row, so here the tape label is the label of the
    // row.
    settings.indexList(67, journalLabel, journal);
    const auto [slipLabel, slip] =
        count(0, 5, "lblCountPrintLinesSlip", QStringLiteral("ПД:"), "cbCountPrintLinesSlip");
    settings.indexList(174, slipLabel, slip);
    QLabel* added = heading(1, "Label4", QStringLiteral("Количество доп. строк клише:"));
    // These two are kept in members, unlike the other counts, because FormCreate enables or
    // disables them by model.
    std::tie(lblCountAddLinesReceipt, cbCountAddLinesReceipt) =
        count(1, 1, "lblCountAddLinesReceipt", QStringLiteral("ЧЛ:"), "cbCountAddLinesReceipt");
    settings.indexList(221, added, cbCountAddLinesReceipt).alsoGreys({lblCountAddLinesReceipt});
    QLabel* start = heading(2, "Label1", QStringLiteral("Строка начала:"));
    // Column 5 puts the slip's start line right under the slip's line count in row 0.
    const auto [slipStartLabel, slipStart] =
        count(2, 5, "lblStartPrintLinesSlip", QStringLiteral("ПД:"), "cbStartPrintLinesSlip");
    settings.indexList(210, start, slipStart).alsoGreys({slipStartLabel});
}

// The title lines, the distances they leave to the register's default, and
// the service messages, a row each below the counts.
void TfrmWizard_Clishe2_3Prop::buildTitleSettings(QGridLayout& grid) {
    QLabel* titleLabel =
        NewLabel(Panel1, "lblHeaderLinesCount", QStringLiteral("Строк заголовка клише:"));
    // This list goes by the values of its items, not by their index: the numbers 0 to 20 take the
    // indexes 0 to 20, and the default item after them, at index 21, stands for DefaultTitleLines.
    cbHeaderLineCount = NewDropDownList(Panel1, "cbHeaderLineCount");
    SetComboWidthToContents(cbHeaderLineCount);
    for (int n = 0; n < CountItems; ++n)
        AddComboValue(cbHeaderLineCount, QString::number(n), n);
    AddComboValue(cbHeaderLineCount, QStringLiteral("По умолчанию"), DefaultTitleLines);
    grid.addWidget(titleLabel, 3, 0);
    grid.addWidget(cbHeaderLineCount, 3, 1, 1, 3, Qt::AlignLeft);
    settings.valueList(259, titleLabel, cbHeaderLineCount);

    const auto distance = [this, &grid](int row, const char* labelName, const QString& text,
                                        const char* editName) {
        QLabel* label = NewLabel(Panel1, labelName, text);
        TZemIntNumberEdit* edit = newDistanceEdit(Panel1, editName);
        grid.addWidget(label, row, 0);
        grid.addWidget(edit, row, 1, 1, 2, Qt::AlignLeft);
        return std::pair{label, edit};
    };
    // The distance edits and their labels are kept in members because ReadSettings and
    // cbHeaderLineCountClick switch them on and off later.
    std::tie(lblKnifeDist, edtKnifeDist) =
        distance(4, "lblKnifeDist", QStringLiteral("Расстояние до ножа, пикс.:"), "edtKnifeDist");
    settings.number(260, lblKnifeDist, edtKnifeDist, 0, 255);
    std::tie(lblCombDist, edtCombDist) =
        distance(5, "lblCombDist", QStringLiteral("Расстояние до гребенки, пикс.:"), "edtCombDist");
    settings.number(261, lblCombDist, edtCombDist, 0, 255);

    QCheckBox* service =
        NewCheckBox(Panel1, "chkPrintInService", QStringLiteral("Печать в служебных сообщениях"));
    grid.addWidget(service, 6, 0, Qt::AlignLeft);
    settings.checkBox(285, service);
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
    // Both distance edits share one slot, which tells them apart by sender().
    for (TZemIntNumberEdit* edit : {edtKnifeDist, edtCombDist})
        connectGuarded(edit, &TZemIntNumberEdit::OnChange, this,
                       &TfrmWizard_Clishe2_3Prop::edtHeaderLinesCountChange);
    connectGuarded(SGClishe, &ZemStringGrid::cellDoubleClicked, this,
                   &TfrmWizard_Clishe2_3Prop::SGClisheDblClick);
    connectGuarded(SGClishe, &ClisheLineGrid::lineChanged, this,
                   &TfrmWizard_Clishe2_3Prop::ControlChange);
    // When the picture button is disabled, handled is left as it came, so the grid can tell that
    // the page did not take the key.
    connectGuarded(SGClishe, &ClisheLineGrid::pictureKeyPressed, this, [this](bool& handled) {
        if (!btnPicture->isEnabled())
            return;
        // Set before the dialog is asked for: the key counts as taken even if the user cancels and
        // the line stays as it was.
        handled = true;
        btnPictureClick();
    });
}

// Relies on buildSettings having set both members, so the constructor calls it after that step.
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
    // An edit that is still enabled after the read belongs to a setting the register has.
    // isEnabledTo(this) looks only at the levels below the page, so a page that is itself disabled
    // at this moment does not pass for a missing setting.
    KnifeDistSupported = edtKnifeDist->isEnabledTo(this);
    CombDistSupported = edtCombDist->isEnabledTo(this);
    // Called directly, because a read that leaves the choice unchanged emits no signal. It must
    // follow the two flags: it may grey the edits out, and the flags would then record that
    // instead of the register's answer.
    cbHeaderLineCountClick();
}

void TfrmWizard_Clishe2_3Prop::readLines(const GridColumn& lineColumn,
                                         const SettingsAccessor& access) {
    // The decoded lines wait here until every line has been asked for, because the grid has its
    // rows only after the last answer. The second loop then fills it.
    QList<ClisheLine> lines;
    SGClishe->setRowCounter(0);
    for (int n = 1; n <= LineCount(); ++n) {
        // Made anew for each line, so that the text of the line before cannot remain if the call
        // leaves it untouched.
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
    // Goes through all the lines of the model, shown or not, and encodes each one as the
    // counterpart of the decoding in readLines.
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
    // ComboValue is asked only when an item is selected; -1 stands for no choice.
    const int titleLines =
        cbHeaderLineCount->currentIndex() >= 0 ? ComboValue(cbHeaderLineCount) : -1;
    // What the register supports and the chosen title lines decide together. Each label then
    // follows its edit through isEnabledTo(this); plain isEnabled() would grey the label
    // explicitly while the page is disabled, and it would stay grey afterwards.
    edtKnifeDist->setEnabled(ClisheDistanceEditable(KnifeDistSupported, titleLines));
    lblKnifeDist->setEnabled(edtKnifeDist->isEnabledTo(this));
    edtCombDist->setEnabled(ClisheDistanceEditable(CombDistSupported, titleLines));
    lblCombDist->setEnabled(edtCombDist->isEnabledTo(this));
}

void TfrmWizard_Clishe2_3Prop::edtHeaderLinesCountChange() {
    auto* edit = qobject_cast<TZemIntNumberEdit*>(sender());
    // A negative value is put back to zero, so -5 becomes 0. If that raises OnChange again, the
    // value is no longer negative and the repetition ends there. Without a sender the check is
    // skipped and only the change is reported.
    if (edit && edit->PropertyValue() < 0)
        edit->setValue(0);
    ControlChange();
}

// --- The line grid ------------------------------------------------------------------

void TfrmWizard_Clishe2_3Prop::SGClisheDblClick() {
    // A marker opens the dialog of its own kind, while a text line is left to the grid, which
    // edits it in place.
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
    // The dialog works on copies, so the line stays untouched until the user confirms. The margin
    // is an int because askPicture takes one; it has to fit the quint16 that TPicture stores.
    quint8 number = start.Number;
    int margin = start.LeftMargin;
    // A page without a dialog behaves as if the user had cancelled. The test has to come first,
    // since calling an empty std::function throws.
    if (!MarkerDialogs.askPicture || !MarkerDialogs.askPicture(number, margin))
        return;
    // The line is replaced as a whole with one that sets only the marker, so text it held is not
    // carried over.
    SGClishe->replaceCurrentLine(
        {.marker = QVariant::fromValue(
             TPicture{.Number = number, .LeftMargin = static_cast<quint16>(margin)})});
}

void TfrmWizard_Clishe2_3Prop::btnBarcodeClick() {
    if (!SGClishe->isShown(SGClishe->currentLine()))
        return;
    // Starts from the number of the current barcode or, failing that, of the current picture: a
    // picture line with number 7 opens the dialog with 7, and confirming it turns the line into
    // barcode 7. On a text line the number is TPicture's default.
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
    // The sign becomes part of the line's text; it is not a marker and does not replace the line.
    SGClishe->typeIntoLine(AnsiChar(TabSignCode));
}

void TfrmWizard_Clishe2_3Prop::SpeedButton4Click() {
    SGClishe->typeIntoLine(AnsiChar(EmDashCode));
}
