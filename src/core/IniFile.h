#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace ecr {

// An INI file read the way the Windows private-profile routines read one, so
// that a file written on either side reads the same on the other:
// - lines end at LF or CR; whitespace (space, tab, VT, FF, Ctrl-Z) at both
//   ends of a line is ignored, and so are blank lines;
// - "[name]" starts a section (the name runs to the line's last ']'); of
//   several sections with one name only the first counts; lines before the
//   first section cannot be reached;
// - "key=value" splits at the first '='; lines without '=' and lines that
//   start with ';' are not keys; one pair of enclosing quotes (" or ') is
//   removed from a value, and a NUL ends it;
// - section names and keys compare without regard to the case of ASCII
//   letters only;
// - the bytes are Windows-1251, or UTF-8 after a byte order mark; a UTF-8
//   file holding a character that Windows-1251 lacks is refused, since the
//   other side would read it as '?'.
class IniFile {
public:
    IniFile() = default;

    // Reads a regular file of at most maxBytes; raises EcrError naming it when
    // it is not one, cannot be read, or is refused as fromBytes refuses.
    static IniFile load(const QString& fileName, qint64 maxBytes = 64 * 1024 * 1024);
    // Raises EcrError for a UTF-8 text with a character Windows-1251 lacks.
    static IniFile fromBytes(const QByteArray& bytes);

    bool hasSection(const QString& section) const;
    // The keys of section, one per key line, in file order, spelled as in the
    // file, a repeated key each time; empty when there is no such section.
    QStringList keys(const QString& section) const;
    // The line number (from 1) of each entry of keys(section).
    QList<int> keyLines(const QString& section) const;
    // The value of the first line of key in section; fallback when none.
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;

private:
    struct Section {
        QString name;
        QStringList keys;
        QStringList values;
        QList<int> lines;
        QHash<QString, qsizetype> firstLine; // folded key -> index of its first line
    };
    const Section* find(const QString& name) const;

    QList<Section> sections;
    QHash<QString, qsizetype> sectionIndex; // folded name -> index in sections
};

// Writes a new INI file the way the private-profile routines build one:
// "[Section]" CRLF, then "key=value" CRLF per key, no blank lines, no spaces
// around '=', no byte order mark; sections in the order of their first write,
// a new key at the end of its section, a key written again keeps its place
// with the new value. A value loses its leading whitespace and gets no quotes:
// a value that must keep its spaces is given with its own quotes. Texts are
// written as Windows-1251 bytes.
//
// The text is kept until close(), which replaces the file whole (a temporary
// file renamed over it, readable and writable by its owner only: it may hold
// passwords). A writer destroyed without close(), or a close() that fails,
// leaves whatever was at the file's name as it was.
class IniFileWriter {
public:
    // Raises EcrError naming fileName when it cannot be replaced by a write
    // (checkReplaceableFile).
    explicit IniFileWriter(const QString& fileName);
    IniFileWriter(const IniFileWriter&) = delete;
    IniFileWriter& operator=(const IniFileWriter&) = delete;

    // Raises EcrError naming the file when it cannot be written, or when a
    // text holds a line break, which would split the line.
    void write(const QString& section, const QString& key, const QString& value);
    // Writes the file whole; raises EcrError naming it when that fails.
    void close();

private:
    struct Section {
        QString name;
        QByteArray ansiName;
        QList<QByteArray> lines;              // Windows-1251 bytes, without the line end
        QHash<QByteArray, qsizetype> keyLine; // folded key -> index in lines
    };
    void appendAnsi(QByteArray& bytes, QStringView text, const QString& section,
                    const QString& key) const;

    QString fileName;
    QList<Section> sections;
    QHash<QString, qsizetype> sectionIndex;
    qsizetype lastSection = -1; // the section written last
};

} // namespace ecr
