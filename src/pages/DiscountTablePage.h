#pragma once

#include "framework/SettingsTable.h"

#include <QList>

class QComboBox;
class QLineEdit;

namespace ecr {

class StringGrid;

// The register's table of 16 named discounts and charges: each row's flag,
// discount or charge, is chosen in a list shown over its cell.
class DiscountTablePage : public WizardTablePage {
    Q_OBJECT

public:
    DiscountTablePage(QWidget* parent, PageAlign align);

    void readSettings(ProgressWindow& progress) override;

    QWidget* gridPanel;
    StringGrid* SGDiscount;
    QList<QComboBox*> rowLists; // the flag of row r is rowLists[r - 1]

public Q_SLOTS:
    void setUpControls();

private Q_SLOTS:
    void discountCellSelected(int col, int row, bool& canSelect);
    void rowListChanged();

private:
    void buildControls();
    QComboBox* rowList(int r) const;
};

} // namespace ecr
