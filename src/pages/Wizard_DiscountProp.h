#pragma once

#include "framework/SettingsTable.h"

#include <QList>

class QComboBox;
class QLineEdit;
class ZemStringGrid;

// The register's table of 16 named discounts and charges: each row's flag,
// discount or charge, is chosen in a list shown over its cell.
class TfrmWizard_DiscountProp : public WizardTablePage {
    Q_OBJECT

public:
    TfrmWizard_DiscountProp(QWidget* parent, TPageAlign align);

    void ReadSettings(TZemProgressForm& progress) override;

    QWidget* Panel1;
    ZemStringGrid* SGDiscount;
    QList<QComboBox*> RowLists; // the flag of row r is RowLists[r - 1]

public Q_SLOTS:
    void FormCreate();
    void SGDiscountSelectCell(int col, int row, bool& canSelect);
    void ComboBox1Click();

private:
    void buildControls();
    QComboBox* rowList(int r) const;
};
