// ecr-tape: the emulated register's receipt tape, seen. Shows a tape file
// live, draws it into a PNG, or prints its text.

#include "TapeFileRender.h"
#include "TapeItem.h"
#include "TapeReader.h"
#include "TapeView.h"

#include <QApplication>
#include <QGuiApplication>

#include <cerrno>
#include <cstdio>

namespace {

const char* const Usage =
    "Использование:\n"
    "  ecr-tape ФАЙЛ\n"
    "      показать ленту и следить за печатью\n"
    "  ecr-tape render [--last N] ФАЙЛ ВЫХОД.png\n"
    "      нарисовать ленту в PNG (дисплей не нужен); с --last N только\n"
    "      последние N элементов\n"
    "  ecr-tape text ФАЙЛ\n"
    "      вывести текст ленты, картинки и штрихкоды метками\n"
    "  ecr-tape --help | --version\n"
    "\n"
    "ФАЙЛ - файл ленты эмулятора (tape=ФАЙЛ), JSON Lines. Лента выше, чем\n"
    "вмещает один PNG, записывается страницами: ВЫХОД-1.png, ВЫХОД-2.png и т. д.\n"
    "Код выхода: 0 - готово, 1 - ошибка, 2 - неверные аргументы.\n";

// Control characters from a file or an argument never reach the terminal as
// they are: they are shown as \xNN. Tabs stay when keepTabs.
QString printable(const QString& text, bool keepTabs = false) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Covers the control codes below 0x20, DEL and 0x80 to 0x9f: an escape character comes out
        // as \x1b. A line feed is replaced too, so callers add their own after this call.
        const bool control = u < 0x20 || (u >= 0x7f && u < 0xa0);
        if (control && !(keepTabs && u == u'\t'))
            shown += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

void complain(const QString& message) {
    std::fprintf(stderr, "ecr-tape: %s\n", printable(message).toUtf8().constData());
}

int usage(int code) {
    std::fputs(Usage, code == 0 ? stdout : stderr);
    // Standard output is buffered, so a full disk may show only at the flush; the help then ends
    // with 1 instead of 0.
    if (code == 0 && (std::fflush(stdout) != 0 || std::ferror(stdout))) {
        complain(QStringLiteral("стандартный вывод: %1").arg(ecrtape::systemReason(errno)));
        return 1;
    }
    return code;
}

// Skipped lines are a notice on standard error: they do not change the exit code and do not mix
// with the text on standard output.
void reportSkipped(const QString& path, int skipped) {
    if (skipped > 0)
        complain(QStringLiteral("%1: строк, которые не являются элементами ленты, пропущено: %2")
                     .arg(path, QString::number(skipped)));
}

// Writes all of bytes to the standard output; false with errno set when it
// cannot be written (a full disk, a closed pipe).
bool writeOut(const QByteArray& bytes) {
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
}

// Prints item by item while reading, so the lines before a read error are already out when 1 is
// returned.
int printText(const QString& path) {
    ecrtape::TapeReader reader;
    QString error;
    if (!reader.open(path, error)) {
        complain(QStringLiteral("%1: %2").arg(path, error));
        return 1;
    }
    bool written = true;
    while (written) {
        const std::optional<ecrtape::TapeItem> item = reader.next();
        if (!item)
            break;
        // Once a write fails, the && keeps the item's remaining lines from being written, and the
        // outer loop ends as well.
        for (const QString& line : ecrtape::itemText(*item))
            written = written && writeOut(printable(line, true).toUtf8() + '\n');
    }
    // Taken before fflush, which could replace the reason of a failed fwrite.
    const int writeError = errno;
    if (!written || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        complain(QStringLiteral("стандартный вывод: %1")
                     .arg(ecrtape::systemReason(writeError != 0 ? writeError : errno)));
        return 1;
    }
    // next() gives nothing both at the end of the tape and on a failure; only error() tells them
    // apart.
    if (!reader.error().isEmpty()) {
        complain(QStringLiteral("%1: %2").arg(path, reader.error()));
        return 1;
    }
    reportSkipped(path, reader.skipped());
    return 0;
}

int render(int argc, char** argv, const QString& path, const QString& out, qint64 last) {
    // Drawing needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen in this constructor, so the variable above has to be set before it.
    // Without widgets, QGuiApplication is enough.
    QGuiApplication app(argc, argv);
    ecrtape::FileRenderOptions options;
    // Still -1 when --last was not given; parseRender lets no other negative number through.
    options.last = last;
    const ecrtape::FileRenderResult result = ecrtape::renderTapeFile(path, out, options);
    if (!result.ok) {
        complain(QStringLiteral("лента не нарисована: %1").arg(result.error));
        return 1;
    }
    reportSkipped(path, result.skipped);
    // Splitting into pages is a success: the note goes to standard error and the code stays 0.
    if (result.pages.size() > 1)
        complain(QStringLiteral("лента выше одного PNG, записано страниц: %1 (%2 ... %3)")
                     .arg(QString::number(result.pages.size()), result.pages.first(),
                          result.pages.last()));
    return 0;
}

int show(int argc, char** argv, const QString& path, qint64 parentPid) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        // Checked before QApplication is made, as Qt aborts the process when it can open no
        // display.
        complain(QStringLiteral("нет дисплея; используйте «ecr-tape render» или «ecr-tape text»"));
        return 1;
    }
    QApplication app(argc, argv);
    TapeView view(path, parentPid);
    view.show();
    // Returns when the window is closed, by the user or by the view itself once the process
    // parentPid has ended.
    return app.exec();
}

// render [--last N] FILE OUT.png
int parseRender(int argc, char** argv, QStringList args) {
    qint64 last = -1;
    // args is a copy, so the option and its value can be cut out wherever they stand. With "--last
    // 5 a b", the cut at 0 moves "a" to index 0, and --i makes the loop look there next. A
    // repeated --last overrides the earlier one.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--last") && i + 1 < args.size()) {
            bool number = false;
            last = args[i + 1].toLongLong(&number);
            // Text that is no number or does not fit 64 bits clears number; 0 is accepted.
            if (!number || last < 0) {
                complain(QStringLiteral("--last: нужно целое число элементов, не «%1»")
                             .arg(args[i + 1]));
                return 2;
            }
            args.remove(i, 2);
            --i;
        }
    }
    // A --last without a value stays in the list and is refused here, by the count or by its
    // leading dash. A file whose name starts with a dash has to be given as ./-name.
    if (args.size() != 2 || args[0].startsWith(QLatin1Char('-')) ||
        args[1].startsWith(QLatin1Char('-')))
        return usage(2);
    return render(argc, argv, args[0], args[1], last);
}

} // namespace

int main(int argc, char** argv) {
    const QStringList args = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    // value(0) is an empty string when there are no arguments, so the comparisons need no size
    // check and an empty command line ends in usage(2).
    if (args.value(0) == QLatin1String("--help") || args.value(0) == QLatin1String("-h"))
        return usage(0);
    if (args.value(0) == QLatin1String("--version")) {
        std::puts("ecr-tape " ECR_VERSION);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    if (args.value(0) == QLatin1String("render"))
        return parseRender(argc, argv, args.mid(1));
    if (args.size() == 2 && args[0] == QLatin1String("text"))
        return printText(args[1]);
    if (args.size() == 1 && !args[0].startsWith(QLatin1Char('-')))
        return show(argc, argv, args[0], 0);
    // This is the form in which ecr-wizard starts the view. toLongLong gives 0 for text that is no
    // number, so the one test refuses both bad text and numbers below 1.
    if (args.size() == 3 && args[0] == QLatin1String("--parent-pid") && args[1].toLongLong() > 0)
        return show(argc, argv, args[2], args[1].toLongLong());
    return usage(2);
}
