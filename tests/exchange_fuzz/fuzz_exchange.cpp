// Fuzz target: the INI reader and the import's reading of a settings
// exchange file, on any bytes. Nothing may crash, and what the reader lists
// must read back: every listed key has a value, and a plan that is made
// holds one entry per key.

#include "core/EcrError.h"
#include "core/IniFile.h"
#include "core/LocaleFormat.h"
#include "settings/ExchangeFile.h"

#include <cstdint>
#include <cstdlib>

using namespace ecr;

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    IniFile file;
    try {
        file = IniFile::fromBytes(bytes);
    } catch (const EcrError&) {
        return 0; // a UTF-8 file with a character Windows-1251 lacks: refused
    }
    const QString missing = QStringLiteral("\x01missing");
    for (const QString& section : {EcrSection, ValuesSection, CaptionsSection, PicturesSection}) {
        for (const QString& key : file.keys(section))
            check(file.value(section, key, missing) != missing);
    }
    try {
        const ImportPlan plan = readImportPlan(file);
        check(plan.values.size() == file.keys(ValuesSection).size());
        check(plan.captions.size() == file.keys(CaptionsSection).size());
        check(plan.pictureRecords.size() == file.keys(PicturesSection).size());
        check(plan.valueLines.size() == plan.values.size());
        // A number reads back as it is written.
        for (const auto& [purpose, number] : plan.values)
            check(plainNumberFromText(plainNumberText(number)) == number);
    } catch (const EcrError&) {
        // a key or value that does not convert: the file is refused
    }
    return 0;
}
