#pragma once

#include "core/EcrDriver.h"

#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;
class QTreeWidgetItem;

namespace ecr {

class ProgressWindow;
class TestPrintProfileTree;

// One print parameter of the test print: the label printed at the left of its
// test line, the value purposes its value is written to, and its values.
struct TestPrintSetting {
    struct Choice {
        QString text; // shown in the tree and printed at the right of the line
        int value;    // written to every purpose
    };
    QString treeText;
    QString label;
    QList<int> purposes;
    QList<Choice> values;
};

// The nine parameters in the order of the tree; the font's values depend on
// the whole model number.
QList<TestPrintSetting> testPrintSettings(int model);
// The models switched to mode 1 around each printed block.
bool isTestPrintModeModel(int model);

// The test print ("Тест..."): the user chooses values of print parameters;
// "Тест" prints a block for every combination of them, with the register's
// settings put back to what they were when the run ends, however it ends.
// The order of the parameters in the tree (which the user may change by
// dragging) is the nesting of the run: the first changes slowest.
class TestPrintDialog : public QDialog {
    Q_OBJECT

public:
    TestPrintDialog(const EcrDriver& driver, QWidget* parent = nullptr);

    TestPrintProfileTree* TVProfile;
    QWidget* buttonBar;
    QWidget* buttonsPanel;
    QPushButton* btnTest;
    QPushButton* btnClose;

    // The number of blocks a run prints: the product of the counts of chosen
    // values of the parameters that have any; 0 when nothing is chosen.
    int combinationCount() const;

public Q_SLOTS:
    void printTest();
    void updateTestButton();

private:
    struct SavedParameter {
        QTreeWidgetItem* node;
        QList<int> values; // one per purpose, the low 8 bits
    };

    void buildControls();
    void prepareToShow();
    QTreeWidgetItem* Root() const;
    QList<QTreeWidgetItem*> takingPart() const;
    const TestPrintSetting& settingOf(const QTreeWidgetItem* parameter) const;

    void saveParameters(QList<SavedParameter>& saved);
    void restoreParameters(const QList<SavedParameter>& saved);
    bool runLevel(int depth, ProgressWindow& progress);
    void printTestBlock();
    void printBlockLines();
    void SetMode(int mode);
    void printLine(const QString& line);
    void writeParameter(const TestPrintSetting& setting, int value);
    QList<int> readParameter(const TestPrintSetting& setting);
    void checkPurposeResult();

    EcrDriver Driver;
    int model = 0;
    QList<TestPrintSetting> settings;
};

// Opens the test print dialog modally over parent.
void showTestPrintDialog(const EcrDriver& driver, QWidget* parent = nullptr);

} // namespace ecr
