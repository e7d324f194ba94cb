#pragma once

#include "framework/SettingsTable.h"
#include "pages/HeaderLineCode.h"
#include "pages/HeaderLineGrid.h"
#include "pages/HeaderLinesRules.h"

#include <QList>

#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;
class QToolButton;

namespace ecr {

class IntNumberEdit;

// How the page asks for the numbers of a marker: true when the user
// confirmed, and only then are the values replaced. The main window gives the
// page its dialogs for pictures and barcodes.
struct HeaderMarkerDialogs {
    std::function<bool(quint8& pictureNumber, int& leftMargin)> askPicture;
    std::function<bool(quint8& barcodeNumber)> askBarcodeNumber;
};

// The header and trailer lines ("Клише/реклама"): up to twenty lines, each a
// text or a marker that prints a picture or a barcode of the register, and
// the counts, start line, title lines, distances and the service messages
// setting that go with them.
//
// The lines are the rows of lineGrid (a HeaderLineGrid), which edits text
// lines in place and carries the key commands; the page adds the tool bar,
// the dialogs that make a line a marker, and the settings below the grid.
class HeaderLinesPage : public WizardTablePage {
    Q_OBJECT

public:
    HeaderLinesPage(QWidget* parent, PageAlign align, bool keyCommands);

    void readSettings(ProgressWindow& progress) override;

    // The lines this model has (headerLineCount).
    int lineCount() const { return headerLineCount(Model()); }
    // Line n (1-based) as the page would write it, shown or not.
    HeaderLine Line(int n) const;
    void SetLine(int n, const HeaderLine& line);

    HeaderMarkerDialogs markerDialogs;
    bool knifeDistSupported = false;
    bool combDistSupported = false;

    QWidget* lineToolBar;
    QToolButton* btnPicture;
    QToolButton* btnRemoveMarker;
    QToolButton* btnTabSign;
    QToolButton* btnEmDash;
    QToolButton* btnBarcode;
    QWidget* settingsPanel;
    QLabel* lblCountAddLinesReceipt;
    QComboBox* cbCountAddLinesReceipt;
    QComboBox* cbHeaderLineCount;
    QLabel* lblKnifeDist;
    IntNumberEdit* edtKnifeDist;
    QLabel* lblCombDist;
    IntNumberEdit* edtCombDist;
    HeaderLineGrid* lineGrid;

public Q_SLOTS:
    void setUpControls();

private Q_SLOTS:
    void updateDistancesEnabled();
    void keepDistanceNotNegative();
    void editMarker();
    void insertPicture();
    void clearMarker();
    void insertTabSign();
    void insertEmDash();
    void insertBarcode();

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

} // namespace ecr
