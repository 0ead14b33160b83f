// The "Objective Views" transfer format and the kit's serial form: exact header bytes,
// every kit component and property carried faithfully, an application's own class
// carried once registered, and damaged or hostile data refused.
#include "kit/ODEditProperties.h"
#include "kit/ODFillProperties.h"
#include "kit/ODFontProperties.h"
#include "kit/ODImageComponent.h"
#include "kit/ODLineProperties.h"
#include "kit/ODRectComponent.h"
#include "kit/ODSerializer.h"
#include "kit/ODSymbolComponent.h"
#include "kit/ODTextComponent.h"
#include "kit/ODTransfer.h"

#include <QDataStream>
#include <climits>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Owned = std::vector<std::unique_ptr<CODComponent>>;

// The fixed origin lets two serial forms be compared byte for byte. The list only borrows its
// components.
QByteArray serial(const std::vector<const CODComponent*>& list) {
    return CODTransfer::write(QPoint(7, 9), list);
}

// A sample of everything the kit carries.
Owned sample() {
    Owned out;
    auto text = std::make_unique<CODTextComponent>();
    text->setText(QStringLiteral("Line one\nLine two"));
    text->setProperty(CODFontProperties(QStringLiteral("Arial"), 14, 700, true));
    text->setIntValue(OD_PROP_HORZ_ALIGNMENT, 0);
    // An integer stored under a bare id; the round-trip test looks it up again under the same
    // number.
    text->setIntValue(65539, 0x0a01);
    text->create(QPoint(-5, 12));
    out.push_back(std::move(text));

    auto symbol = CODSymbolComponent::fromTemplate(201);
    symbol->setStringValue(OD_PROP_NAME, QStringLiteral("Sig File"));
    symbol->setTypeText(QStringLiteral("Regular Field"));
    out.push_back(std::move(symbol));

    auto rect = std::make_unique<CODRectComponent>(odRect(10, 20, 110, 220));
    rect->setProperty(CODFillProperties(Qt::white, true));
    rect->setProperty(CODLineProperties::none());
    CODEditProperties edit;
    edit.setAllowed(OD_EDIT_STRETCH, false);
    rect->setProperty(edit);
    auto group = std::make_unique<CODComponent>();
    // The rectangle's properties are set before this point because the move leaves the pointer
    // empty.
    group->appendChild(std::move(rect));
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // One odd pixel with three different channel values, away from the first row and column, shows
    // swapped channels or misplaced rows.
    picture.setPixel(1, 1, qRgb(1, 2, 3));
    group->appendChild(std::make_unique<CODImageComponent>(picture));
    // Called after both children are in, so that the group's bounds take in each of them.
    group->fitToChildren();
    out.push_back(std::move(group));
    return out;
}

// The pointers keep the order of the owning list and are valid only as long as it lives.
std::vector<const CODComponent*> view(const Owned& owned) {
    std::vector<const CODComponent*> v;
    for (const auto& c : owned)
        v.push_back(c.get());
    return v;
}

TEST(Transfer, HeaderIsOriginZeroAndCountLittleEndian) {
    const QByteArray data = CODTransfer::write(QPoint(5, -3), {});
    // Four little-endian 32-bit words: 5, then -3 as fdffffff in two's complement, then the fixed
    // zero, then a count of 0.
    EXPECT_EQ(data.toHex(), QByteArray("05000000fdffffff0000000000000000"));
    QPoint origin;
    Owned read;
    ASSERT_EQ(CODTransfer::read(data, &origin, &read), 0);
    EXPECT_EQ(origin, QPoint(5, -3));
    EXPECT_TRUE(read.empty());
}

TEST(Transfer, CarriesEveryKitComponentFaithfully) {
    const Owned original = sample();
    const QByteArray data = serial(view(original));
    QPoint origin;
    Owned read;
    ASSERT_EQ(CODTransfer::read(data, &origin, &read), 0);
    // Asserted because the checks below index read[0] to read[2].
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(origin, QPoint(7, 9));
    // Writing the result again catches whatever was written but not restored. It cannot notice
    // something the writer leaves out both times, so the values are also checked one by one below.
    EXPECT_EQ(serial(view(read)), data); // nothing lost or changed

    auto* text = dynamic_cast<CODTextComponent*>(read[0].get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Line one\nLine two"));
    EXPECT_EQ(text->font().faceName(), QStringLiteral("Arial"));
    EXPECT_EQ(text->intValue(65539), 0x0a01);
    EXPECT_EQ(text->bounds(), original[0]->bounds());

    auto* symbol = dynamic_cast<CODSymbolComponent*>(read[1].get());
    ASSERT_NE(symbol, nullptr);
    // The name comes back with a hyphen for the space it was set with, while the label keeps the
    // text as typed.
    EXPECT_EQ(symbol->name(), QStringLiteral("Sig-File"));
    EXPECT_EQ(symbol->templateId(), 201);
    EXPECT_EQ(symbol->portCount(), 1);
    ASSERT_NE(symbol->label(), nullptr);
    EXPECT_EQ(symbol->label()->text(), QStringLiteral("Sig File"));
    // The parent link has to lead to the newly read symbol, not merely be set.
    EXPECT_EQ(symbol->label()->parent(), symbol);

    CODComponent* group = read[2].get();
    ASSERT_EQ(group->childCount(), 2);
    EXPECT_FALSE(group->child(0)->allows(OD_EDIT_STRETCH));
    EXPECT_TRUE(group->child(0)->fill().isTransparent());
    // The second child has to be the image: children come back in the order they were appended.
    auto* image = dynamic_cast<CODImageComponent*>(group->child(1));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->image().pixel(1, 1), qRgb(1, 2, 3));
}

// A class with no data of its own, so only its className tells it from a plain rectangle in the
// stream. The same string is the key under which its factory is registered.
class CTestStamp : public CODRectComponent {
public:
    std::unique_ptr<CODComponent> clone() const override {
        return std::make_unique<CTestStamp>(*this);
    }
    QString className() const override { return QStringLiteral("CTestStamp"); }
    // Declaring the copy constructor suppresses the implicit default one, which the factory needs.
    CTestStamp() = default;
    CTestStamp(const CTestStamp&) = default;
};

TEST(Transfer, CarriesAnApplicationClassOnceRegistered) {
    CTestStamp stamp;
    const QByteArray data = serial({&stamp});
    QPoint origin;
    Owned read;
    // The refusal has to be tested before the registration, since the same bytes are accepted
    // afterwards.
    EXPECT_EQ(CODTransfer::read(data, &origin, &read), -1);
    CODSerializer::registerComponent(QStringLiteral("CTestStamp"),
                                     [] { return std::make_unique<CTestStamp>(); });
    ASSERT_EQ(CODTransfer::read(data, &origin, &read), 0);
    // The factory's own class has to come back, not the rectangle it derives from.
    EXPECT_TRUE(read.at(0)->isKindOf<CTestStamp>());
}

TEST(Transfer, RefusesDamagedAndHostileData) {
    const Owned original = sample();
    const QByteArray good = serial(view(original));
    // A value different from the (7, 9) in the data, so that a refused read which still wrote the
    // origin would show.
    QPoint origin(1, 1);
    Owned read;
    // Every truncation fails and leaves the outputs alone.
    for (int n = 0; n < good.size(); ++n)
        ASSERT_EQ(CODTransfer::read(good.left(n), &origin, &read), -1) << n;
    EXPECT_EQ(origin, QPoint(1, 1));
    EXPECT_TRUE(read.empty());

    // Returns a copy of the good data with one little-endian word replaced. Offsets 0 and 4 hold
    // the origin, 8 the fixed zero and 12 the count.
    auto patched = [&](int offset, qint32 value) {
        QByteArray d = good;
        for (int i = 0; i < 4; ++i)
            d[offset + i] = char((value >> (8 * i)) & 0xff);
        return d;
    };
    EXPECT_EQ(CODTransfer::read(patched(8, 1), &origin, &read), -1); // not 0
    // An origin no page holds: a drop's offset from it would overflow.
    EXPECT_EQ(CODTransfer::read(patched(0, INT_MIN), &origin, &read), -1);
    // One past 2^24 is refused, while the next line reads exactly -2^24, so the limit itself is
    // allowed.
    EXPECT_EQ(CODTransfer::read(patched(4, (1 << 24) + 1), &origin, &read), -1);
    EXPECT_EQ(CODTransfer::read(patched(4, -(1 << 24)), &origin, &read), 0);
    EXPECT_EQ(CODTransfer::read(patched(12, -1), &origin, &read), -1); // count
    // A count far beyond what the data holds has to end in a refusal like any other damage.
    EXPECT_EQ(CODTransfer::read(patched(12, 0x7fffffff), &origin, &read), -1);

    // Groups nested deeper than the limit are refused, a sane depth is read.
    auto nested = [](int depth) {
        // The root owns the whole chain, and appendChild hands back the new child to descend into.
        // A depth of 10 therefore makes 11 components, the root included.
        auto root = std::make_unique<CODComponent>();
        CODComponent* at = root.get();
        for (int i = 0; i < depth; ++i)
            at = at->appendChild(std::make_unique<CODComponent>());
        return root;
    };
    // Values no page holds, which later arithmetic could overflow on, are damage.
    struct Hostile {
        const char* name;
        std::function<void(CODComponent&)> spoil;
    } hostile[] = {
        {"far left", [](CODComponent& c) { c.setBounds(QRect(INT_MIN / 2, 0, 10, 10)); }},
        {"huge font",
         [](CODComponent& c) {
             CODFontProperties f;
             f.setPointSize(5000);
             c.setProperty(f);
         }},
        {"a flood of properties",
         [](CODComponent& c) {
             // The loop includes its upper bound, so it adds kMaxProperties + 1 distinct ids,
             // enough to pass the limit whatever the rectangle already carries.
             for (int id = 0; id <= CODSerializer::kMaxProperties; ++id)
                 c.setIntValue(70000 + id, id);
         }},
        {"huge outline",
         [](CODComponent& c) {
             CODLineProperties l;
             l.setWidth(INT_MAX);
             c.setProperty(l);
         }},
    };
    for (const Hostile& h : hostile) {
        // A fresh, ordinary rectangle for each case, so that the spoilt value is the only reason
        // to refuse it.
        CODRectComponent spoilt(odRect(0, 0, 10, 10));
        h.spoil(spoilt);
        // The writer puts out the spoilt values as they are; it is the reader that has to refuse
        // them.
        EXPECT_EQ(CODTransfer::read(serial({&spoilt}), &origin, &read), -1) << h.name;
    }

    auto deep = nested(CODSerializer::kMaxDepth + 5);
    auto shallow = nested(10);
    EXPECT_EQ(CODTransfer::read(serial({deep.get()}), &origin, &read), -1);
    EXPECT_EQ(CODTransfer::read(serial({shallow.get()}), &origin, &read), 0);
}

} // namespace
