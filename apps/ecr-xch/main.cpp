// ecr-xch: exports and imports a fiscal register's settings on the command
// line, with the settings window's own exchange code; by default on the
// built-in register emulator. It needs no display.

#include "XchCommandLine.h"
#include "XchCommands.h"
#include "core/EcrError.h"
#include "core/RegularFile.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>

using namespace ecr;

namespace {

// One message on standard error; whatever it quotes from files or the
// driver, no control character reaches the terminal raw.
void fail(const QString& message) {
    QStringList lines = message.split(u'\n');
    for (QString& line : lines)
        line = printableText(line);
    std::fprintf(stderr, "ecr-xch: %s\n", lines.join(QStringLiteral("\n  ")).toUtf8().constData());
}

// Qt's own diagnostics are not the tool's output; only its failures are.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fail(message);
}

// What was printed must have reached standard output (a full disk, a closed
// pipe): otherwise the command failed.
bool outputWritten() {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    fail(QStringLiteral("не удалось вывести результат: %1")
             .arg(systemErrorText(errno ? errno : EIO)));
    return false;
}

int run(XchCommandLine& line) {
    try {
        line.parse(QCoreApplication::arguments());
        if (line.wantsHelp()) {
            PrintOutput(line.helpText());
            return ExitDone;
        }
        if (line.wantsVersion()) {
            std::printf("ecr-xch %s\n", ECR_VERSION);
            return ExitDone;
        }
        return RunCommand(line);
    } catch (const UsageError& error) {
        fail(error.message());
        return ExitUsage;
    } catch (const EcrError& error) {
        fail(error.message());
        // A comparison's trouble is 2: its 1 means "different".
        return line.compares() ? ExitUsage : ExitFailed;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    // The tool shows no window: it links no GUI library and never needs a
    // display or a platform plugin.
    qInstallMessageHandler(quietQtMessages);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ecr-xch"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ECR_VERSION));
    XchCommandLine line;
    const int code = run(line);
    if (outputWritten())
        return code;
    // A comparison's 1 means "different", its trouble 2.
    return line.compares() ? ExitUsage : ExitFailed;
}
