#pragma once

#include "framework/SettingsTable.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace ecr {

class StringGrid;

// The register's taxes: their names, or, where the register keeps taxes per
// department, the six taxes it holds with their rates and tags, which it
// only shows; and the taxation system and tax sum options.
class TaxesPage : public WizardTablePage {
    Q_OBJECT

public:
    TaxesPage(QWidget* parent, PageAlign align);

    StringGrid* SGTaxes;
    QWidget* pnlSNO;
    QLabel* lblDefaultSNO;
    QComboBox* cbDefaultSNO;
    QLabel* lblTaxRounding;
    QComboBox* cbTaxRounding;
    QCheckBox* chbTaxSummControl;
    QCheckBox* chbTaxRecalcAfterDiscount;

public Q_SLOTS:
    void setUpControls();

private:
    void buildControls();
    void declareTaxNames();
    void declareFixedTaxes();
    // The columns of the six taxes the register keeps.
    struct FixedTaxColumns {
        GridColumn names, rates, tags;
    };
    void readFixedTaxes(const SettingsAccessor& access, const FixedTaxColumns& columns);
    void readTaxName(const SettingsAccessor& access, const GridColumn& names, int r);

    bool fixedTaxes; // the model's six taxes with rates and tags, kept by the register
};

} // namespace ecr
