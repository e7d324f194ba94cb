/*
 * Gives tests a Russian default locale, a data folder and a list's texts.
 */
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QStandardPaths>

RussianLocale::RussianLocale()
    : previous(QLocale()) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

RussianLocale::~RussianLocale() {
    QLocale::setDefault(previous);
}

QString testDataDir() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return dir;
}

QStringList listItems(const QComboBox* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}
