#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QComboBox;

// Makes QLocale() the Russian locale (decimal comma, short date dd.MM.yyyy)
// for the lifetime of the object.
class RussianLocale {
public:
    RussianLocale();
    ~RussianLocale();

private:
    QLocale previous;
};

// The folder with the test's private files (created on first use).
QString testDataDir();

// The texts of a list's items, in order.
QStringList listItems(const QComboBox* list);
