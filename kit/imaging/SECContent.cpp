/*
 * Tells what a file holds by its first bytes rather than its name. identifyFile() reads the head
 * and cuts the extension off the path; identify() then runs its tests in a fixed order and the
 * first match wins. The extension counts only for Targa, and the plain text test comes last
 * because SVG, PNM or PDF heads can pass it too. The outcome is a kind, with an English phrase for
 * those lumped together as Other, which description() translates when asked.
 */
#include "kit/imaging/SECContent.h"

#include <QCoreApplication>
#include <QFile>

namespace {

bool startsWith(QByteArrayView head, QByteArrayView magic) {
    return head.size() >= magic.size() && head.first(magic.size()) == magic;
}

// "P4" and a newline pass; "P10" fails, since its third byte is no separator. A '#' there opens a
// comment.
bool isPnm(QByteArrayView head) {
    // "P1" to "P6", then the white space before the width.
    return head.size() >= 3 && head[0] == 'P' && head[1] >= '1' && head[1] <= '6' &&
           (head[2] == ' ' || head[2] == '\t' || head[2] == '\n' || head[2] == '\r' ||
            head[2] == '#');
}

// The first byte is also a line feed, which a text can begin with, so a full 128-byte header and
// three more fields must agree.
bool isPcx(QByteArrayView head) {
    // Manufacturer 10, a version ZSoft defined, encoding 0 or 1 and a depth it allows.
    if (head.size() < 128 || head[0] != 0x0a)
        return false;
    // Without uchar a byte of 0xff would become -1 where char is signed and slip past encoding <=
    // 1.
    const int version = uchar(head[1]), encoding = uchar(head[2]), bits = uchar(head[3]);
    return (version == 0 || (version >= 2 && version <= 5)) && encoding <= 1 &&
           (bits == 1 || bits == 2 || bits == 4 || bits == 8);
}

bool isMetafile(QByteArrayView head) {
    // The header record (type 1) carries the signature " EMF" at offset 40.
    return head.size() >= 44 && startsWith(head, QByteArrayView("\x01\x00\x00\x00", 4)) &&
           head.sliced(40, 4) == QByteArrayView(" EMF");
}

// The markup's first element, past a byte order mark, white space, an XML declaration,
// comments and a document type.
bool isSvg(QByteArrayView head) {
    // Lower case lets "<SVG" match; only ASCII letters change, so the byte order mark survives for
    // the next test.
    const QByteArray text = head.toByteArray().toLower();
    qsizetype at = text.startsWith("\xef\xbb\xbf") ? 3 : 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++at;
            continue;
        }
        if (c != '<')
            return false;
        if (text.mid(at, 4) == "<svg")
            return true;
        // Another element in first place settles it: an HTML page with a drawing further down is
        // not SVG.
        if (text.mid(at, 2) != "<?" && text.mid(at, 2) != "<!")
            return false;
        const qsizetype end = text.indexOf('>', at);
        if (end < 0)
            return false;
        at = end + 1;
    }
    return false;
}

bool isText(QByteArrayView head) {
    if (head.isEmpty())
        return false;
    for (const char c : head) {
        // As uchar, bytes from 0x80 up count as text, so UTF-8 passes; a zero byte fails, and with
        // it UTF-16 of plain English.
        const uchar b = uchar(c);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f')
            return false;
    }
    return true;
}

} // namespace

SECContent SECContent::identify(QByteArrayView head, const QString& extension) {
    // The lengths are spelled out because a view made from a bare literal stops at its first zero
    // byte: "MM\0*" would shrink to "MM".
    if (startsWith(head, QByteArrayView("II*\0", 4)) ||
        startsWith(head, QByteArrayView("MM\0*", 4)) ||
        startsWith(head, QByteArrayView("II+\0", 4)) ||
        startsWith(head, QByteArrayView("MM\0+", 4)))
        return SECContent(SECContentKind::Tiff);
    if (startsWith(head, "\xff\xd8\xff"))
        return SECContent(SECContentKind::Jpeg);
    if (startsWith(head, "\x89PNG\r\n\x1a\n"))
        return SECContent(SECContentKind::Png);
    if (startsWith(head, "GIF87a") || startsWith(head, "GIF89a"))
        return SECContent(SECContentKind::Gif);
    // RIFF also wraps WAV and AVI, so the form name after the four length bytes decides.
    if (head.size() >= 12 && startsWith(head, "RIFF") && head.sliced(8, 4) == "WEBP")
        return SECContent(SECContentKind::WebP);
    // Two letters are weak evidence, so a very short text beginning with BM goes on to the later
    // tests.
    if (startsWith(head, "BM") && head.size() >= 18)
        return SECContent(SECContentKind::Bmp);
    if (isMetafile(head))
        return SECContent(SECContentKind::Metafile);
    if (isPcx(head))
        return SECContent(SECContentKind::Pcx);
    if (isPnm(head))
        return SECContent(SECContentKind::Pnm);
    if (startsWith(head, "%PDF-"))
        return SECContent(SECContentKind::Pdf);
    if (isSvg(head))
        return SECContent(SECContentKind::Svg);
    if (startsWith(head, "PK\x03\x04"))
        return SECContent(SECContentKind::Other, QT_TRANSLATE_NOOP("SECContent", "a ZIP archive"));
    if (startsWith(head, "\x1f\x8b"))
        return SECContent(SECContentKind::Other,
                          QT_TRANSLATE_NOOP("SECContent", "a gzip-compressed file"));
    // Split in two because E is a hex digit and would be read as part of the \x7f escape.
    if (startsWith(head, "\x7f"
                         "ELF"))
        return SECContent(SECContentKind::Other, QT_TRANSLATE_NOOP("SECContent", "a program"));
    if (startsWith(head, "\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1"))
        return SECContent(SECContentKind::Other,
                          QT_TRANSLATE_NOOP("SECContent", "an Office document"));
    if (startsWith(head, "%!PS"))
        return SECContent(SECContentKind::Other,
                          QT_TRANSLATE_NOOP("SECContent", "a PostScript document"));
    if (startsWith(head, "{\\rtf"))
        return SECContent(SECContentKind::Other,
                          QT_TRANSLATE_NOOP("SECContent", "an RTF document"));
    // Targa files start with a header of free values: only their name tells them.
    const QString ext = extension.toLower();
    // Reached only when no signature matched, so a PNG named .tga is still Png.
    if (ext == QLatin1String("tga"))
        return SECContent(SECContentKind::Targa);
    if (head.isEmpty())
        return SECContent(SECContentKind::Other, QT_TRANSLATE_NOOP("SECContent", "an empty file"));
    if (isText(head))
        return SECContent(SECContentKind::Other, QT_TRANSLATE_NOOP("SECContent", "a text file"));
    return SECContent(SECContentKind::Unknown);
}

SECContent SECContent::identifyFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return SECContent(SECContentKind::Unknown);
    const QByteArray head = file.read(kHeadSize);
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // A dot before the last slash belongs to a folder: "scans.v2/page" has no extension, with the
    // dot at 5 and the slash at 8.
    return identify(head, dot > slash ? path.mid(dot + 1) : QString());
}

bool SECContent::isRaster() const {
    switch (m_kind) {
    case SECContentKind::Tiff:
    case SECContentKind::Jpeg:
    case SECContentKind::Bmp:
    case SECContentKind::Pcx:
    case SECContentKind::Targa:
    case SECContentKind::Png:
    case SECContentKind::Gif:
    case SECContentKind::WebP:
    case SECContentKind::Pnm:
        return true;
    // A kind added later counts as not raster until it is listed above.
    default:
        return false;
    }
}

QString SECContent::description() const {
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("SECContent", text);
    };
    switch (m_kind) {
    case SECContentKind::Tiff:
        return tr("a TIFF picture");
    case SECContentKind::Jpeg:
        return tr("a JPEG picture");
    case SECContentKind::Bmp:
        return tr("a Windows bitmap");
    case SECContentKind::Pcx:
        return tr("a PCX picture");
    case SECContentKind::Targa:
        return tr("a Targa picture");
    case SECContentKind::Png:
        return tr("a PNG picture");
    case SECContentKind::Gif:
        return tr("a GIF picture");
    case SECContentKind::WebP:
        return tr("a WebP picture");
    case SECContentKind::Pnm:
        return tr("a PNM picture");
    case SECContentKind::Metafile:
        return tr("an enhanced metafile");
    case SECContentKind::Pdf:
        return tr("a PDF document");
    case SECContentKind::Svg:
        return tr("an SVG drawing");
    case SECContentKind::Other:
        return tr(m_what);
    // Leaves for the sentence below; with no default, compilers can warn about a kind missing
    // here.
    case SECContentKind::Unknown:
        break;
    }
    return tr("data of a kind no picture reader knows");
}
