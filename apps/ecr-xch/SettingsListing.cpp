#include "SettingsListing.h"

#include "CatalogueText.h"

#include "core/EcrError.h"
#include "core/IniFile.h"
#include "core/LocaleFormat.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <utility>

using namespace ecr;

namespace {

const QString Absent = QStringLiteral("(нет)");
const QString NoName = QStringLiteral("-");

// A text as a quoted, printable line: control characters, quotes and
// backslashes escaped, so that nothing from a file reaches the terminal raw.
QString quoted(const QString& text) {
    QString result = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\t':
            result += QStringLiteral("\\t");
            break;
        case '\n':
            result += QStringLiteral("\\n");
            break;
        case '\r':
            result += QStringLiteral("\\r");
            break;
        case '"':
        case '\\':
            result += u'\\';
            result += c;
            break;
        default:
            if (c.unicode() < 32 || c.unicode() == 127 ||
                (c.unicode() >= 0x80 && c.unicode() < 0xA0))
                result += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                result += c;
        }
    }
    return result + u'"';
}

// A number, with the item a page's list shows for it.
QString valueText(double value, const CatalogueEntry* entry) {
    QString text = floatToText(value);
    if (!entry)
        return text;
    for (const auto& [choice, item] : entry->choices) {
        if (std::nearbyint(value) == choice)
            return text + QStringLiteral(" (") + item + u')';
    }
    return text;
}

// A text, with the item a page's list shows for it when the list keeps its
// numbers as a text.
QString captionText(const QString& caption, const CatalogueEntry* entry) {
    bool number = false;
    const int value = caption.toInt(&number);
    if (entry && number) {
        for (const auto& [choice, item] : entry->choices) {
            if (value == choice)
                return quoted(caption) + QStringLiteral(" (") + item + u')';
        }
    }
    return quoted(caption);
}

QString pictureText(const QStringList& records, bool open) {
    QString text = QStringLiteral("записей: %1").arg(records.size());
    return open ? text + QStringLiteral(", не закрыта") : text;
}

// The columns of the tables a user reads, and how they name a purpose.
const QString PageColumn = QStringLiteral("вкладка");
const QString LabelColumn = QStringLiteral("подпись");
const QString PurposeColumn = QStringLiteral("номер");

QString valuePurpose(int purpose) {
    return QStringLiteral("значение %1").arg(purpose);
}

QString captionPurpose(int purpose) {
    return QStringLiteral("текст %1").arg(purpose);
}

QString picturePurpose(qsizetype number) {
    return QStringLiteral("картинка %1").arg(number);
}

// The selector as the text table shows it (the Markdown reference keeps its
// own words).
QString selectorText(SettingSelector selector) {
    switch (selector) {
    case SettingSelector::Value:
        return QStringLiteral("значение");
    case SettingSelector::Caption:
        return QStringLiteral("текст");
    case SettingSelector::TableField:
        return QStringLiteral("поле таблицы");
    case SettingSelector::Custom:
        break;
    }
    return QStringLiteral("особая");
}

QString selectorName(SettingSelector selector) {
    switch (selector) {
    case SettingSelector::Value:
        return QStringLiteral("value");
    case SettingSelector::Caption:
        return QStringLiteral("caption");
    case SettingSelector::TableField:
        return QStringLiteral("table field");
    case SettingSelector::Custom:
        break;
    }
    return QStringLiteral("custom");
}

QString purposeText(const CatalogueEntry& entry) {
    if (entry.selector == SettingSelector::TableField)
        return QStringLiteral("table %1, row %2, field %3")
            .arg(entry.field.table)
            .arg(entry.field.row)
            .arg(entry.field.field);
    return entry.purpose < 0 ? NoName : QString::number(entry.purpose);
}

// One row per page entry that shows the setting, or one unnamed row.
void addNamedRows(TextTable& table, const QList<const CatalogueEntry*>& entries,
                  const QString& purpose,
                  const std::function<QStringList(const CatalogueEntry*)>& cells) {
    if (entries.isEmpty()) {
        table.add(QStringList{NoName, NoName, purpose} + cells(nullptr));
        return;
    }
    for (const CatalogueEntry* entry : entries)
        table.add(QStringList{entry->page, entry->label, purpose} + cells(entry));
}

QString markdownCell(QString text) {
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'|', QStringLiteral("\\|"));
    return text;
}

} // namespace

SettingsSnapshot SnapshotOf(const ImportPlan& plan) {
    SettingsSnapshot snapshot;
    for (const auto& [purpose, value] : plan.values)
        snapshot.values.insert(purpose, value); // a repeated key reads as its first line
    for (const auto& [purpose, text] : plan.captions)
        snapshot.captions.insert(purpose, text);
    QStringList records;
    for (const QString& record : plan.pictureRecords) {
        if (!record.isEmpty()) {
            records << record;
        } else if (!records.isEmpty()) {
            snapshot.pictures << records;
            records.clear();
        }
    }
    if (!records.isEmpty()) {
        snapshot.pictures << records;
        snapshot.lastPictureOpen = true;
    }
    return snapshot;
}

SettingNames::SettingNames(int model)
    : catalogue(BuiltSettingsCatalogue(model)) {
    for (qsizetype i = 0; i < catalogue.size(); ++i) {
        CatalogueEntry& entry = catalogue[i];
        // A label the page breaks over two lines is one line here.
        entry.label = entry.label.simplified();
        if (entry.purpose >= 0 && entry.selector != SettingSelector::TableField)
            index[{int(entry.selector), entry.purpose}].append(i);
    }
}

QList<const CatalogueEntry*> SettingNames::find(SettingSelector selector, int purpose) const {
    QList<const CatalogueEntry*> found;
    for (const qsizetype i : index.value({int(selector), purpose}))
        found.append(&catalogue[i]);
    return found;
}

TextTable::TextTable(QStringList header)
    : rows{std::move(header)} {}

void TextTable::add(QStringList row) {
    // A cell of a huge caption would pad every row to its width: cut, with
    // its full length; only what is shown is cut, never what is compared.
    for (QString& cell : row) {
        if (cell.size() > MaxCellChars)
            cell = cell.left(MaxCellChars - 1) + QStringLiteral("… (%1 симв.)").arg(cell.size());
    }
    rows.append(std::move(row));
}

QString TextTable::text() const {
    QList<qsizetype> widths;
    for (const QStringList& row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (widths.size() <= c)
                widths.append(0);
            widths[c] = qMax(widths[c], row[c].size());
        }
    }
    QString text;
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype c = 0; c < row.size(); ++c)
            line += c + 1 < row.size() ? row[c].leftJustified(widths[c] + 2) : row[c];
        text += line + u'\n';
    }
    return text;
}

TextTable ShowTable(const ImportPlan& plan, const SettingNames& names) {
    TextTable table({PageColumn, LabelColumn, PurposeColumn, QStringLiteral("значение")});
    for (const auto& [purpose, value] : plan.values)
        addNamedRows(
            table, names.find(SettingSelector::Value, purpose), valuePurpose(purpose),
            [&](const CatalogueEntry* entry) { return QStringList{valueText(value, entry)}; });
    for (const auto& [purpose, text] : plan.captions)
        addNamedRows(
            table, names.find(SettingSelector::Caption, purpose), captionPurpose(purpose),
            [&](const CatalogueEntry* entry) { return QStringList{captionText(text, entry)}; });
    const SettingsSnapshot snapshot = SnapshotOf(plan);
    for (qsizetype i = 0; i < snapshot.pictures.size(); ++i) {
        const bool open = snapshot.lastPictureOpen && i + 1 == snapshot.pictures.size();
        table.add({NoName, QStringLiteral("Картинка %1").arg(i + 1), picturePurpose(i + 1),
                   pictureText(snapshot.pictures[i], open)});
    }
    return table;
}

TextTable DiffTable(const SettingsSnapshot& a, const SettingsSnapshot& b, const SettingNames& names,
                    const QString& aTitle, const QString& bTitle) {
    TextTable table({PageColumn, LabelColumn, PurposeColumn, aTitle, bTitle});
    QList<int> values = a.values.keys() + b.values.keys();
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    for (const int purpose : values) {
        if (a.values.contains(purpose) && b.values.contains(purpose) &&
            a.values[purpose] == b.values[purpose])
            continue;
        const auto side = [&](const SettingsSnapshot& s, const CatalogueEntry* entry) {
            return s.values.contains(purpose) ? valueText(s.values[purpose], entry) : Absent;
        };
        addNamedRows(table, names.find(SettingSelector::Value, purpose), valuePurpose(purpose),
                     [&](const CatalogueEntry* entry) {
                         return QStringList{side(a, entry), side(b, entry)};
                     });
    }
    QList<int> captions = a.captions.keys() + b.captions.keys();
    std::sort(captions.begin(), captions.end());
    captions.erase(std::unique(captions.begin(), captions.end()), captions.end());
    for (const int purpose : captions) {
        if (a.captions.contains(purpose) && b.captions.contains(purpose) &&
            a.captions[purpose] == b.captions[purpose])
            continue;
        const auto side = [&](const SettingsSnapshot& s) {
            return s.captions.contains(purpose) ? quoted(s.captions[purpose]) : Absent;
        };
        addNamedRows(table, names.find(SettingSelector::Caption, purpose), captionPurpose(purpose),
                     [&](const CatalogueEntry*) {
                         return QStringList{side(a), side(b)};
                     });
    }
    const qsizetype pictures = qMax(a.pictures.size(), b.pictures.size());
    for (qsizetype i = 0; i < pictures; ++i) {
        const auto side = [&](const SettingsSnapshot& s) {
            if (i >= s.pictures.size())
                return Absent;
            return pictureText(s.pictures[i], s.lastPictureOpen && i + 1 == s.pictures.size());
        };
        const QString sa = side(a);
        QString sb = side(b);
        if (sa == sb) {
            if (a.pictures[i] == b.pictures[i])
                continue;
            sb += QStringLiteral(", другие записи");
        }
        table.add(
            {NoName, QStringLiteral("Картинка %1").arg(i + 1), picturePurpose(i + 1), sa, sb});
    }
    return table;
}

QString CatalogueText(int model) {
    TextTable table({PageColumn, LabelColumn, PurposeColumn, QStringLiteral("вид номера"),
                     QStringLiteral("вид")});
    const SettingNames names(model);
    for (const CatalogueEntry& entry : names.entries())
        table.add({entry.page, entry.label.isEmpty() ? NoName : entry.label, purposeText(entry),
                   selectorText(entry.selector), entry.kind});
    return table.text();
}

QString CatalogueMarkdown(int model) {
    QString text =
        QStringLiteral(
            "# Settings reference\n\n"
            "Every setting that the pages of the wizard \"Параметры оборудования\" show for a "
            "register of model %1, page by page, with the purpose under "
            "which the settings exchange file keeps it (`[Values]` for a value, `[Captions]` for a "
            "caption) and, for lists, the register's value of each item. Other models show other "
            "lists and limits: `ecr-xch catalogue --model N` lists them.\n\n"
            "This file is made from the wizard's own settings tables; do not edit it, write it "
            "again with `cmake --build build --target settings-doc`.\n")
            .arg(model);
    QString page;
    const SettingNames names(model);
    for (const CatalogueEntry& entry : names.entries()) {
        if (entry.page != page) {
            page = entry.page;
            text += QStringLiteral(
                        "\n## %1\n\n| label | purpose | kind | values |\n|---|---|---|---|\n")
                        .arg(markdownCell(page));
        }
        QStringList values;
        for (const auto& [value, item] : entry.choices)
            values << QStringLiteral("%1 = %2").arg(value).arg(markdownCell(item));
        const QString purpose = entry.selector == SettingSelector::TableField
                                    ? purposeText(entry)
                                    : selectorName(entry.selector) + u' ' + purposeText(entry);
        text += QStringLiteral("| %1 | %2 | %3 | %4 |\n")
                    .arg(markdownCell(entry.label), markdownCell(purpose), entry.kind,
                         values.join(QStringLiteral("<br>")));
    }
    return text;
}
