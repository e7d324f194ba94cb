// ecr-tape: the emulated register's receipt tape, seen. Shows a tape file
// live, draws it into a PNG, or prints its text.

#include "TapeItem.h"
#include "TapeRenderer.h"
#include "TapeView.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

const char* const Usage =
    "Usage:\n"
    "  ecr-tape FILE              show the tape and follow it as it is printed\n"
    "  ecr-tape render FILE OUT.png  draw the whole tape into a PNG\n"
    "  ecr-tape text FILE         print the tape's text\n"
    "  ecr-tape --help | --version\n"
    "FILE is the emulator's tape file (tape=FILE), JSON Lines.\n";

int usage(int code) {
    std::fputs(Usage, code == 0 ? stdout : stderr);
    return code;
}

bool readTape(const QString& path, QList<ecrtape::TapeItem>& items) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "ecr-tape: %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return false;
    }
    int skipped = 0;
    items = ecrtape::parseTape(file.readAll(), &skipped);
    if (skipped > 0)
        std::fprintf(stderr, "ecr-tape: %s: %d lines are not printed items and were skipped\n",
                     qPrintable(path), skipped);
    return true;
}

int printText(const QString& path) {
    QList<ecrtape::TapeItem> items;
    if (!readTape(path, items))
        return 1;
    QTextStream out(stdout);
    for (const ecrtape::TapeItem& item : items) {
        for (const QString& line : ecrtape::itemText(item))
            out << line << '\n';
    }
    return 0;
}

int render(int argc, char** argv, const QString& path, const QString& out) {
    // Drawing needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QList<ecrtape::TapeItem> items;
    if (!readTape(path, items))
        return 1;
    if (!ecrtape::renderTape(items).save(out, "PNG")) {
        std::fprintf(stderr, "ecr-tape: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}

int show(int argc, char** argv, const QString& path, qint64 parentPid) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("ecr-tape: no display; use 'ecr-tape render' or 'ecr-tape text'\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    TapeView view(path, parentPid);
    view.show();
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    const QStringList args = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    if (args.value(0) == QLatin1String("--help") || args.value(0) == QLatin1String("-h"))
        return usage(0);
    if (args.value(0) == QLatin1String("--version")) {
        std::puts("ecr-tape " ECR_VERSION);
        return 0;
    }
    if (args.size() == 3 && args[0] == QLatin1String("render"))
        return render(argc, argv, args[1], args[2]);
    if (args.size() == 2 && args[0] == QLatin1String("text"))
        return printText(args[1]);
    if (args.size() == 1 && !args[0].startsWith(QLatin1Char('-')))
        return show(argc, argv, args[0], 0);
    if (args.size() == 3 && args[0] == QLatin1String("--parent-pid") && args[1].toLongLong() > 0)
        return show(argc, argv, args[2], args[1].toLongLong());
    return usage(2);
}
