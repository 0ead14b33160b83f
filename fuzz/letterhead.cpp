// Fuzzes the letterhead path: the input as an SVG drawing (its outside references taken
// out, then drawn) or, when it begins as a PDF does, as a PDF whose first page is drawn
// within a small budget, both onto a small page. Neither may crash, leak or run away.
#include "canvas/CoverLetterhead.h"
#include "gui_fuzz.h"

#include <QFile>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace {

QString inputFile(const char* extension) {
    return QStringLiteral("letterhead-%1.%2").arg(getpid()).arg(QLatin1String(extension));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startGuiApplicationWithFonts(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = inputFile(bytes.startsWith("%PDF") ? "pdf" : "svg");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != qint64(size))
            return 0;
    }
    CoverLetterheadBudget budget;
    budget.time = std::chrono::seconds(2);
    budget.memoryBytes = std::size_t(256) << 20;
    QString error;
    QStringList leftOut;
    coverRenderLetterhead(path, QSize(170, 220), &error, &leftOut, budget);
    QFile::remove(path);
    return 0;
}
