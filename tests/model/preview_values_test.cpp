// The preview's sample values: the envelope the designer sends, in its order, and the
// values the server reads back out of it; and the renderer's placing of a value in its
// field's box by the field's justification.
#include "client/enums.h"
#include "client/obj.h"
#include "client/obj_ptr.h"
#include "model/render/CoverRenderer.h"
#include "model/render/CoverSampleValues.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString textOf(const obj_t* obj, const char* field) {
    char buffer[OBJ_TEXT_BUF];
    const char* text = obj_get_text(obj, field, buffer);
    return text ? QString::fromLatin1(text) : QString();
}

TEST(PreviewEnvelope, ValuesAreSetInTheRequestsOrder) {
    QStringList fields;
    for (const CCoverEnvelopeValue& value : coverPreviewEnvelopeValues())
        fields << QString::fromLatin1(value.field);
    EXPECT_EQ(fields.join(QLatin1Char(' ')),
              QStringLiteral("coverpage frname frcomp frfnum frvnum subject usrtag1 usrtag2 "
                             "usrtag3 usrtag4 numpgs tofnum tovnum toname tocomp toinfo company "
                             "addr1 addr2 addr3 costcode appref country email sendtime"));
}

TEST(PreviewEnvelope, CarriesTheValuesWhereTheServerReadsThem) {
    const obj_ptr envelope(coverNewPreviewEnvelope(QStringLiteral("Quarterly")));
    ASSERT_NE(envelope, nullptr);
    const obj_t* cover = obj_get_ref(envelope.get(), "coverptr");
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(textOf(cover, "coverpage"), QStringLiteral("Quarterly"));
    EXPECT_EQ(textOf(cover, "frname"), QStringLiteral("Preview From Name"));
    EXPECT_EQ(textOf(cover, "addr3"), QStringLiteral("Preview Address Line 3"));
    // tofnum started the one recipient; the names after it went to it.
    const obj_t* recipients = obj_get_ref(envelope.get(), "destptr");
    ASSERT_EQ(lst_count(recipients), 1u);
    EXPECT_EQ(textOf(lst_element(recipients), "tofnum"), QStringLiteral("555-4321"));
    EXPECT_EQ(textOf(lst_element(recipients), "toname"), QStringLiteral("Preview To Name"));
    EXPECT_EQ(textOf(lst_element(recipients), "toinfo"), QStringLiteral("Preview To Info"));

    const QHash<QString, QString> values = coverValuesFromEnvelope(envelope.get());
    const std::pair<const char*, const char*> expected[] = {
        {"fnm", "Preview From Name"},
        {"fco", "Preview From Company"},
        {"ffn", "555-1212"},
        {"fvn", "222-1212"},
        {"sub", "Preview Subject"},
        {"tg4", "Preview User Tag 4"},
        {"tfn", "555-4321"},
        {"tvn", "222-4321"},
        {"tnm", "Preview To Name"},
        {"tco", "Preview To Company"},
        {"tin", "Preview To Info"},
        {"ua1", "Preview Address Line 1"},
        {"fa2", "Preview Address Line 2"},
        {"cst", "Preview Cost Code"},
        {"arf", "Preview Application Reference"},
        {"uct", "Preview Country"},
        {"fem", "Preview Email"},
        {"stt", "12:01:01"},
    };
    for (const auto& [tag, text] : expected)
        EXPECT_EQ(values.value(QLatin1String(tag)), QLatin1String(text)) << tag;
    // The page count came before any recipient and the company has no envelope field:
    // the server fills both itself, as it does the date.
    for (const char* tag : {"npg", "ucp", "std"})
        EXPECT_FALSE(values.contains(QLatin1String(tag))) << tag;
}

TEST(PreviewEnvelope, TextsTravelAsCodePageBytes) {
    const obj_ptr envelope(coverNewPreviewEnvelope(QStringLiteral("Soci\u00E9t\u00E9 \u20AC")));
    ASSERT_NE(envelope, nullptr);
    char buffer[OBJ_TEXT_BUF];
    EXPECT_STREQ(obj_get_text(obj_get_ref(envelope.get(), "coverptr"), "coverpage", buffer),
                 "Soci\xE9t\xE9 \x80");
    ASSERT_EQ(obj_set_text(envelope.get(), "subject", "R\xE9union \x80 \x9C"), 0);
    EXPECT_EQ(coverValuesFromEnvelope(envelope.get()).value(QStringLiteral("sub")),
              QStringLiteral("R\u00E9union \u20AC \u0153"));
}

// Where the black pixels of a rendered page lie.
QRect inkBounds(const CMonoBitmap& page) {
    QRect ink;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.isBlack(x, y))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

CMonoBitmap renderField(int justify, const QString& value, int width) {
    const obj_ptr record(obj_create("obj-cvrinfo"));
    obj_set_str(record.get(), "pglength", "letter");
    obj_t* tag = obj_create("obj-cvrtag");
    obj_set_enum(tag, "tagtype", TYP_REG);
    obj_set_str(tag, "tagname", "sub");
    obj_set_word(tag, "left", 100);
    obj_set_word(tag, "top", 103); // 100 after the descent offset
    obj_set_word(tag, "width", width);
    obj_set_word(tag, "height", 30);
    obj_set_enum(tag, "tagjust", justify);
    obj_set_str(tag, "fontname", "Arial");
    obj_set_word(tag, "fontsize", 240);
    obj_set_ref(record.get(), "cvrtags", lst_node(tag));
    CCoverRenderer renderer;
    renderer.SetValues({{QStringLiteral("sub"), value}});
    return renderer.Render(record.get());
}

TEST(CoverRendererJustification, ValuesSitInTheirBoxByJustification) {
    const QRect box(200, 200, 1000, 60); // the field's box in page units
    struct Case {
        const char* name;
        int justify;
        int expectedCentre; // where the value's ink is centred, horizontally
    };
    const Case cases[] = {
        {"left fit", JUS_LFIT, -1},    {"left clip", JUS_LCLIP, -1}, {"centre fit", JUS_CFIT, 0},
        {"centre clip", JUS_CCLIP, 0}, {"right fit", JUS_RFIT, 1},   {"right clip", JUS_RCLIP, 1},
    };
    for (const Case& c : cases) {
        const QRect ink = inkBounds(renderField(c.justify, QStringLiteral("Short"), 500));
        ASSERT_FALSE(ink.isEmpty()) << c.name;
        EXPECT_TRUE(box.adjusted(-2, 0, 2, 0).contains(ink)) << c.name;
        if (c.expectedCentre < 0)
            EXPECT_LT(ink.left() - box.left(), 10) << c.name;
        else if (c.expectedCentre > 0)
            EXPECT_LT(box.right() - ink.right(), 10) << c.name;
        else
            EXPECT_LT(std::abs(ink.center().x() - box.center().x()), 10) << c.name;
    }
}

TEST(CoverRendererJustification, FitShrinksALongValueAndClipCutsIt) {
    const QString longValue = QString(40, QLatin1Char('W')); // no blank where a cut may fall
    const QRect box(200, 200, 300, 60);
    for (int justify : {JUS_LFIT, JUS_CFIT, JUS_RFIT}) {
        const QRect ink = inkBounds(renderField(justify, longValue, 150));
        EXPECT_TRUE(box.adjusted(-2, 0, 2, 0).contains(ink)) << justify;
        EXPECT_GT(ink.width(), 250) << justify; // shrunk to the box, not to nothing
    }
    for (int justify : {JUS_LCLIP, JUS_CCLIP, JUS_RCLIP}) {
        const CMonoBitmap page = renderField(justify, longValue, 150);
        const QRect ink = inkBounds(page);
        EXPECT_TRUE(box.contains(ink)) << justify;
        // Full size: the ink reaches both edges of the box.
        EXPECT_LT(ink.left() - box.left(), 3) << justify;
        EXPECT_LT(box.right() - ink.right(), 3) << justify;
    }
}

} // namespace
