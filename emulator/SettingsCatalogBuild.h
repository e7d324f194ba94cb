#pragma once

// Internal to the settings catalogue: the model sets the rules test, and the
// builder the per-page tables are written with.

#include "SettingsCatalog.h"

#include <QStringList>

#include <initializer_list>

namespace ecremu::catalog {

// What the rules need to know about a model, from the low 8 bits of its number.
struct ModelTraits {
    int low = 0;                      // the model number's low 8 bits
    bool departmentTax = false;       // 16 departments with taxes, 6 taxes with rates and tags
    bool twoPlace = false;            // prints on the receipt tape only: no journal tape settings
    bool fiscalStoragePlaces = false; // model 27: places are "ФС" rather than "ЧЛ"

    bool is(std::initializer_list<int> models) const;
};

ModelTraits traitsOf(int model);

// Builds a profile's lists row by row, one call per setting.
class ProfileBuilder {
public:
    explicit ProfileBuilder(ModelProfile& profile)
        : p(profile) {}

    // A number in [min, max] with the given decimal places.
    void number(int purpose, double def, double min, double max, int decimals = 0);
    // A check box: 0 or 1.
    void flag(int purpose, int def) { number(purpose, def, 0, 1); }
    // An index list of count items: 0 .. count - 1.
    void index(int purpose, int def, int count) { number(purpose, def, 0, count - 1); }
    // A list whose items carry these values.
    void choice(int purpose, int def, QList<int> values);
    // A value the register shows but does not take.
    void fixedNumber(int purpose, double def, double min, double max, int decimals = 0);

    void text(int purpose, const QString& def, int maxLength);
    void fixedText(int purpose, const QString& def, int maxLength);
    // Consecutive caption purposes first, first + 1, ... one per text.
    void textList(int first, const QStringList& texts, int maxLength);

    void tableField(int table, int row, int field, int fieldType, const QString& def,
                    int maxLength);

private:
    ModelProfile& p;
};

// The pages' parts of a profile (SettingsCatalogSales.cpp, SettingsCatalogPrint.cpp).
void addSalesSettings(ProfileBuilder& b, const ModelTraits& m);
void addConnectivitySettings(ProfileBuilder& b, const ModelTraits& m);
void addPrintingSettings(ProfileBuilder& b, const ModelTraits& m, int tapeWidth);

// Tape width rule of the font page: narrowest and widest line in characters.
int minimumTapeWidth(const ModelTraits& m);
int maximumTapeWidth(const ModelTraits& m);

} // namespace ecremu::catalog
