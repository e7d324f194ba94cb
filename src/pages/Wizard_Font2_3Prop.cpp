#include "pages/Wizard_Font2_3Prop.h"

#include "controls/ZemMessageBox.h"
#include "framework/WizardControls.h"
#include "framework/ZemControlsUtils.h"
#include "platform/ErrorDisplay.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int ColumnWidth = 84;
constexpr int ExclamationIconOkButton = 48;

void addNumbers(QComboBox* combo, int first, int last) {
    for (int n = first; n <= last; ++n)
        AddComboValue(combo, QString::number(n), n);
}

void addValues(QComboBox* combo, const QStringList& texts, int firstValue = 1) {
    for (int i = 0; i < texts.size(); ++i)
        AddComboValue(combo, texts[i], firstValue + i);
}

} // namespace

TfrmWizard_Font2_3Prop::TfrmWizard_Font2_3Prop(QWidget* parent, TPageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_Font2_3Prop"));
    buildControls();
    FormCreate();

    // Both tapes' settings of a row under its one label, which greys out
    // only when the register has neither. A value no item carries writes the
    // first item's.
    const auto tapes = [this](int receiptPurpose, int journalPurpose, QLabel* label,
                              QComboBox* receipt, QComboBox* journal) {
        settings.valueList(receiptPurpose, label, receipt, NoSelection::SendsFirstItem)
            .sharesLabel({receipt, journal});
        settings.valueList(journalPurpose, label, journal, NoSelection::SendsFirstItem)
            .sharesLabel({receipt, journal});
    };
    tapes(60, 61, lblLineSpacingReceipt, cbLineSpacingReceipt, cbLineSpacingJourn);
    tapes(62, 63, lblFontReceipt, cbFontReceipt, cbFontJourn);
    tapes(64, 65, lblMulerFontVertReceipt, cbMulerFontVertReceipt, cbMulerFontVertJourn);
    tapes(201, 227, lblMulerFontHorz, cbMulerFontHorz, cbMulerFontJrnHorz);
    tapes(47, 68, lblBrightReceipt, cbBrightReceipt, cbBrightJourn);

    settings.valueList(200, lblWidthLength, cbWidthLength, NoSelection::SendsFirstItem)
        .beforeRead([this] { RebuildWidthList(); });
    connectGuarded(cbFontReceipt, &QComboBox::currentIndexChanged, this,
                   &TfrmWizard_Font2_3Prop::cbFontReceiptChange);
}

void TfrmWizard_Font2_3Prop::FormCreate() {
    const int lowestSpacing = IsModel({47, 51, 52, 53, 54, 57, 73, 75}) ? 0 : 1;
    addNumbers(cbLineSpacingReceipt, lowestSpacing, 15);
    addNumbers(cbBrightReceipt, 1, 15);
    CopyComboItems(cbBrightReceipt, cbBrightJourn);
    CopyComboItems(cbLineSpacingReceipt, cbLineSpacingJourn);

    if (IsModel({50})) {
        addValues(cbFontReceipt, {QStringLiteral("1 (13 x 24)"), QStringLiteral("2 (10 x 24)")});
    } else {
        addValues(cbFontReceipt, {QStringLiteral("1 (12 x 24)"), QStringLiteral("2 (12 x 20)"),
                                  QStringLiteral("3 (12 x 16)"), QStringLiteral("4 (12 x 10)")});
        if (!IsModel({47, 51, 52, 54}))
            addValues(cbFontReceipt,
                      {QStringLiteral("5 (12 x 10 bold)"), QStringLiteral("6 (10 x 14)")}, 5);
        if (!IsModel({47, 51, 52, 53, 54}))
            addValues(cbFontReceipt, {QStringLiteral("7 (9 x 14)")}, 7);
    }
    CopyComboItems(cbFontReceipt, cbFontJourn);

    AddComboValue(cbMulerFontVertReceipt, QStringLiteral("Больше"), 1);
    AddComboValue(cbMulerFontVertReceipt, QStringLiteral("Меньше"), 3);
    CopyComboItems(cbMulerFontVertReceipt, cbMulerFontVertJourn);
    CopyComboItems(cbMulerFontVertReceipt, cbMulerFontHorz);
    AddComboValue(cbMulerFontJrnHorz, QStringLiteral("Больше"), 3);
    AddComboValue(cbMulerFontJrnHorz, QStringLiteral("Меньше"), 2);
}

void TfrmWizard_Font2_3Prop::RebuildWidthList() {
    const int narrowest = IsModel({30, 32, 34}) ? 40 : 24;
    const int widest = IsModel({23})                       ? 39
                       : IsModel({24})                     ? 38
                       : IsModel({29, 35, 47})             ? 36
                       : IsModel({31, 51, 54, 72, 82, 84}) ? 32
                       : IsModel({34, 52, 62, 64})         ? 48
                       : IsModel({53, 73, 74, 83})         ? 57
                       : IsModel({61, 67, 75, 78})         ? 42
                                                           : 64;
    const int chosen = cbWidthLength->currentIndex() >= 0 ? ComboValue(cbWidthLength) : 0;
    {
        const QSignalBlocker blocker(cbWidthLength);
        cbWidthLength->clear();
    }
    addNumbers(cbWidthLength, narrowest, widest);
    SelectComboValue(cbWidthLength, chosen);
}

void TfrmWizard_Font2_3Prop::cbFontReceiptChange() {
    RebuildWidthList();
    if (cbWidthLength->currentIndex() >= 0 || !cbWidthLength->isEnabledTo(this))
        return;
    SetItemIndexQuietly(cbWidthLength, cbWidthLength->count() - 1);
    ShowMessageBox(QStringLiteral("Изменён параметр \"Ширина ленты, знаков\"!"),
                   ExclamationIconOkButton, 0);
}

void TfrmWizard_Font2_3Prop::buildControls() {
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(0, 1);
    Label1 = NewLabel(this, "Label1", QStringLiteral("ЧЛ"));
    Label2 = NewLabel(this, "Label2", QStringLiteral("КЛ"));
    grid->addWidget(Label1, 0, 1, Qt::AlignHCenter);
    grid->addWidget(Label2, 0, 2, Qt::AlignHCenter);
    int next = 1;
    const auto row = [&](QLabel*& label, const char* labelName, const QString& text,
                         QComboBox*& receipt, const char* receiptName, QComboBox*& journal,
                         const char* journalName) {
        label = NewLabel(this, labelName, text);
        receipt = NewDropDownList(this, receiptName);
        journal = NewDropDownList(this, journalName);
        for (QComboBox* combo : {receipt, journal}) {
            combo->setMinimumWidth(ColumnWidth);
            SetComboWidthToContents(combo);
        }
        grid->addWidget(label, next, 0);
        grid->addWidget(receipt, next, 1);
        grid->addWidget(journal, next++, 2);
    };
    row(lblBrightReceipt, "lblBrightReceipt", QStringLiteral("Яркость печати:"), cbBrightReceipt,
        "cbBrightReceipt", cbBrightJourn, "cbBrightJourn");
    row(lblLineSpacingReceipt, "lblLineSpacingReceipt", QStringLiteral("Межстрочный интервал:"),
        cbLineSpacingReceipt, "cbLineSpacingReceipt", cbLineSpacingJourn, "cbLineSpacingJourn");
    row(lblFontReceipt, "lblFontReceipt", QStringLiteral("Шрифт:"), cbFontReceipt, "cbFontReceipt",
        cbFontJourn, "cbFontJourn");
    row(lblMulerFontVertReceipt, "lblMulerFontVertReceipt", QStringLiteral("Высота шрифта:"),
        cbMulerFontVertReceipt, "cbMulerFontVertReceipt", cbMulerFontVertJourn,
        "cbMulerFontVertJourn");
    row(lblMulerFontHorz, "lblMulerFontHorz", QStringLiteral("Ширина шрифта:"), cbMulerFontHorz,
        "cbMulerFontHorz", cbMulerFontJrnHorz, "cbMulerFontJrnHorz");
    lblWidthLength = NewLabel(this, "lblWidthLength", QStringLiteral("Ширина ленты, знаков:"));
    cbWidthLength = NewDropDownList(this, "cbWidthLength");
    cbWidthLength->setMinimumWidth(0);
    grid->addWidget(lblWidthLength, next, 0);
    grid->addWidget(cbWidthLength, next++, 1, 1, 2);
    grid->setRowStretch(next, 1);

    cbBrightReceipt->setMaxVisibleItems(50);
    cbBrightJourn->setMaxVisibleItems(50);
    cbLineSpacingReceipt->setMaxVisibleItems(16);
    cbLineSpacingJourn->setMaxVisibleItems(16);
}
