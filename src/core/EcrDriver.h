#pragma once

#include "ecrwizard/ecr_dispatch.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace ecr {

// A reference to the register's driver object: copying takes a reference,
// destruction releases it. Every member is reached late-bound, by name, with
// the conversions that automation makes between integer, number, Boolean and
// text. A member the driver lacks, or a call the driver refuses, raises
// EcrError naming the member.
class EcrDriver {
public:
    EcrDriver() = default;
    // Takes a reference of its own on dispatch (which may be null).
    explicit EcrDriver(EcrDispatch* dispatch);
    // The driver held by a variant of type ECR_VT_DISPATCH; raises otherwise.
    static EcrDriver fromVariant(const EcrVariant* variant);

    EcrDriver(const EcrDriver& other);
    EcrDriver(EcrDriver&& other) noexcept;
    EcrDriver& operator=(EcrDriver other) noexcept;
    ~EcrDriver();

    bool isNull() const { return object == nullptr; }
    EcrDispatch* dispatch() const { return object; }

    // The member's dispatch identifier; raises when the driver lacks it. The
    // driver is asked once for each name; the copies of a reference share
    // what it answered.
    int32_t dispIdOf(const char* member) const;

    QVariant get(const char* member) const;
    QVariant getById(int32_t dispId, const char* member) const;
    void put(const char* member, const QVariant& value) const;
    // Calls a method (methods take no arguments) and returns its result.
    int call(const char* member) const;

    int getInt(const char* member) const;
    double getDouble(const char* member) const;
    bool getBool(const char* member) const;
    QString getText(const char* member) const;

    // Raises the device error: EcrError whose whole message is the driver's
    // ResultDescription, read at once after the failing call.
    [[noreturn]] void raiseDeviceError() const;

private:
    struct MemberIds;

    EcrDispatch* object = nullptr;
    std::shared_ptr<MemberIds> memberIds;
};

// Automation-like conversions of a driver value; a text that does not convert
// raises the conversion error.
int variantToInt(const QVariant& value);
double variantToDouble(const QVariant& value);
bool variantToBool(const QVariant& value);
QString variantToText(const QVariant& value);

// Conversions between the interface's variant and QVariant. A string argument
// points into storage, which must outlive the variant.
QVariant fromEcrVariant(const EcrVariant& value);
EcrVariant toEcrVariant(const QVariant& value, QByteArray& storage);
// Frees what a callee allocated in a result variant.
void clearEcrVariant(EcrVariant& value);

} // namespace ecr
