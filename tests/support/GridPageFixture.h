#pragma once

// A settings page on its tab of a wizard window over a fresh emulated
// register, with what the grid pages' tests do to it: read the tab as the
// user selects it, edit a cell through the grid's in-place editor, apply.

#include "platform/ZemStringGrid.h"
#include "support/WizardFixture.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

template <class Page> struct GridPageFixture {
    WizardFixture w;
    QWidget* sheet;
    Page* page;

    GridPageFixture(int model, QWidget* TfrmWizard23fr::*tab)
        : w(model)
        , sheet(w.form.get()->*tab)
        , page(w.form->findChild<Page*>()) {}

    // Shows the window (which reads its first tab), then selects the page's
    // tab, so that the log holds the page's read only.
    void read() {
        if (w.form->pagesInfo->currentWidget() == sheet) {
            w.emulator.clearLog();
            w.show();
            return;
        }
        w.show();
        w.emulator.clearLog();
        w.selectTab(sheet);
    }
    // Reads the tab again, as after an import.
    void readAgain() {
        w.emulator.clearLog();
        w.form->InvalidatePages(true);
    }
    void apply() {
        w.emulator.clearLog();
        w.form->btnApply->click();
    }
};

// Starts editing cell (col, row) with F2, which selects its text, so that
// typing replaces it.
inline QLineEdit* EditCell(ZemStringGrid* grid, int col, int row) {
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
inline QString TypeIntoCell(ZemStringGrid* grid, int col, int row, const QString& text) {
    QLineEdit* editor = EditCell(grid, col, row);
    if (!editor)
        return QStringLiteral("<no editor>");
    TypeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    return grid->cell(col, row);
}

// Alt+D in the cell being edited, and the typed sign it posts.
inline void PressAltD(QWidget* target) {
    QTest::keyClick(target, Qt::Key_D, Qt::AltModifier);
    QCoreApplication::processEvents();
}
