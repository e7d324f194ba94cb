#include "support/TestSupport.h"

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
