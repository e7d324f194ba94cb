#pragma once

// What the driver was asked since the emulator's log was last cleared, in
// the two spellings the tests compare.
//
// A pass over settings, by setting: "73" for a value setting read, "c201" for
// a caption setting read; "73=1" and "c201=-" for writes, with the value or
// text written.
//
// Any other driver use (a service dialog's printing, the window's mode
// changes), as the emulator's log lines: "put Barcode=4902030060503",
// "call PrintBarcode=0", "get Count=2".

#include "EcrEmulator.h"

#include <QStringList>

// The settings the driver calls read, in order.
QStringList settingsRead(const ecremu::Emulator& emulator);
// The settings the driver calls wrote, in order, each with what was written.
QStringList settingsWritten(const ecremu::Emulator& emulator);
// The setting part of each entry: "73=1" -> "73".
QStringList settingsOf(const QStringList& entries);

// The log lines that start with one of the prefixes (all when empty).
QStringList driverCalls(const ecremu::Emulator& emulator, const QStringList& prefixes = {});
