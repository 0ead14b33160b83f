// The metafile component: it loads a metafile, reports its physical size, draws it into
// its bounds, travels in the transfer format, and keeps what it had when a load fails.
#include "emf_writer.h"
#include "kit/ODMetafileComponent.h"
#include "kit/ODTransfer.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A one-inch picture: a black square in its middle on a white ground.
QByteArray blackSquare() {
    EmfWriter emf(0, 0, 2540, 2540);
    emf.record(37, {0x80000004});     // select the stock black brush
    emf.record(43, {25, 25, 75, 75}); // rectangle
    return emf.finish();
}

TEST(MetafileComponent, LoadsDrawsAndTravels) {
    CODMetafileComponent meta(odRect(0, 0, 100, 100));
    EXPECT_FALSE(meta.isLoaded());
    ASSERT_TRUE(meta.loadData(blackSquare())) << meta.errorText().toStdString();
    EXPECT_DOUBLE_EQ(meta.frameSizeMm().width(), 25.4);

    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        meta.draw(painter);
    }
    EXPECT_EQ(image.pixel(50, 50), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));

    QPoint origin;
    std::vector<std::unique_ptr<CODComponent>> read;
    ASSERT_EQ(CODTransfer::read(CODTransfer::write(QPoint(), {&meta}), &origin, &read), 0);
    auto* back = dynamic_cast<CODMetafileComponent*>(read.at(0).get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->player().data(), meta.player().data());

    // A damaged file leaves the loaded picture in place and says why.
    EXPECT_FALSE(meta.loadData(QByteArray("not a metafile")));
    EXPECT_FALSE(meta.errorText().isEmpty());
    EXPECT_TRUE(meta.isLoaded());
    EXPECT_FALSE(meta.load(QStringLiteral("/nonexistent/picture.emf")));
    EXPECT_TRUE(meta.isLoaded());
}

} // namespace
