#pragma once

#include "EcrEmulator.h"
#include "core/EcrDriver.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

using namespace ecr;

namespace ecr {
class SettingsSelectionDialog;
}

// Answers the modal dialogs that an exchange opens, one after the other, as
// the user would; each answer gets the dialog that has just come up.
class ModalScript : public QObject {
public:
    using Answer = std::function<void(QWidget*)>;
    explicit ModalScript(QList<Answer> answers);
    int unanswered() const { return int(answers.size()); }
    // Dialogs that came up after the last answer; each was cancelled.
    QStringList unexpectedDialogs;

private:
    void look();
    QList<Answer> answers;
    QPointer<QWidget> answered;
    QTimer timer;
};

ModalScript::Answer acceptSelection(std::function<void(SettingsSelectionDialog*)> change = {});
ModalScript::Answer cancelDialog();
ModalScript::Answer chooseFile(const QString& path);

QByteArray fileBytes(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);
// The file with the register's clock replaced by "Date=<date>" and
// "Time=<time>", once their format has been checked.
QByteArray withoutClock(const QByteArray& bytes);

// Puts a picture into the register's array as the driver's records.
void addPicture(const EcrDriver& driver, const QStringList& records);
// A picture of width x height pixels in the emulator's records, each row
// filled with the byte fill.
QStringList pictureRecords(int width, int height, int fill);

// The methods called since the log was cleared, "Name=result".
QStringList methodCalls(const ecremu::Emulator& emulator);
// What the driver last answered for ResultDescription.
QString lastDescription(const ecremu::Emulator& emulator);
bool progressWindowShown();
