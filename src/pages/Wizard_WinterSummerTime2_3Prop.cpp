/*
 * Builds a page with one group box that holds the mode of the clock change and the dates of the
 * change to summer and to winter time. buildControls makes the widgets, FormCreate fills the mode
 * list, and the constructor then binds the mode to setting 82 and the dates to 119 and 120.
 */
#include "pages/Wizard_WinterSummerTime2_3Prop.h"

#include "framework/WizardControls.h"
#include "framework/ZemControlsUtils.h"
#include "platform/ZemDateTimePicker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TfrmWizard_WinterSummerTime2_3Prop::TfrmWizard_WinterSummerTime2_3Prop(QWidget* parent,
                                                                       TPageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_WinterSummerTime2_3Prop"));
    buildControls();
    FormCreate();

    settings.indexList(82, lblModeWinSumTime, cbModeWinSumTime);
    settings.dateCaption(119, lblDateSumTime, dtpDateSumTime);
    settings.dateCaption(120, lblDateWinTime, dtpDateWinTime);
}

void TfrmWizard_WinterSummerTime2_3Prop::buildControls() {
    gbWinSumTime = NewGroupBox(this, "gbWinSumTime", QStringLiteral("Летнее/зимнее время"));
    lblModeWinSumTime =
        NewLabel(gbWinSumTime, "lblModeWinSumTime", QStringLiteral("Режим перехода:"));
    lblDateSumTime =
        NewLabel(gbWinSumTime, "lblDateSumTime", QStringLiteral("Дата перехода на летнее время:"));
    lblDateWinTime =
        NewLabel(gbWinSumTime, "lblDateWinTime", QStringLiteral("Дата перехода на зимнее время:"));
    Panel2 = NewPanel(gbWinSumTime, "Panel2");
    cbModeWinSumTime = NewDropDownList(Panel2, "cbModeWinSumTime");
    // The picker is made inside a small panel of its own, "Panel1" here and "Panel3" for the
    // winter date.
    dtpDateSumTime = NewDatePicker(Panel2, "Panel1", "dtpDateSumTime");
    dtpDateWinTime = NewDatePicker(Panel2, "Panel3", "dtpDateWinTime");

    auto* editors = new QVBoxLayout(Panel2);
    editors->setContentsMargins(0, 0, 0, 0);
    editors->addWidget(cbModeWinSumTime);
    // The layout takes the panel around the picker; adding the picker itself would move it out of
    // that panel.
    editors->addWidget(dtpDateSumTime->parentWidget());
    editors->addWidget(dtpDateWinTime->parentWidget());

    auto* grid = new QGridLayout(gbWinSumTime);
    grid->addWidget(lblModeWinSumTime, 0, 0);
    grid->addWidget(lblDateSumTime, 1, 0);
    grid->addWidget(lblDateWinTime, 2, 0);
    // One cell spans the three label rows, so the editors must be stacked in the order of the
    // labels: mode, summer, winter.
    grid->addWidget(Panel2, 0, 1, 3, 1);
    grid->setColumnStretch(0, 1);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 0);
    page->addWidget(gbWinSumTime);
}

void TfrmWizard_WinterSummerTime2_3Prop::FormCreate() {
    // Bound by position: 0 makes no change, 1 changes silently, 2 tells the cashier, and 3 tells
    // the cashier and the PC.
    SetComboItems(cbModeWinSumTime,
                  {QStringLiteral("Не переходить"), QStringLiteral("Не оповещая"),
                   QStringLiteral("Оповещая кассира"), QStringLiteral("Оповещая кассира и ПК")});
}
