// SECContent: what a file holds, told by its first bytes (its magic numbers), so that a
// picture is read by the reader of its real kind whatever its name says. Targa files have
// no magic number of their own: they are known by their extension only, when the content
// says nothing. Files that are no picture at all are named (a PDF document, a ZIP
// archive...) so that a refusal can say what the user chose.
#pragma once

#include <QByteArrayView>
#include <QString>

enum class SECContentKind {
    Tiff,
    Jpeg,
    Bmp,
    Pcx,
    Targa,
    Png,
    Gif,
    WebP,
    Pnm,
    Metafile, // an enhanced metafile
    Pdf,
    Svg,
    Other, // known, but no picture: description() names it
    Unknown,
};

class SECContent {
public:
    // How many leading bytes identify every kind told here.
    static constexpr qsizetype kHeadSize = 512;

    // The kind of a file from its first bytes (up to kHeadSize of them), falling back on
    // its extension (compared without regard to case) when the bytes say nothing.
    static SECContent identify(QByteArrayView head, const QString& extension);
    // The same for a file on disk; a file that cannot be read is Unknown.
    static SECContent identifyFile(const QString& path);

    SECContentKind kind() const { return m_kind; }
    // A raster picture one of the kit's readers decodes.
    bool isRaster() const;
    // What the file is, in words for a message: "a PNG picture", "a ZIP archive".
    QString description() const;

private:
    SECContent(SECContentKind kind, const char* what = nullptr) : m_kind(kind), m_what(what) {}
    SECContentKind m_kind;
    const char* m_what; // for Other
};
