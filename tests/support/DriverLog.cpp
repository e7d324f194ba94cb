/*
 * Turns the emulator's call log into string lists a test can compare. The driver is used by
 * putting properties and then calling a method, so one walker replays the puts and hands the
 * current state to a callback at each method call. The read and write lists share that walk and
 * differ in the methods they pick and in how they spell an entry.
 */
#include "support/DriverLog.h"

#include <algorithm>

namespace {

// Walks the log keeping the selectors and the value or caption put last.
template <class OnCall> void walkSettingCalls(const ecremu::Emulator& emulator, OnCall onCall) {
    // A put stays in force until the next put of the same property: ValuePurpose 73 followed by
    // two GetValue calls gives "73" twice. All four start empty, so a log cleared between a put
    // and its call loses the selector.
    QString valuePurpose, captionPurpose, value, caption;
    for (const ecremu::CallRecord& record : emulator.log()) {
        if (record.kind == ecremu::CallRecord::Put) {
            // The "c" keeps caption 201 apart from value 201 when both stand in one list.
            if (record.member == QLatin1String("ValuePurpose"))
                valuePurpose = record.value.toString();
            else if (record.member == QLatin1String("CaptionPurpose"))
                captionPurpose = QStringLiteral("c") + record.value.toString();
            else if (record.member == QLatin1String("Value"))
                value = record.value.toString();
            else if (record.member == QLatin1String("Caption"))
                caption = record.value.toString();
        } else if (record.kind == ecremu::CallRecord::Method) {
            onCall(record.member, valuePurpose, captionPurpose, value, caption);
        }
    }
}

} // namespace

QStringList settingsRead(const ecremu::Emulator& emulator) {
    QStringList read;
    walkSettingCalls(emulator, [&](const QString& method, const QString& valuePurpose,
                                   const QString& captionPurpose, const QString&, const QString&) {
        if (method == QLatin1String("GetValue"))
            read << valuePurpose;
        else if (method == QLatin1String("GetCaption"))
            read << captionPurpose;
    });
    return read;
}

QStringList settingsWritten(const ecremu::Emulator& emulator) {
    QStringList written;
    walkSettingCalls(emulator, [&](const QString& method, const QString& valuePurpose,
                                   const QString& captionPurpose, const QString& value,
                                   const QString& caption) {
        if (method == QLatin1String("SetValue"))
            written << valuePurpose + QLatin1Char('=') + value;
        else if (method == QLatin1String("SetCaption"))
            written << captionPurpose + QLatin1Char('=') + caption;
    });
    return written;
}

QStringList settingsOf(const QStringList& entries) {
    QStringList settings;
    // Cuts at the first '=' only, so "c201=a=b" gives "c201"; an entry without '=' comes back
    // whole.
    for (const QString& entry : entries)
        settings << entry.section(QLatin1Char('='), 0, 0);
    return settings;
}

QStringList driverCalls(const ecremu::Emulator& emulator, const QStringList& prefixes) {
    QStringList lines;
    for (const QString& line : emulator.logLines()) {
        if (prefixes.isEmpty() ||
            std::any_of(prefixes.begin(), prefixes.end(),
                        [&](const QString& prefix) { return line.startsWith(prefix); }))
            lines << line;
    }
    return lines;
}
