/*
 * Reads INI text into sections that are looked up by folded name, and writes new INI files while
 * keeping a copy of their content in memory. Reading splits the decoded text into lines in one
 * pass and files each key line under the current section. The writer appends to the file as long
 * as the new text belongs at its end, and otherwise writes the whole file again from the copy. In
 * both classes the hashes hold indexes into the lists, so list entries must not be removed or
 * reordered.
 */
#include "platform/IniFile.h"

#include "platform/CodePage.h"
#include "platform/EcrError.h"

#include <QDir>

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

// The trimming functions return views into the caller's text, which must outlive them.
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
    // The size check keeps a lone quote as it is and protects front() from an empty value. Quotes
    // that differ stay, and the NUL is looked for only after the quotes are gone.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    const qsizetype nul = value.indexOf(QChar(0));
    return (nul < 0 ? value : value.first(nul)).toString();
}

// A file that begins with the UTF-8 byte order mark is UTF-8; its text is
// handed on as the Windows-1251 text the other side would see.
QString decoded(const QByteArray& bytes) {
    static const QByteArray Utf8Bom("\xEF\xBB\xBF");
    if (bytes.startsWith(Utf8Bom))
        return AnsiToWide(WideToAnsi(QString::fromUtf8(bytes.sliced(Utf8Bom.size()))));
    return AnsiToWide(bytes);
}

QString shownName(const QString& fileName) {
    return QDir::toNativeSeparators(fileName);
}

bool hasLineBreak(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\r');
}

} // namespace

IniFile IniFile::load(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EcrError(QStringLiteral("Не удалось открыть файл \"%1\": %2")
                           .arg(shownName(fileName), file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EcrError(QStringLiteral("Не удалось прочитать файл \"%1\": %2")
                           .arg(shownName(fileName), file.errorString()));
    return fromBytes(bytes);
}

IniFile IniFile::fromBytes(const QByteArray& bytes) {
    IniFile ini;
    const QString text = decoded(bytes);
    const QStringView all(text);
    qsizetype current = -1; // the section that key lines go to; -1 for none
    // With "[a]" CR LF "k=1", the lines start at 0, 4 and 5: the CR LF pair yields an empty line,
    // which is skipped. The last line ends at 8, so start becomes 9 and the loop stops.
    for (qsizetype start = 0; start <= all.size();) {
        qsizetype end = start;
        while (end < all.size() && all[end] != u'\n' && all[end] != u'\r')
            ++end;
        const QStringView line = trimmed(all.sliced(start, end - start));
        start = end + 1;
        if (line.isEmpty())
            continue;
        if (line.front() == u'[') {
            // Taking the last ']' makes "[a]b]c" the section "a]b". A line with '[' but no ']'
            // falls through and may still be a key line, as "[a=1" is.
            const qsizetype close = line.lastIndexOf(u']');
            if (close > 0) {
                const QStringView name = trimmed(line.sliced(1, close - 1));
                const QString key = folded(name);
                if (ini.sectionIndex.contains(key)) {
                    current = -1; // only the first section of a name counts
                } else {
                    current = ini.sections.size();
                    ini.sectionIndex.insert(key, current);
                    ini.sections.append(Section{name.toString(), {}, {}, {}});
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
        // Keys and values grow together, one entry per key line, while firstLine keeps the first
        // index: after "k=1" and "K=2" both lines are listed, but value() gives "1".
        if (!section.firstLine.contains(foldedKey))
            section.firstLine.insert(foldedKey, section.keys.size());
        section.keys.append(key.toString());
        section.values.append(unquoted(trimmed(line.sliced(equals + 1))));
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

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const {
    const Section* found = find(section);
    if (!found)
        return fallback;
    const auto it = found->firstLine.constFind(folded(key));
    // A key that is present with an empty value gives the empty text, not the fallback.
    return it == found->firstLine.constEnd() ? fallback : found->values[*it];
}

IniFileWriter::IniFileWriter(const QString& fileName)
    : file(fileName) {
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw EcrError(QStringLiteral("Не удалось создать файл \"%1\": %2")
                           .arg(shownName(fileName), file.errorString()));
}

IniFileWriter::~IniFileWriter() {
    // Closing here reports no failure; a caller that needs to know of one calls close() first.
    if (file.isOpen())
        file.close();
}

void IniFileWriter::write(const QString& section, const QString& key, const QString& value) {
    // This check comes before any change, so a refused text leaves both the file and the copy as
    // they were. The message names the key and the section but does not show the value.
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        throw EcrError(QStringLiteral("Не удалось записать файл \"%1\": значение \"%2\" раздела "
                                      "[%3] содержит перевод строки")
                           .arg(shownName(file.fileName()), key, section));
    const QString line = trimmed(key).toString() + u'=' + trimmedLeft(value).toString();
    const QString sectionKey = folded(section);
    const QString lineKey = folded(trimmed(key));
    const auto found = sectionIndex.constFind(sectionKey);
    if (found == sectionIndex.constEnd()) {
        sectionIndex.insert(sectionKey, sections.size());
        sections.append(Section{section, {line}, {{lineKey, 0}}});
        append(u'[' + section + QStringLiteral("]\r\n") + line + QStringLiteral("\r\n"));
        return;
    }
    Section& target = sections[*found];
    if (const auto old = target.keyLine.constFind(lineKey); old != target.keyLine.constEnd()) {
        target.lines[*old] = line;
        rewrite();
        return;
    }
    target.keyLine.insert(lineKey, target.lines.size());
    target.lines.append(line);
    // Only the last section ends where the file ends. After writes to A, B and again A with a new
    // key, the line belongs before "[B]", so the file is written anew.
    if (*found == sections.size() - 1)
        append(line + QStringLiteral("\r\n"));
    else
        rewrite();
}

void IniFileWriter::close() {
    if (!file.isOpen())
        return;
    // Buffered bytes may fail to reach the disk only now, so the flush is checked while the error
    // can still be raised.
    if (!file.flush())
        raiseWriteError();
    file.close();
}

void IniFileWriter::append(const QString& text) {
    const QByteArray bytes = WideToAnsi(text);
    if (file.write(bytes) != bytes.size())
        raiseWriteError();
}

void IniFileWriter::rewrite() {
    if (!file.seek(0))
        raiseWriteError();
    for (const Section& section : std::as_const(sections)) {
        append(u'[' + section.name + QStringLiteral("]\r\n"));
        for (const QString& line : section.lines)
            append(line + QStringLiteral("\r\n"));
    }
    // The new content can be shorter than the old, as when "k=long" becomes "k=a", so the file is
    // cut at the current position. That position is then the file's end, where the next append
    // continues.
    if (!file.flush() || !file.resize(file.pos()))
        raiseWriteError();
}

void IniFileWriter::raiseWriteError() const {
    throw EcrError(QStringLiteral("Не удалось записать файл \"%1\": %2")
                       .arg(shownName(file.fileName()), file.errorString()));
}
