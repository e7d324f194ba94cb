#pragma once

// Reads of a setting for the controls that show it: the access layer's read,
// then what the register's answer means for those controls.
//
// The controls are usually the setting's label first and its editor second,
// or a single string grid for a list. When the register lacks the setting,
// they are disabled, except a grid that already holds rows of the list being
// read (the register simply has no more entries); the read gives the neutral
// value. After a successful purpose read, a grid first in the list takes the
// register's maximum length for column and, when column is its first data
// column, grows by a row (so it shows as many rows as the register answered);
// a plain edit first in the list takes it as its maximum length.

#include "driver/SettingsAccess.h"

#include <QList>
#include <QString>

class QWidget;

namespace ecr {

using ControlList = QList<QWidget*>;

double readValueFor(const SettingsAccessor& access, int purpose, const ControlList& controls,
                    int column = 0);
// False, with an empty text, when the register lacks the setting.
bool readCaptionFor(const SettingsAccessor& access, int purpose, const ControlList& controls,
                    int column, QString& text);
// A field the register lacks disables the controls whatever they are, and
// reads as its type's neutral text (absentText for another type).
QString readTableFieldFor(const SettingsAccessor& access, const TableAddress& field,
                          const ControlList& controls, const QString& absentText = {});

} // namespace ecr
