#include "pages/Wizard_Clishe2_3Prop.h"

#include "controls/ZemIntNumberEdit.h"
#include "controls/ZemStrUtils.h"
#include "controls/ZemWndProcs.h"
#include "framework/WizardControls.h"
#include "framework/ZemControlsUtils.h"
#include "framework/ZemProgressForm.h"
#include "pages/ClisheGlyphs.h"
#include "platform/CodePage.h"
#include "platform/ErrorDisplay.h"
#include "platform/ZemStringGrid.h"
#include "platform/ZemToolIcon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int CountItems = 21; // "0" to "20"
constexpr int DefaultTitleLines = 99;
constexpr int LineColumn = 1;
constexpr int LinePurposeBase = 68; // line n: 68 + n
constexpr unsigned char EmDashCode = 151;
constexpr int MarkerGap = 5;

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

// Is the key the letter latin, or the letter on the same key of the Russian
// layout (Alt+В is Alt+D there)?
bool isLetterKey(const QKeyEvent* event, int latin, char16_t russian) {
    return event->key() == latin || event->key() == QChar(russian).toUpper().unicode();
}

Qt::KeyboardModifiers modifiersOf(const QKeyEvent* event) {
    return event->modifiers() & ~Qt::KeypadModifier;
}

} // namespace

TfrmWizard_Clishe2_3Prop::TfrmWizard_Clishe2_3Prop(QWidget* parent, TPageAlign align,
                                                   bool keyCommands)
    : WizardTablePage(parent, align)
    , keyCommands(keyCommands) {
    setObjectName(QStringLiteral("frmWizard_Clishe2_3Prop"));
    buildToolBar();
    buildGrid();
    buildSettings();
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(Panel2);
    page->addWidget(SGClishe, 1);
    page->addWidget(Panel1);
    FormCreate();
    connectControls();
    declareSettings();
    if (IsModel({72})) {
        for (QToolButton* button :
             {btnPicture, SpeedButton2, SpeedButton3, SpeedButton4, btnBarcode})
            button->hide();
    }
}

void TfrmWizard_Clishe2_3Prop::declareSettings() {
    const int lines = LineCount();
    SettingRow& lineRows = settings.custom(lines, {}, {});
    lineRows.selector = SettingSelector::Caption;
    lineRows.kind = QStringLiteral("grid list");
    lineRows.controls = {SGClishe};
    lineRows.grid = SGClishe;
    lineRows.gridRows = lines;
    const GridColumn lineColumn = {
        .column = LineColumn, .purposeBase = LinePurposeBase, .tabSigns = true};
    lineRows.gridColumns = {lineColumn};
    for (int n = 1; n <= lines; ++n)
        lineRows.purposes << lineColumn.purpose(n);
    lineRows.read = [this, lineColumn](const SettingRow&, const SettingsAccessor& access,
                                       TZemProgressForm& progress) {
        readLines(lineColumn, access, progress);
    };
    lineRows.write = [this, lineColumn](const SettingRow&, const SettingsAccessor& access,
                                        TZemProgressForm& progress) {
        writeLines(lineColumn, access, progress);
    };

    settings.indexList(66, Label2, cbCountPrintLinesReceipt).alsoGreys({lblCountPrintLinesReceipt});
    settings.indexList(67, lblCountPrintLinesJourn, cbCountPrintLinesJourn);
    settings.indexList(174, lblCountPrintLinesSlip, cbCountPrintLinesSlip);
    settings.indexList(221, Label4, cbCountAddLinesReceipt).alsoGreys({lblCountAddLinesReceipt});
    settings.indexList(210, Label1, cbStartPrintLinesSlip).alsoGreys({lblStartPrintLinesSlip});
    settings.valueList(259, lblHeaderLinesCount, cbHeaderLineCount);
    settings.number(260, lblKnifeDist, edtKnifeDist, 0, 255);
    settings.number(261, lblCombDist, edtCombDist, 0, 255);
    settings.checkBox(285, chkPrintInService);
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

void TfrmWizard_Clishe2_3Prop::buildSettings() {
    Panel1 = NewPanel(this, "Panel1");
    Label2 = NewLabel(Panel1, "Label2", QStringLiteral("Количество строк:"));
    lblCountPrintLinesReceipt =
        NewLabel(Panel1, "lblCountPrintLinesReceipt", QStringLiteral("ЧЛ:"));
    cbCountPrintLinesReceipt = newCountList(Panel1, "cbCountPrintLinesReceipt");
    lblCountPrintLinesJourn = NewLabel(Panel1, "lblCountPrintLinesJourn", QStringLiteral("КЛ:"));
    cbCountPrintLinesJourn = newCountList(Panel1, "cbCountPrintLinesJourn");
    lblCountPrintLinesSlip = NewLabel(Panel1, "lblCountPrintLinesSlip", QStringLiteral("ПД:"));
    cbCountPrintLinesSlip = newCountList(Panel1, "cbCountPrintLinesSlip");
    Label4 = NewLabel(Panel1, "Label4", QStringLiteral("Количество доп. строк клише:"));
    lblCountAddLinesReceipt = NewLabel(Panel1, "lblCountAddLinesReceipt", QStringLiteral("ЧЛ:"));
    cbCountAddLinesReceipt = newCountList(Panel1, "cbCountAddLinesReceipt");
    Label1 = NewLabel(Panel1, "Label1", QStringLiteral("Строка начала:"));
    lblStartPrintLinesSlip = NewLabel(Panel1, "lblStartPrintLinesSlip", QStringLiteral("ПД:"));
    cbStartPrintLinesSlip = newCountList(Panel1, "cbStartPrintLinesSlip");
    lblHeaderLinesCount =
        NewLabel(Panel1, "lblHeaderLinesCount", QStringLiteral("Строк заголовка клише:"));
    cbHeaderLineCount = NewDropDownList(Panel1, "cbHeaderLineCount");
    SetComboWidthToContents(cbHeaderLineCount);
    lblKnifeDist = NewLabel(Panel1, "lblKnifeDist", QStringLiteral("Расстояние до ножа, пикс.:"));
    edtKnifeDist = newDistanceEdit(Panel1, "edtKnifeDist");
    lblCombDist = NewLabel(Panel1, "lblCombDist", QStringLiteral("Расстояние до гребенки, пикс.:"));
    edtCombDist = newDistanceEdit(Panel1, "edtCombDist");
    chkPrintInService =
        NewCheckBox(Panel1, "chkPrintInService", QStringLiteral("Печать в служебных сообщениях"));

    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(2);
    const auto pair = [grid](int row, int column, QLabel* label, QWidget* editor) {
        grid->addWidget(label, row, column, Qt::AlignRight);
        grid->addWidget(editor, row, column + 1);
    };
    grid->addWidget(Label2, 0, 0);
    pair(0, 1, lblCountPrintLinesReceipt, cbCountPrintLinesReceipt);
    pair(0, 3, lblCountPrintLinesJourn, cbCountPrintLinesJourn);
    pair(0, 5, lblCountPrintLinesSlip, cbCountPrintLinesSlip);
    grid->addWidget(Label4, 1, 0);
    pair(1, 1, lblCountAddLinesReceipt, cbCountAddLinesReceipt);
    grid->addWidget(Label1, 2, 0);
    pair(2, 5, lblStartPrintLinesSlip, cbStartPrintLinesSlip);
    grid->addWidget(lblHeaderLinesCount, 3, 0);
    grid->addWidget(cbHeaderLineCount, 3, 1, 1, 3, Qt::AlignLeft);
    grid->addWidget(lblKnifeDist, 4, 0);
    grid->addWidget(edtKnifeDist, 4, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(lblCombDist, 5, 0);
    grid->addWidget(edtCombDist, 5, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(chkPrintInService, 6, 0, Qt::AlignLeft);
    grid->setColumnStretch(7, 1);
}

void TfrmWizard_Clishe2_3Prop::buildGrid() {
    SGClishe = new ZemStringGrid(this);
    SGClishe->setObjectName(QStringLiteral("SGClishe"));
    SGClishe->setDataColumns(LineColumn);
    SGClishe->setGridRowCount(6);
    // The title row only carries the register's maximum line length; its
    // title names the lines in the catalogue of settings.
    SGClishe->setCell(LineColumn, 0, QStringLiteral("Строка клише"));
    SGClishe->setRowHeight(18);
    SGClishe->setColumnWidth(LineColumn, 298);
    QTableView* view = SGClishe->view();
    view->horizontalHeader()->hide();
    view->verticalHeader()->setFixedWidth(24);
    view->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(this->font().pointSize() > 0 ? this->font().pointSize() : 9);
    SGClishe->setFont(font);
    for (int n = 1; n < SGClishe->gridRowCount(); ++n)
        SGClishe->setCell(0, n, QString::number(n));
    ImageList1 = {PictureSign(), BarcodeSign()};
    SGClishe->setDrawCellHook([this](QPainter* painter, const QStyleOptionViewItem& option, int col,
                                     int row) { return drawMarker(painter, option, col, row); });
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
    connectGuarded(SGClishe, &ZemStringGrid::currentCellChanged, this,
                   &TfrmWizard_Clishe2_3Prop::SGClisheClick);
    connectGuarded(SGClishe, &ZemStringGrid::cellDoubleClicked, this,
                   &TfrmWizard_Clishe2_3Prop::SGClisheDblClick);
    connectGuarded(SGClishe, &ZemStringGrid::editTextChanged, this,
                   &TfrmWizard_Clishe2_3Prop::SGClisheSetEditText);
    connect(SGClishe, &ZemStringGrid::keyDown, this, [this](QKeyEvent* event, bool& handled) {
        runGuarded([&] { SGClisheKeyDown(event, handled); });
    });
    // The editor's set-up: at most the register's line length.
    connect(SGClishe, &ZemStringGrid::editorCreated, this, [this](QLineEdit* editor) {
        const int length = SGClishe->columnMaxLength(LineColumn);
        editor->setMaxLength(length > 0 ? length : DefaultEditMaxLength);
    });
    // A text line is always edited in place, also after Enter or Esc ended it.
    connect(SGClishe, &ZemStringGrid::editorClosed, this,
            &TfrmWizard_Clishe2_3Prop::ShowEditorSoon);
    connect(SGClishe, &ZemStringGrid::focusEntered, this,
            &TfrmWizard_Clishe2_3Prop::ShowEditorSoon);
}

void TfrmWizard_Clishe2_3Prop::FormCreate() {
    for (int n = 0; n < CountItems; ++n)
        AddComboValue(cbHeaderLineCount, QString::number(n), n);
    AddComboValue(cbHeaderLineCount, QStringLiteral("По умолчанию"), DefaultTitleLines);
    const bool addLines = !IsModel({47, 51, 52, 53, 54, 75});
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
                                         const SettingsAccessor& access,
                                         TZemProgressForm& progress) {
    QList<ClisheLine> lines;
    SGClishe->setRowCounter(0);
    for (int n = 1; n <= LineCount(); ++n) {
        QString code;
        access.GetCaptionByPurpose(lineColumn.purpose(n), {SGClishe}, LineColumn, code);
        lines << DecodeLineCode(code);
        progress.Step(1);
    }
    // The grid has grown to the lines the register answered only now.
    hiddenLines.clear();
    for (int n = 1; n <= LineCount(); ++n) {
        SetLine(n, lines[n - 1]);
        SGClishe->setCell(0, n, QString::number(n));
    }
    fitLineColumn();
}

void TfrmWizard_Clishe2_3Prop::writeLines(const GridColumn& lineColumn,
                                          const SettingsAccessor& access,
                                          TZemProgressForm& progress) const {
    for (int n = 1; n <= LineCount(); ++n) {
        access.SetCaptionByPurpose(lineColumn.purpose(n), EncodeLineCode(Line(n)));
        progress.Step(1);
    }
}

void TfrmWizard_Clishe2_3Prop::fitLineColumn() {
    const int length = SGClishe->columnMaxLength(LineColumn);
    if (length <= 0)
        return; // nothing read: the designed width stays
    const QFontMetrics metrics(SGClishe->font());
    SGClishe->setColumnWidth(LineColumn, length * metrics.horizontalAdvance(QLatin1Char(' ')) + 4);
}

ClisheLine TfrmWizard_Clishe2_3Prop::Line(int n) const {
    if (!IsShown(n))
        return hiddenLines.value(n);
    return {SGClishe->cell(LineColumn, n), SGClishe->cellValue(LineColumn, n)};
}

void TfrmWizard_Clishe2_3Prop::SetLine(int n, const ClisheLine& line) {
    if (!IsShown(n)) {
        hiddenLines.insert(n, line);
        return;
    }
    SGClishe->setCellValue(LineColumn, n, line.isMarker() ? line.marker : QVariant());
    SGClishe->setCell(LineColumn, n, line.isMarker() ? QString() : line.text);
}

// --- Settings below the grid ------------------------------------------------------

void TfrmWizard_Clishe2_3Prop::cbHeaderLineCountClick() {
    const bool byDefault = cbHeaderLineCount->currentIndex() >= 0 &&
                           ComboValue(cbHeaderLineCount) == DefaultTitleLines;
    edtKnifeDist->setEnabled(KnifeDistSupported && !byDefault);
    lblKnifeDist->setEnabled(edtKnifeDist->isEnabledTo(this));
    edtCombDist->setEnabled(CombDistSupported && !byDefault);
    lblCombDist->setEnabled(edtCombDist->isEnabledTo(this));
}

void TfrmWizard_Clishe2_3Prop::edtHeaderLinesCountChange() {
    auto* edit = qobject_cast<TZemIntNumberEdit*>(sender());
    if (edit && edit->PropertyValue() < 0)
        edit->setValue(0);
    ControlChange();
}

// --- The line grid ------------------------------------------------------------------

int TfrmWizard_Clishe2_3Prop::LastRow() const {
    return SGClishe->dataRows();
}

int TfrmWizard_Clishe2_3Prop::CurrentRow() const {
    return SGClishe->currentCell().y();
}

template <class Marker>
Marker TfrmWizard_Clishe2_3Prop::CurrentMarker(const Marker& otherwise) const {
    const QVariant marker = Line(CurrentRow()).marker;
    return marker.metaType() == QMetaType::fromType<Marker>() ? marker.value<Marker>() : otherwise;
}

void TfrmWizard_Clishe2_3Prop::SGClisheClick() {
    if (Line(CurrentRow()).isMarker()) {
        SGClishe->setEditTriggers(QAbstractItemView::NoEditTriggers);
        SGClishe->closeEditor();
        return;
    }
    SGClishe->setEditTriggers(QAbstractItemView::DoubleClicked |
                              QAbstractItemView::SelectedClicked |
                              QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    if (SGClishe->editor())
        ShowEditorSoon(); // the editor of the cell left may still be closing
    else
        ShowEditor();
}

// Opens the in-place editor on the current text line while the grid has the
// focus, the caret at the end and nothing selected, so that typing goes on
// with the line instead of replacing it.
void TfrmWizard_Clishe2_3Prop::ShowEditor() {
    const int row = CurrentRow();
    if (!IsShown(row) || Line(row).isMarker() || !SGClishe->hasFocus() || SGClishe->editor())
        return;
    SGClishe->editCurrentCell();
    if (QLineEdit* editor = SGClishe->editor()) {
        editor->deselect();
        editor->setCursorPosition(editor->text().size());
    }
}

void TfrmWizard_Clishe2_3Prop::ShowEditorSoon() {
    QTimer::singleShot(0, this, [this] { ShowEditor(); });
}

void TfrmWizard_Clishe2_3Prop::SGClisheDblClick() {
    const ClisheLine line = Line(CurrentRow());
    if (line.isPicture())
        btnPictureClick();
    else if (line.isBarcode())
        btnBarcodeClick();
}

void TfrmWizard_Clishe2_3Prop::SGClisheSetEditText() {
    ControlChange();
}

// A text line is always edited in place: without its editor it counts as
// edited with the caret at its end.
bool TfrmWizard_Clishe2_3Prop::CaretAtLineStart() const {
    if (const QLineEdit* editor = SGClishe->editor())
        return editor->cursorPosition() == 0 && !editor->hasSelectedText();
    return Line(CurrentRow()).text.isEmpty();
}

void TfrmWizard_Clishe2_3Prop::SGClisheKeyDown(QKeyEvent* event, bool& handled) {
    const int row = CurrentRow();
    if (!keyCommands || !IsShown(row))
        return;
    const Qt::KeyboardModifiers modifiers = modifiersOf(event);
    const bool marker = Line(row).isMarker();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && modifiers == Qt::NoModifier) {
        if ((marker || CaretAtLineStart()) && Line(LastRow()).isEmpty()) {
            InsertLine();
            handled = true;
        }
    } else if (event->key() == Qt::Key_Delete && modifiers == Qt::NoModifier) {
        if (marker || (CaretAtLineStart() && Line(row).text.isEmpty())) {
            DeleteLine();
            handled = true;
        }
    } else if (modifiers == Qt::AltModifier) {
        if (isLetterKey(event, Qt::Key_D, u'в')) {
            SpeedButton3Click();
            handled = true;
        } else if (isLetterKey(event, Qt::Key_P, u'з') && btnPicture->isEnabled()) {
            btnPictureClick();
            handled = true;
        } else if (isLetterKey(event, Qt::Key_T, u'е')) {
            SpeedButton2Click();
            handled = true;
        }
    }
}

// Inserts an empty line at the current row; the empty last line drops out.
void TfrmWizard_Clishe2_3Prop::InsertLine() {
    const int row = CurrentRow();
    for (int r = LastRow(); r > row; --r)
        SetLine(r, Line(r - 1));
    SetLine(row, {});
    if (QLineEdit* editor = SGClishe->editor())
        editor->setCursorPosition(0);
    SGClisheClick();
    ControlChange();
}

// Deletes the current line; the lines below move up, the last becomes empty.
void TfrmWizard_Clishe2_3Prop::DeleteLine() {
    const int row = CurrentRow();
    for (int r = row; r < LastRow(); ++r)
        SetLine(r, Line(r + 1));
    SetLine(LastRow(), {});
    if (QLineEdit* editor = SGClishe->editor())
        editor->setCursorPosition(0);
    SGClisheClick();
    ControlChange();
}

// --- Tool bar ---------------------------------------------------------------------

void TfrmWizard_Clishe2_3Prop::btnPictureClick() {
    const int row = CurrentRow();
    if (!IsShown(row))
        return;
    // A barcode marker's number is the start value; OK makes the line a picture.
    const TPicture start =
        CurrentMarker<TPicture>({.Number = CurrentMarker<TBarcode>({}).Number, .LeftMargin = 0});
    quint8 number = start.Number;
    int margin = start.LeftMargin;
    if (!MarkerDialogs.askPicture || !MarkerDialogs.askPicture(number, margin))
        return;
    SetLine(row, {.marker = QVariant::fromValue(
                      TPicture{.Number = number, .LeftMargin = static_cast<quint16>(margin)})});
    SGClisheClick();
    ControlChange();
}

void TfrmWizard_Clishe2_3Prop::btnBarcodeClick() {
    const int row = CurrentRow();
    if (!IsShown(row))
        return;
    quint8 number = CurrentMarker<TBarcode>({.Number = CurrentMarker<TPicture>({}).Number}).Number;
    if (!MarkerDialogs.askBarcodeNumber || !MarkerDialogs.askBarcodeNumber(number))
        return;
    SetLine(row, {.marker = QVariant::fromValue(TBarcode{.Number = number})});
    SGClisheClick();
    ControlChange();
}

void TfrmWizard_Clishe2_3Prop::SpeedButton2Click() {
    const int row = CurrentRow();
    if (!IsShown(row) || !Line(row).isMarker())
        return;
    SetLine(row, {});
    SGClisheClick();
    ControlChange();
}

void TfrmWizard_Clishe2_3Prop::SpeedButton3Click() {
    TypeIntoLine(AnsiChar(TabSignCode));
}

void TfrmWizard_Clishe2_3Prop::SpeedButton4Click() {
    TypeIntoLine(AnsiChar(EmDashCode));
}

// Types ch at the caret of the line being edited; posted, so that it arrives
// after the key or click that asked for it.
void TfrmWizard_Clishe2_3Prop::TypeIntoLine(QChar ch) {
    const int row = CurrentRow();
    if (!IsShown(row) || Line(row).isMarker())
        return;
    if (!SGClishe->editor()) {
        SGClishe->setFocus();
        ShowEditor();
    }
    if (SGClishe->editor())
        SGClishe->postTypedText(ch);
}

// --- Marker cells -------------------------------------------------------------------

bool TfrmWizard_Clishe2_3Prop::drawMarker(QPainter* painter, const QStyleOptionViewItem& option,
                                          int col, int row) const {
    const QVariant marker = SGClishe->cellValue(col, row);
    const QString label = MarkerLabel(marker);
    if (col != LineColumn || label.isEmpty())
        return false;
    const QPixmap& image = ImageList1[Line(row).isPicture() ? 0 : 1];
    const QSize imageSize = image.deviceIndependentSize().toSize();
    const QFontMetrics metrics(SGClishe->font());
    const QRect cell = option.rect;
    const int x =
        cell.left() +
        (cell.width() - imageSize.width() - metrics.horizontalAdvance(label) - MarkerGap) / 2;
    const int y = cell.top() + (cell.height() - imageSize.height()) / 2;
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(cell, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    painter->drawPixmap(x, y, image);
    painter->setFont(SGClishe->font());
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect text(QPoint(x + imageSize.width() + MarkerGap, cell.top()), cell.bottomRight());
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, label);
    painter->restore();
    return true;
}
