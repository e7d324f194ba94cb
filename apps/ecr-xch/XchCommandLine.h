#pragma once

#include "core/EcrDriver.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <stdexcept>

using namespace ecr;

// Exit codes: diff answers 0 for the same settings, 1 for different ones.
inline constexpr int ExitDone = 0;
inline constexpr int ExitFailed = 1;
inline constexpr int ExitUsage = 2;

// A usage error, or a driver plugin that cannot be had: exit code 2.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& message)
        : std::runtime_error(message.toStdString())
        , text(message) {}
    const QString& message() const { return text; }

private:
    QString text;
};

// The command line of ecr-xch: a command with its arguments, the driver
// options of ecr-wizard, and the options of the commands.
class XchCommandLine {
public:
    XchCommandLine();

    // Parses arguments (the program name first); raises UsageError.
    void parse(const QStringList& arguments);
    bool wantsHelp() const { return parser.isSet(helpOption); }
    bool wantsVersion() const { return parser.isSet(versionOption); }
    QString helpText() const;

    QString command;
    QStringList files;

    QStringList groups() const { return parser.values(only); }
    bool againstRegister() const { return parser.isSet(registerOption); }
    bool markdown() const { return parser.isSet(markdownOption); }
    bool json() const { return parser.isSet(jsonOption); }
    bool checkOnly() const { return parser.isSet(checkOption); }
    // diff and import --check: exit 1 means "different", so trouble is 2.
    bool compares() const;
    // Where the built-in emulator keeps its register; empty for a plugin.
    QString statePath() const;
    // Where import keeps the register's settings it is about to change.
    QString backupPath() const;
    // The model --model names, or fallback when it is not given.
    int model(int fallback) const;

    // The driver the options name: the emulator by default, or a plugin.
    // Raises UsageError when it cannot be had.
    EcrDriver openDriver() const;

private:
    void checkCommand() const;
    void checkOptions() const;
    void refuseDriverOptions() const;
    QString parserError() const;

    QCommandLineParser parser;
    QCommandLineOption helpOption;
    QCommandLineOption versionOption;
    QCommandLineOption modelOption;
    QCommandLineOption state;
    QCommandLineOption latency;
    QCommandLineOption driver;
    QCommandLineOption driverArgs;
    QCommandLineOption only;
    QCommandLineOption backupOption;
    QCommandLineOption registerOption;
    QCommandLineOption markdownOption;
    QCommandLineOption jsonOption;
    QCommandLineOption checkOption;
};
