/*
 * Keeps the wizard's per-user settings in one QSettings object. A successful open enters the group
 * of the given key, and the reads and writes that follow name values inside that group, so a key
 * has to be opened first. Nothing here leaves the group again, so a second open on the same object
 * is resolved inside the first. The remembered tab and the default Bluetooth PIN are built on
 * these calls and fall back to a default when nothing usable is stored.
 */
#include "framework/ZemRegistry.h"

#include <QRegularExpression>
#include <QTabWidget>

namespace {

// QSettings("Zelan", "5.0") already stands for "Software\Zelan\5.0".
const QString RootPrefix = QStringLiteral("\\Software\\Zelan\\5.0\\");

// QSettings separates groups with a slash, so "\Software\Zelan\5.0\Forms\Main" becomes
// "Forms/Main". A key without the prefix, whatever its case, is taken as already relative.
QString groupOf(const QString& key) {
    QString group = key;
    if (group.startsWith(RootPrefix, Qt::CaseInsensitive))
        group = group.mid(RootPrefix.size());
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return group;
}

QString activePageName(const QTabWidget* pageControl) {
    return pageControl->objectName() + QStringLiteral("_ActivePage");
}

} // namespace

TZemRegistry::TZemRegistry()
    : settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                           QStringLiteral("Zelan"), QStringLiteral("5.0"))) {}

TZemRegistry::~TZemRegistry() = default;

bool TZemRegistry::keyExists(const QString& key) {
    settings->beginGroup(groupOf(key));
    // A group counts as existing only if it holds a value or a subgroup; an empty key reads as
    // missing.
    const bool exists = !settings->childKeys().isEmpty() || !settings->childGroups().isEmpty();
    settings->endGroup();
    return exists;
}

bool TZemRegistry::OpenKeyReadOnly(const QString& key) {
    if (settings->status() != QSettings::NoError || !keyExists(key))
        return false;
    settings->beginGroup(groupOf(key));
    return true;
}

bool TZemRegistry::OpenKey(const QString& key, bool canCreate) {
    // With canCreate the existence test is skipped; the group itself appears with the first value
    // written into it.
    if (settings->status() != QSettings::NoError || (!canCreate && !keyExists(key)))
        return false;
    settings->beginGroup(groupOf(key));
    return true;
}

int TZemRegistry::ReadIntegerDef(const QString& name, int defaultValue) const {
    const QVariant value = settings->value(name);
    bool ok = false;
    const int number = value.toInt(&ok);
    // A stored value that does not convert to a number gives the default, just like a missing one.
    return value.isValid() && ok ? number : defaultValue;
}

QString TZemRegistry::ReadStringDef(const QString& name, const QString& defaultValue) const {
    const QVariant value = settings->value(name);
    return value.isValid() ? value.toString() : defaultValue;
}

void TZemRegistry::WriteInteger(const QString& name, int value) {
    settings->setValue(name, value);
    settings->sync();
}

void TZemRegistry::RestoreActivePage(QTabWidget* pageControl) const {
    const int index = ReadIntegerDef(activePageName(pageControl), 0);
    // The saved index may come from a window with more tabs; out of range, the current tab stays.
    if (index >= 0 && index < pageControl->count())
        pageControl->setCurrentIndex(index);
}

void TZemRegistry::SaveActivePage(QTabWidget* pageControl) {
    WriteInteger(activePageName(pageControl), pageControl->currentIndex());
}

QString DefaultBluetoothPin() {
    static const QRegularExpression FourDigits(QStringLiteral("^[0-9]{4}$"));
    TZemRegistry registry;
    if (!registry.OpenKeyReadOnly(WizardFormKey))
        return BuiltInBluetoothPin;
    const QString pin = registry.ReadStringDef(DefaultBluetoothPinName, BuiltInBluetoothPin);
    // A stored "0000" is accepted, while "123" or "12a4" gives the built-in PIN.
    return FourDigits.match(pin).hasMatch() ? pin : BuiltInBluetoothPin;
}
