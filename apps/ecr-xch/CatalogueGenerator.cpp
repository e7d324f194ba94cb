// Writes the settings catalogue of every model as a C++ source that holds
// its text (CatalogueText.h), for the exchange tool: made at build time from
// the wizard's pages.

#include "CatalogueText.h"
#include "window/SettingsCatalogue.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

using namespace ecr;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QByteArray text = CatalogueTextOfEveryModel(wizardSettingsCatalogue).toUtf8();
    QByteArray source = "// Made by ecr-catalogue-generator; do not edit.\n"
                        "#include \"CatalogueText.h\"\n\n"
                        "QList<CatalogueEntry> BuiltSettingsCatalogue(int model) {\n"
                        "    static const QString text = QString::fromUtf8(\n";
    // Literals of a few kilobytes each, which every compiler takes.
    constexpr qsizetype Chunk = 2000;
    for (qsizetype at = 0; at < text.size(); at += Chunk) {
        source += "        \"";
        for (const char c : text.mid(at, Chunk)) {
            if (c == '\\' || c == '"')
                source += '\\';
            if (c == '\n')
                source += "\\n";
            else
                source += c;
        }
        source += "\"\n";
    }
    source += "    );\n    return CatalogueFromText(text, model);\n}\n";
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(source) != source.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
