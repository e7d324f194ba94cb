#pragma once

#include "core/EcrDriver.h"
#include "core/TableAddress.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace ecr {

// How pages read and write the register's settings: by value purpose (a
// number), by caption purpose (a text) or by a field of the device table.
//
// A read says what it found: the value or text, and whether the register has
// the setting at all; when it lacks it, the value is neutral (0, an empty
// text, a table field's neutral text), so that the page goes on with its other
// settings. Any other failure raises EcrError with the driver's
// ResultDescription. The layer touches no widget: the settings table greys
// out, limits and grows the controls from what a read found.
// Result codes the library acts on.
namespace ResultCodes {
inline constexpr int Ok = 0;
// The answers by which the register says that it does not have a setting.
inline constexpr std::array NotSupported = {-6, -12, -3837, -3839, -3840, -3841};
// A list caption purpose with no such entry (a header line, a cashier ...).
inline constexpr int NoSuchListEntry = -3905;
// The register keeps the setting and takes no new value; import skips it.
inline constexpr int ReadOnly = -4056;
} // namespace ResultCodes

// The register modes the window sets.
namespace RegisterMode {
inline constexpr int PrintFooter = 2; // printing the trailer lines
inline constexpr int Normal = 4;      // the mode a register works in after a write pass
} // namespace RegisterMode

// What a read of one setting found.
struct SettingRead {
    bool supported = false; // false: the register lacks the setting
    double value = 0;       // a value read; 0 when not supported
    QString text;           // a caption or table field read; its neutral text when not supported
    // The register's MaxCaptionLength, read after a successful purpose read
    // that asked for it (0 or less: no limit).
    std::optional<int> maxLength;
};

// Whether a purpose read also asks for the register's maximum text length.
enum class MaxLength { NotAsked, Asked };

SettingRead getValueByPurpose(int purpose, const EcrDriver& driver,
                              MaxLength length = MaxLength::NotAsked);
SettingRead getCaptionByPurpose(int purpose, const EcrDriver& driver,
                                MaxLength length = MaxLength::NotAsked);
void setValueByPurpose(int purpose, const EcrDriver& driver, double value);
void setCaptionByPurpose(int purpose, const QString& text, const EcrDriver& driver);
// A field the register lacks reads as the neutral text of its type; one of
// another type as absentText.
SettingRead getTableField(const TableAddress& field, const EcrDriver& driver,
                          const QString& absentText = {});
void setTableField(const TableAddress& field, const QString& text, const EcrDriver& driver);

// A page's way to the register: the access layer's operations on the window's
// driver, and the few plain reads the pages' own rules need. Pages hold no
// driver of their own.
class SettingsAccessor {
public:
    explicit SettingsAccessor(EcrDriver driver)
        : driver(std::move(driver)) {}

    // What a value read gave: whether the register had the setting, and the
    // value (0 when it had not).
    struct ValueRead {
        bool supported = false;
        double value = 0;
    };

    SettingRead getValueByPurpose(int purpose, MaxLength length = MaxLength::NotAsked) const {
        SettingRead read = ecr::getValueByPurpose(purpose, driver, length);
        *lastRead = ValueRead{read.supported, read.value};
        return read;
    }
    // The last value read through this accessor or a copy of it since
    // forgetValueRead; none when there was none.
    std::optional<ValueRead> lastValueRead() const { return *lastRead; }
    void forgetValueRead() const { lastRead->reset(); }
    SettingRead getCaptionByPurpose(int purpose, MaxLength length = MaxLength::NotAsked) const {
        return ecr::getCaptionByPurpose(purpose, driver, length);
    }
    void setValueByPurpose(int purpose, double value) const {
        ecr::setValueByPurpose(purpose, driver, value);
    }
    void setCaptionByPurpose(int purpose, const QString& text) const {
        ecr::setCaptionByPurpose(purpose, text, driver);
    }
    SettingRead getTableField(const TableAddress& field, const QString& absentText = {}) const {
        return ecr::getTableField(field, driver, absentText);
    }
    void setTableField(const TableAddress& field, const QString& text) const {
        ecr::setTableField(field, text, driver);
    }

    // Writes a caption without taking a missing setting for success: the
    // register's result code (0 on success), for a page that answers some
    // codes itself.
    int trySetCaptionByPurpose(int purpose, const QString& text) const;
    // The device error of the register's last failure (its ResultDescription).
    [[noreturn]] void RaiseDeviceError() const { driver.raiseDeviceError(); }

    // The register's model number (Model), whole.
    int Model() const;
    // A driver property read as it is, for a page rule that names it
    // (MaxCaptionLength, PixelLineLength ...).
    QVariant Property(const char* member) const;

private:
    EcrDriver driver;
    std::shared_ptr<std::optional<ValueRead>> lastRead =
        std::make_shared<std::optional<ValueRead>>();
};

// The result codes by which the register says that it does not have a setting.
bool isNotSupportedCode(int code);
// A caption read answering -3905 means "no such entry" for these list purposes.
bool isListCaptionPurpose(int purpose);

// A driver text property converted through the register's character set
// (Windows-1251) with all of its characters; an unknown member or a failed
// read gives the empty text.
QString getPropertyText(const EcrDriver& driver, const char* member);

} // namespace ecr
