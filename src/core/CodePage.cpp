#include "core/CodePage.h"

#include <QHash>
#include <QTextCodec>

#include <array>

namespace {

QTextCodec* ansiCodec() {
    static QTextCodec* const codec = QTextCodec::codecForName("Windows-1251");
    return codec;
}

struct CodePage {
    std::array<QChar, 256> chars;
    QHash<char16_t, unsigned char> codes;

    CodePage() {
        for (int code = 0; code < 256; ++code) {
            const char byte = static_cast<char>(code);
            const QString decoded = ansiCodec()->toUnicode(&byte, 1);
            const QChar ch =
                decoded.size() == 1 ? decoded.at(0) : QChar(QChar::ReplacementCharacter);
            chars[code] = ch;
            if (ch != QChar::ReplacementCharacter)
                codes.insert(ch.unicode(), static_cast<unsigned char>(code));
        }
    }
};

const CodePage& codePage() {
    static const CodePage page;
    return page;
}

} // namespace

QChar AnsiChar(unsigned char code) {
    return codePage().chars[code];
}

int AnsiCode(QChar ch) {
    if (ch.unicode() < 128)
        return ch.unicode();
    const auto& codes = codePage().codes;
    const auto it = codes.constFind(ch.unicode());
    return it == codes.constEnd() ? -1 : it.value();
}

QByteArray WideToAnsi(const QString& text) {
    return ansiCodec()->fromUnicode(text);
}

QString AnsiToWide(const QByteArray& bytes) {
    return ansiCodec()->toUnicode(bytes);
}
