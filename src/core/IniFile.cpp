#include "core/IniFile.h"

#include "core/CodePage.h"
#include "core/EcrError.h"
#include "core/RegularFile.h"

#include <initializer_list>

namespace {

bool isIniSpace(QChar c) {
    switch (c.unicode()) {
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case 0x0B:
    case 0x0C:
    case 0x1A:
        return true;
    default:
        return false;
    }
}

QStringView trimmedRight(QStringView text) {
    qsizetype end = text.size();
    while (end > 0 && isIniSpace(text[end - 1]))
        --end;
    return text.first(end);
}

QStringView trimmedLeft(QStringView text) {
    qsizetype start = 0;
    while (start < text.size() && isIniSpace(text[start]))
        ++start;
    return text.sliced(start);
}

QStringView trimmed(QStringView text) {
    return trimmedRight(trimmedLeft(text));
}

// Names compare without regard to the case of ASCII letters only: Cyrillic
// letters must match exactly.
QString folded(QStringView name) {
    QString result = name.toString();
    for (QChar& c : result) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return result;
}

QString unquoted(QStringView value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    const qsizetype nul = value.indexOf(QChar(0));
    return (nul < 0 ? value : value.first(nul)).toString();
}

QString unicodeName(char32_t code) {
    return QString::number(uint(code), 16).toUpper().rightJustified(4, u'0');
}

// The first character of the texts that Windows-1251 lacks; a null
// character (which it has) when there is none.
QChar firstNonAnsi(std::initializer_list<QStringView> texts) {
    for (QStringView text : texts) {
        for (QChar c : text) {
            if (AnsiCode(c) < 0)
                return c;
        }
    }
    return {};
}

// A file that begins with the UTF-8 byte order mark is UTF-8; its text is
// handed on as the Windows-1251 text the other side would see. A character
// that code page lacks would reach the register as '?': refused.
QString decoded(const QByteArray& bytes) {
    static const QByteArray Utf8Bom("\xEF\xBB\xBF");
    if (!bytes.startsWith(Utf8Bom))
        return AnsiToWide(bytes);
    const QString text = QString::fromUtf8(bytes.sliced(Utf8Bom.size()));
    int line = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n' || (c == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')))
            ++line;
        if (AnsiCode(c) >= 0)
            continue;
        const char32_t code = c.isHighSurrogate() && i + 1 < text.size()
                                  ? QChar::surrogateToUcs4(c, text[i + 1])
                                  : char32_t(c.unicode());
        throw EcrError(QStringLiteral("строка %1: символ U+%2 (файл в кодировке UTF-8) нельзя "
                                      "передать в ККТ: его нет в кодировке Windows-1251")
                           .arg(line)
                           .arg(unicodeName(code)));
    }
    return text;
}

bool hasLineBreak(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\r');
}

} // namespace

IniFile IniFile::load(const QString& fileName, qint64 maxBytes) {
    const QByteArray bytes = ReadRegularFile(fileName, maxBytes);
    try {
        return fromBytes(bytes);
    } catch (const EcrError& error) {
        throw EcrError(ShownFileName(fileName) + QStringLiteral(": ") + error.message());
    }
}

IniFile IniFile::fromBytes(const QByteArray& bytes) {
    IniFile ini;
    const QString text = decoded(bytes);
    const QStringView all(text);
    qsizetype current = -1; // the section that key lines go to; -1 for none
    int lineNumber = 0;
    for (qsizetype start = 0; start <= all.size();) {
        ++lineNumber;
        qsizetype end = start;
        while (end < all.size() && all[end] != u'\n' && all[end] != u'\r')
            ++end;
        const QStringView line = trimmed(all.sliced(start, end - start));
        // CRLF is one line end.
        start = end + (end + 1 < all.size() && all[end] == u'\r' && all[end + 1] == u'\n' ? 2 : 1);
        if (line.isEmpty())
            continue;
        if (line.front() == u'[') {
            const qsizetype close = line.lastIndexOf(u']');
            if (close > 0) {
                const QStringView name = trimmed(line.sliced(1, close - 1));
                const QString key = folded(name);
                if (ini.sectionIndex.contains(key)) {
                    current = -1; // only the first section of a name counts
                } else {
                    current = ini.sections.size();
                    ini.sectionIndex.insert(key, current);
                    ini.sections.append(Section{name.toString(), {}, {}, {}, {}});
                }
                continue;
            }
        }
        if (current < 0 || line.front() == u';')
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        Section& section = ini.sections[current];
        const QStringView key = trimmedRight(line.first(equals));
        const QString foldedKey = folded(key);
        if (!section.firstLine.contains(foldedKey))
            section.firstLine.insert(foldedKey, section.keys.size());
        section.keys.append(key.toString());
        section.values.append(unquoted(trimmed(line.sliced(equals + 1))));
        section.lines.append(lineNumber);
    }
    return ini;
}

const IniFile::Section* IniFile::find(const QString& name) const {
    const auto it = sectionIndex.constFind(folded(name));
    return it == sectionIndex.constEnd() ? nullptr : &sections[*it];
}

bool IniFile::hasSection(const QString& section) const {
    return find(section) != nullptr;
}

QStringList IniFile::keys(const QString& section) const {
    const Section* found = find(section);
    return found ? found->keys : QStringList();
}

QList<int> IniFile::keyLines(const QString& section) const {
    const Section* found = find(section);
    return found ? found->lines : QList<int>();
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const {
    const Section* found = find(section);
    if (!found)
        return fallback;
    const auto it = found->firstLine.constFind(folded(key));
    return it == found->firstLine.constEnd() ? fallback : found->values[*it];
}

IniFileWriter::IniFileWriter(const QString& name)
    : fileName(name) {
    CheckReplaceableFile(fileName);
}

void IniFileWriter::write(const QString& section, const QString& key, const QString& value) {
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        throw EcrError(
            QStringLiteral("Не удалось записать файл \"%1\": значение \"%2\" раздела "
                           "[%3] содержит перевод строки")
                .arg(ShownFileName(fileName), PrintableText(key), PrintableText(section)));
    const QStringView keyText = trimmed(key);
    const QStringView valueText = trimmedLeft(value);
    QString line;
    line.reserve(keyText.size() + 1 + valueText.size());
    line.append(keyText).append(u'=').append(valueText);
    if (const QChar bad = firstNonAnsi({section, line}); !bad.isNull())
        throw EcrError(QStringLiteral("Не удалось записать файл \"%1\": значение \"%2\" раздела "
                                      "[%3] содержит символ U+%4, которого нет в кодировке "
                                      "Windows-1251")
                           .arg(ShownFileName(fileName), PrintableText(key), PrintableText(section),
                                unicodeName(bad.unicode())));
    const QString lineKey = folded(keyText);
    // An export writes a section's keys one after another: the section
    // written last is found without folding its name again.
    if (lastSection < 0 || sections[lastSection].name != section) {
        const QString sectionKey = folded(section);
        const auto found = sectionIndex.constFind(sectionKey);
        if (found == sectionIndex.constEnd()) {
            lastSection = sections.size();
            sectionIndex.insert(sectionKey, lastSection);
            sections.append(Section{section, {line}, {{lineKey, 0}}});
            return;
        }
        lastSection = *found;
    }
    Section& target = sections[lastSection];
    if (const auto old = target.keyLine.constFind(lineKey); old != target.keyLine.constEnd()) {
        target.lines[*old] = line;
        return;
    }
    target.keyLine.insert(lineKey, target.lines.size());
    target.lines.append(line);
}

void IniFileWriter::close() {
    qsizetype length = 0;
    for (const Section& section : std::as_const(sections)) {
        length += section.name.size() + 4;
        for (const QString& line : section.lines)
            length += line.size() + 2;
    }
    QString text;
    text.reserve(length);
    for (const Section& section : std::as_const(sections)) {
        text.append(u'[').append(section.name).append(u"]\r\n");
        for (const QString& line : section.lines)
            text.append(line).append(u"\r\n");
    }
    ReplaceFileWhole(fileName, WideToAnsi(text));
}
