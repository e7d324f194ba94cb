#pragma once

#include "framework/SettingsTable.h"
#include "pages/ClisheLineCode.h"

#include <QHash>
#include <QList>
#include <QPixmap>

#include <functional>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QPainter;
class QStyleOptionViewItem;
class QToolButton;
class TZemIntNumberEdit;
class ZemStringGrid;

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
// Column 1 of SGClishe holds the lines: a text line is the cell's text, a
// marker cell has no text and a TPicture or TBarcode as the cell's value. A
// marker cell is never edited in place; its line is changed with the tool
// bar or the dialogs. Key commands insert (Enter) and delete (Delete) whole
// lines, type the tab sign (Alt+D), put a picture marker (Alt+P) and remove
// a marker (Alt+T).
class TfrmWizard_Clishe2_3Prop : public WizardTablePage {
    Q_OBJECT

public:
    TfrmWizard_Clishe2_3Prop(QWidget* parent, TPageAlign align, bool keyCommands);

    void ReadSettings(TZemProgressForm& progress) override;

    // The lines this model has: 20, or 6 for model 72.
    int LineCount() const { return IsModel({72}) ? 6 : 20; }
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
    QLabel* Label2;
    QLabel* lblCountPrintLinesReceipt;
    QComboBox* cbCountPrintLinesReceipt;
    QLabel* lblCountPrintLinesJourn;
    QComboBox* cbCountPrintLinesJourn;
    QLabel* lblCountPrintLinesSlip;
    QComboBox* cbCountPrintLinesSlip;
    QLabel* Label4;
    QLabel* lblCountAddLinesReceipt;
    QComboBox* cbCountAddLinesReceipt;
    QLabel* Label1;
    QLabel* lblStartPrintLinesSlip;
    QComboBox* cbStartPrintLinesSlip;
    QLabel* lblHeaderLinesCount;
    QComboBox* cbHeaderLineCount;
    QLabel* lblKnifeDist;
    TZemIntNumberEdit* edtKnifeDist;
    QLabel* lblCombDist;
    TZemIntNumberEdit* edtCombDist;
    QCheckBox* chkPrintInService;
    ZemStringGrid* SGClishe;
    QList<QPixmap> ImageList1; // 0: the picture sign, 1: the barcode sign

public Q_SLOTS:
    void FormCreate();
    void cbHeaderLineCountClick();
    void edtHeaderLinesCountChange();
    void SGClisheClick();
    void SGClisheDblClick();
    void SGClisheKeyDown(QKeyEvent* event, bool& handled);
    void SGClisheSetEditText();
    void btnPictureClick();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void btnBarcodeClick();

private:
    void buildToolBar();
    void buildSettings();
    void buildGrid();
    void connectControls();
    void declareSettings();
    void readLines(const GridColumn& lineColumn, const SettingsAccessor& access,
                   TZemProgressForm& progress);
    void writeLines(const GridColumn& lineColumn, const SettingsAccessor& access,
                    TZemProgressForm& progress) const;
    void fitLineColumn();

    // The grid's rows as the pages count them: 1 .. LastRow().
    int LastRow() const;
    int CurrentRow() const;
    bool IsShown(int n) const { return n >= 1 && n <= LastRow(); }
    void InsertLine();
    void DeleteLine();
    // The caret of the current line at its start with nothing selected.
    bool CaretAtLineStart() const;
    void TypeIntoLine(QChar ch);
    void ShowEditor();
    void ShowEditorSoon();
    template <class Marker> Marker CurrentMarker(const Marker& otherwise) const;
    bool drawMarker(QPainter* painter, const QStyleOptionViewItem& option, int col, int row) const;

    bool keyCommands;
    // Lines the grid does not show keep what was read, and are written so.
    QHash<int, ClisheLine> hiddenLines;
};
