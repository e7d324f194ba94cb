#include "service/TestPrintDialog.h"

#include "core/EcrError.h"
#include "core/TextUtils.h"
#include "driver/SettingsAccess.h"
#include "framework/ControlHelpers.h"
#include "framework/ProgressWindow.h"
#include "platform/ErrorDisplay.h"
#include "service/TestPrintProfileTree.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace ecr {

namespace {

using Values = QList<TestPrintSetting::Choice>;

Values Levels() {
    Values levels;
    for (int level = 1; level <= 15; ++level)
        levels.append({QString::number(level), level});
    return levels;
}

Values fontValues(int model) {
    // clang-format off
    switch (model) {
    case 47:
    case 51:
    case 52:
    case 54:
    case 75:
        return {{"1 (12 x 24)", 1}, {"2 (12 x 20)", 2}, {"3 (12 x 16)", 3}, {"4 (12 x 10)", 4}};
    case 50:
        return {{"1 (24х13)", 1}, {"2 (24х10)", 2}};
    case 53:
        return {{"1 (12 x 24)", 1}, {"2 (12 x 20)", 2}, {"3 (12 x 16)", 3}, {"4 (12 x 10)", 4},
                {"5 (12 x 10 bold)", 5}, {"6 (10 x 14)", 6}};
    default:
        return {{"1 (8 x 6)", 1}, {"2 (7 x 6)", 2}, {"3 (6 x 6)", 3}, {"4 (5 x 6)", 4}};
    }
    // clang-format on
}

constexpr int ModeModels[] = {47, 50, 51, 52, 53, 54, 75};
constexpr int TestMode = 1;
constexpr int NormalMode = 4;
// The last result code after which the register is not spoken to again.
constexpr int NoConnection = -1;

// Data of the tree's nodes (column 0).
constexpr int SettingRole = Qt::UserRole + 2; // parameter: its row of the settings
constexpr int AppliedRole = Qt::UserRole + 3; // parameter: the position of the value in effect
constexpr int ValueRole = Qt::UserRole + 4;   // value: the value written

// "Прервать" stops the run after the block being printed, silently.
struct TestAborted {};

} // namespace

QList<TestPrintSetting> testPrintSettings(int model) {
    const Values larger = {{"Больше", 1}, {"Меньше", 3}};
    // clang-format off
    return {
        // tree text                label        purposes  values
        {"Печатать на ЧЛ и(или) КЛ", "Печ. на",   {83},     {{"ЧЛ", 1}, {"КЛ", 2}, {"ЧЛ и КЛ", 3}}},
        {"Режим печати",             "Реж. печ.", {75},     {{"Быстро", 0}, {"Качественно", 1}}},
        {"Одностанционная печать",   "Одн. ст.",  {74},     {{"Быстрая", 0}, {"Качественная", 1}}},
        {"Качество печати",          "Качест.",   {79},     Levels()},
        {"Яркость",                  "Яркость",   {47, 68}, Levels()},
        {"Межстрочный интервал",     "М.с. инт",  {60, 61}, Levels()},
        {"Шрифт",                    "Шрифт",     {62, 63}, fontValues(model)},
        {"Высота шрифта",            "Выс. ш.",   {64, 65}, larger},
        {"Ширина шрифта",            "Шир. ш.",   {201},    larger},
    };
    // clang-format on
}

bool isTestPrintModeModel(int model) {
    return std::ranges::find(ModeModels, model) != std::end(ModeModels);
}

TestPrintDialog::TestPrintDialog(const EcrDriver& driver, QWidget* parent)
    : QDialog(parent)
    , Driver(driver) {
    setObjectName(QStringLiteral("frmWizard_TestPrintParams2_3Prop"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    buildControls();
    prepareToShow();
}

void TestPrintDialog::buildControls() {
    TVProfile = new TestPrintProfileTree(this);
    TVProfile->setObjectName(QStringLiteral("TVProfile"));
    buttonBar = new QWidget(this);
    buttonBar->setObjectName(QStringLiteral("Panel1"));
    buttonBar->setFixedHeight(32);
    buttonsPanel = new QWidget(buttonBar);
    buttonsPanel->setObjectName(QStringLiteral("Panel2"));
    buttonsPanel->setFixedWidth(239);
    btnTest = new QPushButton(QStringLiteral("Тест"), buttonsPanel);
    btnTest->setObjectName(QStringLiteral("btnTest"));
    btnClose = new QPushButton(QStringLiteral("Закрыть"), buttonsPanel);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton* button : {btnTest, btnClose}) {
        button->setAutoDefault(false);
        button->setFixedSize(100, 24);
    }

    auto* buttons = new QHBoxLayout(buttonsPanel);
    buttons->setContentsMargins(27, 4, 4, 4);
    buttons->setSpacing(8);
    buttons->addWidget(btnTest);
    buttons->addWidget(btnClose);
    auto* panel = new QHBoxLayout(buttonBar);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addStretch();
    panel->addWidget(buttonsPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TVProfile, 1);
    layout->addWidget(buttonBar);
    resize(367, 420);

    connectGuarded(btnTest, &QPushButton::clicked, this, &TestPrintDialog::printTest);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(TVProfile, &TestPrintProfileTree::nodeToggled, this,
            &TestPrintDialog::updateTestButton);
}

// The tree of the parameters and their values, nothing chosen.
void TestPrintDialog::prepareToShow() {
    model = Driver.getInt("Model");
    settings = testPrintSettings(model);
    QTreeWidgetItem* root =
        TVProfile->addNode(nullptr, TestPrintProfileTree::RootNode, QStringLiteral("Параметры"));
    for (int row = 0; row < settings.size(); ++row) {
        QTreeWidgetItem* parameter =
            TVProfile->addNode(root, TestPrintProfileTree::ParameterNode, settings[row].treeText);
        parameter->setData(0, SettingRole, row);
        parameter->setData(0, AppliedRole, 0);
        for (const TestPrintSetting::Choice& choice : settings[row].values) {
            QTreeWidgetItem* value =
                TVProfile->addNode(parameter, TestPrintProfileTree::ValueNode, choice.text);
            value->setData(0, ValueRole, choice.value);
        }
    }
    setWindowTitle(QStringLiteral("Параметры оборудования"));
    updateTestButton();
    root->setExpanded(true);
    TVProfile->setCurrentItem(root);
}

QTreeWidgetItem* TestPrintDialog::Root() const {
    return TVProfile->topLevelItem(0);
}

// The parameters in tree order that take part in a run.
QList<QTreeWidgetItem*> TestPrintDialog::takingPart() const {
    QList<QTreeWidgetItem*> parameters;
    for (int row = 0; row < Root()->childCount(); ++row) {
        if (nodeState(Root()->child(row)) != StateUnchecked)
            parameters.append(Root()->child(row));
    }
    return parameters;
}

const TestPrintSetting& TestPrintDialog::settingOf(const QTreeWidgetItem* parameter) const {
    return settings[parameter->data(0, SettingRole).toInt()];
}

void TestPrintDialog::updateTestButton() {
    btnTest->setEnabled(nodeState(Root()) != StateUnchecked);
}

int TestPrintDialog::combinationCount() const {
    int combinations = 0;
    for (int row = 0; row < Root()->childCount(); ++row) {
        const QTreeWidgetItem* parameter = Root()->child(row);
        int chosen = 0;
        for (int i = 0; i < parameter->childCount(); ++i)
            chosen += nodeState(parameter->child(i)) == StateChecked ? 1 : 0;
        if (chosen > 0)
            combinations = (combinations == 0 ? 1 : combinations) * chosen;
    }
    return combinations;
}

void TestPrintDialog::printTest() {
    QList<SavedParameter> saved;
    std::exception_ptr failure;
    auto progress =
        ProgressWindow::CreateAndShow(0, combinationCount(), QStringLiteral("Прервать"));
    progress->setStatus(QStringLiteral("Выполняется тест. Ждите..."));
    try {
        saveParameters(saved);
        runLevel(0, *progress);
    } catch (const TestAborted&) {
    } catch (...) {
        failure = std::current_exception();
    }
    restoreParameters(saved);
    progress.reset();
    if (failure)
        std::rethrow_exception(failure);
}

// The values of every parameter taking part, as they are before the run.
// A read that fails stops the saving; what was saved is still restored.
void TestPrintDialog::saveParameters(QList<SavedParameter>& saved) {
    for (QTreeWidgetItem* parameter : takingPart())
        saved.append({parameter, readParameter(settingOf(parameter))});
}

// Puts the saved values back, unless the register was lost. Every purpose is
// tried; a failing one does not keep the others from being restored, and
// nothing of the restore is reported.
void TestPrintDialog::restoreParameters(const QList<SavedParameter>& saved) {
    try {
        if (Driver.getInt("ResultCode") == NoConnection)
            return;
    } catch (const EcrError&) {
    }
    for (const SavedParameter& parameter : saved) {
        const QList<int>& purposes = settingOf(parameter.node).purposes;
        for (int i = 0; i < parameter.values.size(); ++i) {
            try {
                Driver.put("ValuePurpose", purposes[i]);
                Driver.put("Value", parameter.values[i]);
                Driver.call("SetValue");
            } catch (const EcrError&) {
            }
        }
    }
}

// Applies each chosen value of the parameter at depth in turn and goes one
// level deeper; below the last parameter a block is printed. False stops the
// run: the last block has been printed.
bool TestPrintDialog::runLevel(int depth, ProgressWindow& progress) {
    QTreeWidgetItem* parameter = Root()->child(depth);
    if (!parameter) {
        printTestBlock();
        const bool goOn = progress.Step(1);
        if (progress.cancelled())
            throw TestAborted{};
        return goOn;
    }
    if (nodeState(parameter) == StateUnchecked)
        return runLevel(depth + 1, progress);
    bool goOn = true;
    for (int i = 0; i < parameter->childCount() && goOn; ++i) {
        QTreeWidgetItem* value = parameter->child(i);
        if (nodeState(value) != StateChecked)
            continue;
        writeParameter(settingOf(parameter), value->data(0, ValueRole).toInt());
        parameter->setData(0, AppliedRole, i);
        goOn = runLevel(depth + 1, progress);
    }
    return goOn;
}

// An empty line, then one line per parameter taking part: its label and the
// value in effect. The mode models print in mode 1 and go back to mode 4
// whatever happens; an error of the printing outweighs one of the mode.
void TestPrintDialog::printTestBlock() {
    const bool modeModel = isTestPrintModeModel(model);
    if (modeModel)
        SetMode(TestMode);
    try {
        printBlockLines();
    } catch (...) {
        if (modeModel) {
            try {
                SetMode(NormalMode);
            } catch (const EcrError&) {
            }
        }
        throw;
    }
    if (modeModel)
        SetMode(NormalMode);
}

void TestPrintDialog::printBlockLines() {
    printLine(QString());
    for (const QTreeWidgetItem* parameter : takingPart()) {
        const int width = Driver.getInt("CharLineLength");
        const QTreeWidgetItem* value = parameter->child(parameter->data(0, AppliedRole).toInt());
        printLine(ComposeLine(settingOf(parameter).label, value->text(0), QLatin1Char(' '), width));
    }
}

void TestPrintDialog::SetMode(int mode) {
    Driver.put("Mode", mode);
    if (Driver.call("SetMode") != 0)
        Driver.raiseDeviceError();
}

void TestPrintDialog::printLine(const QString& line) {
    Driver.put("Caption", line);
    if (Driver.call("PrintString") != 0)
        Driver.raiseDeviceError();
}

void TestPrintDialog::writeParameter(const TestPrintSetting& setting, int value) {
    for (const int purpose : setting.purposes) {
        Driver.put("ValuePurpose", purpose);
        Driver.put("Value", value);
        Driver.call("SetValue");
        checkPurposeResult();
    }
}

QList<int> TestPrintDialog::readParameter(const TestPrintSetting& setting) {
    QList<int> values;
    for (const int purpose : setting.purposes) {
        Driver.put("ValuePurpose", purpose);
        Driver.call("GetValue");
        checkPurposeResult();
        values.append(Driver.getInt("Value") & 0xFF);
    }
    return values;
}

// A purpose the register lacks is no failure: the lines are printed as chosen.
void TestPrintDialog::checkPurposeResult() {
    const int code = Driver.getInt("ResultCode");
    if (code != 0 && !isNotSupportedCode(code))
        Driver.raiseDeviceError();
}

void showTestPrintDialog(const EcrDriver& driver, QWidget* parent) {
    TestPrintDialog dialog(driver, parent);
    dialog.exec();
}

} // namespace ecr
