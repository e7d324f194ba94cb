#pragma once

#include "settings/CatalogueEntry.h"
#include "settings/ExchangeFile.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

using namespace ecr;

// What a file (or the register, exported) holds, each setting once: the
// first line of a key counts, as on import.
struct SettingsSnapshot {
    QMap<int, double> values;
    QMap<int, QString> captions;
    QList<QStringList> pictures;  // the records of each picture
    bool lastPictureOpen = false; // the last picture lacks its terminator
};
SettingsSnapshot SnapshotOf(const ImportPlan& plan);

// The pages and labels of the settings of a model's catalogue.
class SettingNames {
public:
    explicit SettingNames(int model);
    // The catalogue's entries for a value or caption purpose (several when
    // pages show one purpose in several places); empty when no page does.
    QList<const CatalogueEntry*> find(SettingSelector selector, int purpose) const;
    const QList<CatalogueEntry>& entries() const { return catalogue; }

private:
    QList<CatalogueEntry> catalogue;
    QMap<std::pair<int, int>, QList<qsizetype>> index; // (selector, purpose) -> entries
};

// A table of text columns, aligned with two spaces between them; a cell
// longer than MaxCellChars is cut with an ellipsis and its full length.
class TextTable {
public:
    static constexpr qsizetype MaxCellChars = 80;
    explicit TextTable(QStringList header);
    void add(QStringList row);
    bool isEmpty() const { return rows.size() == 1; }
    QString text() const;

private:
    QList<QStringList> rows;
};

// Rows "page, label, purpose, value" for what the plan holds, in file order.
TextTable ShowTable(const ImportPlan& plan, const SettingNames& names);

// Rows "page, label, purpose, A, B" for the settings that differ; a setting
// one side lacks shows "(absent)" there.
TextTable DiffTable(const SettingsSnapshot& a, const SettingsSnapshot& b, const SettingNames& names,
                    const QString& aTitle, const QString& bTitle);

// Every setting the wizard shows for model: a table, or the Markdown settings
// reference of docs/settings.md.
QString CatalogueText(int model);
QString CatalogueMarkdown(int model);
