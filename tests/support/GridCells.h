#pragma once

// What the grid pages' tests do to a grid: edit a cell through its in-place
// editor, as the user does.

#include "platform/StringGrid.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

using namespace ecr;

// Starts editing cell (col, row) with F2, which selects its text, so that
// typing replaces it.
inline QLineEdit* EditCell(StringGrid* grid, int col, int row) {
    grid->setFocus();
    grid->setCurrentCell(col, row);
    QTest::keyClick(grid, Qt::Key_F2);
    return grid->editor();
}

// Types text as from the keyboard, Cyrillic too; '\b' is Backspace.
inline void TypeText(QWidget* target, const QString& text) {
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\b'))
            QTest::keyClick(target, Qt::Key_Backspace);
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Types text into cell (col, row) through the in-place editor and ends the
// editing with Enter; returns what the cell then holds.
inline QString TypeIntoCell(StringGrid* grid, int col, int row, const QString& text) {
    QLineEdit* editor = EditCell(grid, col, row);
    if (!editor)
        return QStringLiteral("<no editor>");
    TypeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    return grid->cell(col, row);
}

// Types a cell's text over itself: a real edit that leaves every value as
// it was. The cell must hold a text.
inline void RetypeCell(StringGrid* grid, int col, int row) {
    const QString text = grid->cell(col, row);
    if (text.isEmpty())
        QTest::qFail("RetypeCell on an empty cell", __FILE__, __LINE__);
    else
        QCOMPARE(TypeIntoCell(grid, col, row, text), text);
}

// Alt+D in the cell being edited, and the typed sign it posts.
inline void PressAltD(QWidget* target) {
    QTest::keyClick(target, Qt::Key_D, Qt::AltModifier);
    QCoreApplication::processEvents();
}
