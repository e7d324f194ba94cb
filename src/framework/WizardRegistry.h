#pragma once

#include <QSettings>
#include <QString>

#include <memory>

class QTabWidget;

namespace ecr {

// The user's settings store under "Software\Zelan\5.0" of the current user
// (the registry on Windows, a configuration file elsewhere), opened at a key.
class WizardRegistry {
public:
    WizardRegistry();
    ~WizardRegistry();

    // Opens a key below the root; only an existing key opens read-only.
    bool openKeyReadOnly(const QString& key);
    bool openKey(const QString& key, bool canCreate);

    int readIntegerDef(const QString& name, int defaultValue) const;
    // The text of a value; defaultValue when it is missing.
    QString readStringDef(const QString& name, const QString& defaultValue) const;
    void writeInteger(const QString& name, int value);

    // The active tab of a page control, stored under "<name>_ActivePage".
    void restoreActivePage(QTabWidget* pageControl) const;
    void saveActivePage(QTabWidget* pageControl);

private:
    bool keyExists(const QString& key);
    std::unique_ptr<QSettings> settings;
};

// The key under which the wizard window keeps its state.
inline const QString WizardFormKey =
    QStringLiteral("\\Software\\Zelan\\5.0\\ECRs\\Kesta\\WizardForm");

// The PIN that a register's Bluetooth is given when the user leaves its PIN
// empty: the text value "DefaultBTPin" under WizardFormKey, where a host
// program sets it; BuiltInBluetoothPin when it is missing or not four decimal
// digits.
inline const QString DefaultBluetoothPinName = QStringLiteral("DefaultBTPin");
inline const QString BuiltInBluetoothPin = QStringLiteral("7391");
QString defaultBluetoothPin();

} // namespace ecr
