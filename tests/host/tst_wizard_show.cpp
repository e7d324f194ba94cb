// The wizard through its exported entry, as a host calls it.

#include "EcrEmulator.h"
#include "ecrwizard/ecr_dispatch.h"
#include "exchange/ExchangeWindows.h"
#include "platform/ErrorDisplay.h"
#include "support/WizardFixture.h"
#include "window/WizardWindow.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <algorithm>
#include <functional>

using namespace ecr;

namespace {

// Whether the pages of the tab shown have been read.
bool shownTabRead(const WizardWindow* form) {
    // Looks only at the pages on the current tab, as the others are read when their tab is shown.
    // A tab without pages counts as read.
    const QWidget* sheet = form->pagesInfo->currentWidget();
    return std::none_of(form->Pages().begin(), form->Pages().end(), [sheet](const SettingsPage* p) {
        return p->needRead && isOnPage(p, sheet);
    });
}

// Runs action on the wizard window once its modal loop runs and no pass is
// running (a pass disables the window and lets timers run, also while its
// progress window comes up): the first read is done.
void whenShown(std::function<void(WizardWindow*)> action) {
    // On the heap because this function returns before the wizard opens. The timer then polls from
    // inside the wizard's own modal loop.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<WizardWindow*>(w);
            if (form && form->isVisible() && form->isEnabled() && shownTabRead(form)) {
                // Stopped before the action runs: an action may open a dialog with an event loop
                // of its own, where a running timer would start the action a second time.
                timer->stop();
                timer->deleteLater();
                action(form);
                return;
            }
        }
    });
    timer->start();
}

// Blocks until the wizard is closed. A test therefore calls whenShown first, and its action has to
// end by closing the window.
void showWizard(ecremu::Emulator& emulator, bool readOnly = false) {
    EcrVariant variant{};
    variant.vt = ECR_VT_DISPATCH;
    variant.u.disp = emulator.dispatch();
    WizardShow(readOnly, 0, &variant);
}

// A host's translator: it knows its own text only.
class HostTranslator : public QTranslator {
public:
    // A null string tells Qt to ask the next translator, so installing this one hides no other
    // translation.
    QString translate(const char* context, const char* source, const char*, int) const override {
        return QByteArray(context) == "Host" && QByteArray(source) == "Hello"
                   ? QStringLiteral("Здравствуйте")
                   : QString();
    }
    // QTranslator calls itself empty while no file is loaded, which would be wrong here, as the
    // text comes from the code.
    bool isEmpty() const override { return false; }
};

// The texts of a line edit's standard context menu, without their shortcuts.
QStringList contextMenuTexts(QLineEdit* edit) {
    // The caller owns the menu that createStandardContextMenu returns.
    const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        // Qt puts the shortcut behind a tab, so a text such as "&Undo\tCtrl+Z" gives "&Undo".
        // Separators carry no text.
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
    }
    return texts;
}

// Makes a new box for each call, so the text comes from the translators installed at that moment.
QString cancelButtonText() {
    const QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

} // namespace

// Calls WizardShow against an emulated driver that logs every call made on it. A test queues its
// action with whenShown and then enters showWizard, which returns once the action has closed the
// window. What the action sees goes into locals captured by reference, and much of it is checked
// after the return, together with the emulator's log and values.
class TestWizardShow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test, so that the tab remembered by one wizard does not decide which tab
    // the next one opens on.
    void init() { clearWizardRegistry(); }

    // The everyday change: read the tab, pick another discount rule, OK.
    void typicalChangeEndToEnd() {
        ecremu::Emulator emulator;
        // Starts from 0, so that one press of the Down key gives the 1 checked at the end.
        emulator.setValue(11, 0);
        QList<int> valuesRead;
        QList<int> captionsRead;
        whenShown([&](WizardWindow* form) {
            // Drops what the first read logged. Changing the tab reads its pages before
            // setCurrentWidget returns, so the log then holds exactly this tab's calls.
            emulator.clearLog();
            form->pagesInfo->setCurrentWidget(form->sheet("TSRasresh"));
            for (const ecremu::CallRecord& r : emulator.log()) {
                if (r.kind == ecremu::CallRecord::Put && r.member == QLatin1String("ValuePurpose"))
                    valuesRead << r.value.toInt();
                if (r.kind == ecremu::CallRecord::Put &&
                    r.member == QLatin1String("CaptionPurpose"))
                    captionsRead << r.value.toInt();
            }
            // Cleared again, so that from here on the log holds only what the edit and OK cause.
            emulator.clearLog();
            auto* combo = form->findChild<QComboBox*>(QStringLiteral("cbDiscount"));
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_Down);
            // An unsaved edit enables Apply and blocks the export.
            QVERIFY(form->btnApply->isEnabled());
            QVERIFY(!form->btnExport->isEnabled());
            QTest::mouseClick(form->btnOK, Qt::LeftButton);
        });
        showWizard(emulator);

        QCOMPARE(valuesRead, (QList<int>{11, 12, 13, 14, 82}));
        QCOMPARE(captionsRead, (QList<int>{119, 120}));
        // Purposes 11 to 14 are written back although only 11 was changed, while 82 is read with
        // the tab but not written.
        QCOMPARE(emulator.logLines().filter(QStringLiteral("put ValuePurpose=")),
                 (QStringList{"put ValuePurpose=11", "put ValuePurpose=12", "put ValuePurpose=13",
                              "put ValuePurpose=14"}));
        // The last four entries show how the wizard leaves the driver: the mode is reset and set
        // again, then the caption table goes back to 0. SetMode's result is left open, so only its
        // start is compared.
        const QStringList tail = emulator.logLines().mid(emulator.logLines().size() - 4);
        QCOMPARE(tail.at(0), QStringLiteral("call ResetMode=0"));
        QCOMPARE(tail.at(1), QStringLiteral("put Mode=4"));
        QVERIFY(tail.at(2).startsWith(QStringLiteral("call SetMode=")));
        QCOMPARE(tail.at(3), QStringLiteral("put CaptionTable=0"));
        QCOMPARE(emulator.value(11), 1.0);
        // The wizard has released every reference it took on the driver.
        QCOMPARE(emulator.refCount(), 0u);

        // The next start opens on the tab used last.
        QWidget* reopened = nullptr;
        whenShown([&](WizardWindow* form) {
            reopened = form->pagesInfo->currentWidget();
            // Compared while the window is open. After the return the pointer is only tested for
            // null, which shows that the action ran.
            const bool rightTab = reopened == form->sheet("TSRasresh");
            // Closes the window before the check, because a failing QVERIFY only leaves the lambda
            // and the modal loop would go on.
            form->btnCancel->click();
            QVERIFY(rightTab);
        });
        showWizard(emulator);
        QVERIFY(reopened);
    }

    void readOnlyWindow() {
        ecremu::Emulator emulator;
        bool checked = false;
        whenShown([&](WizardWindow* form) {
            checked = true;
            QVERIFY(form->windowTitle().endsWith(QStringLiteral(" !!! ТОЛЬКО ПРОСМОТР !!!")));
            QVERIFY(form->btnCancel->isEnabled());
            QVERIFY(form->btnExport->isEnabled());
            QVERIFY(form->pagesInfo->isEnabled());
            for (QPushButton* b :
                 {form->btnApply, form->btnOK, form->btnImport, form->btnTest, form->btnPrintClishe,
                  form->btnPrintAdvertising, form->btnBarcodeManager, form->btnPictureManager})
                QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
            // The page is locked against editing, yet showing it below must still read its values
            // from the driver.
            QVERIFY(!form->sheet("TSRasresh")->isEnabled());
            emulator.clearLog();
            form->pagesInfo->setCurrentWidget(form->sheet("TSRasresh"));
            QVERIFY(!emulator.logLines().filter(QStringLiteral("call GetValue")).isEmpty());
            form->btnCancel->click();
        });
        showWizard(emulator, true);
        QVERIFY(checked);
    }

    // A host that calls the wizard from its own event loop keeps running after
    // the wizard closes, even when the wizard was its only window.
    void closingKeepsTheHostLoopRunning() {
        ecremu::Emulator emulator;
        // Fires once exec below is running, so the wizard's modal loop is nested in the host's
        // loop.
        QTimer::singleShot(0, [&] {
            whenShown([](WizardWindow* form) { form->btnCancel->click(); });
            showWizard(emulator);
            // The 50 ms give a quit caused by the closed window time to arrive first. It would end
            // exec with 0 and not with 7.
            QTimer::singleShot(50, [] { QCoreApplication::exit(7); });
        });
        QCOMPARE(QCoreApplication::exec(), 7);
        // The application-wide setting is back at Qt's default after the call.
        QVERIFY(QApplication::quitOnLastWindowClosed());
    }

    // Under the C locale of a fresh machine, inside a host with a translator
    // of its own.
    void qtTextsAreRussianDuringTheCall() {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                           QStringLiteral("/qtbase_ru.qm")))
            QSKIP("Qt's Russian translations are not installed (qt6-translations-l10n)");
        HostTranslator host;
        // Installed before the wizard starts, so its text must survive the translators added for
        // the call as well as their removal.
        QCoreApplication::installTranslator(&host);
        ecremu::Emulator emulator;
        QStringList menu;
        QString cancel;
        QString hostText;
        whenShown([&](WizardWindow* form) {
            // The discounts tab, whose pages are made as it is shown.
            form->pagesInfo->setCurrentWidget(form->sheet("TSRasresh"));
            menu = contextMenuTexts(form->findChild<QLineEdit*>(QStringLiteral("edtLeftValue")));
            cancel = cancelButtonText();
            hostText = QCoreApplication::translate("Host", "Hello");
            form->btnCancel->click();
        });
        showWizard(emulator);

        // An empty menu would pass the loop below without a single check.
        QVERIFY(!menu.isEmpty());
        const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
        for (const QString& text : std::as_const(menu))
            QVERIFY2(!text.contains(latin), qPrintable(text));
        QCOMPARE(cancel, QStringLiteral("Отмена"));
        QCOMPARE(hostText, QStringLiteral("Здравствуйте"));

        // Afterwards the host has its own translators only.
        QLineEdit edit;
        // The English texts show that the Russian translators went away with the wizard.
        QCOMPARE(contextMenuTexts(&edit).first(), QStringLiteral("&Undo"));
        QCOMPARE(cancelButtonText(), QStringLiteral("Cancel"));
        QCOMPARE(QCoreApplication::translate("Host", "Hello"), QStringLiteral("Здравствуйте"));
        QCoreApplication::removeTranslator(&host);
    }

    // The file dialogs are Qt's own, in Russian, with a date and its time
    // shown whole, under the C locale of a fresh machine too.
    void fileDialogIsRussianWithWholeColumns() {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                           QStringLiteral("/qtbase_ru.qm")))
            QSKIP("Qt's Russian translations are not installed (qt6-translations-l10n)");
        QTemporaryDir dir;
        // One folder and one file give the two rows awaited below and the two type names, "Папка"
        // and "Файл XCH".
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Кассы")));
        QFile file(dir.filePath(QStringLiteral("магазин.xch")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        ecremu::Emulator emulator;
        QStringList texts;
        int dateWidth = 0;
        int dateNeeds = 0;
        const auto inspect = [&](QFileDialog* dialog) {
            // This is the name of the detail list inside Qt's own dialog. A native dialog has no
            // such child, so finding it also proves which dialog is in use.
            auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(view);
            dialog->setDirectory(dir.path());
            QAbstractItemModel* model = view->model();
            // The file system model fills in the background, so the rows have to be waited for.
            QTRY_COMPARE(model->rowCount(view->rootIndex()), 2);
            for (int column = 0; column < 4; ++column)
                texts << model->headerData(column, Qt::Horizontal).toString();
            // Column 2 holds the type and column 3, read below, the date.
            for (int row = 0; row < 2; ++row)
                texts << model->index(row, 2, view->rootIndex()).data().toString();
            const QString date = model->index(0, 3, view->rootIndex()).data().toString();
            dateNeeds = view->fontMetrics().horizontalAdvance(date);
            dateWidth = view->header()->sectionSize(3);
            const QStringList buttons = {dialog->labelText(QFileDialog::Accept),
                                         dialog->labelText(QFileDialog::Reject),
                                         dialog->labelText(QFileDialog::LookIn)};
            texts << buttons;
            dialog->reject();
        };
        whenShown([&](WizardWindow* form) {
            // chooseExchangeFile blocks until its dialog closes, so the poll must already be
            // running when it is called. It then fires inside the dialog's loop.
            auto* poll = new QTimer;
            poll->setInterval(10);
            QObject::connect(poll, &QTimer::timeout, [poll, &inspect] {
                if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                    poll->deleteLater();
                    // Stopped before inspect, which runs the event loop while it waits and would
                    // otherwise be entered again.
                    poll->stop();
                    inspect(dialog);
                }
            });
            poll->start();
            chooseExchangeFile(ExchangeFileDialog::Open, form);
            form->btnCancel->click();
        });
        showWizard(emulator);

        // Four column headers and two type names make 6, so this fails if the inspection stopped
        // before it had read them.
        QVERIFY(texts.size() >= 6);
        QVERIFY2(texts.contains(QStringLiteral("Папка")), qPrintable(texts.join(u'|')));
        QVERIFY2(texts.contains(QStringLiteral("Файл XCH")), qPrintable(texts.join(u'|')));
        // Needs two Latin letters in a row, so a single one passes. The file type is left out
        // below because it contains the extension.
        const QRegularExpression latin(QStringLiteral("[A-Za-z]{2}"));
        for (const QString& text : std::as_const(texts)) {
            if (text != QStringLiteral("Файл XCH"))
                QVERIFY2(!text.contains(latin), qPrintable(texts.join(u'|')));
        }
        QVERIFY2(dateWidth >= dateNeeds + 12, // the cell's margins
                 qPrintable(QStringLiteral("%1 < %2").arg(dateWidth).arg(dateNeeds)));
    }

    void badDriverVariantIsReported() {
        QStringList errors;
        // Collects the error in the list, so the test can count it.
        setErrorDisplayHook([&](const QString& m) { errors << m; });
        EcrVariant variant{};
        variant.vt = ECR_VT_I4;
        // No action is queued to close a window here: with a variant that holds no dispatch
        // pointer the call must report and return by itself.
        WizardShow(false, 0, &variant);
        // The hook refers to the local list, so it is removed before that list goes out of scope.
        setErrorDisplayHook({});
        QCOMPARE(errors.size(), 1);
    }
};

QTEST_MAIN(TestWizardShow)
#include "tst_wizard_show.moc"
