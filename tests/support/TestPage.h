#pragma once

// A settings page and window that exist only for the framework's tests, so
// that those tests do not change when a real page moves to another tab.

#include "framework/SettingsTable.h"
#include "framework/WizardWindowBase.h"

#include <QTabWidget>

using namespace ecr;

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ecr {
class IntNumberEdit;
}
namespace ecr {
class DatePicker;
}
namespace ecr {
class StringGrid;
}

// One row of every kind, on settings a model 57 register has.
class TestPage : public WizardTablePage {
    Q_OBJECT

public:
    TestPage(QWidget* parent, PageAlign align);

    QLabel* lblIndex;
    QComboBox* cbIndex; // 11, index list
    QLabel* lblValues;
    QComboBox* cbValues;    // 256, values 0, 1, 3
    QCheckBox* chkPlain;    // 215
    QCheckBox* chkInverted; // 271, inverted
    QLabel* lblBits;
    QCheckBox* chkBit0; // 258, bit 0
    QCheckBox* chkBit2; // 258, bit 2
    QLabel* lblNumber;
    IntNumberEdit* lveNumber; // 0, 1 to 255
    QLabel* lblText;
    QLineEdit* edtText; // 13 as text
    QLabel* lblCaption;
    QLineEdit* edtCaption; // 121, editor first
    QLabel* lblDate;
    DatePicker* dtpDate; // 119
    StringGrid* SGNames; // names 89.., passwords 6.. in 30 rows

    // Makes markModified raise, for the guard's tests.
    bool failOnChange = false;
    void markModified() override;
};

// A window with two tabs: the test page on the first, nothing on the second.
class TestWizardWindow : public WizardWindowBase {
    Q_OBJECT

public:
    explicit TestWizardWindow(const EcrDriver& driver);

    QTabWidget* tabs;
    QWidget* sheet1;
    QWidget* sheet2;
    TestPage* page;
    QPushButton* btnApply;
};
