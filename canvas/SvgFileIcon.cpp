/*
 * Builds icons that are drawn from SVG files at the size asked for, instead of being scaled from a
 * fixed bitmap. Qt calls paint, pixmap or scaledPixmap; the first two lead to the third, which
 * looks in the cache, else picks a file with FileFor and rasterises it with Draw. Sizes come in
 * two kinds that must not be mixed: logical size chooses the file, device pixels set the size of
 * the image.
 */
#include "canvas/SvgFileIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <limits>
#include <map>
#include <memory>
#include <tuple>

namespace {

class CSvgFileIconEngine : public QIconEngine {
public:
    explicit CSvgFileIconEngine(std::vector<std::pair<QString, QSize>> files)
        : m_files(std::move(files)) {}

    // The copy gets the file list but starts with an empty cache.
    QIconEngine* clone() const override { return new CSvgFileIconEngine(m_files); }
    QString key() const override { return QStringLiteral("CSvgFileIconEngine"); }
    bool isNull() override { return m_files.empty(); }

    // Drawn to any size asked for.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const auto& [file, size] : m_files)
            if (size.isValid())
                sizes << size;
        return sizes;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // A 16 by 16 rectangle on a device with ratio 2.0 is drawn from a 32 by 32 pixel image, so
        // it stays sharp.
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // pixels: the size in device pixels, as QIcon asks for it.
    QPixmap scaledPixmap(const QSize& pixels, QIcon::Mode mode, QIcon::State,
                         qreal scale) override {
        // Also protects FileFor, which takes the first file without checking that there is one.
        if (m_files.empty() || pixels.isEmpty())
            return {};
        const auto key = std::make_tuple(pixels.width(), pixels.height(), int(mode));
        if (const auto found = m_drawn.find(key); found != m_drawn.end())
            return found->second;
        // Dividing by the scale restores the logical size: 32 pixels at 2.0 choose the file made
        // for 16, drawn with twice the dots.
        QPixmap drawn = Draw(pixels / scale, pixels);
        // The style derives the disabled, active or selected look from the normal drawing. It
        // needs an application object, without which the normal drawing is used.
        if (mode != QIcon::Normal && qApp) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            drawn = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
        }
        drawn.setDevicePixelRatio(scale);
        m_drawn.emplace(key, drawn);
        return drawn;
    }

private:
    // The file drawn for the nearest size at or above size, else for the largest; a file
    // drawn for any size counts as the largest.
    const QString& FileFor(const QSize& size) const {
        const auto width = [](const QSize& drawnFor) {
            return drawnFor.isValid() ? drawnFor.width() : std::numeric_limits<int>::max();
        };
        // Only widths count, and on a tie the earlier file stays. With files for 16, 32 and any
        // size, 24 gives the one for 32, and 48 the one for any size. With 16 and 32 alone, 48
        // gives 32.
        const std::pair<QString, QSize>* best = &m_files.front();
        for (const auto& file : m_files) {
            const bool fits = width(file.second) >= size.width();
            const bool bestFits = width(best->second) >= size.width();
            if (fits != bestFits ? fits
                                 : (fits ? width(file.second) < width(best->second)
                                         : width(file.second) > width(best->second)))
                best = &file;
        }
        return best->first;
    }

    QPixmap Draw(const QSize& size, const QSize& pixels) const {
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels. If the file cannot be read, this clear image is the
        // result, not a null one.
        image.fill(Qt::transparent);
        QSvgRenderer renderer(FileFor(size));
        if (renderer.isValid()) {
            // The drawing keeps its proportions, centred in the square asked for.
            QSizeF drawn = renderer.defaultSize();
            // A 20 by 10 drawing in 32 by 32 pixels becomes 32 by 16 and starts at y = 8.
            drawn.scale(pixels, Qt::KeepAspectRatio);
            const QRectF target((pixels.width() - drawn.width()) / 2,
                                (pixels.height() - drawn.height()) / 2, drawn.width(),
                                drawn.height());
            // The painter's block ends before the image is moved from, as a painter must not
            // outlive its device.
            QPainter painter(&image);
            renderer.render(&painter, target);
        }
        return QPixmap::fromImage(std::move(image));
    }

    // Each file with the size it was drawn for; an invalid size, such as a default QSize, means
    // any size.
    std::vector<std::pair<QString, QSize>> m_files;
    // Keyed by pixel width, height and mode. Entries stay until the engine is destroyed.
    std::map<std::tuple<int, int, int>, QPixmap> m_drawn;
};

} // namespace

// The icon takes ownership of the engine.
QIcon svgFileIcon(std::vector<std::pair<QString, QSize>> files) {
    return QIcon(new CSvgFileIconEngine(std::move(files)));
}
