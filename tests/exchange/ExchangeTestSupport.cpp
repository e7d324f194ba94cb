/*
 * Plays the user's part in exchange tests and prepares and inspects the emulated register.
 * ModalScript polls from a timer, which goes on firing inside a dialog's own event loop, and
 * passes each new dialog to the next answer; the answers are built by the functions after it. The
 * remaining helpers store pictures through the driver, read the emulator's call log and make
 * exported files comparable. A failed QVERIFY or QCOMPARE in a helper leaves only that helper, so
 * the calling test runs on.
 */
#include "ExchangeTestSupport.h"

#include "exchange/SettingsSelectionDialog.h"
#include "framework/ProgressWindow.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace ecr;

ModalScript::ModalScript(QList<Answer> list)
    : answers(std::move(list)) {
    timer.setInterval(5);
    connect(&timer, &QTimer::timeout, this, &ModalScript::look);
    timer.start();
}

void ModalScript::look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == answered || !modal->isVisible())
        return;
    // Set before the answer runs, so that later ticks do not answer the same dialog twice while it
    // is still open. The QPointer becomes null when the dialog is destroyed, so a new dialog at
    // the same address still counts as new.
    answered = modal;
    if (!answers.isEmpty()) {
        // The answer leaves the list before it is called; a further dialog opened from within it
        // gets the next one.
        answers.takeFirst()(modal);
        return;
    }
    // A dialog nobody expected would wait for ever: it is closed and counted.
    unexpectedDialogs << modal->metaObject()->className();
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
}

ModalScript::Answer acceptSelection(std::function<void(SettingsSelectionDialog*)> change) {
    return [change](QWidget* modal) {
        auto* dialog = qobject_cast<SettingsSelectionDialog*>(modal);
        QVERIFY2(dialog, "the selection dialog should come first");
        if (change)
            change(dialog);
        QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
    };
}

ModalScript::Answer cancelDialog() {
    return [](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); };
}

ModalScript::Answer chooseFile(const QString& path) {
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY2(dialog, "a file dialog should come up");
        dialog->selectFile(path);
        // QFileDialog's accept is protected, but the base class declares it public and virtual, so
        // this call still runs the file dialog's version.
        static_cast<QDialog*>(dialog)->accept(); // as the dialog's own button does
    };
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray withoutClock(const QByteArray& bytes) {
    QString text = QString::fromLatin1(bytes);
    static const QRegularExpression date(QStringLiteral("\r\nDate=\\d\\d\\.\\d\\d\\.\\d{4}\r\n"));
    static const QRegularExpression time(QStringLiteral("\r\nTime=\\d\\d:\\d\\d:\\d\\d\r\n"));
    // A clock in another format, such as Date=1.2.2024, is left as it is and then fails the
    // comparison with the placeholder.
    if (text.contains(QStringLiteral("\r\nDate=")))
        text.replace(date, QStringLiteral("\r\nDate=<date>\r\n"));
    if (text.contains(QStringLiteral("\r\nTime=")))
        text.replace(time, QStringLiteral("\r\nTime=<time>\r\n"));
    return text.toLatin1();
}

void addPicture(const EcrDriver& driver, const QStringList& records) {
    driver.put("RecordType", 3);
    QCOMPARE(driver.call("BeginAdd"), 0);
    for (const QString& record : records) {
        driver.put("OutboundStream", record);
        QCOMPARE(driver.call("SetRecord"), 0);
    }
    QCOMPARE(driver.call("EndAdd"), 0);
    driver.call("ClearOutput");
}

QStringList pictureRecords(int width, int height, int fill) {
    QStringList records{QStringLiteral("PICTURE;%1;%2").arg(width).arg(height)};
    // Rounds up to whole bytes: 8 pixels take one byte, 9 take two.
    const QByteArray row((width + 7) / 8, char(fill));
    for (int y = 0; y < height; ++y)
        records << QString::fromLatin1(row.toHex().toUpper());
    return records;
}

QStringList methodCalls(const ecremu::Emulator& emulator) {
    QStringList calls;
    for (const ecremu::CallRecord& record : emulator.log()) {
        if (record.kind == ecremu::CallRecord::Method)
            calls << record.member + u'=' + record.value.toString();
    }
    return calls;
}

QString lastDescription(const ecremu::Emulator& emulator) {
    const QList<ecremu::CallRecord>& log = emulator.log();
    // Searched from the newest record back.
    for (auto it = log.crbegin(); it != log.crend(); ++it) {
        if (it->kind == ecremu::CallRecord::Get && it->member == QLatin1String("ResultDescription"))
            return it->value.toString();
    }
    return {};
}

bool progressWindowShown() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](QWidget* w) {
        return qobject_cast<ProgressWindow*>(w) && w->isVisible();
    });
}
