#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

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
// - the bytes are Windows-1251, or UTF-8 after a byte order mark.
class IniFile {
public:
    IniFile() = default;

    // Reads a file; raises EcrError naming it when it cannot be opened or read.
    static IniFile load(const QString& fileName);
    static IniFile fromBytes(const QByteArray& bytes);

    bool hasSection(const QString& section) const;
    // The keys of section, one per key line, in file order, spelled as in the
    // file, a repeated key each time; empty when there is no such section.
    QStringList keys(const QString& section) const;
    // The value of the first line of key in section; fallback when none.
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;

private:
    struct Section {
        QString name;
        QStringList keys;
        QStringList values;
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
// The file is created readable and writable by its owner only (it may hold
// passwords). Whatever was written is in the file when the writer is closed
// or destroyed, also when the caller stops half-way.
class IniFileWriter {
public:
    // Creates fileName, which must not exist yet; raises EcrError naming it
    // when it cannot be created.
    explicit IniFileWriter(const QString& fileName);
    ~IniFileWriter();
    IniFileWriter(const IniFileWriter&) = delete;
    IniFileWriter& operator=(const IniFileWriter&) = delete;

    // Raises EcrError naming the file when it cannot be written, or when a
    // text holds a line break, which would split the line.
    void write(const QString& section, const QString& key, const QString& value);
    // Puts everything into the file and closes it; raises when that fails.
    void close();

private:
    struct Section {
        QString name;
        QStringList lines;
        QHash<QString, qsizetype> keyLine; // folded key -> index in lines
    };
    void append(const QString& text);
    void rewrite();
    [[noreturn]] void raiseWriteError() const;

    QFile file;
    QList<Section> sections;
    QHash<QString, qsizetype> sectionIndex;
};
