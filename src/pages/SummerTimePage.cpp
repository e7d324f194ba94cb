/*
 * Builds a group box with the mode of the summer and winter time change and the two dates on which
 * it happens, each row tied to its own register setting.
 */
#include "pages/SummerTimePage.h"

#include "framework/SettingsForm.h"

namespace ecr {

SummerTimePage::SummerTimePage(QWidget* parent, PageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_WinterSummerTime2_3Prop"));

    SettingsForm form(
        this, settings,
        {.layout = FormLayout::Stacked, .margins = QMargins(4, 4, 4, 0), .emptyBelow = false});
    FormSection& time = form.groupBox("gbWinSumTime", "Летнее/зимнее время",
                                      {.emptyBelow = false, .listsFitItems = false});
    time.editorPanel("Panel2");
    // The item's position is the value: 0 makes no change, 3 informs both the cashier and the
    // computer. The texts must keep this order.
    time.indexList(82, "lblModeWinSumTime", "Режим перехода:", "cbModeWinSumTime",
                   {"Не переходить", "Не оповещая", "Оповещая кассира", "Оповещая кассира и ПК"});
    time.dateCaption(119, "lblDateSumTime", "Дата перехода на летнее время:", "Panel1",
                     "dtpDateSumTime");
    time.dateCaption(120, "lblDateWinTime", "Дата перехода на зимнее время:", "Panel3",
                     "dtpDateWinTime");
}

} // namespace ecr
