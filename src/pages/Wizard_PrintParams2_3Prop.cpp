/*
 * Offers twelve print settings as drop-down lists, each item carrying the number exchanged with
 * the register. The constructor creates the lists, fills them and then declares one setting for
 * each. The ranges of the print mode, the symbol interval and the left margin depend on the
 * register's model and are fixed when the page is built. A list's first item is also its fallback
 * for writing, so the order of items matters beyond the display.
 */
#include "pages/Wizard_PrintParams2_3Prop.h"

#include "framework/WizardControls.h"
#include "framework/ZemControlsUtils.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int ListWidth = 176;
constexpr int LongListItems = 50;

// Items "first" to "last", each carrying its number.
void addNumbers(QComboBox* combo, int first, int last) {
    for (int n = first; n <= last; ++n)
        AddComboValue(combo, QString::number(n), n);
}

// The two lists are parallel: values must have at least as many elements as texts, since the loop
// counts the texts only.
void addValues(QComboBox* combo, const QStringList& texts, const QList<int>& values) {
    for (int i = 0; i < texts.size(); ++i)
        AddComboValue(combo, texts[i], values[i]);
}

} // namespace

TfrmWizard_PrintParams2_3Prop::TfrmWizard_PrintParams2_3Prop(QWidget* parent, TPageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_PrintParams2_3Prop"));
    buildControls();
    FormCreate();

    // A value no item carries shows no selection and writes the first item's.
    const auto list = [this](int purpose, QLabel* label, QComboBox* combo) {
        settings.valueList(purpose, label, combo, NoSelection::SendsFirstItem);
    };
    list(79, lblPrintQuality, cbPrintQuality);
    list(74, lblSingleStationMode, cbSingleStationMode);
    list(75, lblPrintSimpleLine, cbPrintSimpleLine);
    list(208, lblFiscalStation, cbFiscalStation);
    list(209, lblSlipAfterCloseRec, cbSlipAfterCloseRec);
    list(211, lblLeftMargin, cbLeftMargin);
    list(212, lblInterSymbInterval, cbInterSymbInterval);
    list(223, lblTopSensor, cbTopSensor);
    list(224, lblBottomSensor, cbBottomSensor);
    list(254, lblTermocompBrightness, cbTermocompBrightness);
    list(255, lblWordWrap, cbWordWrap);
    list(340, lblCheckReqFont, cbCheckReqFont);
}

void TfrmWizard_PrintParams2_3Prop::FormCreate() {
    addNumbers(cbPrintQuality, 1, 15);
    addValues(cbSingleStationMode, {QStringLiteral("Быстрая"), QStringLiteral("Качественная")},
              {0, 1});

    // From the best quality to the highest speed.
    const int printModes = IsModel({30}) ? 8 : IsModel({32}) ? 4 : 2;
    AddComboValue(cbPrintSimpleLine, QStringLiteral("1 (Макс. качество)"), 1);
    addNumbers(cbPrintSimpleLine, 2, printModes - 1);
    AddComboValue(cbPrintSimpleLine, QStringLiteral("%1(Макс. скорость)").arg(printModes),
                  printModes);

    addNumbers(cbInterSymbInterval, 1, IsModel({32}) ? 4 : 15);
    // The first matching test decides: model 75 gets margins 0 to 32, and a model named in none of
    // them gets 0 to 40, which makes 41 items.
    const int widestMargin = IsModel({32})               ? 16
                             : IsModel({47})             ? 24
                             : IsModel({51, 52, 54, 75}) ? 32
                             : IsModel({53})             ? 8
                                                         : 40;
    addNumbers(cbLeftMargin, 0, widestMargin);
    // The values are not positions here: the second item carries 4.
    addValues(cbFiscalStation,
              {QStringLiteral("Чековая лента"), QStringLiteral("Подкладной документ")}, {1, 4});
    addValues(cbSlipAfterCloseRec,
              {QStringLiteral("Не пром. и не осв."), QStringLiteral("Не пром. и осв."),
               QStringLiteral("Пром. вперед и осв."), QStringLiteral("Пром. назад и осв.")},
              {0, 1, 2, 3});
    addValues(cbTopSensor, {QStringLiteral("Использовать"), QStringLiteral("Не использовать")},
              {0, 1});
    addValues(cbBottomSensor, {QStringLiteral("Использовать"), QStringLiteral("Не использовать")},
              {0, 1});
    addNumbers(cbTermocompBrightness, 1, 15);
    addValues(cbWordWrap,
              {QStringLiteral("на разных строках"), QStringLiteral("Если не умещается, переносить"),
               QStringLiteral("Если не умещается, обрезать")},
              {0, 1, 2});
    // Fonts 4 and 5 have the same size but remain separate items, so that either number read from
    // the register finds its own item.
    addValues(cbCheckReqFont,
              {QStringLiteral("1 - 12х24 пикселя"), QStringLiteral("2 - 12х20 пикселей"),
               QStringLiteral("3 - 12х16 пикселей"), QStringLiteral("4 - 12х10 пикселей"),
               QStringLiteral("5 - 12х10 пикселей (аналогичен шрифту 4)"),
               QStringLiteral("6 - 10х14 пикселей"), QStringLiteral("7 - 9х14 пикселей")},
              {1, 2, 3, 4, 5, 6, 7});
}

// The order of these calls is the order on the screen and is independent of the order in which the
// settings are declared. The calls also set the label and list members, so this must run before
// FormCreate.
void TfrmWizard_PrintParams2_3Prop::buildControls() {
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(0, 1);
    ListRows lists(grid, ListWidth);
    lists.add(lblPrintQuality, "lblPrintQuality", QStringLiteral("Качество печати:"),
              cbPrintQuality, "cbPrintQuality");
    lists.add(lblPrintSimpleLine, "lblPrintSimpleLine", QStringLiteral("Режим печати:"),
              cbPrintSimpleLine, "cbPrintSimpleLine");
    lists.add(lblSingleStationMode, "lblSingleStationMode",
              QStringLiteral("Одностанционная печать:"), cbSingleStationMode,
              "cbSingleStationMode");
    lists.add(lblLeftMargin, "lblLeftMargin", QStringLiteral("Левый отступ, знаков:"), cbLeftMargin,
              "cbLeftMargin");
    lists.add(lblInterSymbInterval, "lblInterSymbInterval",
              QStringLiteral("Межсимвольный интервал:"), cbInterSymbInterval,
              "cbInterSymbInterval");
    lists.add(lblFiscalStation, "lblFiscalStation", QStringLiteral("Фискальная станция:"),
              cbFiscalStation, "cbFiscalStation");
    lists.add(lblSlipAfterCloseRec, "lblSlipAfterCloseRec",
              QStringLiteral("ПД после закрытия чека:"), cbSlipAfterCloseRec,
              "cbSlipAfterCloseRec");
    lists.add(lblTopSensor, "lblTopSensor", QStringLiteral("Верхний датчик бумаги ПД:"),
              cbTopSensor, "cbTopSensor");
    lists.add(lblBottomSensor, "lblBottomSensor", QStringLiteral("Нижний датчик бумаги ПД:"),
              cbBottomSensor, "cbBottomSensor");
    lists.add(lblTermocompBrightness, "lblTermocompBrightness",
              QStringLiteral("Минимальная яркость термокомпенсации на ЧЛ:"), cbTermocompBrightness,
              "cbTermocompBrightness");
    // This caption is much longer than the others and would otherwise widen the whole label
    // column.
    lblTermocompBrightness->setWordWrap(true);
    lists.add(lblWordWrap, "lblWordWrap", QStringLiteral("Перенос реквизитов:"), cbWordWrap,
              "cbWordWrap");
    lists.add(lblCheckReqFont, "lblCheckReqFont", QStringLiteral("Шрифт реквизитов в чеке:"),
              cbCheckReqFont, "cbCheckReqFont");
    // After twelve lists count() gives 12, the first free row, which takes the spare height and
    // keeps the lists together at the top.
    grid->setRowStretch(lists.count(), 1);

    // Qt shows ten items by default before it scrolls; with this limit all 15 numbers can drop
    // down at once.
    cbPrintQuality->setMaxVisibleItems(LongListItems);
    cbTermocompBrightness->setMaxVisibleItems(LongListItems);
    // The column is as wide as the other lists' texts; the fonts' long texts
    // show when the list drops down.
    cbCheckReqFont->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbCheckReqFont->view()->setMinimumWidth(218);
}
