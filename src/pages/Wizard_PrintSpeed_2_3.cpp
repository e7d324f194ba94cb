/*
 * Builds a page of seven drop-down lists, one for each of six fonts and one for graphics, all
 * offering the same five speeds. buildControls makes the lists, FormCreate fills the first and
 * copies it to the others, and the constructor then binds each to its setting, 262 to 268. The
 * order matters, since each step works on the widgets or items left by the one before.
 */
#include "pages/Wizard_PrintSpeed_2_3.h"

#include "framework/WizardControls.h"
#include "framework/ZemControlsUtils.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {
constexpr int ListWidth = 104;
} // namespace

TfrmWizard_PrintSpeed_2_3::TfrmWizard_PrintSpeed_2_3(QWidget* parent, TPageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_PrintSpeed_2_3"));
    setWindowTitle(QStringLiteral("Ограничение скорости печати"));
    buildControls();
    FormCreate();

    // A speed no item carries writes the first, 140 mm/s.
    const auto speed = [this](int purpose, QLabel* label, QComboBox* combo) {
        // One place for the rule on unmatched values, so that all seven lists follow it. With
        // items 0 to 4, a stored 5 matches none and is written back as 0.
        settings.valueList(purpose, label, combo, NoSelection::SendsFirstItem);
    };
    speed(262, lblSpeedFont1, cbSpeedFont1);
    speed(263, lblSpeedFont2, cbSpeedFont2);
    speed(264, lblSpeedFont3, cbSpeedFont3);
    speed(265, lblSpeedFont4, cbSpeedFont4);
    speed(266, lblSpeedFont5, cbSpeedFont5);
    speed(267, lblSpeedFont6, cbSpeedFont6);
    speed(268, lblSpeedBitmap, cbSpeedBitmap);
}

void TfrmWizard_PrintSpeed_2_3::FormCreate() {
    const QStringList speeds = {QStringLiteral("140мм/с"), QStringLiteral("180мм/с"),
                                QStringLiteral("220мм/с"), QStringLiteral("260мм/с"),
                                QStringLiteral("300мм/с")};
    // The value is the step number, not the speed: 0 stands for 140 mm/s, 2 for 220 and 4 for 300.
    // A speed inserted in the middle would shift the values after it.
    for (int i = 0; i < speeds.size(); ++i)
        AddComboValue(cbSpeedFont1, speeds[i], i);
    for (QComboBox* copy :
         {cbSpeedFont2, cbSpeedFont3, cbSpeedFont4, cbSpeedFont5, cbSpeedFont6, cbSpeedBitmap})
        CopyComboItems(cbSpeedFont1, copy);
}

void TfrmWizard_PrintSpeed_2_3::buildControls() {
    // Drop-down lists: a typed speed would select nothing, and only a
    // selected item is written.
    auto* grid = new QGridLayout(this);
    ListRows lists(grid, ListWidth);
    lists.add(lblSpeedFont1, "lblSpeedFont1", QStringLiteral("Шрифт №1:"), cbSpeedFont1,
              "cbSpeedFont1");
    lists.add(lblSpeedFont2, "lblSpeedFont2", QStringLiteral("Шрифт №2:"), cbSpeedFont2,
              "cbSpeedFont2");
    lists.add(lblSpeedFont3, "lblSpeedFont3", QStringLiteral("Шрифт №3:"), cbSpeedFont3,
              "cbSpeedFont3");
    lists.add(lblSpeedFont4, "lblSpeedFont4", QStringLiteral("Шрифт №4:"), cbSpeedFont4,
              "cbSpeedFont4");
    lists.add(lblSpeedFont5, "lblSpeedFont5", QStringLiteral("Шрифт №5:"), cbSpeedFont5,
              "cbSpeedFont5");
    lists.add(lblSpeedFont6, "lblSpeedFont6", QStringLiteral("Шрифт №6:"), cbSpeedFont6,
              "cbSpeedFont6");
    lists.add(lblSpeedBitmap, "lblSpeedBitmap", QStringLiteral("Графика:"), cbSpeedBitmap,
              "cbSpeedBitmap");
    grid->setColumnStretch(2, 1);
    // Taken after the last row is added: seven rows fill 0 to 6, so the empty row 7 takes the
    // spare height.
    grid->setRowStretch(lists.count(), 1);
}
