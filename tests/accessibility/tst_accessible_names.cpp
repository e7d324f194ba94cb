// What a screen reader is told about every page of the wizard: each enabled
// editor has an accessible name, the text of its label; a grid is named; a
// click on a label puts the focus into its field.

#include "framework/SettingsTable.h"
#include "platform/StringGrid.h"
#include "support/WizardFixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

using namespace ecr;

namespace {

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name).simplified() : QString();
}

// The label is exposed as labelling the editor: from the editor's side (a
// label beside it) or the label's (its buddy elsewhere), as screen readers
// look for either.
bool labels(QLabel* label, QWidget* editor) {
    QAccessibleInterface* labelIface = QAccessible::queryAccessibleInterface(label);
    QAccessibleInterface* editorIface = QAccessible::queryAccessibleInterface(editor);
    for (const auto& [other, relation] : editorIface->relations(QAccessible::Label)) {
        if (other == labelIface)
            return true;
    }
    for (const auto& [other, relation] : labelIface->relations(QAccessible::Labelled)) {
        if (other == editorIface)
            return true;
    }
    return false;
}

QString spoken(const QLabel* label) {
    QString text = label->text();
    text.remove(QRegularExpression(QStringLiteral("&(?=[^&])")));
    return text.replace(QStringLiteral("&&"), QStringLiteral("&")).simplified();
}

bool namesItself(const QWidget* editor) {
    const auto* button = qobject_cast<const QAbstractButton*>(editor);
    return button && !button->text().isEmpty();
}

QString where(const SettingsPage* page, const QWidget* widget) {
    return page->objectName() + u'/' + widget->objectName();
}

// The pages shown on the tab sheet.
QList<SettingsPage*> pagesOn(QWidget* sheet) {
    return sheet->findChildren<SettingsPage*>();
}

} // namespace

class TestAccessibleNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { clearWizardRegistry(); }
    void everyEditorIsNamedByItsLabel_data();
    void everyEditorIsNamedByItsLabel();
    void aGridIsNamedByItsTab();
    void aClickOnALabelFocusesItsField();
};

void TestAccessibleNames::everyEditorIsNamedByItsLabel_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("tab");
    // Models whose pages differ: lists, limits, hidden and two-place ones.
    for (const int model : {57, 24}) {
        WizardFixture wizard(model);
        for (int tab = 0; tab < wizard.form->pagesInfo->count(); ++tab) {
            const QString caption = wizard.form->pagesInfo->tabText(tab);
            QTest::addRow("model %d, %s", model, qPrintable(caption)) << model << tab;
        }
    }
}

void TestAccessibleNames::everyEditorIsNamedByItsLabel() {
    QFETCH(int, model);
    QFETCH(int, tab);
    WizardFixture wizard(model);
    wizard.show();
    QWidget* sheet = wizard.form->pagesInfo->widget(tab);
    if (!wizard.form->pagesInfo->isTabVisible(tab))
        QSKIP("the tab is not shown for this model");
    wizard.selectTab(sheet);
    QVERIFY2(wizard.errors.isEmpty(), qPrintable(wizard.errors.join(u'\n')));
    const QList<SettingsPage*> pages = pagesOn(sheet);
    QVERIFY(!pages.isEmpty());
    int editors = 0;
    for (SettingsPage* page : pages) {
        QVERIFY(page->Settings());
        for (const SettingRow& row : page->Settings()->rows()) {
            QList<QWidget*> controls(row.controls.begin(), row.controls.end());
            if (row.grid)
                controls << row.grid;
            for (QWidget* editor : std::as_const(controls)) {
                // Greyed-out editors too: a screen reader still names them.
                if (!editor || qobject_cast<QLabel*>(editor) ||
                    !editor->isVisibleTo(wizard.form.get()))
                    continue;
                ++editors;
                const QString name = accessibleName(editor);
                QVERIFY2(!name.isEmpty(), qPrintable(where(page, editor) + " has no name"));
                if (!row.label || namesItself(editor) || editor == row.grid)
                    continue;
                // The label's buddy is tied to it by the relation; a second
                // editor under the same label takes the label's text.
                const bool buddy = row.label->buddy() == editor;
                QVERIFY2(
                    !buddy || labels(row.label, editor),
                    qPrintable(where(page, row.label) + " does not label " + editor->objectName()));
                // A list's name on Linux is its current item and its label
                // comes through the relation; a second list under one label
                // carries the label's text as the name other platforms say.
                if (qobject_cast<QComboBox*>(editor))
                    QVERIFY2(buddy || editor->accessibleName() == spoken(row.label),
                             qPrintable(where(page, editor) + " is not named by its label"));
                else
                    QCOMPARE(name, spoken(row.label));
            }
        }
    }
    QVERIFY(editors > 0);
}

void TestAccessibleNames::aGridIsNamedByItsTab() {
    WizardFixture wizard;
    wizard.show();
    QWidget* sheet = wizard.find<QWidget>("TSPasswords");
    QVERIFY(sheet);
    wizard.selectTab(sheet);
    auto* grid = wizard.find<StringGrid>("SGPasswords");
    QVERIFY(grid);
    QCOMPARE(accessibleName(grid),
             wizard.form->pagesInfo->tabText(wizard.form->pagesInfo->indexOf(sheet)));
}

void TestAccessibleNames::aClickOnALabelFocusesItsField() {
    WizardFixture wizard;
    wizard.show();
    int clicked = 0;
    for (QWidget* sheet : {wizard.find<QWidget>("TSRasresh"), wizard.find<QWidget>("TSOFD")}) {
        QVERIFY(sheet);
        wizard.selectTab(sheet);
        for (QLabel* label : sheet->findChildren<QLabel*>()) {
            QWidget* buddy = label->buddy();
            if (!buddy || !buddy->isEnabled() || !label->isVisible())
                continue;
            wizard.form->setFocus();
            QTest::mouseClick(label, Qt::LeftButton);
            QWidget* focused = QApplication::focusWidget();
            QVERIFY2(focused == buddy || buddy->isAncestorOf(focused),
                     qPrintable(label->objectName() + " put the focus into " +
                                (focused ? focused->objectName() : QStringLiteral("nothing"))));
            ++clicked;
        }
    }
    QVERIFY(clicked >= 4);
}

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessible_names.moc"
