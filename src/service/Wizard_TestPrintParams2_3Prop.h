#pragma once

#include "core/EcrDriver.h"

#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;
class QTreeWidgetItem;
class TZemProgressForm;
class TestPrintProfileTree;

// One print parameter of the test print: the label printed at the left of its
// test line, the value purposes its value is written to, and its values.
struct RSetting {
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
QList<RSetting> TestPrintSettings(int model);
// The models switched to mode 1 around each printed block.
bool IsTestPrintModeModel(int model);

// The test print ("Тест..."): the user chooses values of print parameters;
// "Тест" prints a block for every combination of them, with the register's
// settings put back to what they were when the run ends, however it ends.
// The order of the parameters in the tree (which the user may change by
// dragging) is the nesting of the run: the first changes slowest.
class TfrmWizard_TestPrintParams2_3Prop : public QDialog {
    Q_OBJECT

public:
    TfrmWizard_TestPrintParams2_3Prop(const EcrDriver& driver, QWidget* parent = nullptr);

    TestPrintProfileTree* TVProfile;
    QWidget* Panel1;
    QWidget* Panel2;
    QPushButton* btnTest;
    QPushButton* btnClose;

    // The number of blocks a run prints: the product of the counts of chosen
    // values of the parameters that have any; 0 when nothing is chosen.
    int CombinationCount() const;

public Q_SLOTS:
    void btnTestClick();
    void UpdateTestButton();

private:
    struct SavedParameter {
        QTreeWidgetItem* node;
        QList<int> values; // one per purpose, the low 8 bits
    };

    void buildControls();
    void FormShow();
    QTreeWidgetItem* Root() const;
    QList<QTreeWidgetItem*> TakingPart() const;
    const RSetting& SettingOf(const QTreeWidgetItem* parameter) const;

    void SaveParameters(QList<SavedParameter>& saved);
    void RestoreParameters(const QList<SavedParameter>& saved);
    bool RunLevel(int depth, TZemProgressForm& progress);
    void PrintTestBlock();
    void PrintBlockLines();
    void SetMode(int mode);
    void PrintLine(const QString& line);
    void WriteParameter(const RSetting& setting, int value);
    QList<int> ReadParameter(const RSetting& setting);
    void CheckPurposeResult();

    EcrDriver Driver;
    int model = 0;
    QList<RSetting> settings;
};

// Opens the test print dialog modally over parent.
void ShowTestPrintDialog(const EcrDriver& driver, QWidget* parent = nullptr);
