/*
 * Checks a text grid addressed as (column, row), whose column 0 and row 0 appear as the headers of
 * a QTableView and whose other cells appear as its items. Some tests use a bare StringGrid and
 * read the results back from the grid or from the view's model. Those that need keys, clicks,
 * painting or layout go through Grid, which shows the widget and gives it the focus. Return, typed
 * signs and header layout take effect through queued events, so these tests process events before
 * they look at the outcome.
 */
#include "platform/StringGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace ecr;

namespace {

// A shown grid of 3 columns and 3 data rows (pages' cells (0..3, 0..3)).
struct Grid {
    Grid() {
        grid.setDataColumns(3);
        // The row count includes the title row, so 4 gives 3 data rows, while the column count
        // above leaves out the fixed column.
        grid.setGridRowCount(4);
        grid.resize(400, 200);
        grid.show();
        grid.setFocus();
    }

    // Starts editing (col, row) with F2, the caret at the end of the text.
    QLineEdit* edit(int col, int row) {
        // Returns nullptr if the cell does not open for editing. The End key also drops any
        // selection, so text typed next is added to the old text instead of replacing it.
        grid.setCurrentCell(col, row);
        QTest::keyClick(&grid, Qt::Key_F2);
        QLineEdit* editor = grid.editor();
        if (editor)
            QTest::keyClick(editor, Qt::Key_End);
        return editor;
    }

    StringGrid grid;
};

// What the view shows at its own (0-based) row and column, and in a header.
QString shownText(const StringGrid& grid, int viewRow, int viewColumn) {
    // The view takes the row first and counts from 0 without the fixed cells, so the grid's cell
    // (2, 1) is view row 0, column 1.
    return grid.view()->model()->index(viewRow, viewColumn).data().toString();
}
// Sections are counted the same way: cell (0, 2) is vertical section 1.
QString shownHeader(const StringGrid& grid, Qt::Orientation orientation, int section) {
    return grid.view()->model()->headerData(section, orientation).toString();
}

} // namespace

class TestStringGrid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cellsMapToItemsAndHeaders();
    void attachedObjectsAndValues();
    void editingGoesIntoTheCell();
    void escapePutsTheTextBack();
    void keyDownTypesTheTabSign();
    void cellSelectedCanRefuse();
    void passwordColumn();
    void drawCellHook();
    void headersFollowTheirTexts_data();
    void headersFollowTheirTexts();
};

void TestStringGrid::cellsMapToItemsAndHeaders() {
    StringGrid grid;
    grid.setDataColumns(2);
    grid.setGridRowCount(3);
    QCOMPARE(grid.dataRows(), 2);
    QCOMPARE(grid.gridRowCount(), 3);

    grid.setCell(1, 0, "Наименование");
    grid.setCell(0, 2, "Кассир 2");
    grid.setCell(2, 1, "x");
    QCOMPARE(shownHeader(grid, Qt::Horizontal, 0), QString("Наименование"));
    QCOMPARE(shownHeader(grid, Qt::Vertical, 1), QString("Кассир 2"));
    QCOMPARE(shownText(grid, 0, 1), QString("x"));
    QCOMPARE(grid.cell(2, 1), QString("x"));
    QCOMPARE(grid.cell(1, 2), QString());
    // The corner belongs to neither header's sections, yet its text must be kept and read back.
    grid.setCell(0, 0, "Сп. расчета"); // the corner above the first column
    QCOMPARE(grid.cell(0, 0), QString("Сп. расчета"));

    // Cells below the last row keep their texts, and a row the grid grows
    // to shows them; rows removed take theirs with them. Cells outside the
    // columns are neither kept nor created.
    grid.setCell(1, 5, "kept");
    grid.setCell(0, 4, "Кассир 4");
    grid.setCell(3, 5, "lost");
    QCOMPARE(grid.dataRows(), 2);
    QCOMPARE(grid.cell(1, 5), QString("kept"));
    QCOMPARE(grid.cell(3, 5), QString());
    // Five rows reach grid row 4, which is vertical section 3. Row 5 is still below the end and
    // keeps its text.
    grid.setGridRowCount(5);
    QCOMPARE(shownHeader(grid, Qt::Vertical, 3), QString("Кассир 4"));
    QCOMPARE(grid.cell(1, 5), QString("kept"));
    grid.setGridRowCount(6);
    QCOMPARE(shownText(grid, 4, 0), QString("kept"));
    // Going from 6 rows to 3 removes rows 3 to 5 together with their texts, so growing again shows
    // them empty.
    grid.setGridRowCount(3);
    QCOMPARE(grid.cell(1, 5), QString());
    grid.setGridRowCount(6);
    QCOMPARE(grid.cell(1, 5), QString());
    QCOMPARE(grid.cell(0, 4), QString());

    grid.setColumnMaxLength(3, 12); // grows the columns
    QCOMPARE(grid.dataColumns(), 3);
    QCOMPARE(grid.columnMaxLength(3), 12);
    // A column for which no limit was set reports 0.
    QCOMPARE(grid.columnMaxLength(1), 0);
    QCOMPARE(grid.cell(1, 0), QString("Наименование"));
}

void TestStringGrid::attachedObjectsAndValues() {
    StringGrid grid;
    grid.setDataColumns(1);
    grid.setGridRowCount(3);
    auto marker = std::make_unique<QObject>();
    grid.setCellObject(1, 2, marker.get());
    grid.setCell(1, 2, "text keeps the object");
    QCOMPARE(grid.cellObject(1, 2), marker.get());
    QCOMPARE(grid.cellObject(1, 1), nullptr);
    // The grid must notice that the object is gone and answer null instead of a dangling pointer.
    marker.reset(); // owned by the page, not by the grid
    QCOMPARE(grid.cellObject(1, 2), nullptr);

    grid.setCellValue(1, 0, 40);
    QCOMPARE(grid.cellValue(1, 0).toInt(), 40);
    // Attaching null to a cell that never had an object must be accepted.
    grid.setCellObject(1, 1, nullptr);
    QCOMPARE(grid.cellObject(1, 1), nullptr);
}

void TestStringGrid::editingGoesIntoTheCell() {
    Grid g;
    g.grid.setCell(1, 1, "abc");
    // Both spies are connected before the editor opens, so they would also catch a change
    // signalled merely by showing the text.
    QSignalSpy created(&g.grid, &StringGrid::editorCreated);
    QSignalSpy changed(&g.grid, &StringGrid::editTextChanged);
    QLineEdit* editor = g.edit(1, 1);
    QVERIFY(editor);
    QCOMPARE(created.count(), 1);
    // Arguments 1 and 2 of the signal are the column and the row.
    QCOMPARE(created.at(0).at(1).toInt(), 1);
    QCOMPARE(created.at(0).at(2).toInt(), 1);
    QCOMPARE(changed.count(), 0); // showing the text is no edit

    QTest::keyClicks(editor, "de");
    QCOMPARE(g.grid.cell(1, 1), QString("abcde")); // at once, while editing
    // One signal for each typed character, the last one carrying the whole text.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last(), (QList<QVariant>{1, 1, QString("abcde")}));
    // Each keystroke is stored in the cell at once, and that must not reset the editor. From the
    // end of "abcde" the caret steps before "e", so "x" gives "abcdxe".
    QTest::keyClick(editor, Qt::Key_Left);
    QTest::keyClick(editor, 'x');
    QCOMPARE(editor->text(), QString("abcdxe")); // the caret stayed in place

    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate closes its editor queued
    QCOMPARE(g.grid.editor(), nullptr);
    QCOMPARE(g.grid.cell(1, 1), QString("abcdxe"));

    // Typing on a cell starts editing it with the typed text.
    g.grid.setCurrentCell(2, 2);
    // The key is sent to the grid itself, which has to open the editor and pass the character on
    // to it.
    QTest::keyClick(&g.grid, '7');
    QVERIFY(g.grid.editor());
    QCOMPARE(g.grid.cell(2, 2), QString("7"));
    QCOMPARE(created.count(), 2);
    QCOMPARE(created.at(1).at(1).toInt(), 2);
    QCOMPARE(created.at(1).at(2).toInt(), 2);
}

void TestStringGrid::escapePutsTheTextBack() {
    Grid g;
    g.grid.setCell(2, 3, "old");
    QLineEdit* editor = g.edit(2, 3);
    QTest::keyClicks(editor, "er");
    // The cell already holds the edited text, so Escape has to restore the text from before the
    // edit, not just drop the editor's.
    QCOMPARE(g.grid.cell(2, 3), QString("older"));
    QTest::keyClick(editor, Qt::Key_Escape);
    // No events are processed first: after Escape the editor must be gone immediately.
    QCOMPARE(g.grid.editor(), nullptr);
    QCOMPARE(g.grid.cell(2, 3), QString("old"));
}

void TestStringGrid::keyDownTypesTheTabSign() {
    Grid g;
    int keyDowns = 0;
    connect(&g.grid, &StringGrid::keyDown, this, [&](QKeyEvent* event, bool& handled) {
        if (event->key() != Qt::Key_Alt) // QTest presses the modifier key too
            ++keyDowns;
        if (event->key() == Qt::Key_D && event->modifiers() == Qt::AltModifier) {
            // The sign is posted and comes back as a key press of its own, so it reaches the cell
            // only once events are processed. It passes through this handler too, where it does
            // not match Alt+D and so is not posted again.
            g.grid.postTypedText(QString(QChar(0x00BB)));
            handled = true;
        }
    });
    g.grid.setCell(1, 1, "ab");
    QLineEdit* editor = g.edit(1, 1);
    // edit() has already sent F2 and End, which must not be counted.
    keyDowns = 0;
    QTest::keyClick(editor, Qt::Key_D, Qt::AltModifier);
    QCoreApplication::processEvents();
    QCOMPARE(editor->text(), u"ab»"_qs);
    QCOMPARE(g.grid.cell(1, 1), u"ab»"_qs);
    QCOMPARE(keyDowns, 2); // Alt+D, then the typed sign; once each

    // Not editing: the sign starts editing the current cell.
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    g.grid.setCurrentCell(1, 2);
    QTest::keyClick(&g.grid, Qt::Key_D, Qt::AltModifier);
    QCoreApplication::processEvents();
    QCOMPARE(g.grid.cell(1, 2), u"»"_qs);
}

void TestStringGrid::cellSelectedCanRefuse() {
    Grid g;
    QList<QPoint> asked;
    connect(&g.grid, &StringGrid::cellSelected, this, [&](int col, int row, bool& canSelect) {
        asked.append(QPoint(col, row));
        // Column 2 is refused, which leaves the current cell where it was.
        canSelect = col != 2;
    });
    // Setting the cell from code does not ask: (1, 1) is missing from the list checked at the end.
    g.grid.setCurrentCell(1, 1);
    QTest::keyClick(&g.grid, Qt::Key_Right);
    QCOMPARE(g.grid.currentCell(), QPoint(1, 1));
    QTest::keyClick(&g.grid, Qt::Key_Down);
    QCOMPARE(g.grid.currentCell(), QPoint(1, 2));
    // The rectangle is used in viewport coordinates, so the click goes to the viewport. Both
    // coordinates differ from the current cell, and the refusal must block the whole move, not
    // just the column.
    const QPoint cellCenter = g.grid.cellRect(2, 3).center();
    QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {}, cellCenter);
    QCOMPARE(g.grid.currentCell(), QPoint(1, 2));
    QCOMPARE(asked, (QList<QPoint>{{2, 1}, {1, 2}, {2, 3}}));
}

void TestStringGrid::passwordColumn() {
    Grid g;
    g.grid.setColumnEchoMode(2, QLineEdit::Password);
    g.grid.setCell(2, 1, "1234");
    QCOMPARE(g.edit(2, 1)->echoMode(), QLineEdit::Password);
    QTest::keyClick(g.grid.editor(), Qt::Key_Return);
    // Lets the password editor close, so that the next edit gets one of its own with the normal
    // echo mode.
    QCoreApplication::processEvents();
    QCOMPARE(g.edit(1, 1)->echoMode(), QLineEdit::Normal);
    QCOMPARE(g.grid.cell(2, 1), QString("1234")); // kept unchanged
}

void TestStringGrid::drawCellHook() {
    Grid g;
    QList<QPoint> drawn;
    // The hook answers true for column 1 and false elsewhere; the test checks that it is called
    // for cells of both kinds, with grid coordinates that count the fixed cells.
    g.grid.setDrawCellHook([&](QPainter*, const QStyleOptionViewItem&, int col, int row) {
        drawn.append(QPoint(col, row));
        return col == 1;
    });
    // grab() renders the widget at once, so the hook has run before the checks below.
    g.grid.grab();
    QVERIFY(drawn.contains(QPoint(1, 1)));
    QVERIFY(drawn.contains(QPoint(3, 3)));
}

void TestStringGrid::headersFollowTheirTexts_data() {
    QTest::addColumn<int>("col");
    // Column 0 selects the vertical header and row 0 the horizontal one. Row 4 does not exist
    // until the "row" change adds it.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("change");
    QTest::newRow("first column, longer text") << 0 << 2 << QStringLiteral("text");
    QTest::newRow("first column, row added") << 0 << 4 << QStringLiteral("row");
    QTest::newRow("first column, larger font") << 0 << 2 << QStringLiteral("font");
    QTest::newRow("title row, longer text") << 2 << 0 << QStringLiteral("text");
    QTest::newRow("title row, larger font") << 2 << 0 << QStringLiteral("font");
}

// The headers remember their sections' sizes between layouts; a text, a row
// or a font changed since is measured again, and the header grows with it.
void TestStringGrid::headersFollowTheirTexts() {
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, change);
    Grid g;
    // Short texts give the first column a small width to grow from.
    for (int r = 1; r < 4; ++r)
        g.grid.setCell(0, r, QString::number(r));
    g.grid.setCell(2, 0, QStringLiteral("Имя"));
    // Lets the first layout finish, so the headers have sizes to remember before anything changes.
    QApplication::processEvents();
    QHeaderView* header =
        col == 0 ? g.grid.view()->verticalHeader() : g.grid.view()->horizontalHeader();
    const auto measure = [&] {
        // The vertical header is measured as a whole by its width, the horizontal one by the
        // single section under test, whose number is the grid column less the fixed ones.
        return col == 0 ? header->sizeHint().width()
                        : header->sectionSizeHint(col - StringGrid::FixedCols);
    };
    const int before = measure();
    const QString longer = QStringLiteral("Очень длинный заголовок");
    if (change == QLatin1String("text")) {
        g.grid.setCell(col, row, longer);
    } else if (change == QLatin1String("row")) {
        // The count includes the title row, so row 4 needs 5 rows. The row is added before its
        // text is set.
        g.grid.setGridRowCount(row + 1);
        g.grid.setCell(col, row, longer);
    } else {
        QFont larger = g.grid.font();
        larger.setPointSizeF(larger.pointSizeF() * 3);
        g.grid.setFont(larger);
    }
    QApplication::processEvents();
    // The size must strictly grow; a header still using its remembered size would measure the same
    // as before.
    QVERIFY2(measure() > before, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(measure())));
}

QTEST_MAIN(TestStringGrid)
#include "tst_string_grid.moc"
