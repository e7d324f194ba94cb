/*
 * Sorts result codes into those export and import may skip, and turns the three sections of an INI
 * file into an import plan. ReadImportPlan takes values, captions and pictures in that order; a
 * bad key in the first two ends it with an exception, so no partial plan is returned.
 */
#include "exchange/ExchangeFile.h"

#include "controls/ZemStrUtils.h"
#include "platform/EcrError.h"
#include "platform/IniFile.h"
#include "platform/LocaleFormat.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array ExportSkipCodes = {-6, -12, -3839, -3840, -3841};
constexpr int ReadOnlySettingCode = -4056;

bool isDecimalInteger(const QString& text) {
    const qsizetype start = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    // Catches an empty text and a lone sign, for which all_of would be true over an empty range.
    if (start == text.size())
        return false;
    return std::all_of(text.begin() + start, text.end(),
                       [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

bool IsExportSkipCode(int code) {
    return std::ranges::find(ExportSkipCodes, code) != ExportSkipCodes.end();
}

bool IsImportSkipCode(int code) {
    return code == ReadOnlySettingCode || IsExportSkipCode(code);
}

int KeyToInteger(const QString& key) {
    // The digit check comes first because toInt also accepts surrounding spaces. toInt then clears
    // ok on overflow, so "2147483648" is refused too.
    bool ok = isDecimalInteger(key);
    const int value = ok ? key.toInt(&ok) : 0;
    if (!ok)
        throw EcrError(QStringLiteral("'%1' не является правильным целым числом").arg(key));
    return value;
}

TImportPlan ReadImportPlan(const IniFile& file) {
    TImportPlan plan;
    for (const QString& key : file.keys(ValuesSection)) {
        const int purpose = KeyToInteger(key);
        plan.values.append({purpose, TextToFloat(file.value(ValuesSection, key))});
    }
    for (const QString& key : file.keys(CaptionsSection)) {
        const int purpose = KeyToInteger(key);
        plan.captions.append({purpose, UnescapeControlChars(file.value(CaptionsSection, key))});
    }
    // Picture keys are not parsed as numbers; only their records are kept, in key order.
    for (const QString& key : file.keys(PicturesSection))
        plan.pictureRecords.append(file.value(PicturesSection, key));
    return plan;
}
