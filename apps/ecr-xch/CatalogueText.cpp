/*
 * Turns the catalogues of 256 models into one tab-separated text and reads a single model's
 * catalogue back from it. Writing pools equal lines, so a list or entry that many models share is
 * stored once and referred to by number. No line carries its own number: the reader counts C and E
 * lines as they come, so the writer's order, choices, then entries, then models, is what makes the
 * references resolve. The field counts, the order in entryLine and the indexes in the reader
 * describe the same layout and have to change together.
 */
#include "CatalogueText.h"

#include <QHash>
#include <QStringList>

namespace {

constexpr int ModelCount = 256;
constexpr qsizetype EntryFields = 11;
constexpr qsizetype LimitedEntryFields = 15;

// Backslashes are doubled first; done last, this would also double the backslash just put in for a
// tab or line break. A backslash typed before the letter t thus stays distinct from a real tab.
QString escaped(QString field) {
    field.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    field.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    field.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return field;
}

QString unescaped(QStringView field) {
    QString text;
    text.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // A backslash that ends the field has nothing to escape and is kept as it is.
        if (field[i] != QLatin1Char('\\') || i + 1 == field.size()) {
            text += field[i];
            continue;
        }
        // Takes the escaped character in the same step, so a doubled backslash followed by t reads
        // as one backslash and the letter t, not as a tab. A character other than t or n stands
        // for itself.
        const QChar next = field[++i];
        text += next == QLatin1Char('t')   ? QChar('\t')
                : next == QLatin1Char('n') ? QChar('\n')
                                           : next;
    }
    return text;
}

// The finished line also serves as the pool's key, so only lists with the same values and texts in
// the same order share a number. The choices 0 No and 1 Yes give five fields: C, 0, No, 1, Yes.
QString choicesLine(const QList<std::pair<int, QString>>& choices) {
    QStringList fields{QStringLiteral("C")};
    for (const auto& [value, text] : choices)
        fields << QString::number(value) << escaped(text);
    return fields.join(QLatin1Char('\t'));
}

// Bounds count by being present, not by their value, so a minimum of 0 is a limit.
bool hasLimits(const CatalogueEntry& entry) {
    return entry.minimum || entry.maximum || entry.whole || entry.maxLength;
}

// 17 significant digits bring a double back unchanged. No number gives an empty field, which
// numberOf fails to parse and so reads as none again.
QString optionalNumber(const std::optional<double>& number) {
    return number ? QString::number(*number, 'g', 17) : QString();
}

std::optional<double> numberOf(QStringView field) {
    bool ok = false;
    const double number = field.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

// An entry's limits follow its fields only where it has any, so that the
// lines of other entries stay as they are.
QStringList limitFields(const CatalogueEntry& entry) {
    if (!hasLimits(entry))
        return {};
    // All four fields are written as soon as one limit exists, so each keeps its place: 11 + 4 =
    // 15, the count readLimits tests for.
    return {optionalNumber(entry.minimum), optionalNumber(entry.maximum),
            entry.whole ? QStringLiteral("1") : QStringLiteral("0"),
            entry.maxLength ? QString::number(*entry.maxLength) : QString()};
}

void readLimits(const QList<QStringView>& fields, CatalogueEntry& entry) {
    if (fields.size() != LimitedEntryFields)
        return;
    entry.minimum = numberOf(fields[11]);
    entry.maximum = numberOf(fields[12]);
    entry.whole = fields[13] == QLatin1String("1");
    if (const std::optional<double> length = numberOf(fields[14]))
        entry.maxLength = int(*length);
}

QString entryLine(const CatalogueEntry& entry, int choices) {
    return (QStringList{QStringLiteral("E"), escaped(entry.page), escaped(entry.label),
                        QString::number(int(entry.selector)), QString::number(entry.purpose),
                        QString::number(entry.field.table), QString::number(entry.field.row),
                        QString::number(entry.field.field), QString::number(entry.field.fieldType),
                        escaped(entry.kind), QString::number(choices)} +
            limitFields(entry))
        .join(QLatin1Char('\t'));
}

// Numbers each distinct line once, in the order lines first come.
struct LinePool {
    QStringList lines;
    QHash<QString, int> numbers;
    int add(const QString& line) {
        const auto found = numbers.constFind(line);
        if (found != numbers.constEnd())
            return *found;
        lines << line;
        // The index of the line just appended: the first line gets 0.
        return numbers[line] = int(lines.size() - 1);
    }
};

} // namespace

QString
CatalogueTextOfEveryModel(const std::function<QList<CatalogueEntry>(int model)>& catalogueOf) {
    LinePool choices;
    LinePool entries;
    QStringList text;
    QStringList models;
    for (int model = 0; model < ModelCount; ++model) {
        QStringList line{QStringLiteral("M"), QString::number(model)};
        for (const CatalogueEntry& entry : catalogueOf(model)) {
            // The list is pooled first because its number is part of the entry's line; entries
            // that differ only in their choices therefore stay separate.
            const int choice =
                entry.choices.isEmpty() ? -1 : choices.add(choicesLine(entry.choices));
            // A number equal to the pool's earlier size means the line is new. With 3 lines
            // pooled, a new one gets 3 and is written; a repeat gets 0 to 2 and is only referred
            // to.
            const int before = int(entries.lines.size());
            const int number = entries.add(entryLine(entry, choice));
            if (number == before)
                text << entries.lines.last();
            line << QString::number(number);
        }
        models << line.join(QLatin1Char('\t'));
    }
    return (choices.lines + text + models).join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QList<CatalogueEntry> CatalogueFromText(const QString& text, int model) {
    QList<QList<std::pair<int, QString>>> choices;
    QList<CatalogueEntry> entries;
    // Model 257 reads the line of model 1.
    const QString modelKey = QString::number(model & 0xFF);
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        const QList<QStringView> fields = line.split(QLatin1Char('\t'));
        if (fields.first() == QLatin1String("C")) {
            QList<std::pair<int, QString>> list;
            // A value left without its text at the end of the line is dropped.
            for (qsizetype i = 1; i + 1 < fields.size(); i += 2)
                list.append({fields[i].toInt(), unescaped(fields[i + 1])});
            choices << list;
        } else if (fields.first() == QLatin1String("E") &&
                   (fields.size() == EntryFields || fields.size() == LimitedEntryFields)) {
            CatalogueEntry entry{.page = unescaped(fields[1]),
                                 .label = unescaped(fields[2]),
                                 .selector = SettingSelector(fields[3].toInt()),
                                 .purpose = fields[4].toInt(),
                                 .field = {fields[5].toInt(), fields[6].toInt(), fields[7].toInt(),
                                           fields[8].toInt()},
                                 .kind = unescaped(fields[9]),
                                 .choices = {}};
            readLimits(fields, entry);
            const int choice = fields[10].toInt();
            // -1, an entry without a list, fails this test and leaves the choices empty.
            if (choice >= 0 && choice < choices.size())
                entry.choices = choices[choice];
            entries << entry;
        } else if (fields.first() == QLatin1String("M") && fields.size() > 1 &&
                   fields[1] == modelKey) {
            QList<CatalogueEntry> catalogue;
            // The entries lie before the M lines, so they are all read by now and the search can
            // end at the first match.
            for (qsizetype i = 2; i < fields.size(); ++i)
                catalogue << entries.value(fields[i].toInt());
            return catalogue;
        }
    }
    return {};
}
