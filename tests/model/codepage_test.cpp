/*
 * Checks the single-byte code page that cover pages are stored in, first through the conversion
 * functions alone, then through pages that a model saves and loads. The page tests build a canvas
 * in memory, save it through the host's local store into a scratch folder, and compare what lands
 * on disk and what the host was told. Host.Show sits between the two: it appends a report's
 * messages to host.shown in order and returns whether the operation succeeded, so a save can
 * succeed and still leave messages to check.
 */
#include "CoverCanvas.h"
#include "CoverTestHost.h"
#include "kit/ODSymbolComponent.h"
#include "kit/ODTextComponent.h"
#include "model/CoverMessages.h"
#include "model/render/CodePage.h"
#include "model/render/CoverFont.h"

#include <gtest/gtest.h>

namespace {

const QString kSociete = QStringLiteral("Soci\u00E9t\u00E9");
// A hex escape takes in as many hex digits as follow it. It ends correctly here because the next
// character is a "t", which is not one.
constexpr const char* kSocieteBytes = "Soci\xE9t\xE9";

TEST(CodePageTest, EveryByteReadsAndWritesBackUnchanged) {
    QByteArray all(256, Qt::Uninitialized);
    // An int counter, since a char cannot reach 256 and the loop would not end.
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    // The view carries its length, so the zero byte at the front is converted like the others and
    // does not end the text.
    const QString text = codePageText(QByteArrayView(all));
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(codePageBytes(text), all);
    EXPECT_TRUE(codePageProblem(text).isEmpty());
}

TEST(CodePageTest, TheWindowsCharactersHaveTheirBytes) {
    // 0x80 to 0x9F is where this page departs from Latin-1: 0x80 reads as the euro sign, not as
    // U+0080. The bytes 0x81, 0x8D and 0x9D pair with the control character of the same number,
    // which is what lets every byte make the round trip.
    const struct {
        char16_t character;
        unsigned char byte;
    } cases[] = {
        {u'\u20AC', 0x80}, {u'\u201A', 0x82}, {u'\u2019', 0x92}, {u'\u2014', 0x97},
        {u'\u0178', 0x9F}, {u'\u0081', 0x81}, {u'\u008D', 0x8D}, {u'\u009D', 0x9D},
        {u'\u00E9', 0xE9}, {u'\u00A0', 0xA0}, {u'\u00FF', 0xFF}, {u'A', 0x41},
    };
    for (const auto& c : cases) {
        const QString text(QChar(c.character));
        EXPECT_EQ(codePageBytes(text), QByteArray(1, char(c.byte))) << int(c.character);
        EXPECT_EQ(codePageText(QByteArrayView(QByteArray(1, char(c.byte)))), text) << int(c.byte);
    }
}

TEST(CodePageTest, CharactersOutsideThePageAreRefusedByName) {
    // The message must name the character that fails, not the first of the text: "ab" has bytes,
    // U+0100 does not. The last case is a surrogate pair in a QString and must be named as the one
    // code point U+1F600, not as its halves.
    const struct {
        QString text;
        QString named;
    } cases[] = {
        {QStringLiteral("ab\u0100"), QStringLiteral("\"\u0100\" (U+0100)")},
        {QStringLiteral("x\u4E2Dy"), QStringLiteral("\"\u4E2D\" (U+4E2D)")},
        {QStringLiteral("\U0001F600"), QStringLiteral("\"\U0001F600\" (U+1F600)")},
    };
    for (const auto& c : cases) {
        // One character without a byte fails the whole conversion; the part that would fit is not
        // returned.
        EXPECT_FALSE(codePageBytes(c.text)) << c.text.toStdString();
        EXPECT_TRUE(codePageProblem(c.text).contains(c.named))
            << codePageProblem(c.text).toStdString();
    }
    // Characters that would not show, or would turn the message round, go by number
    // (U+0080 has no byte: 0x80 is the euro sign).
    for (const QString& text :
         {QStringLiteral("\u0080"), QStringLiteral("\u202Eevil"), QString(QChar(0xD800))}) {
        // Works out the expected number from the first character, padded to four digits: 0x80
        // gives "0080" and the lone surrogate gives "D800".
        const QString problem = codePageProblem(text);
        const QString number =
            QString::number(text.front().unicode(), 16).toUpper().rightJustified(4, u'0');
        EXPECT_TRUE(problem.startsWith(QStringLiteral("The character U+%1 cannot").arg(number)))
            << problem.toStdString();
        EXPECT_FALSE(problem.contains(text.front())) << problem.toStdString();
    }
    // Unlike codePageBytes, this form reports a refusal only as an empty string, so a caller that
    // must tell the user has to ask codePageProblem.
    EXPECT_EQ(codePageString(QStringLiteral("\u0100")), std::string());
    EXPECT_EQ(codePageString(kSociete), std::string(kSocieteBytes));
}

// A page of the original installation holds its accented texts as single bytes.
class CodePageCoverTest : public ::testing::Test {
protected:
    CodePageCoverTest() : model(host) {
        // The catalogue takes the tag's name as code page bytes, while the model shows it as a
        // QString; a field made from kSociete has to match it.
        host.catalogue.AddEntry("usr1", kSocieteBytes, kTagTypeReg);
        model.SetUpPage(true);
    }

    void buildPage(CTarnCoverModel& page) {
        // The blank before "Sans" matters: the file stores the face without blanks, and reading
        // puts this one back before the capital S.
        page.append(makeLabel(kSociete, QRect(100, 200, 400, 50),
                              {kSociete + QStringLiteral(" Sans"), 12, false, false}));
        page.append(makeField(kSociete, kTagTypeReg, QRect(600, 200, 300, 60)));
    }

    // Looks at the page's top level only, so the caption inside a field is not mistaken for a
    // label. Null when the page has none.
    static const CODTextComponent* labelOf(CTarnCoverModel& page) {
        for (int i = 0; i < page.componentCount(); ++i)
            if (auto* label = dynamic_cast<const CODTextComponent*>(page.component(i)))
                return label;
        return nullptr;
    }

    // Declared before the model because members are built in this order and the model is
    // constructed from the host.
    CCoverTestHost host;
    CTarnCoverModel model;
};

TEST_F(CodePageCoverTest, AccentedTextsAreSingleBytesInTheFileAndReadBack) {
    buildPage(model);
    ASSERT_TRUE(host.Show(model.Save(kSociete, kSociete, host.grid, host.Local())))
        << host.shown.join(u'\n').toStdString();
    const QString file = host.coverDirectory + QLatin1Char('/') + kSociete + QLatin1Char('/') +
                         kSociete + QStringLiteral(".cvr");
    const QByteArray bytes = readAll(file);
    for (const char* line :
         {"cvrname=Soci\xE9t\xE9\n", "cvrdesc=Soci\xE9t\xE9\n", "tagval=Soci\xE9t\xE9\n",
          "tagdesc=Soci\xE9t\xE9\n", "fontname=Soci\xE9t\xE9Sans\n"})
        EXPECT_TRUE(bytes.contains(line)) << line << "\n" << bytes.toStdString();
    // These two bytes are the UTF-8 form of the accented letter; finding them would mean a text
    // went to the file without conversion.
    EXPECT_FALSE(bytes.contains("\xC3\xA9"));

    // A second host with its own catalogue shares only the cover directory, so what the loaded
    // page shows can only have come from the file.
    CCoverTestHost other;
    other.coverDirectory = host.coverDirectory;
    other.catalogue.AddEntry("usr1", kSocieteBytes, kTagTypeReg);
    CTarnCoverModel loaded(other);
    loaded.SetUpPage(true);
    ASSERT_TRUE(other.Show(loaded.Load(kSociete, other.Local())))
        << other.shown.join(u'\n').toStdString();
    const CODTextComponent* label = labelOf(loaded);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), kSociete);
    EXPECT_EQ(coverFontOf(*label).face, kSociete + QStringLiteral(" Sans"));
    bool fieldFound = false;
    for (int i = 0; i < loaded.componentCount(); ++i)
        fieldFound |= dynamic_cast<const CODSymbolComponent*>(loaded.component(i)) != nullptr &&
                      loaded.component(i)->name() == kSociete;
    EXPECT_TRUE(fieldFound);

    // Saved again, every byte stays.
    ASSERT_TRUE(other.Show(loaded.Save(kSociete, kSociete, other.grid, other.Local())));
    EXPECT_EQ(readAll(file).toStdString(), bytes.toStdString());
}

TEST_F(CodePageCoverTest, ATextOutsideTheCodePageIsToldAndLeftOut) {
    model.append(makeLabel(QStringLiteral("\u4E2D\u6587"), QRect(0, 0, 100, 40)));
    model.append(makeLabel(QStringLiteral("kept"), QRect(0, 100, 100, 40),
                           {QStringLiteral("\u5B8B\u4F53"), 10, false, false}));
    model.append(makeLabel(QStringLiteral("fits"), QRect(0, 200, 100, 40)));
    // Saving still succeeds: a component that cannot be written costs a message, not the page.
    ASSERT_TRUE(host.Show(model.Save(QStringLiteral("Mixed"), QString(), host.grid, host.Local())));
    ASSERT_EQ(host.shown.size(), 2) << host.shown.join(u'\n').toStdString();
    EXPECT_EQ(host.shown[0],
              CoverMessages::CharacterRefused(QStringLiteral("\u4E2D\u6587"),
                                              codePageProblem(QStringLiteral("\u4E2D\u6587"))));
    // This label's text has bytes but its font face does not, and that is enough to leave it out.
    // The message identifies the label by its text and names only the first failing character of
    // the face.
    EXPECT_EQ(host.shown[1],
              CoverMessages::CharacterRefused(QStringLiteral("kept"),
                                              codePageProblem(QStringLiteral("\u5B8B"))));
    const QByteArray text = readAll(host.coverDirectory + QStringLiteral("/Mixed/Mixed.cvr"));
    // The two labels left out use up no number, so the third one is written as tagid=1.
    EXPECT_TRUE(text.contains("\t\t\ttagid=1\n\t\t\ttagval=fits\n")) << text.toStdString();
    EXPECT_FALSE(text.contains("tagid=2"));
}

TEST_F(CodePageCoverTest, ADescriptionOutsideTheCodePageIsToldAndLeftOut) {
    const QString description = QStringLiteral("\u4E2D");
    ASSERT_TRUE(
        host.Show(model.Save(QStringLiteral("Desc"), description, host.grid, host.Local())));
    EXPECT_EQ(host.shown, QStringList{CoverMessages::CharacterRefused(
                              QStringLiteral("Desc"), codePageProblem(description))});
    // The whole line is missing, not written with an empty value.
    EXPECT_FALSE(
        readAll(host.coverDirectory + QStringLiteral("/Desc/Desc.cvr")).contains("cvrdesc"));
}

TEST_F(CodePageCoverTest, APageNameOutsideTheCodePageIsRefusedBeforeAnythingIsWritten) {
    EXPECT_FALSE(
        host.Show(model.Save(QStringLiteral("\u0100ge"), QString(), host.grid, host.Local())));
    // The name is refused with the bare problem text, not wrapped as for a component or a
    // description, and the save fails. Not even the page's folder may be left behind.
    EXPECT_EQ(host.shown, QStringList{codePageProblem(QStringLiteral("\u0100"))});
    EXPECT_TRUE(
        QDir(host.coverDirectory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
