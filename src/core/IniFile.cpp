/*
 * Reads INI text into sections and builds new INI files. On reading, load fetches the bytes,
 * decoded makes text of them, and fromBytes splits it into sections whose keys, values and lines
 * are parallel lists; hashes from folded names to indexes serve the look-ups. On writing, the
 * constructor checks the target, write collects finished lines as Windows-1251 bytes, and close
 * hands everything to replaceFileWhole in one piece. Both sides fold names by the same ASCII-only
 * rule, so a name written in one case is found in another.
 */
#include "core/IniFile.h"

#include "core/CodePage.h"
#include "core/EcrError.h"
#include "core/RegularFile.h"

#include <algorithm>

namespace ecr {

namespace {

// QString::trimmed would not do here: it also strips a no-break space, which must stay part of the
// text, and it leaves Ctrl-Z.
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
    // The length test keeps a lone quote as it is. One pair goes and the quotes must match: ""a""
    // becomes "a", while 'a" stays unchanged.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    // The cut comes after the quotes are removed, so a closing quote behind the NUL still pairs
    // with the opening one.
    const qsizetype nul = value.indexOf(QChar(0));
    return (nul < 0 ? value : value.first(nul)).toString();
}

QString unicodeName(char32_t code) {
    return QString::number(uint(code), 16).toUpper().rightJustified(4, u'0');
}

// A file that begins with the UTF-8 byte order mark is UTF-8; its text is
// handed on as the Windows-1251 text the other side would see. A character
// that code page lacks would reach the register as '?': refused.
QString decoded(const QByteArray& bytes) {
    static const QByteArray Utf8Bom("\xEF\xBB\xBF");
    if (!bytes.startsWith(Utf8Bom))
        return ansiToWide(bytes);
    // The mark is dropped first, or it would stand before the '[' of a section on the first line.
    // Malformed UTF-8 turns into U+FFFD, which Windows-1251 lacks, so it is refused below.
    const QString text = QString::fromUtf8(bytes.sliced(Utf8Bom.size()));
    int line = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A CR directly before an LF is not counted, the LF is: CRLF makes one line, and the
        // number agrees with the one fromBytes keeps.
        if (c == u'\n' || (c == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')))
            ++line;
        if (ansiCode(c) >= 0)
            continue;
        // A character beyond U+FFFF takes two units, which are joined for the message: D83D DE00
        // is shown as U+1F600.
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
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c == u'\n' || c == u'\r'; });
}

} // namespace

IniFile IniFile::load(const QString& fileName, qint64 maxBytes) {
    const QByteArray bytes = readRegularFile(fileName, maxBytes);
    // Errors from fromBytes know only the line, so the file name is put in front here; those from
    // readRegularFile pass through unchanged.
    try {
        return fromBytes(bytes);
    } catch (const EcrError& error) {
        throw EcrError(shownFileName(fileName) + QStringLiteral(": ") + error.message());
    }
}

IniFile IniFile::fromBytes(const QByteArray& bytes) {
    IniFile ini;
    const QString text = decoded(bytes);
    const QStringView all(text);
    qsizetype current = -1; // the section that key lines go to; -1 for none
    int lineNumber = 0;
    // The bound includes the end so that a last line without a line end is read. With "a\r\nb"
    // start goes 0, 3, 5 and stops, as the size is 4; a text that ends with a line end yields one
    // more, empty line, which is skipped.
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
            // Without a ']' the line is not a section header and goes on as a possible key line:
            // "[a=1" gives the key "[a" in the current section. Text after the last ']' is
            // ignored.
            if (close > 0) {
                const QStringView name = trimmed(line.sliced(1, close - 1));
                const QString key = folded(name);
                if (ini.sectionIndex.contains(key)) {
                    current = -1; // only the first section of a name counts
                } else {
                    // The size before the append is the index the new section will have.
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
        // Only the first line of a key is indexed, so value() returns that one, while keys() and
        // keyLines() still list the repeats.
        if (!section.firstLine.contains(foldedKey))
            section.firstLine.insert(foldedKey, section.keys.size());
        // The three lists grow together; firstLine and the callers that pair keys with keyLines
        // depend on equal indexes.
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
    // A key present with nothing after '=' gives an empty text, not the fallback.
    return it == found->firstLine.constEnd() ? fallback : found->values[*it];
}

IniFileWriter::IniFileWriter(const QString& name)
    : fileName(name) {
    // Checking here reports an unusable target before the caller has produced any text for it.
    checkReplaceableFile(fileName);
}

// Appends text to bytes as the file's bytes; raises EcrError for a character
// Windows-1251 lacks.
void IniFileWriter::appendAnsi(QByteArray& bytes, QStringView text, const QString& section,
                               const QString& key) const {
    // On failure bytes already holds the part before the bad character. Callers pass local
    // buffers, which the exception discards.
    const qsizetype bad = AppendAnsi(bytes, text);
    if (bad >= 0)
        throw EcrError(QStringLiteral("Не удалось записать файл \"%1\": значение \"%2\" раздела "
                                      "[%3] содержит символ U+%4, которого нет в кодировке "
                                      "Windows-1251")
                           .arg(shownFileName(fileName), printableText(key), printableText(section),
                                unicodeName(text[bad].unicode())));
}

// Every check and conversion works on local data before sections or lastSection change, so a write
// that raises leaves the collected text as it was.
void IniFileWriter::write(const QString& section, const QString& key, const QString& value) {
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        throw EcrError(
            QStringLiteral("Не удалось записать файл \"%1\": значение \"%2\" раздела "
                           "[%3] содержит перевод строки")
                .arg(shownFileName(fileName), printableText(key), printableText(section)));
    // An export writes a section's keys one after another: the section
    // written last is found without folding its name again.
    qsizetype target = lastSection;
    QByteArray newSectionName;
    // The shortcut needs the exact spelling. "main" after "Main" goes through the folded index,
    // reaches the same section and keeps the name as first written.
    if (target < 0 || sections[target].name != section) {
        const auto found = sectionIndex.constFind(folded(section));
        target = found == sectionIndex.constEnd() ? -1 : *found;
        if (target < 0)
            appendAnsi(newSectionName, section, section, key);
    }
    // The line is checked and turned into the file's bytes in one pass; each
    // UTF-16 unit is one byte, so the key's bytes come first.
    const QStringView keyText = trimmed(key);
    // Only leading whitespace is removed from the value: key " a " with value " b " becomes "a=b
    // ", and the trailing space is lost only when the file is read.
    const QStringView valueText = trimmedLeft(value);
    QByteArray line;
    line.reserve(keyText.size() + 1 + valueText.size());
    appendAnsi(line, keyText, section, key);
    line.append('=');
    appendAnsi(line, valueText, section, key);
    QByteArray lineKey = line.first(keyText.size());
    // Cyrillic letters have codes from 0x80 up, outside 'A' to 'Z' whether char is signed or not,
    // so they keep their case.
    for (char& c : lineKey) {
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    }
    if (target < 0) {
        target = sections.size();
        sectionIndex.insert(folded(section), target);
        sections.append(Section{section, newSectionName, {line}, {{lineKey, 0}}});
        lastSection = target;
        return;
    }
    lastSection = target;
    Section& into = sections[target];
    if (const auto old = into.keyLine.constFind(lineKey); old != into.keyLine.constEnd()) {
        // The whole line is replaced, so the key also takes the spelling of the latest write.
        into.lines[*old] = line;
        return;
    }
    into.keyLine.insert(lineKey, into.lines.size());
    into.lines.append(line);
}

void IniFileWriter::close() {
    qsizetype length = 0;
    for (const Section& section : std::as_const(sections)) {
        // The 4 stands for the brackets and CRLF, the 2 below for a line's CRLF: section "A" with
        // "k=1" takes 5 + 5 = 10 bytes.
        length += section.ansiName.size() + 4;
        for (const QByteArray& line : section.lines)
            length += line.size() + 2;
    }
    QByteArray bytes;
    bytes.reserve(length);
    for (const Section& section : std::as_const(sections)) {
        bytes.append('[').append(section.ansiName).append("]\r\n");
        for (const QByteArray& line : section.lines)
            bytes.append(line).append("\r\n");
    }
    replaceFileWhole(fileName, bytes);
}

} // namespace ecr
