/*
 * Builds the page and window the framework's tests run on. The page first makes its controls and
 * lays them out, then binds them to setting numbers in the settings table, which needs the
 * finished controls. The window puts the page on its first tab, stores the driver and model, and
 * lets the button start the write pass.
 */
#include "support/TestPage.h"

#include "controls/IntNumberEdit.h"
#include "core/EcrError.h"
#include "framework/ControlHelpers.h"
#include "framework/WizardControls.h"
#include "platform/DatePicker.h"
#include "platform/ErrorDisplay.h"
#include "platform/StringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ecr;

TestPage::TestPage(QWidget* parent, PageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("TestPage"));
    auto* layout = new QVBoxLayout(this);
    // Returns the widget with its own type, so that one line can create it, lay it out and store
    // it in its member.
    const auto add = [layout](auto* widget) {
        layout->addWidget(widget);
        return widget;
    };
    lblIndex = add(NewLabel(this, "lblIndex", QStringLiteral("Список:")));
    cbIndex = add(newDropDownList(this, "cbIndex"));
    setComboItems(cbIndex, {QStringLiteral("Ноль"), QStringLiteral("Один"), QStringLiteral("Два"),
                            QStringLiteral("Три")});
    lblValues = add(NewLabel(this, "lblValues", QStringLiteral("Значения:")));
    cbValues = add(newDropDownList(this, "cbValues"));
    // The values skip 2, so position and value differ: the third item is at index 2 but stands for
    // 3.
    addComboValue(cbValues, QStringLiteral("Нет"), 0);
    addComboValue(cbValues, QStringLiteral("Да"), 1);
    addComboValue(cbValues, QStringLiteral("Всегда"), 3);
    chkPlain = add(new QCheckBox(QStringLiteral("Флаг"), this));
    chkInverted = add(new QCheckBox(QStringLiteral("Обратный флаг"), this));
    lblBits = add(NewLabel(this, "lblBits", QStringLiteral("Биты:")));
    chkBit0 = add(new QCheckBox(QStringLiteral("Бит 0"), this));
    chkBit2 = add(new QCheckBox(QStringLiteral("Бит 2"), this));
    lblNumber = add(NewLabel(this, "lblNumber", QStringLiteral("Номер:")));
    lveNumber = add(new IntNumberEdit(this));
    lblText = add(NewLabel(this, "lblText", QStringLiteral("Число:")));
    edtText = add(newEdit(this, "edtText"));
    lblCaption = add(NewLabel(this, "lblCaption", QStringLiteral("Пароль:")));
    edtCaption = add(newEdit(this, "edtCaption"));
    lblDate = add(NewLabel(this, "lblDate", QStringLiteral("Дата:")));
    // The picker sits in a panel of its own, so the panel goes into the layout and add() is not
    // used.
    dtpDate = newDatePicker(this, "Panel1", "dtpDate");
    layout->addWidget(dtpDate->parentWidget());
    SGNames = add(new StringGrid(this));
    SGNames->setDataColumns(2);
    SGNames->setCell(1, 0, QStringLiteral("Наименование"));
    SGNames->setCell(2, 0, QStringLiteral("Пароль"));

    settings.indexList(11, lblIndex, cbIndex);
    settings.valueList(256, lblValues, cbValues);
    settings.checkBox(215, chkPlain);
    settings.checkBox(271, chkInverted, CheckRule::Inverted);
    // Bits 0 and 2 together make 1 + 4 = 5; bit 1 has no box on the page.
    settings.bitField(258, lblBits, {{0, chkBit0}, {2, chkBit2}});
    settings.number(0, lblNumber, lveNumber, 1, 255);
    settings.number(13, lblText, edtText);
    settings.caption(121, lblCaption, edtCaption).editorFirst();
    settings.dateCaption(119, lblDate, dtpDate);
    // The bases are one below the first setting, as row 0 holds the headings: names run from 88 +
    // 1 = 89 to 88 + 30 = 118, passwords from 5 + 1 = 6 to 35.
    settings.gridList(SGNames, 30, {{1, 88, SettingSelector::Caption, true}, {2, 5}});
}

void TestPage::markModified() {
    // Throws before the base call, so a failing change leaves the base's marking undone.
    if (failOnChange)
        throw EcrError(QStringLiteral("Сбой обработчика"));
    WizardTablePage::markModified();
}

TestWizardWindow::TestWizardWindow(const EcrDriver& driver)
    : tabs(new QTabWidget(this))
    , sheet1(new QWidget)
    , sheet2(new QWidget)
    , btnApply(new QPushButton(QStringLiteral("Применить"), this)) {
    // The sheets are made without a parent; addTab hands them to the tab widget, which then owns
    // them.
    tabs->addTab(sheet1, QStringLiteral("Первая"));
    tabs->addTab(sheet2, QStringLiteral("Вторая"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(btnApply);
    Driver = driver;
    Model = Driver.getInt("Model");
    page = new TestPage(sheet1, PageAlign::Client);
    tabs->setCurrentIndex(0);
    setPageControl(tabs);
    connectGuarded(btnApply, &QPushButton::clicked, this, &WizardWindowBase::writePages);
}
