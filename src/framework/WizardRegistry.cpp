/*
 * Maps registry-style key paths to QSettings groups and reads or writes values in the group that
 * is open. A successful open leaves its group open for the life of the object, and nothing here
 * closes it, so a second open on the same object would be resolved inside the first. Use one
 * object per key, and open it before reading or writing.
 */
#include "framework/WizardRegistry.h"

#include <QRegularExpression>
#include <QTabWidget>

namespace ecr {

namespace {

// QSettings("Zelan", "5.0") already stands for "Software\Zelan\5.0".
const QString RootPrefix = QStringLiteral("\\Software\\Zelan\\5.0\\");

// Turns "\Software\Zelan\5.0\ECRs\Kesta\WizardForm" into "ECRs/Kesta/WizardForm"; a key without
// the prefix only gets its slashes changed.
QString groupOf(const QString& key) {
    QString group = key;
    if (group.startsWith(RootPrefix, Qt::CaseInsensitive))
        group = group.mid(RootPrefix.size());
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return group;
}

// The object name is part of the stored name, so renaming the control loses the remembered tab.
QString activePageName(const QTabWidget* pageControl) {
    return pageControl->objectName() + QStringLiteral("_ActivePage");
}

} // namespace

WizardRegistry::WizardRegistry()
    : settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                           QStringLiteral("Zelan"), QStringLiteral("5.0"))) {}

WizardRegistry::~WizardRegistry() = default;

bool WizardRegistry::keyExists(const QString& key) {
    settings->beginGroup(groupOf(key));
    // A key counts as existing only if it holds a value or a subkey.
    const bool exists = !settings->childKeys().isEmpty() || !settings->childGroups().isEmpty();
    // Closes the probed group again, so that the caller's beginGroup starts from the same place.
    settings->endGroup();
    return exists;
}

bool WizardRegistry::openKeyReadOnly(const QString& key) {
    if (settings->status() != QSettings::NoError || !keyExists(key))
        return false;
    settings->beginGroup(groupOf(key));
    return true;
}

bool WizardRegistry::openKey(const QString& key, bool canCreate) {
    // With canCreate the existence test is skipped; the key itself appears only with the first
    // value written.
    if (settings->status() != QSettings::NoError || (!canCreate && !keyExists(key)))
        return false;
    settings->beginGroup(groupOf(key));
    return true;
}

int WizardRegistry::readIntegerDef(const QString& name, int defaultValue) const {
    const QVariant value = settings->value(name);
    bool ok = false;
    const int number = value.toInt(&ok);
    // A missing value and one that does not convert, such as "abc", both give defaultValue.
    return value.isValid() && ok ? number : defaultValue;
}

QString WizardRegistry::readStringDef(const QString& name, const QString& defaultValue) const {
    const QVariant value = settings->value(name);
    return value.isValid() ? value.toString() : defaultValue;
}

void WizardRegistry::writeInteger(const QString& name, int value) {
    settings->setValue(name, value);
    // Stores the value now instead of leaving it to a later automatic sync.
    settings->sync();
}

void WizardRegistry::restoreActivePage(QTabWidget* pageControl) const {
    const int index = readIntegerDef(activePageName(pageControl), 0);
    // The tabs may have changed since the index was saved: with three tabs, a stored 3 or -1
    // leaves the current tab alone.
    if (index >= 0 && index < pageControl->count())
        pageControl->setCurrentIndex(index);
}

void WizardRegistry::saveActivePage(QTabWidget* pageControl) {
    writeInteger(activePageName(pageControl), pageControl->currentIndex());
}

QString defaultBluetoothPin() {
    static const QRegularExpression FourDigits(QStringLiteral("^[0-9]{4}$"));
    WizardRegistry registry;
    if (!registry.openKeyReadOnly(WizardFormKey))
        return BuiltInBluetoothPin;
    const QString pin = registry.readStringDef(DefaultBluetoothPinName, BuiltInBluetoothPin);
    return FourDigits.match(pin).hasMatch() ? pin : BuiltInBluetoothPin;
}

} // namespace ecr
