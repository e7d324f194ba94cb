#pragma once

#include "driver/EcrDriver.h"

#include <QList>
#include <QString>

class QWidget;

// How pages read and write the register's settings: by value purpose (a
// number), by caption purpose (a text) or by a field of the device table.
//
// The controls passed with a read show the setting, usually its label first
// and its editor second, or a single string grid for a list. When the register
// lacks the setting, those controls are disabled and a neutral value is
// returned, so that the page goes on with its other settings. Any other
// failure raises EcrError with the driver's ResultDescription.
using ControlList = QList<QWidget*>;

double GetValueByPurpose(int purpose, const EcrDriver& driver, const ControlList& controls,
                         int column = 0);
// False, with an empty text, when the register lacks the setting.
bool GetCaptionByPurpose(int purpose, const EcrDriver& driver, const ControlList& controls,
                         int column, QString& text);
void SetValueByPurpose(int purpose, const EcrDriver& driver, double value);
void SetCaptionByPurpose(int purpose, const QString& text, const EcrDriver& driver);
void GetTableField(int table, int row, int field, int fieldType, const EcrDriver& driver,
                   const ControlList& controls, QString& text);
void SetTableField(int table, int row, int field, int fieldType, const QString& text,
                   const EcrDriver& driver);

// The result codes by which the register says that it does not have a setting.
bool IsNotSupportedCode(int code);
// A caption read answering -3905 means "no such entry" for these list purposes.
bool IsListCaptionPurpose(int purpose);

// A driver text property converted through the register's character set
// (Windows-1251) with all of its characters; an unknown member or a failed
// read gives the empty text.
QString GetPropertyText(const EcrDriver& driver, const char* member);
