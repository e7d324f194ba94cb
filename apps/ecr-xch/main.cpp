// ecr-xch: exports and imports a fiscal register's settings on the command
// line, with the settings window's own exchange code; by default on the
// built-in register emulator. It needs no display.

#include "XchCommandLine.h"
#include "XchCommands.h"
#include "platform/EcrError.h"

#include <QApplication>

#include <cstdio>

namespace {

void fail(const QString& message) {
    std::fprintf(stderr, "ecr-xch: %s\n", message.toUtf8().constData());
}

// Qt's own diagnostics are not the tool's output; only its failures are.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fail(message);
}

} // namespace

int main(int argc, char* argv[]) {
    // The tool shows no window: it never needs a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQtMessages);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ecr-xch"));
    QApplication::setApplicationVersion(QStringLiteral(ECR_VERSION));

    XchCommandLine line;
    try {
        line.parse(QApplication::arguments());
        if (line.wantsHelp()) {
            std::fputs(line.helpText().toUtf8().constData(), stdout);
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
