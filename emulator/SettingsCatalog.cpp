/*
 * Turns a model number into a complete profile of defaults and limits. The number's low 8 bits
 * select the traits; these fix the tape width and identity, and then steer the page functions,
 * which append settings through a ProfileBuilder that writes straight into the profile. The
 * finished lists are searched linearly by purpose, or by table, row and field, and a null result
 * means the model lacks the setting.
 */
#include "SettingsCatalog.h"
#include "SettingsCatalogBuild.h"

#include <algorithm>

namespace ecremu {

namespace catalog {

namespace {

// The models whose departments carry a tax and whose taxes have rates and
// tags; their registers keep a fiscal storage and talk to an ОФД.
const QList<int> DepartmentTaxModels = {57, 61, 62, 63, 64, 67, 69, 72, 74,  75,  76, 77,
                                        78, 80, 81, 82, 83, 84, 86, 91, 130, 131, 254};

// The models whose place lists offer only "Нет" and "На ЧЛ".
const QList<int> TwoPlaceModels = {24,  26,  28,  29,  30,  31,  32,  33,  34, 35, 37, 38,
                                   39,  41,  45,  46,  48,  57,  61,  62,  63, 64, 67, 69,
                                   73,  74,  76,  77,  78,  80,  81,  83,  86, 91, 99, 102,
                                   113, 114, 115, 117, 119, 120, 128, 130, 131};

// Further models the pages name in their own rules.
const QList<int> OtherNamedModels = {12, 13, 14, 20, 23, 27, 42, 43,
                                     47, 50, 51, 52, 53, 54, 71, 118};

} // namespace

bool ModelTraits::is(std::initializer_list<int> models) const {
    return std::find(models.begin(), models.end(), low) != models.end();
}

ModelTraits traitsOf(int model) {
    ModelTraits m;
    // 313 (0x139) gives 57, so both numbers get the same rules.
    m.low = model & 0xFF;
    // The two lists overlap: 57 is in both, so it has department taxes and no journal tape.
    m.departmentTax = DepartmentTaxModels.contains(m.low);
    m.twoPlace = TwoPlaceModels.contains(m.low);
    m.fiscalStoragePlaces = m.low == 27;
    return m;
}

int minimumTapeWidth(const ModelTraits& m) {
    return m.is({30, 32, 34}) ? 40 : 24;
}

// No model stands in two of these lists, so the order of the tests does not matter. A model in
// none of them gets 64.
int maximumTapeWidth(const ModelTraits& m) {
    if (m.is({23}))
        return 39;
    if (m.is({24}))
        return 38;
    if (m.is({29, 35, 47}))
        return 36;
    if (m.is({31, 51, 54, 72, 82, 84}))
        return 32;
    if (m.is({34, 52, 62, 64}))
        return 48;
    if (m.is({53, 73, 74, 83}))
        return 57;
    if (m.is({61, 67, 75, 78}))
        return 42;
    return 64;
}

void ProfileBuilder::number(int purpose, double def, double min, double max, int decimals) {
    p.values.append({purpose, def, min, max, decimals});
}

void ProfileBuilder::choice(int purpose, int def, QList<int> values) {
    // The limits come from the list itself, so {0, 2, 3} yields 0 to 3 and the choices rule out
    // the 1. The list must not be empty, because both iterators are dereferenced.
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    p.values.append({purpose, double(def), double(*lo), double(*hi), 0, values});
}

void ProfileBuilder::fixedNumber(int purpose, double def, double min, double max, int decimals) {
    // The empty braces fill choices, so that true lands in readOnly.
    p.values.append({purpose, def, min, max, decimals, {}, true});
}

void ProfileBuilder::text(int purpose, const QString& def, int maxLength) {
    p.captions.append({purpose, def, maxLength});
}

void ProfileBuilder::fixedText(int purpose, const QString& def, int maxLength) {
    p.captions.append({purpose, def, maxLength, true});
}

void ProfileBuilder::textList(int first, const QStringList& texts, int maxLength) {
    // Twenty texts from purpose 69 fill 69 to 88 without a gap, as reading a list up to its first
    // absent purpose requires.
    for (int i = 0; i < texts.size(); ++i)
        text(first + i, texts.at(i), maxLength);
}

void ProfileBuilder::tableField(int table, int row, int field, int fieldType, const QString& def,
                                int maxLength) {
    p.tableFields.append({table, row, field, fieldType, def, maxLength});
}

} // namespace catalog

using namespace catalog;

namespace {

// A line of the usual font (12 x 24 dots) is 12 dots wide per character.
constexpr int DotsPerCharacter = 12;

// The width a new register prints with: the widest its tape allows, but no
// more than an 80 mm tape's 48 characters.
int defaultTapeWidth(const ModelTraits& m) {
    // The cap turns the general 64 into 48, while model 31 stays at its limit of 32. The outer max
    // keeps the result from falling below the model's minimum.
    return std::max(minimumTapeWidth(m), std::min(maximumTapeWidth(m), 48));
}

void setIdentity(ModelProfile& p, const ModelTraits& m, bool known) {
    p.description = known ? QStringLiteral("Эмулятор ККТ, модель %1").arg(p.model)
                          : QStringLiteral("Эмулятор ККТ, модель %1 (общий профиль)").arg(p.model);
    p.romVersion = m.departmentTax ? QStringLiteral("C.4") : QStringLiteral("A.2");
    p.build = m.departmentTax ? 25118 : 3261;
    // The serial is a hexadecimal number padded to 16 digits: model 57 gives 57000001, written
    // 000000000365c041. Models with equal low 8 bits share it.
    p.serialNumber = QStringLiteral("%1").arg(qlonglong(m.low) * 1000000 + 1, 16, 10, QChar('0'));
}

} // namespace

// The pointer leads into this profile's own list, so it must not outlive the profile or a change
// to that list.
const ValueSetting* ModelProfile::findValue(int purpose) const {
    auto it = std::find_if(values.begin(), values.end(),
                           [purpose](const ValueSetting& s) { return s.purpose == purpose; });
    return it == values.end() ? nullptr : &*it;
}

// Captions are numbered apart from values: purpose 201 can exist in both lists with unrelated
// meanings.
const CaptionSetting* ModelProfile::findCaption(int purpose) const {
    auto it = std::find_if(captions.begin(), captions.end(),
                           [purpose](const CaptionSetting& s) { return s.purpose == purpose; });
    return it == captions.end() ? nullptr : &*it;
}

const TableFieldSetting* ModelProfile::findTableField(int table, int row, int field) const {
    auto it = std::find_if(tableFields.begin(), tableFields.end(), [&](const TableFieldSetting& s) {
        return s.table == table && s.row == row && s.field == field;
    });
    return it == tableFields.end() ? nullptr : &*it;
}

QList<int> knownModels() {
    QList<int> models = DepartmentTaxModels + TwoPlaceModels + OtherNamedModels;
    // Sorting must come first, since std::unique drops only adjacent duplicates, such as 57 from
    // two of the lists.
    std::sort(models.begin(), models.end());
    models.erase(std::unique(models.begin(), models.end()), models.end());
    return models;
}

bool isKnownModel(int model) {
    return knownModels().contains(model & 0xFF);
}

ModelProfile profileForModel(int model) {
    const ModelTraits m = traitsOf(model);
    const int tapeWidth = defaultTapeWidth(m);

    ModelProfile profile;
    // Set before setIdentity, which writes the whole model number into the description.
    profile.model = model;
    profile.charLineLength = tapeWidth;
    // A 48-character line gives 576 dots.
    profile.pixelLineLength = tapeWidth * DotsPerCharacter;
    setIdentity(profile, m, isKnownModel(model));

    // The builder holds a reference to the local profile, so each call below fills the object that
    // is returned.
    ProfileBuilder builder(profile);
    addSalesSettings(builder, m);
    addConnectivitySettings(builder, m);
    addPrintingSettings(builder, m, tapeWidth);
    return profile;
}

} // namespace ecremu
