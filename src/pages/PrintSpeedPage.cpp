#include "pages/PrintSpeedPage.h"

#include "framework/SettingsForm.h"

namespace ecr {

namespace {

constexpr int ListWidth = 104;

const ValueItems Speeds = {{QStringLiteral("140мм/с"), 0},
                           {QStringLiteral("180мм/с"), 1},
                           {QStringLiteral("220мм/с"), 2},
                           {QStringLiteral("260мм/с"), 3},
                           {QStringLiteral("300мм/с"), 4}};

} // namespace

PrintSpeedPage::PrintSpeedPage(QWidget* parent, PageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_PrintSpeed_2_3"));
    setWindowTitle(QStringLiteral("Ограничение скорости печати"));

    // Drop-down lists: a typed speed would select nothing, and only a
    // selected item is written. A speed no item carries writes the first,
    // 140 mm/s, for a setting the register lacks.
    SettingsForm form(this, settings, {.spare = SpareWidth::Right, .listWidth = ListWidth});
    constexpr NoSelection first = NoSelection::SendsFirstItem;
    form.valueList(262, "lblSpeedFont1", "Шрифт №1:", "cbSpeedFont1", Speeds, first);
    form.valueList(263, "lblSpeedFont2", "Шрифт №2:", "cbSpeedFont2", Speeds, first);
    form.valueList(264, "lblSpeedFont3", "Шрифт №3:", "cbSpeedFont3", Speeds, first);
    form.valueList(265, "lblSpeedFont4", "Шрифт №4:", "cbSpeedFont4", Speeds, first);
    form.valueList(266, "lblSpeedFont5", "Шрифт №5:", "cbSpeedFont5", Speeds, first);
    form.valueList(267, "lblSpeedFont6", "Шрифт №6:", "cbSpeedFont6", Speeds, first);
    form.valueList(268, "lblSpeedBitmap", "Графика:", "cbSpeedBitmap", Speeds, first);
}

} // namespace ecr
