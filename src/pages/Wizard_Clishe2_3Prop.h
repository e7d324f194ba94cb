#pragma once

#include "framework/SettingsTable.h"
#include "pages/ClisheLineCode.h"
#include "pages/ClisheLineGrid.h"
#include "pages/ClisheRules.h"

#include <QList>

#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;
class QToolButton;
class TZemIntNumberEdit;

// How the page asks for the numbers of a marker: true when the user
// confirmed, and only then are the values replaced. The main window gives the
// page its dialogs for pictures and barcodes.
struct ClisheMarkerDialogs {
    std::function<bool(quint8& pictureNumber, int& leftMargin)> askPicture;
    std::function<bool(quint8& barcodeNumber)> askBarcodeNumber;
};

// The header and trailer lines ("Клише/реклама"): up to twenty lines, each a
// text or a marker that prints a picture or a barcode of the register, and
// the counts, start line, title lines, distances and the service messages
// setting that go with them.
//
// The lines are the rows of SGClishe (ClisheLineGrid), which edits text
// lines in place and carries the key commands; the page adds the tool bar,
// the dialogs that make a line a marker, and the settings below the grid.
class TfrmWizard_Clishe2_3Prop : public WizardTablePage {
    Q_OBJECT

public:
    TfrmWizard_Clishe2_3Prop(QWidget* parent, TPageAlign align, bool keyCommands);

    void ReadSettings(TZemProgressForm& progress) override;

    // The lines this model has (ClisheLineCount).
    int LineCount() const { return ClisheLineCount(Model()); }
    // Line n (1-based) as the page would write it, shown or not.
    ClisheLine Line(int n) const;
    void SetLine(int n, const ClisheLine& line);

    ClisheMarkerDialogs MarkerDialogs;
    bool KnifeDistSupported = false;
    bool CombDistSupported = false;

    QWidget* Panel2;
    QToolButton* btnPicture;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QToolButton* btnBarcode;
    QWidget* Panel1;
    QLabel* lblCountAddLinesReceipt;
    QComboBox* cbCountAddLinesReceipt;
    QComboBox* cbHeaderLineCount;
    QLabel* lblKnifeDist;
    TZemIntNumberEdit* edtKnifeDist;
    QLabel* lblCombDist;
    TZemIntNumberEdit* edtCombDist;
    ClisheLineGrid* SGClishe;

public Q_SLOTS:
    void FormCreate();
    void cbHeaderLineCountClick();
    void edtHeaderLinesCountChange();
    void SGClisheDblClick();
    void btnPictureClick();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void btnBarcodeClick();

private:
    void buildToolBar();
    void buildSettings();
    void buildLineCounts(QGridLayout& grid);
    void buildTitleSettings(QGridLayout& grid);
    void buildGrid();
    void connectControls();
    void declareLines();
    void readLines(const GridColumn& lineColumn, const SettingsAccessor& access);
    void writeLines(const GridColumn& lineColumn, const SettingsAccessor& access) const;
    bool keyCommands;
};
