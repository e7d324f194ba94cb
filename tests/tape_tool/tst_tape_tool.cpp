// The ecr-tape program as a user runs it (its exits, messages and help), and
// its window: the roll drawn only where it is seen, the path in the status bar.

#include "TapeItem.h"
#include "TapePaper.h"
#include "TapeView.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace ecrtape;

namespace {

// Just the text is set; the kind, the font and the line width stay at their defaults.
TapeItem textLine(const QString& text) {
    TapeItem item;
    item.text = text;
    return item;
}

// The name may lead into a subfolder, which must exist already, since QFile does not create
// folders. An empty path comes back if the file cannot be opened.
QString writeTape(const QTemporaryDir& dir, const QList<TapeItem>& items,
                  const QString& name = QStringLiteral("tape.jsonl")) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    for (const TapeItem& item : items)
        file.write(toJsonLine(item));
    return path;
}

QList<TapeItem> lines(int count) {
    QList<TapeItem> items;
    for (int i = 0; i < count; ++i)
        items.append(textLine(QStringLiteral("Строка %1").arg(i)));
    return items;
}

// A code of -1 stands for a run that did not end by itself, such as a crash, so a test for a
// failure has to ask for a code above 0 and not merely a nonzero one.
struct Run {
    int code = -1;
    QByteArray out;
    QString err;
};

// Runs ecr-tape with args through sh in dir, after the shell's setup (a
// limit, a trap) and through a runner (another user), if given: a test may
// redirect its output or limit its files.
Run ecrTape(const QString& args, const QString& dir, const QString& setup = {},
            const QString& runner = {}) {
    // The path of the program is passed as $0 and needs no quoting, while setup, runner and args
    // become part of the script, so the shell acts on their redirections, quotes and
    // substitutions. With "text fifo" alone the script comes to: exec "$0" text fifo. The exec
    // puts the program in the shell's place, so the exit status is the program's own.
    QProcess process;
    process.setWorkingDirectory(dir);
    process.start(QStringLiteral("sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("%1 exec %2 \"$0\" %3").arg(setup, runner, args),
                   QStringLiteral(ECR_TAPE)});
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}

// Files beyond 64 KB fail to grow, as on a full disk (the signal ignored, a
// write says so).
const char* const FullDisk = "trap '' XFSZ; ulimit -f 64;";

} // namespace

class TestTapeTool : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The programs' runtime folder, as a session has one: Qt warns without it.
    void initTestCase() {
        // Qt also warns when this folder is open to other users, hence the owner-only permissions.
        // A warning would land in standard error, which the tests compare to the letter.
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (!runtime.isEmpty()) {
            QVERIFY(QDir().mkpath(runtime));
            QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner);
        }
    }

    void failureExitsNonZeroWithItsReason_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("args");
        QTest::addColumn<QString>("reason");
        // Writes to /dev/full fail for want of space, so the program must notice a failed write to
        // standard output and not exit with 0.
        QTest::newRow("text into a full standard output")
            << ""
            << "text tape.jsonl >/dev/full"
            << "ecr-tape: стандартный вывод: нет места на диске\n";
        // An ignored signal and a file size limit both pass through exec, so the shell's setup
        // holds for the program too.
        QTest::newRow("render onto a full disk")
            << FullDisk << "render tape.jsonl out.png"
            << "ecr-tape: лента не нарисована: out.png: файл больше, чем разрешено\n";
        QTest::newRow("a FIFO as the tape")
            << ""
            << "text fifo"
            << "ecr-tape: fifo: не обычный файл (канал или устройство)\n";
        QTest::newRow("an endless device as the tape")
            << ""
            << "render /dev/zero out.png"
            << "ecr-tape: лента не нарисована: /dev/zero: не обычный файл (канал или "
               "устройство)\n";
        QTest::newRow("a missing tape") << ""
                                        << "text missing.jsonl"
                                        << "ecr-tape: missing.jsonl: файл не найден\n";
        QTest::newRow("a count that is not one")
            << ""
            << "render --last many tape.jsonl out.png"
            << "ecr-tape: --last: нужно целое число элементов, не «many»\n";
    }

    void failureExitsNonZeroWithItsReason() {
        QFETCH(QString, setup);
        QFETCH(QString, args);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // Enough lines for the picture to outgrow the limit in the full disk row.
        writeTape(dir, lines(3000));
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(),
                         0600) == 0);
        const Run run = ecrTape(args, dir.path(), setup);
        // Compared before the exit code, so that a failing row shows what the program said.
        QCOMPARE(run.err, reason);
        QVERIFY(run.code > 0);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.png"))));
    }

    // A file the user may not write is left as it is, though its folder would
    // let a rename replace it. Run as an ordinary user when the test is root.
    void renderLeavesAFileTheUserMayNotWrite() {
        QTemporaryDir dir;
        writeTape(dir, lines(10));
        QFile old(dir.filePath(QStringLiteral("out.png")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // The file is closed to writing while its folder, just below, is opened to all users.
        // Replacing the file by a rename would therefore succeed, and the program has to check the
        // file itself.
        QVERIFY(old.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadOther));
        QVERIFY(
            QFile::setPermissions(dir.path(), QFileDevice::ReadOther | QFileDevice::WriteOther |
                                                  QFileDevice::ExeOther | QFileDevice::ReadOwner |
                                                  QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        // Root is not held back by permission bits, so under root the program runs with user and
        // group 65534 and no other groups.
        const QString asUser =
            ::geteuid() == 0 ? QStringLiteral("setpriv --reuid=65534 --regid=65534 --clear-groups")
                             : QString();
        // Tries first whether that user can reach the program at all: a build folder closed to
        // others would make the run fail for a reason that has nothing to do with the picture.
        if (!asUser.isEmpty() &&
            QProcess::execute(QStringLiteral("sh"),
                              {QStringLiteral("-c"), asUser + QStringLiteral(" test -x \"$0\""),
                               QStringLiteral(ECR_TAPE)}) != 0)
            QSKIP("the program is out of an ordinary user's reach here");
        const Run run =
            ecrTape(QStringLiteral("render tape.jsonl out.png"), dir.path(), {}, asUser);
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.endsWith(QStringLiteral("out.png: файл только для чтения, не "
                                                 "перезаписывается\n")),
                 qPrintable(run.err));
        // The file is opened again by name, so a replacement would be read here instead of the old
        // contents.
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }

    // A key sequence in a tape or a file name reaches the terminal as text.
    void controlCharactersAreShownEscaped() {
        QTemporaryDir dir;
        // The sequence from the escape to the bell sets a terminal's title. Both of these
        // characters must come out spelled as \x1b and \x07, while the tab passes through as it
        // is.
        writeTape(dir, {textLine(QStringLiteral("\x1b]0;чужой заголовок\a\tитог"))});
        const Run text = ecrTape(QStringLiteral("text tape.jsonl"), dir.path());
        QCOMPARE(text.code, 0);
        QCOMPARE(QString::fromUtf8(text.out),
                 QStringLiteral("\\x1b]0;чужой заголовок\\x07\tитог\n"));
        // The shell's printf makes the escape and the bell from their octal codes. No file has
        // that name, so the name comes back in the error message, which must escape it as well.
        const Run missing =
            ecrTape(QStringLiteral("text \"$(printf 'a\\033]0;x\\007')\""), dir.path());
        QCOMPARE(missing.err, QStringLiteral("ecr-tape: a\\x1b]0;x\\x07: файл не найден\n"));
    }

    // A finished tape's last line is printed though the register wrote no end
    // for it; lines may end in carriage returns alone.
    void textReadsEveryLineOfAFinishedTape() {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("tape.jsonl")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first line ends in a carriage return in place of its line feed and the second has no
        // end at all. Each is still printed with a line feed, and nothing is reported as skipped.
        file.write(toJsonLine(textLine(QStringLiteral("первая"))).chopped(1) + '\r' +
                   toJsonLine(textLine(QStringLiteral("последняя"))).chopped(1));
        file.close();
        const Run run = ecrTape(QStringLiteral("text tape.jsonl"), dir.path());
        QCOMPARE(run.code, 0);
        QCOMPARE(QString::fromUtf8(run.out), QStringLiteral("первая\nпоследняя\n"));
        QCOMPARE(run.err, QString());
    }

    void renderDrawsTheLastItemsInGrey() {
        QTemporaryDir dir;
        writeTape(dir, lines(3));
        const Run run = ecrTape(QStringLiteral("render --last 2 tape.jsonl out.png"), dir.path());
        QCOMPARE(run.code, 0);
        const QImage image(dir.filePath(QStringLiteral("out.png")));
        QVERIFY(!image.isNull());
        // The picture is written with grey samples alone, which Qt loads back as Grayscale8.
        QCOMPARE(image.format(), QImage::Format_Grayscale8);
        const Run all = ecrTape(QStringLiteral("render tape.jsonl all.png"), dir.path());
        QCOMPARE(all.code, 0);
        // Two items out of three must make a lower picture than the whole tape.
        QVERIFY(QImage(dir.filePath(QStringLiteral("all.png"))).height() > image.height());
    }

    void helpIsInRussianAndFitsEightyColumns() {
        const Run run = ecrTape(QStringLiteral("--help"), QDir::tempPath());
        QCOMPARE(run.code, 0);
        const QString help = QString::fromUtf8(run.out);
        QVERIFY(help.startsWith(QStringLiteral("Использование:")));
        // size() counts UTF-16 units, one for a Cyrillic letter, which here equals the columns.
        // Counting the UTF-8 bytes would give two a letter and fail lines that fit.
        for (const QString& line : help.split(u'\n'))
            QVERIFY2(line.size() <= 80, qPrintable(line));
        // Help that cannot be written is a failure with code 1, while a wrong command line gives 2
        // and puts the usage on standard error.
        QCOMPARE(ecrTape(QStringLiteral("--help >/dev/full"), QDir::tempPath()).code, 1);
        const Run wrong = ecrTape(QStringLiteral("render only-one"), QDir::tempPath());
        QCOMPARE(wrong.code, 2);
        QVERIFY(wrong.err.startsWith(QStringLiteral("Использование:")));
    }

    // Only what is in view is drawn; a new print draws itself, not the roll again.
    void viewDrawsOnlyWhatIsSeen() {
        QScrollArea scroll;
        // The scroll area takes ownership of the paper in setWidget, so it is not deleted here.
        auto* paper = new TapePaper;
        scroll.setWidget(paper);
        scroll.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        scroll.resize(400, 300);
        paper->append(lines(5000));
        scroll.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scroll));
        paper->setRoom(scroll.viewport()->width());
        // repaint() paints before it returns, unlike update(), so the counter read next already
        // includes this view.
        scroll.viewport()->repaint();
        const int firstView = paper->drawnBlocks();
        QVERIFY2(firstView > 0 && firstView < 60, qPrintable(QString::number(firstView)));
        scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum());
        scroll.viewport()->repaint();
        const int atBottom = paper->drawnBlocks();
        // drawnBlocks adds up over the whole test. The jump to the end may cost about one more
        // screenful: after 12 blocks in the first view, the total has to be between 13 and 25.
        QVERIFY(atBottom > firstView && atBottom < 2 * firstView + 2);
        paper->append({textLine(QStringLiteral("новая"))});
        scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum());
        scroll.viewport()->repaint();
        // Allows the new line and a couple of neighbours. Drawing the visible screenful again
        // would go beyond that.
        QVERIFY2(paper->drawnBlocks() - atBottom <= 3,
                 qPrintable(QString::number(paper->drawnBlocks() - atBottom)));
        QCOMPARE(paper->count(), 5001);
    }

    void emptyViewShowsItsNoteWhole() {
        TapePaper paper;
        // The room is narrower than the note, so the paper has to be wider than the room it is
        // given.
        paper.setRoom(60);
        QVERIFY(paper.width() >=
                paper.fontMetrics().horizontalAdvance(QStringLiteral("Ничего не напечатано")));
        // Printing and then clearing must bring back the width the note needs, not leave that of
        // the last roll.
        paper.append(lines(1));
        paper.clear();
        QVERIFY(paper.width() >=
                paper.fontMetrics().horizontalAdvance(QStringLiteral("Ничего не напечатано")));
    }

    // A host printing for days does not grow the view without end: beyond
    // the limit the older half goes, the newest stay in order.
    void viewKeepsTheNewestPrintsBeyondItsLimit() {
        TapePaper paper;
        paper.append(lines(int(TapePaper::Limit)));
        const qint64 fullRoll = paper.rollRows();
        TapeItem wide = textLine(QStringLiteral("шире"));
        wide.linePixels = 1024;
        // One item more than the limit: the older ones go until Limit / 2 are left, the new one
        // among them.
        paper.append({wide});
        QCOMPARE(paper.count(), TapePaper::Limit / 2);
        QVERIFY(paper.rollRows() < fullRoll);
        // The wide item came last, so a width that follows its 1024 dots, with both margins on
        // both sides, shows that it was kept.
        QCOMPARE(paper.width(), 1024 + 2 * TapeLook{}.paperMargin + 2 * TapeLook{}.tableMargin);
    }

    void statusBarCutsThePathInItsMiddle() {
        QTemporaryDir dir;
        // 120 Cyrillic letters take 240 bytes in UTF-8, within the usual 255 for a file name and
        // far too long for a window 420 wide.
        const QString folder = dir.filePath(QString(120, u'п'));
        QVERIFY(QDir().mkpath(folder));
        const QString path = writeTape(dir, lines(2), QString(120, u'п') + "/лента.jsonl");
        TapeView view(path);
        view.resize(420, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* label = view.findChild<QLabel*>(QStringLiteral("TapePath"));
        QVERIFY(label);
        // Waits for the ellipsis, because the text can be cut to fit only once the label has been
        // given its width.
        QTRY_VERIFY(label->text().contains(QChar(0x2026)));
        QVERIFY(label->text().startsWith(QStringLiteral("Лента: /")));
        QVERIFY(label->text().endsWith(QStringLiteral("/лента.jsonl")));
        // The tooltip keeps the whole path, since the label shows just its two ends.
        QCOMPARE(label->toolTip(), path);
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        auto* count = view.findChild<QLabel*>(QStringLiteral("TapeCount"));
        QVERIFY(count);
        QCOMPARE(count->text(), QStringLiteral("Напечатано: 2"));
    }
};

// The application object made here has to exist before any widget, so the tests create theirs
// inside the slots.
QTEST_MAIN(TestTapeTool)
#include "tst_tape_tool.moc"
