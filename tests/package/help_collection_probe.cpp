// Opens a compiled help collection without a window, the way the help viewer
// opens it, and reads one page: a missing SQL driver or a damaged file shows
// as a failure here. Prints the number of pages in the contents.
#include <QCoreApplication>
#include <QHelpEngineCore>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "gebruik: help_collection_probe BESTAND.qch\n");
        return 2;
    }
    QTemporaryDir cache;
    QHelpEngineCore engine(cache.filePath(QStringLiteral("probe.qhc")));
    engine.setReadOnly(false);
    if (!engine.setupData()) {
        std::fprintf(stderr, "help: %s\n", qPrintable(engine.error()));
        return 1;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    if (!engine.registerDocumentation(file)) {
        std::fprintf(stderr, "help: %s: %s\n", qPrintable(file), qPrintable(engine.error()));
        return 1;
    }
    const QString ns = QHelpEngineCore::namespaceName(file);
    const QList<QUrl> pages = engine.files(ns, QString(), QStringLiteral("html"));
    if (pages.isEmpty()) {
        std::fprintf(stderr, "help: %s has no pages\n", qPrintable(file));
        return 1;
    }
    if (engine.fileData(pages.front()).isEmpty()) {
        std::fprintf(stderr, "help: %s cannot be read\n", qPrintable(pages.front().toString()));
        return 1;
    }
    std::printf("%lld\n", static_cast<long long>(pages.size()));
    return 0;
}
